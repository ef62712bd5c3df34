// The main screen's controller, as far as the views use it so far: the money
// bar, opened and closed on the next scheduler tick, the later request of a
// tick winning.
#pragma once

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class HudController : public BaseController {
  CLIENT_CLASS(HudController, BaseController, "qvgame.hud.HudController")

 public:
  void ctor(int) {}
  void dtor() override;

  // The published controller, or nullptr while it is not created.
  static HudController* instance();

  // The main screen's mode for the map entered: field map (true) or instance.
  void enterFubenMap(bool isField) { fieldMode_ = isField; }
  bool isFieldMode() const { return fieldMode_; }

  void openMoneyView();
  void closeMoneyView();

  // A skill's automatic-use switch changed, or the whole switch record
  // arrived: the skill bar's toggle slots follow (the bar is not built yet,
  // so there is nothing to refresh).
  void updateSkillOpen(int64_t skillId, int64_t value) {
    (void)skillId;
    (void)value;
  }
  void updateSkillOpenState() {}

 private:
  core::TimerId moneyTimer_ = core::kNoTimer;
  bool fieldMode_ = true;
};

}  // namespace game
