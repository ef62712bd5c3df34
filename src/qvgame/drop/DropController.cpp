/*
 * Keeps the ground items of the scene in three maps: dropDatas has each drop in view,
 * canGetDropGrid one pickable drop per cell, and canGetDrop the candidates that the player's
 * pick-up settings allow. Scene events add and remove drops; each new one is stored first, then
 * offered to the other two maps by addCanGet, then shown in the view. A change of settings
 * rebuilds only the candidates. Objects for showing drops are reused through a separate pool.
 */
#include "qvgame/drop/DropController.h"

#include "core/base/Class.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"

namespace game {

namespace {

scene::SceneViewPort* sceneView() {
  auto* scene = SceneController::instance();
  return scene ? scene->view() : nullptr;
}

int64_t setting(const core::Value& settings, int64_t key) { return settings.get(core::Key(key)).asInt(); }

}  // namespace

DropController::Services& DropController::services() {
  static Services s;
  return s;
}

// Runs only when onRemoveDropHandler removes a candidate; emptying the lists as a whole does not
// call it.
HookList<void(int64_t)>& DropController::pickableGone() {
  static HookList<void(int64_t)> list;
  return list;
}

HookList<void(int64_t)>& DropController::pickRefused() {
  static HookList<void(int64_t)> list;
  return list;
}

void DropController::emptyLists() {
  State& s = state();
  s.dropDatas.clear();
  s.canGetDropGrid.clear();
  s.canGetDrop.clear();
}

// With getType empty, insertCanGetDrop turns every drop away although canGet is true, so
// candidates appear only after onSetDropChange has read the settings.
void DropController::init() {
  emptyLists();
  state().canGet = true;
  state().getType.clear();
}

void DropController::enterScene() {
  State& s = state();
  auto& bus = core::EventBus::instance();
  // Keyed by the handler: once per bus (a rebuilt runtime brings a fresh one).
  if (bus.hasEventListener(core::Event::AddSceneDrops, core::HandlerKey::token(&s))) return;
  // Both listeners are added together, so the test on the first one also covers the second.
  bus.addEventListener(core::Event::AddSceneDrops, core::HandlerKey::token(&s),
                       [](const core::Value& record) { onAddDropsHandler(record); });
  bus.addEventListener(core::Event::RemoveSceneDrop, core::HandlerKey::token(&s),
                       [](const core::Value& id) { onRemoveDropHandler(id.asInt()); });
}

void DropController::onAddDropsHandler(const core::Value& record) {
  const int64_t id = record.get("mapitem_id").asInt();
  // A repeated id replaces the old drop, which first leaves the view and the lists and is
  // destroyed. If the new record then fails to build, the id has no drop at all.
  if (state().dropDatas.count(id)) onRemoveDropHandler(id);
  std::shared_ptr<DropVo> drop;
  try {
    drop = core::create<DropVo>(record);
  } catch (const std::exception& e) {
    core::log_refused("ground item: not made", "ground item", id, "dropped:", e.what());
    return;
  }
  // This has to come before addCanGet, which ignores a drop that dropDatas does not hold.
  state().dropDatas[id] = drop;
  addCanGet(drop.get());
  if (auto* view = sceneView()) view->addSceneDrop(drop);
}

void DropController::onRemoveDropHandler(int64_t dropId) {
  if (auto* view = sceneView()) view->removeSceneDrop(dropId);
  State& s = state();
  auto it = s.dropDatas.find(dropId);
  if (it == s.dropDatas.end()) return;
  // This copy keeps the drop alive after the maps let go of it, for the destroy call at the end.
  std::shared_ptr<DropVo> drop = it->second;
  // The cell entry goes, whichever drop it holds.
  s.canGetDropGrid.erase(drop->getGridKey());
  s.dropDatas.erase(it);
  if (s.canGetDrop.erase(dropId)) pickableGone()(dropId);
  if (!drop->isDestroyed()) drop->destroy();
}

// Owner 0 means free for everyone. Without a team service, another player's drop is never ours.
bool DropController::isMine(const DropVo& drop) {
  if (drop.idOwner == 0 || drop.idOwner == MainPlayData::instance().playerId) return true;
  const auto& team = services().isTeamMember;
  return team && team(drop.idOwner);
}

void DropController::askFor(DropVo& drop) {
  drop.setGet();
  drop.getSelf();
}

void DropController::addCanGet(DropVo* drop) {
  if (!drop) return;
  ++offers();
  State& s = state();
  // Only a drop in view: a drop let go (or never announced) stays out of the lists.
  auto it = s.dropDatas.find(drop->getId());
  if (it == s.dropDatas.end() || it->second.get() != drop) return;
  if (!isMine(*drop)) return;
  // A cell holds one entry, so a later drop on the same cell takes the place of the earlier one.
  s.canGetDropGrid[drop->getGridKey()] = it->second;
  // A drop landing where the player stands is asked for at once, even when canGet is off; that
  // flag guards only the candidate list.
  if (SceneModel* model = SceneModel::current()) {
    auto me = model->getMainPlayer();
    if (me && me->getPosition().x == drop->getPosition().x && me->getPosition().y == drop->getPosition().y)
      askFor(*drop);
  }
  if (s.canGet) insertCanGetDrop(it->second);
}

std::optional<int64_t> DropController::dealTheDropClient(const DropVo& drop) {
  const int64_t item = drop.getConfigId();
  // This test comes first, so an item it accepts never reaches the plain equipment test below.
  // Kinds other than 1 and 2 return no key and are sorted by the caller through their client type.
  if (BagController::judge_is_FuZhuangEquip(item).value_or(false)) {
    const int64_t kind = BagController::getFzEquipType(item);
    if (kind == 1 || kind == 2) return setConst::SQ_CKECK_ID + 12;
    return std::nullopt;
  }
  if (BagController::judge_is_equip(item)) return setConst::SQ_CKECK_ID + 11;
  return std::nullopt;
}

void DropController::insertCanGetDrop(const std::shared_ptr<DropVo>& drop) {
  if (!drop) return;
  State& s = state();
  std::optional<int64_t> key = dealTheDropClient(*drop);
  if (!key) {
    key = setConst::SQ_ITEM_ID;
    if (auto type = drop->getDropClientType()) {
      auto kind = setConst::DROP_TYPE().find(*type);
      if (kind != setConst::DROP_TYPE().end()) key = kind->second;
    }
  }
  auto t = s.getType.find(*key);
  if (t == s.getType.end()) return;
  // With a threshold of 50, level 40 is left out and level 50 goes in; a measure of 0 passes too.
  // A plain switch holds 1, which no positive measure falls below, so it works as on or off.
  if (t->second >= 1) {
    const int64_t measure = *key == setConst::SQ_CKECK_ID + 12 ? drop->getDropColor() : drop->getLevel();
    if (measure < t->second && measure != 0) return;
  }
  s.canGetDrop[drop->getId()] = drop;
}

void DropController::onSetDropChange() {
  setController* set = setController::instance();
  onSetDropChange(set ? set->getSetData() : core::Value::table());
}

void DropController::onSetDropChange(const core::Value& settings) {
  State& s = state();
  // When picking is off, getType keeps its old content, which does no harm: addCanGet checks
  // canGet before using it.
  s.canGet = setting(settings, setConst::SQ_GET_ID) == 1;
  s.canGetDrop.clear();
  if (!s.canGet) return;
  s.getType.clear();
  for (int64_t key : setConst::CHECK_BTN_INDEX_TO_ID2) {
    if (setting(settings, key) != 1) continue;
    s.getType[key] = 1;
    // A missing threshold leaves its kind out: no equipment drop is then a candidate.
    auto threshold = [&](int64_t k) {
      const core::Value v = settings.get(core::Key(k));
      if (v.isNumber()) s.getType[k] = v.asInt();
    };
    if (key == setConst::SQ_CKECK_ID + 4) threshold(setConst::SQ_CKECK_ID + 11);
    if (key == setConst::SQ_CKECK_ID + 8) threshold(setConst::SQ_CKECK_ID + 12);
  }
  // Drops already on the ground are judged again under the new settings.
  for (const auto& [id, drop] : s.dropDatas)
    if (isMine(*drop)) insertCanGetDrop(drop);
}

void DropController::doGetDrop(int gx, int gy) {
  auto drop = dropOn(gx, gy);
  if (drop) askFor(*drop);
}

void DropController::setCantDrop(int64_t playerId, int gx, int gy) {
  State& s = state();
  // Cell (12, 34) has key 12034. The key must match getGridKey, and it is unique only while gy is
  // between 0 and 999.
  auto it = s.canGetDropGrid.find(int64_t(gx) * 1000 + gy);
  if (it == s.canGetDropGrid.end()) return;
  const auto& team = services().isTeamMember;
  // A drop without an owner is given up whoever the player is; an owned one only if playerId is in
  // the team.
  if (it->second->idOwner != 0 && !(team && team(playerId))) return;
  // The hook runs before the erase because the id is read through the iterator, which the erase
  // makes invalid.
  pickRefused()(it->second->getId());
  s.canGetDropGrid.erase(it);
}

void DropController::getCanQuickPick() {
  core::Value ids = core::Value::array();
  // Takes every drop in view, without a check of owner or settings.
  for (const auto& [id, drop] : state().dropDatas) ids.push(core::Value(id));
  core::Network::instance().sendMsg(std::string_view("quick_pick"), {ids});
}

// Searches the candidates only, so a drop in view that the settings leave out gives null.
std::shared_ptr<DropVo> DropController::getDropVoById(int64_t dropId) {
  auto it = state().canGetDrop.find(dropId);
  return it == state().canGetDrop.end() ? nullptr : it->second;
}

std::shared_ptr<DropVo> DropController::dropOn(int gx, int gy) {
  auto it = state().canGetDropGrid.find(int64_t(gx) * 1000 + gy);
  return it == state().canGetDropGrid.end() ? nullptr : it->second;
}

// True whenever the drop's cell does not point to it: it was refused, belongs to someone else or
// was covered by a later drop. An unknown id gives false.
bool DropController::isCantDrop(int64_t dropId) {
  auto it = state().dropDatas.find(dropId);
  if (it == state().dropDatas.end()) return false;
  return dropOn(it->second->gridX, it->second->gridY) != it->second;
}

// Takes the object parked last and calls make only when the pool is empty; the result is null if
// make is empty or returns null.
std::shared_ptr<PooledDropObject> DropController::getDropCach(
    const std::function<std::shared_ptr<PooledDropObject>()>& make) {
  std::shared_ptr<PooledDropObject> object;
  if (!pool().empty()) {
    object = std::move(pool().back());
    pool().pop_back();
  } else if (make) {
    object = make();
  }
  if (object) object->setVisible(true);
  return object;
}

void DropController::removeDroptoCach(std::shared_ptr<PooledDropObject> object) {
  if (!object) return;
  object->setVisible(false);
  pool().push_back(std::move(object));
}

void DropController::clearSceneDrop() {
  // The map is moved out first, so the lists are already empty while the drops are destroyed one
  // by one.
  DropMap drops = std::move(state().dropDatas);
  emptyLists();
  DropVo::clear();
  for (auto& [id, drop] : drops)
    if (!drop->isDestroyed()) drop->destroy();
}

void DropController::dtor() {
  // The drops must be destroyed before init, which only empties the lists and would leave them
  // without their destroy call.
  clearSceneDrop();
  init();
}

}  // namespace game
