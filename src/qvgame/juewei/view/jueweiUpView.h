// The popup of a noble rise: the new title, the attributes before and after
// and the combat power of the new level. It closes itself five seconds after
// it opens, or by its close button.
#pragma once

#include <cstdint>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class jueweiUpView : public BaseView {
  CLIENT_CLASS(jueweiUpView, BaseView, "qvgame.juewei.view.jueweiUpView")

 public:
  static constexpr int kCountdown = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/jueweiUpView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  // Fills the popup for a rise from `oldLevel` to the next level.
  void showInfo(int64_t oldLevel);
  int secondsLeft() const { return left_; }

 private:
  void tick();
  core::TimerId timer_ = core::kNoTimer;
  int left_ = kCountdown;
};

}  // namespace game
