// The town's chicken event: while the player's event state lasts, experience
// and inner-power experience arrive in portions that roll up into the shown
// totals; a bar fills over ten seconds toward the next portion. The window
// closes two seconds after the event state's end stamp, at a stamp of 0 and
// off the town's map.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/townevent/RollUp.h"

namespace game {

class mainTTCJ : public BaseView {
  CLIENT_CLASS(mainTTCJ, BaseView, "qvgame.townevent.view.mainTTCJ")

 public:
  static constexpr int64_t kMap = 103;
  static constexpr double kRollTick = 0.02, kCheckTick = 1.0, kBarTime = 10.0, kBarDelay = 0.1;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void onUpdate(double dt) override;

  // The map's values: 1 or 2 (critical) experience, 3 inner power, the own role id the end stamp.
  void updateInfo(const core::Value& values);

  const townevent::RollUp& exp() const { return exp_; }
  const townevent::RollUp& innerPower() const { return inner_; }
  bool critical() const { return critical_; }
  // Seconds of the bar filled toward the next portion (0 to kBarTime).
  double barFill() const { return std::max(0.0, barClock_); }

 private:
  void show();
  townevent::RollUp exp_, inner_;
  int64_t endTime_ = 0;
  double rollClock_ = 0, checkClock_ = 0, barClock_ = -1;
  bool critical_ = false;
  bool filling_ = false;
};

}  // namespace game
