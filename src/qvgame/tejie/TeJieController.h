// The special rings: seven rings whose levels the server raises, level 0
// meaning a ring not yet active. The controller keeps the levels from the
// server's message, finds a ring's current and next level rows and its
// magic in effect, answers the badge of each ring, and reaches the open
// ring page through the typed page interface below.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/tejie/model/TeJieModel.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open ring page.
class TeJiePageApi {
 public:
  virtual ~TeJiePageApi() = default;
  virtual void updataInfo() = 0;
  // After an upgrade: the rings and levels the server named.
  virtual void show_succ_effect(const std::vector<int64_t>& types, const std::vector<int64_t>& levels) = 0;
};

class TeJieController : public BaseController {
  CLIENT_CLASS(TeJieController, BaseController, "qvgame.tejie.TeJieController")

 public:
  static TeJieController* instance();
  void ctor(int);
  void dtor() override;
  TeJieModel* model() const;

  void specialring_info(const core::NetMessage& m);
  // Stores the pairs of a ring message; flag 1 is an upgrade's answer.
  void storeRings(const std::vector<int64_t>& types, const std::vector<int64_t>& levels, int64_t flag);

  const std::map<int64_t, int64_t>& getTeJieData() const;
  int64_t levelOf(int64_t ring) const;
  bool checkIsActive(int64_t ring) const;
  std::pair<core::Value, core::Value> getCurConfig(int64_t ring) const;
  core::Value getCurMagicConfig(int64_t ring) const;
  bool checkRed(int64_t ring);
  int64_t getRedItem() const;

  static core::Value ringRows(int64_t ring);
  static core::Value magicRows(int64_t ring);

 private:
  TeJieModel* modelOrNull() const;
  std::map<int64_t, bool> redResult;
};

}  // namespace game
