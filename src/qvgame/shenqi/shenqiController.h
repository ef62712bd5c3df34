// The artifacts: up to seven, each raised along its level track (level 1
// activates it and teaches its skill) and its step track, paid with bag
// materials; and the artifact treasure draw, a ring of twenty slots paid
// with keys or gold whose lifetime count unlocks five milestone prizes. The
// level records arrive with the martial souls' artifact message and are
// handed on here; the steps come with a message of their own.
#pragma once

#include <cstdint>
#include <map>

#include "core/base/Value.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/shenqi/model/shenqiModel.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open upgrade page and window.
class ShenqiPageApi {
 public:
  virtual ~ShenqiPageApi() = default;
  virtual void updataInfo(bool flag) = 0;
};

class shenqiController : public BaseController {
  CLIENT_CLASS(shenqiController, BaseController, "qvgame.shenqi.shenqiController")

 public:
  static shenqiController* instance();
  void ctor(int);
  shenqiModel* model() const;

  // The reader the martial souls hand the artifact records to (one for the process).
  static ArtifactRecordReader& recordReader();
  void artifactLevels(int64_t roleId, const std::map<int64_t, int64_t>& levels);
  void artifact_steps(const core::NetMessage& m);

  const std::map<int64_t, ArtifactState>& get_artifact_info() const;
  int64_t getCurLevel(int64_t type) const;
  int64_t getCurStep(int64_t type) const;
  static core::Value levelRows(int64_t type);
  static core::Value stepRows(int64_t type);
  bool checkShenqiRed(int64_t type) const;
  static bool checkShenqiBZ();
  // One artifact's power; the all-artifact bonus sums over `listed` types.
  int64_t artifactFight(int64_t type, int64_t listed = 7) const;
  int64_t getSQAllFight() const;
  static int64_t listedCount();
  static core::Value artifactRecord(int64_t type);

  void send_artifact_up(int64_t type, int64_t track);
  void send_artifact_gambing(int64_t count);
  void send_take_artifact_gambing_prize();
  void closeWin();
  void selectPage(int index);

 private:
  void refreshPage(bool flag);
  shenqiModel* modelOrNull() const;
};

}  // namespace game
