/*
 * Answers automatic play's questions and carries out its orders by passing them on to the running
 * game. Nothing is cached: the helpers at the top fetch the controller, view, scene record or
 * skill afresh for a call, and a link of that chain may be null. A missing link gives a question
 * its fallback answer and turns an order into a no-op. The player's own figures come from
 * MainPlayData instead, which is reached by reference. Places are given as pixels or as grid
 * cells, and the map methods convert between the two.
 */
#include "app/AISceneWorld.h"

#include "config/MagicData.h"
#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/net/Network.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/set/setController.h"
#include "qvgame/skill/SkillController.h"

namespace game {

namespace {

using core::Value;

SceneController* scene() { return SceneController::instance(); }
// A name before :: is looked up among namespaces and types only, so scene:: still means the
// namespace although a function scene() stands right above.
scene::SceneViewPort* view() {
  SceneController* s = scene();
  return s ? s->view() : nullptr;
}
// The raw pointer takes no share in the record's ownership, so use it within the current call and
// ask again next time rather than keeping it.
const SceneInfoVo* info() {
  SceneController* s = scene();
  SceneModel* m = s ? s->model() : nullptr;
  return m ? m->getSceneInfo().get() : nullptr;
}
// Null means either no skill controller or no record for this id; skillLearned() builds its answer
// on that.
SkillVo* skill(int64_t id) {
  SkillController* c = SkillController::instance();
  return c ? c->model().getSkillVo(id) : nullptr;
}
const MainPlayData& me() { return MainPlayData::instance(); }

}  // namespace

// --- the main player ---

bool AISceneWorld::hasMainPlayerData() const { return me().playerId != 0; }
int64_t AISceneWorld::mainPlayerLevel() const { return me().getLevel(); }
// Needs the scene's record and the view's actor together, so it can still be false when
// hasMainPlayerData(), which looks only at the player id, is already true.
bool AISceneWorld::hasMainPlayer() const {
  SceneController* s = scene();
  return s && s->getMainPlayerVo() && view() && view()->hasMainPlayer();
}
bool AISceneWorld::mainPlayerIdle() const { return view() && view()->mainPlayerIsIdle(); }
bool AISceneWorld::doCommand() { return view() && view()->mainPlayerDoCommand(); }
int64_t AISceneWorld::mainPlayerId() const { return me().playerId; }
// A default Point stands both for no scene controller and for a position the scene does not know.
core::Point AISceneWorld::mainPlayerPosition() const {
  SceneController* s = scene();
  return s ? s->getMainPlayerPosition().value_or(core::Point{}) : core::Point{};
}
int AISceneWorld::mainPlayerFacing() const { return view() ? view()->mainPlayerFacing() : 0; }
int64_t AISceneWorld::mainPlayerTargetId() const { return scene() ? scene()->getMainPlayerTargetId() : 0; }
bool AISceneWorld::isPublicCd() const { return me().isPublicCd(); }
bool AISceneWorld::canNotMove() const { return scene() && scene()->canNotMove(); }
bool AISceneWorld::mainPlayerHasStatus(int status) const {
  auto vo = scene() ? scene()->getMainPlayerVo() : nullptr;
  return vo && vo->HavaStatuBit(status);
}
int64_t AISceneWorld::anger() const { return me().attr("anger").asInt(0); }
int64_t AISceneWorld::tokenCount() const { return me().getMMLCount(); }
int64_t AISceneWorld::curseCount() const { return me().attr("zzzCount").asInt(0); }
int AISceneWorld::profession() const { return static_cast<int>(me().job); }
// Judged by the stored timer handle: whatever differs from kNoTimer counts as running.
bool AISceneWorld::heartRunning() const { return GlobalController::instance().getIsHeart() != core::kNoTimer; }

// --- walks and casts ---

void AISceneWorld::moveTo(double x, double y, int radius, std::function<void(bool)> arrive) {
  if (auto* v = view()) v->mainPlayerWalkTo(x, y, std::move(arrive), radius);
}
void AISceneWorld::castSkill(int64_t skillId, int64_t targetId) {
  if (auto* s = scene()) s->playerSkillAttack(skillId, targetId);
}
void AISceneWorld::castShield() {
  if (auto* v = view()) v->mainPlayerShield();
}
void AISceneWorld::sendAttack(int64_t targetId, core::GridPos cell, int64_t skillId, int64_t level) {
  if (auto* s = scene()) s->sendAttack(targetId, cell.x, cell.y, skillId, static_cast<int>(level));
}

// --- targets, drops and corpses ---

bool AISceneWorld::isAttackableMonster(int64_t actorId) const { return TargetController::checkIsMonsterCanAttack(actorId); }
std::optional<int64_t> AISceneWorld::nearestMonster() const { return TargetController::getNearestMonster(); }
std::optional<int64_t> AISceneWorld::nearestMonsterById(int64_t configId) const {
  return TargetController::getNearestMonsterById(configId);
}
std::shared_ptr<DropVo> AISceneWorld::nearestDrop() const { return TargetController::getNearestDrop(); }
std::shared_ptr<DropVo> AISceneWorld::listedDrop(int64_t dropId) const {
  const auto& listed = DropController::getDropDatas();
  auto it = listed.find(dropId);
  return it == listed.end() ? nullptr : it->second;
}
void AISceneWorld::pickUp(DropVo& drop) { drop.getSelf(); }
// Three things must hold: the scene has a record, the record is not dead, and the view has the
// actor. hasActorSo() asks only the last, without the life test.
bool AISceneWorld::actorShownAlive(int64_t actorId) const {
  auto vo = scene() ? scene()->getActorVo(actorId) : nullptr;
  return vo && !vo->isDie() && view() && view()->hasActor(actorId);
}
bool AISceneWorld::hasActorSo(int64_t actorId) const { return view() && view()->hasActor(actorId); }
void AISceneWorld::digCorpse(int64_t actorId) {
  if (auto* v = view()) v->digCorpse(actorId);
}
std::optional<AITarget> AISceneWorld::target(int64_t actorId) const {
  auto vo = scene() ? scene()->getActorVo(actorId) : nullptr;
  if (!vo) return std::nullopt;
  AITarget t;
  t.position = vo->getPosition();
  t.poisoned = vo->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_POISON);
  // The two casts are independent tests on the same record. One that fails yields null and leaves
  // its fields at AITarget's defaults, so price and limit are filled for monsters only.
  if (auto* actor = dynamic_cast<const ActorVo*>(vo.get())) t.isPlayer = actor->isPlayerType();
  if (auto* monster = dynamic_cast<const MonsterVo*>(vo.get())) {
    t.isMonster = true;
    t.tokenPrice = monster->getMMLNum();
    t.curseLimit = monster->getZZZNum();
  }
  return t;
}
int AISceneWorld::monstersAround(core::Point centre, double width, double height) const {
  SceneModel* m = scene() ? scene()->model() : nullptr;
  if (!m) return 0;
  // The centre is turned into a corner by going back half the size: centre (500, 400) with 200 by
  // 100 asks from (400, 350). No model and no monsters both give 0.
  return static_cast<int>(m->getMonsterInRange(centre.x - width / 2, centre.y - height / 2, width, height).size());
}
int AISceneWorld::banYueNum(int dir, double x, double y) const { return TargetController::getBanYueNum(dir, x, y); }
int AISceneWorld::ciShaNum(int dir, double x, double y) const { return TargetController::getCiShaNum(dir, x, y); }

