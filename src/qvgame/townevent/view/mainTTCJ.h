// The town's chicken event: while the player's event state lasts, experience
// and inner-power experience arrive in portions that roll up into the shown
// totals; a bar fills over ten seconds toward the next portion. The window
// closes two seconds after the event state's end stamp, at a stamp of 0 and
// off the town's map. A critical portion flashes; every 90 seconds pictures
// fall over the window. A player standing on the event's spot when it opens
// steps off it to a random nearby cell.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/townevent/RollUp.h"

namespace game {

class mainTTCJ : public BaseView {
  CLIENT_CLASS(mainTTCJ, BaseView, "qvgame.townevent.view.mainTTCJ")

 public:
  static constexpr int64_t kMap = 103;
  static constexpr double kRollTick = 0.02, kCheckTick = 1.0, kBarTime = 10.0, kBarDelay = 0.1;
  static constexpr double kShowerEvery = 90, kFallTime = 2;
  static constexpr int64_t kCriticalFlash = 99925;
  // The event's spot and the reach of the step off it, in 32-pixel cells.
  static constexpr double kSpotX = 3990, kSpotY = 2660, kCell = 32;
  static constexpr int kStepX = 8, kStepY = 6;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void onUpdate(double dt) override;

  // The map's values: 1 or 2 (critical) experience, 3 inner power, the own role id the end stamp.
  void updateInfo(const core::Value& values);

  const townevent::RollUp& exp() const { return exp_; }
  const townevent::RollUp& innerPower() const { return inner_; }
  bool critical() const { return critical_; }
  // The falling pictures made so far (reused by every shower) and the showers started.
  int showerPictures() const { return static_cast<int>(fallers_.size()); }
  int showers() const { return showers_; }
  // Where a player on the event's spot steps to: a random whole number of
  // cells off it, -8 to 8 across and -6 to 6 up or down.
  static std::pair<double, double> stepOffSpot();
  // Seconds of the bar filled toward the next portion (0 to kBarTime).
  double barFill() const { return std::max(0.0, barClock_); }

 private:
  void show();
  void startShower();
  void stepOff();
  townevent::RollUp exp_, inner_;
  int64_t endTime_ = 0;
  double rollClock_ = 0, checkClock_ = 0, barClock_ = -1;
  bool critical_ = false;
  bool filling_ = false;
  double showerClock_ = 0;
  int showers_ = 0;
  std::vector<qv::Widget*> fallers_;
};

}  // namespace game
