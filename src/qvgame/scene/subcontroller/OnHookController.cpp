/*
 * Replaces the auto-battle record at each map entry and marks the current one when the connection
 * is lost during auto-battle.
 */
#include "qvgame/scene/subcontroller/OnHookController.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_SUBCONTROLLER("qvgame.scene.subcontroller.OnHookController", OnHookController);

OnHookController* OnHookController::instance() {
  return Globals::instance().as<OnHookController>("OnHookController");
}

void OnHookController::enterScene() {
  model_ = std::make_unique<OnHookModel>();
  model_->init();
  // Must follow the creation above, since reset() dereferences model_.
  reset();
}

void OnHookController::disconnect() {
  if (model_ && model_->getAutoBattle()) model_->setIsDisconnect(true);
}

}  // namespace game
