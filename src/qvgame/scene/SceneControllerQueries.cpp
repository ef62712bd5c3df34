// The scene controller's facade for other features: the main player, actors
// by id, the map's collections, distances, routes and the view's drawing
// aids. Every getter answers absent (or empty) while there is no model, map
// or view; none of them changes anything.
#include <cstdlib>
#include <typeinfo>

#include "core/utils/Math.h"
#include "config/WorldData.h"
#include "qvgame/global/guide/GuideDefine.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/vo/StatusVo.h"

namespace game {

namespace {

// The collection getters return references, so without a model they need an object that outlives
// the call. Each combination of T and R gets its own empty container, made on first use and shared
// by every caller after that. R is named explicitly only for a collection that is not a Registry,
// as getAllEntity does with its Index.
template <class T, class R = SceneModel::Registry<T>>
const R& none() {
  static const R empty;
  return empty;
}

constexpr int64_t kPortalKind = 4;  // InteractiveTypeData.type of a portal

}  // namespace

// The slow path of model(), run while sceneModel_ is null. Both returns store their result there,
// so a success ends the searches, while a null result leaves the field null and the next model()
// call looks again. That lets getters be called before the model exists.
SceneModel* SceneController::findModel() const {
  // The model is a SceneModel itself in the client, found by its exact type
  // without a search of the class tree.
  BaseModel* base = const_cast<SceneController*>(this)->getModel();
  // The null test has to come first, because typeid on a dereferenced null pointer throws
  // std::bad_typeid.
  if (base && typeid(*base) == typeid(SceneModel)) return sceneModel_ = static_cast<SceneModel*>(base);
  // Reached for a null base, which stays null, and for a class derived from SceneModel, which the
  // exact type test above rejects but the cast accepts.
  return sceneModel_ = dynamic_cast<SceneModel*>(base);
}

std::shared_ptr<MainPlayerVo> SceneController::getMainPlayerVo() const {
  SceneModel* m = model();
  return m ? m->getMainPlayer() : nullptr;
}

// Scene info is tested before the id is read, so 0 stands for no model or no map entered.
// getExitPosByMapId relies on that 0.
int SceneController::getCurSceneId() const {
  SceneModel* m = model();
  return m && m->getSceneInfo() ? m->getCurSceneId() : 0;
}

int64_t SceneController::getCurMapId() const {
  SceneModel* m = model();
  return m && m->getSceneInfo() ? m->getCurMapId() : 0;
}

std::optional<core::Point> SceneController::getMainPlayerPosition() const {
  auto me = getMainPlayerVo();
  return me ? std::optional<core::Point>(me->getPosition()) : std::nullopt;
}

bool SceneController::floatBesideMainPlayer(engine::Node* node) const {
  // Takes hold of the node before any check, so a node nobody else owns is released on the false
  // return too instead of leaking.
  engine::RefPtr<engine::Node> keep(node);
  const auto at = getMainPlayerPosition();
  if (!node || !at) return false;
  FlyTextUtil::createTurn(node, *at);
  return true;
}

std::shared_ptr<PetVo> SceneController::getMainPetVo() const {
  SceneModel* m = model();
  if (!m) return nullptr;
  // A linear walk that skips null entries and stops at the first pet marked as the main one.
  for (const auto& [id, pet] : m->getAllPet())
    if (pet && pet->isMainPet()) return pet;
  return nullptr;
}

const std::map<int, std::shared_ptr<StatusVo>>* SceneController::getMainStatusData() const {
  SceneModel* m = model();
  return m ? m->getMainPlayerStatus() : nullptr;
}

// 0 covers three cases: no main player, no such status, and a status whose state is 0. A caller
// that must tell them apart has to look in getMainStatusData.
int64_t SceneController::getStatusInfo(int id) const {
  auto me = getMainPlayerVo();
  auto status = me ? me->getStatusInfo(id) : nullptr;
  return status ? status->state : 0;
}

std::shared_ptr<ObjectVo> SceneController::getActorVo(int64_t actorId) const {
  SceneModel* m = model();
  return m ? m->getActor(actorId) : nullptr;
}

std::shared_ptr<ObjectVo> SceneController::getObjectByAoiID(int64_t aoiId) const {
  SceneModel* m = model();
  return m ? m->getObjectByAoiID(aoiId) : nullptr;
}

std::shared_ptr<PlayerVo> SceneController::getPlayer(int64_t playerId) const {
  SceneModel* m = model();
  return m ? m->getPlayer(playerId) : nullptr;
}

std::optional<int64_t> SceneController::getActorHp(int64_t actorId) const {
  // An object in view that is not an ActorVo answers absent, just like an unknown id, so a present
  // 0 really is an actor's hit points.
  auto* actor = dynamic_cast<ActorVo*>(getActorVo(actorId).get());
  return actor ? std::optional<int64_t>(actor->getHp()) : std::nullopt;
}

core::Value SceneController::getMonsterConfig(int64_t monsterId) const {
  SceneModel* m = model();
  auto monster = m ? m->getMonster(monsterId) : nullptr;
  return monster ? monster->getConfig() : core::Value();
}

std::shared_ptr<NPCVo> SceneController::getNpcVo(int64_t npcId) const {
  SceneModel* m = model();
  return m ? m->getNpc(npcId) : nullptr;
}

std::optional<int64_t> SceneController::aoiToObjId(int64_t aoiId) const {
  auto vo = getObjectByAoiID(aoiId);
  return vo ? std::optional<int64_t>(vo->getId()) : std::nullopt;
}

std::optional<int64_t> SceneController::objIdToAoi(int64_t objId) const {
  auto vo = getActorVo(objId);
  // An object can be known by its id without being registered to the AOI; its AOI id is then
  // withheld rather than returned as a number without meaning.
  return vo && vo->isRegisterToAoi() ? std::optional<int64_t>(vo->getAoiObjID()) : std::nullopt;
}

const SceneModel::Registry<NPCVo>& SceneController::getAllNpcs() const {
  SceneModel* m = model();
  return m ? m->getAllNpcs() : none<NPCVo>();
}

const SceneModel::Registry<MonsterVo>& SceneController::getAllMonstersVo() const {
  SceneModel* m = model();
  return m ? m->getAllMonsters() : none<MonsterVo>();
}

const SceneModel::Registry<PlayerVo>& SceneController::getAllPlayersVoList() const {
  SceneModel* m = model();
  return m ? m->getAllPlayers() : none<PlayerVo>();
}

const SceneModel::Registry<CarVo>& SceneController::getAllCarVo() const {
  SceneModel* m = model();
  return m ? m->getAllCar() : none<CarVo>();
}

const SceneModel::Index<ObjectVo>& SceneController::getAllEntity() const {
  SceneModel* m = model();
  return m ? m->getAllEntity() : none<ObjectVo, SceneModel::Index<ObjectVo>>();
}

const SceneModel::Registry<ExitVo>& SceneController::getAllExits() const {
  SceneModel* m = model();
  return m ? m->getAllExits() : none<ExitVo>();
}

const SceneModel::Registry<InteractiveVo>& SceneController::getAllInterative() const {
  SceneModel* m = model();
  return m ? m->getAllInteractiveVo() : none<InteractiveVo>();
}

std::shared_ptr<MonsterVo> SceneController::getMonsterByConfigId(int64_t configId) const {
  SceneModel* m = model();
  return m ? m->getMonsterByConfigId(configId) : nullptr;
}

std::shared_ptr<InteractiveVo> SceneController::getInteractiveByConfigId(std::optional<int64_t> configId) const {
  SceneModel* m = model();
  return m ? m->getInteractiveByConfigId(configId) : nullptr;
}

// Without a model the answer is false, which reads the same as a free position.
bool SceneController::isPlayerBlock(double x, double y) const {
  SceneModel* m = model();
  return m && m->isPlayerBlock(x, y);
}

bool SceneController::checkIsInRadius(int mapId, int gx, int gy, int radius, const ObjectVo* actor) const {
  SceneModel* m = model();
  // mapId is compared with the scene id, not with the table row id that getCurMapId returns.
  if (!m || !m->getSceneInfo() || mapId != getCurSceneId()) return false;
  // Held until the function returns, because actor may become a raw pointer into this object.
  auto me = getMainPlayerVo();
  if (!actor) actor = me.get();
  if (!actor) return false;
  const core::Point p = actor->getPosition();
  // Positions are in pixels while gx, gy and radius count cells, so the position is converted
  // first.
  const core::GridPos cell = m->getSceneInfo()->getGridByPixel(p.x, p.y);
  return bool(::Math::isInDistance(cell.x, cell.y, gx, gy, radius));
}

std::optional<int> SceneController::checkPlayerDis(int64_t playerId) const {
  SceneModel* m = model();
  auto player = getPlayer(playerId);
  auto me = getMainPlayerVo();
  if (!m || !m->getSceneInfo() || !player || !me) return std::nullopt;
  const auto& info = *m->getSceneInfo();
  const core::GridPos a = info.getGridByPixel(player->getPosition().x, player->getPosition().y);
  const core::GridPos b = info.getGridByPixel(me->getPosition().x, me->getPosition().y);
  // The larger axis counts, not the sum or the straight line: cells (10, 4) and (7, 9) differ by 3
  // and 5, giving 5. Players in the same cell give 0.
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

std::vector<core::Point> SceneController::getRouteList(int startSceneId, int targetSceneId, double startX, double startY,
                                                       double targetX, double targetY, int targetRadius) const {
  // Routes come from the view rather than the model, so the list is empty without one even when a
  // map is loaded.
  if (!view_) return {};
  return view_->getRouteList(startSceneId, targetSceneId, startX, startY, targetX, targetY, targetRadius);
}

std::optional<core::Point> SceneController::getExitPosByMapId() const {
  SceneModel* m = model();
  const int map = getCurSceneId();
  // A nonzero map also proves that scene info exists, which the conversion to pixels below
  // dereferences without another test.
  if (!m || map == 0) return std::nullopt;
  for (const auto& [generator, interactiveType] : GuideDefine::ExitIds()) {
    // A generator id carries its map in the part above the last three digits: 12003 / 1000 is 12,
    // so it belongs to map 12. Testing this first spares the table lookups for other maps'
    // entries.
    if (generator / 1000 != map) continue;
    const core::Value type = ConfigManager::getConfig("InteractiveTypeData", core::Value(interactiveType));
    if (type.get("type").asInt() != kPortalKind) continue;
    const core::Value row = ConfigManager::getConfig("InteractiveGeneratorData", core::Value(generator));
    // Unlike the two tests above, a missing row ends the search instead of moving on to the next
    // entry.
    if (row.isNil()) return std::nullopt;
    // bound_x and bound_y are grid cells, while callers expect pixels.
    return m->getSceneInfo()->getPixelByGrid(static_cast<int>(row.get("bound_x").asInt()),
                                             static_cast<int>(row.get("bound_y").asInt()));
  }
  return std::nullopt;
}

engine::Node* SceneController::addUISo(int64_t actorId, engine::Node* parent) {
  return view_ ? view_->addUISo(actorId, parent) : nullptr;
}

void SceneController::showMapRect() {
  if (view_) view_->showMapRect();
}

void SceneController::flyPassiveText(int64_t actorId, int damageKind) { FlyTextUtil::createFlyPassiveText(actorId, damageKind); }

}  // namespace game
