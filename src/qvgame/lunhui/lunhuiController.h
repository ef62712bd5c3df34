// Reincarnation: the six paths' levels and the six-path power, and the
// reincarnation level of each worn combo-suit slot, as the server sends
// them; the two badges and the level-up requests.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/lunhui/lunhuiRules.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class lunhuiModel : public BaseModel {
  CLIENT_CLASS(lunhuiModel, BaseModel, "qvgame.lunhui.model.lunhuiModel")

 public:
  void ctor() { dtor(); }
  void dtor() override {
    paths.fill({});
    exp = 0;
    newLunhuiInfo.clear();
  }
  std::array<lunhuiRules::Path, 6> paths{};
  int64_t exp = 0;
  std::vector<int64_t> newLunhuiInfo;  // slot - 1 -> level
};

// The six-paths page as the controller refreshes it.
class LiuDaoPageApi {
 public:
  virtual ~LiuDaoPageApi() = default;
  virtual void updateInfo() = 0;
};

// The combo-suit reincarnation page as the controller refreshes it: new slot
// levels redo the selection, new six-path levels the cost lines.
class ComboSuitRebirthPageApi {
 public:
  virtual ~ComboSuitRebirthPageApi() = default;
  virtual void updateInfo() = 0;
  virtual void setXiaoHao() = 0;
};

class lunhuiController : public BaseController {
  CLIENT_CLASS(lunhuiController, BaseController, "qvgame.lunhui.lunhuiController")

 public:
  static constexpr int kFeature = 8100;
  static lunhuiController* instance();
  void ctor(int);
  void dtor() override;

  void recurrent_info(const core::NetMessage& m);
  void lunhuiinfo_new(const core::NetMessage& m);

  // The server's records as kept (live): the six paths with the power, and the slot levels by slot - 1.
  const lunhuiModel* get_recurrent_info() const { return model(); }
  const std::vector<int64_t>& getNewLunHuiInfo() const;
  lunhuiRules::Levels getAllLevel() const;
  int64_t power() const;
  int64_t slotLevel(int64_t slot) const;
  int64_t getCurSeleIndx() const { return lunhuiRules::nextPath(getAllLevel()); }
  // The first path, 1 to 6, whose next level the power held pays for; none when no path can rise.
  std::optional<int64_t> getCanUpNextId() const;
  // Whether any path can rise now; the path found is kept (getCanUpIndex).
  bool checkRed_liuDao();
  bool checkRed_lunHui() const;
  int64_t getCanUpIndex() const { return canUpIndex_; }
  void send_uplevel_recurrent(int64_t type);
  // The attribute sets the paths grant now, and after the next level-up
  // (the path that levels next one level on, capped at 100).
  std::vector<int64_t> getCurAttrIds() const;
  std::vector<int64_t> getNextAttrIds() const;
  static core::Value pathRows(int64_t path);
  static core::Value slotRows(int64_t slot);

 private:
  lunhuiModel* model() const;
  int64_t canUpIndex_ = 1;
};

}  // namespace game