// --- the map ---

core::Point AISceneWorld::tileSize() const {
  const SceneInfoVo* i = info();
  if (!i) return AIWorld::tileSize();
  // Diagonal neighbours differ by one tile on both axes, so two conversions give both sizes. The
  // absolute value covers an axis where pixels fall as cells rise: (30, 990) and (90, 950) give 60
  // by 40.
  const core::Point a = i->getPixelByGrid(0, 0), b = i->getPixelByGrid(1, 1);
  return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
std::optional<core::GridPos> AISceneWorld::cellOf(core::Point pixel) const {
  const SceneInfoVo* i = info();
  if (!i) return std::nullopt;
  return i->getGridByPixel(pixel.x, pixel.y);
}
std::optional<core::Point> AISceneWorld::pixelOnMap(int mapId, int gx, int gy) const {
  // Map 0 means the map the player is on, answered from the loaded scene record; other ids go to
  // MapUtil, which needs no loaded scene record from here.
  if (mapId == 0) {
    const SceneInfoVo* i = info();
    if (!i) return std::nullopt;
    return i->getPixelByGrid(gx, gy);
  }
  return MapUtil::cellCentreOnMap(mapId, gx, gy);
}

// --- the main screen ---

void AISceneWorld::addMainEffect(int id) {
  if (auto* hud = HudController::instance()) hud->addMainEffect(id);
}
void AISceneWorld::removeMainEffect(int id) {
  if (auto* hud = HudController::instance()) hud->removeMainEffect(id);
}
void AISceneWorld::setGuaJiStata(bool on) {
  if (auto* hud = HudController::instance()) hud->setGuaJiStata(on ? 1 : 0);
}
void AISceneWorld::showZhuXianEffect() {
  if (auto* hud = HudController::instance()) hud->showZhuXianEffect();
}
bool AISceneWorld::isInCaiji() const {
  auto* hud = HudController::instance();
  return hud && hud->isInCaiji();
}
// Without a main screen this is false too, so false does not prove that the quest is still open.
bool AISceneWorld::taskIsFinished(int64_t taskId) const {
  auto* hud = HudController::instance();
  return hud && hud->getTaskIsFinish(taskId);
}
bool AISceneWorld::onClickTask(int64_t taskId) {
  auto* hud = HudController::instance();
  return hud && hud->OnClickTask(taskId, nullptr);
}

// --- quests, NPCs and gathering ---

Value AISceneWorld::taskConfig(int64_t taskId) const { return ConfigManager::getTask(Value(taskId)); }
Value AISceneWorld::npcConfig(int64_t npcId) const { return ConfigManager::getNpc(Value(npcId)); }
void AISceneWorld::addMainCommand(std::function<void()> command) {
  if (auto* s = scene()) s->addMainCommandFunc(std::move(command));
}
void AISceneWorld::gotoNpc(int mapId, int64_t npcId, core::Point goal) {
  if (auto* s = scene()) s->teleport().playerGotoNpc(mapId, npcId, false, goal);
}
void AISceneWorld::taskTeleport(int64_t taskId) {
  if (auto* s = scene()) s->onTaskTeleport(taskId);
}
// Looks up by config id, the kind of monster, so one match is enough; the answer rests on that
// lookup alone.
bool AISceneWorld::hasLivingMonster(int64_t configId) const {
  return scene() && scene()->getMonsterByConfigId(configId) != nullptr;
}
std::optional<AIGatherable> AISceneWorld::gatherable(std::optional<int64_t> configId) const {
  auto vo = scene() ? scene()->getInteractiveByConfigId(configId) : nullptr;
  if (!vo) return std::nullopt;
  // The place is handed out as a grid cell; pixelOnMap() with map 0 turns it into pixels for a
  // walk.
  const auto [gx, gy] = vo->getGridPos();
  return AIGatherable{vo->getInteractiveId(), {gx, gy}, static_cast<int>(vo->getRange())};
}
void AISceneWorld::activateInteractive(int64_t interactiveId) {
  // Goes straight to the server without asking the scene, and nothing here waits for a reply.
  core::Network::instance().sendMsg("active_mapinteractive", {Value(interactiveId)});
}
// Uses the scene's teleport helper, not the view's walk as moveTo() does, and offers no arrival
// callback, so a caller has to watch the position itself.
void AISceneWorld::walkNear(double x, double y, int radius) {
  if (auto* s = scene()) s->teleport().playerGotoMonster(0, 0, false, x, y, nullptr, radius);
}

// --- the skill list and settings ---

Value AISceneWorld::autoReleaseRows() const { return ConfigManager::getAutoReleaseDataById(Value(me().job)); }
bool AISceneWorld::skillLearned(int64_t skillId) const { return skill(skillId) != nullptr; }
int64_t AISceneWorld::skillLevel(int64_t skillId) const {
  SkillVo* s = skill(skillId);
  return s ? s->getLevel() : 0;
}
// A skill without a record also answers false, so test skillLearned() as well before taking false
// to mean ready to cast.
bool AISceneWorld::skillOnCd(int64_t skillId) const {
  SkillVo* s = skill(skillId);
  return s && s->getIsCd();
}
void AISceneWorld::startSkillCd(int64_t skillId) {
  if (SkillVo* s = skill(skillId)) s->setCd();
}
bool AISceneWorld::skillSwitchOn(int64_t skillId) const {
  SkillController* c = SkillController::instance();
  return c && c->model().isStatus(skillId);
}
bool AISceneWorld::comboToggleOn() const {
  setController* set = setController::instance();
  // Unlike the other yes-or-no answers here, a missing controller counts as on. The null test must
  // come first, as it guards the call after it.
  return !set || set->isAutoReleaseLJ();
}

}  // namespace game
