// The cross-server event family: the window CrossServerActView of six slots
// (recharge ranking, lucky wheel, login gift, million red packet, boss gift,
// daily recharge), the wheel's and the daily recharge's draws, the wheel's
// draw history and the badges of slots 2, 3, 5 and 6.
#pragma once

#include <array>
#include <deque>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class CrossServerActController : public BaseController, public ActFamily {
  CLIENT_CLASS(CrossServerActController, BaseController, "qvgame.CrossServerAct.CrossServerActController")

 public:
  static constexpr size_t kHistory = 30;
  static CrossServerActController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override;

  void updateTheMoudelData(std::optional<int> tab) override;
  bool check_need_close(int) override { return true; }
  bool check_red_dot(int slot) override;
  void judge_is_can_get_client(int slot) override;

  static int64_t getTheXYZPNum();
  static int64_t getTheMRCZNum();
  const std::deque<int64_t>& getXyzpList() const { return history_; }
  void addXyzpList(int64_t position);
  void getSetIndexIsClick(bool flag = false);
  // The handler of ModuleInfoChange.
  void updateModulData(const core::Value& record);
  // A single draw of the wheel.
  static void drawWheel();

 private:
  std::array<std::optional<bool>, 7> flags_{};
  bool dailyMark_ = true;
  std::deque<int64_t> history_;
  int64_t drawsSeen_ = -1;  // the draws used when the last record came
};

}  // namespace game
