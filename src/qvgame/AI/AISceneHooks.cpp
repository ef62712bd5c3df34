// Automatic play's hooks into the scene: the scene starts and stops it, and tells
// it of the bosses, traps and summons that come and go and of the main player's teleports.
#include "qvgame/AI/AIController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(AIScene) {
  SceneHooks::autoPlayState().set([] { return AIController::getAIStata(); });
  SceneHooks::autoPlayData().set([] { return AIController::aiData(); });
  SceneHooks::setAutoPlay().set([](int state, const core::Value& data) { AIController::setAIState(state, data); });
  SceneHooks::mainPlayerTeleported().add([] { AIController::onMainPlayerTeleport(); });
  SceneHooks::bossAdded().add([](int64_t id) { AIController::addBoss(id); });
  SceneHooks::bossRemoved().add([](int64_t id) { AIController::deleteBoss(id); });
  SceneHooks::trapAdded().add([](int64_t owner, int gx, int gy) { AIController::addTrap(owner, gx, gy); });
  SceneHooks::trapRemoved().add([](int64_t owner, int gx, int gy) { AIController::deleteTrap(owner, gx, gy); });
  SceneHooks::summonAdded().add([](int64_t owner) { AIController::addSummon(owner); });
  SceneHooks::summonRemoved().add([](int64_t owner) { AIController::deleteSummon(owner); });
}

}  // namespace game
