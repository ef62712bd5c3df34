// The experience ball of a large gain: a clone of the template `s_itembase`
// of "ui/hudflyexpview.ui" plays its burst, waits, then flies to the fill
// end of the experience bar and calls back. One flight at a time; a flight
// whose owner went never calls back.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Ref.h"

namespace qv {
class Widget;
}

namespace game {

class HudFlyExp {
 public:
  static constexpr double kBallDelay = 0.91;
  static constexpr double kWait = 0.3;
  static constexpr double kFlight = 1;

  HudFlyExp() = default;
  HudFlyExp(const HudFlyExp&) = delete;
  HudFlyExp& operator=(const HudFlyExp&) = delete;
  ~HudFlyExp();

  // Flies one ball from `layer`'s template to the fill end of `bar`, then `done`.
  void showExpEffect(qv::Widget* layer, qv::Widget* bar, std::function<void()> done);
  bool flying() const { return static_cast<bool>(clone_); }
  // Drops a flight under way without its callback.
  void cancel();

 private:
  void finish();

  engine::RefPtr<qv::Widget> clone_;
  std::function<void()> done_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
