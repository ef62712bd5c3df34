/*
 * Carries out the cart AI's queries and orders on the scene, the HUD, the tips and the escort
 * hooks. The scene, its view and its model are looked up anew for each call and may be absent; a
 * query then gives none, false or a zero point, and an order is dropped. This lets the
 * controller's timers tick on while no scene is there.
 */
#include "qvgame/CarAI/CarAISceneWorld.h"

#include "qvgame/CarAI/CarAIHooks.h"

#include "config/WorldData.h"
#include "core/utils/FindPathUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

SceneController* scene() { return SceneController::instance(); }
scene::SceneViewPort* view() { return scene() ? scene()->view() : nullptr; }
// Finds the cart in the scene model by the player's id. The shared pointer keeps it alive while
// the caller uses it.
std::shared_ptr<CarVo> cart() {
  SceneModel* m = scene() ? scene()->model() : nullptr;
  return m ? m->getCarVo(MainPlayData::instance().playerId) : nullptr;
}

}  // namespace

std::optional<CarAICart> CarAISceneWorld::ownCart() const {
  auto vo = cart();
  if (!vo) return std::nullopt;
  // The cart's speed value serves as stepTime, the interval of both controller timers.
  return CarAICart{vo->getId(), vo->getPosition(), vo->getSpeed()};
}
bool CarAISceneWorld::hasMainPlayer() const { return view() && view()->hasMainPlayer(); }
// An unknown position becomes (0,0), which looks like a real point, so ask hasMainPlayer first.
core::Point CarAISceneWorld::mainPlayerPosition() const {
  return scene() ? scene()->getMainPlayerPosition().value_or(core::Point{}) : core::Point{};
}
// Without a view the player counts as not idle, so no walk is ordered.
bool CarAISceneWorld::mainPlayerIdle() const { return view() && view()->mainPlayerIsIdle(); }
void CarAISceneWorld::mainPlayerIdleNow() {
  if (auto* v = view()) v->mainPlayerIdle();
}
void CarAISceneWorld::stopMovePathAndNoIdle() {
  if (auto* v = view()) v->mainPlayerStopPathNoIdle();
}
void CarAISceneWorld::mainPlayerMoveTo(int mapId, double x, double y, int radius) {
  if (auto* s = scene()) s->mainPlayerMoveTo(mapId, x, y, nullptr, radius);
}
// Converts with the current scene's map; with no scene info there is no cell, and the controller's
// distance tests fail.
std::optional<core::GridPos> CarAISceneWorld::cellOf(core::Point pixel) const {
  SceneModel* m = scene() ? scene()->model() : nullptr;
  if (!m || !m->getSceneInfo()) return std::nullopt;
  return m->getSceneInfo()->getGridByPixel(pixel.x, pixel.y);
}
// Takes the map's id, unlike cellOf, because the hand-in NPC may stand on another map.
std::optional<core::Point> CarAISceneWorld::pixelOnMap(int mapId, int gx, int gy) const {
  return MapUtil::getPixelByGrid(mapId, gx, gy);
}
std::optional<int> CarAISceneWorld::firstStepDir(core::Point from, core::Point to) const {
  // A reach of one cell (ranges below 30 count in cells).
  auto [ok, path] = FindPathUtil::otherAreaFindPath(from.x, from.y, to.x, to.y, 1);
  // The direction leads from the start to the path's second entry, so a path with fewer than two
  // has no step to give. The controller then sets the cart idle.
  if (!ok || path.steps.size() < 2) return std::nullopt;
  return ::Math::getDirectionByPoint(from, path.steps[1].point);
}
void CarAISceneWorld::sendCartMove(int64_t cartId, int dir) {
  if (auto* s = scene()) s->trySendMapCarmove(cartId, dir);
}
void CarAISceneWorld::cartIdle(int64_t cartId) {
  if (auto* v = view()) v->actorIdle(cartId);
}
// Measures from the cart and not from the player: the player arriving alone does not count.
bool CarAISceneWorld::cartInRadius(int mapId, int gx, int gy, int radius) const {
  auto vo = cart();
  return vo && scene() && scene()->checkIsInRadius(mapId, gx, gy, radius, vo.get());
}
core::Value CarAISceneWorld::npcConfig(int64_t npcId) const { return ConfigManager::getNpc(core::Value(npcId)); }

void CarAISceneWorld::setGuaJiStata(bool on) {
  if (auto* hud = HudController::instance()) hud->setGuaJiStata(on ? 1 : 0);
}
void CarAISceneWorld::addMainEffect(int id) {
  if (auto* hud = HudController::instance()) hud->addMainEffect(id);
}
void CarAISceneWorld::removeMainEffect(int id) {
  if (auto* hud = HudController::instance()) hud->removeMainEffect(id);
}
void CarAISceneWorld::showTip(const std::string& text) { TipController::instance().showTip(text); }
void CarAISceneWorld::triggerNpc(int64_t npcId) {
  if (auto* hud = HudController::instance()) hud->trigger_npc(npcId);
}
// The grade and the insurance come from the escort feature's hooks, not from the scene's cart.
int64_t CarAISceneWorld::curCarLevel() const { return CarAIHooks::escort().cartGrade(); }
bool CarAISceneWorld::hasBuyInsurance() const { return CarAIHooks::escort().insured(); }
void CarAISceneWorld::showResultView(int64_t level, bool insured) { CarAIHooks::escort().showResult(level, insured); }

}  // namespace game
