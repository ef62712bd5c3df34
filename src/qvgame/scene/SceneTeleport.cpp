/*
 * Sends teleport requests, remembers what the player should do on arrival, and starts walks to
 * NPCs and monsters. A request passes its refusals, goes to the server and leaves a pending link
 * in link_, with its id in curTaskId_. When the main player arrives, the link is copied, cleared
 * and run after a short delay, which may click an NPC, walk on, start automatic play or call a
 * function. Links set through addLinkInfo expire by a timer if no arrival comes. Callbacks that
 * may run later hold a weak copy of alive_ and do nothing once this object is gone.
 */
#include "qvgame/scene/SceneTeleport.h"

#include <cstdlib>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/net/Network.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/IgnoreMaps.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/tip/TipController.h"

namespace scene {

using core::Value;
namespace LinkType = game::TaskLinkType;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// The non-empty pieces of `text` between any of the characters of `seps`.
std::vector<std::string> split(std::string_view text, std::string_view seps) {
  std::vector<std::string> out;
  size_t start = 0;
  // The index runs one past the last character, so the final piece is stored without a separator
  // after it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || seps.find(text[i]) != std::string_view::npos) {
      if (i > start) out.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

constexpr int64_t kTrainerNpc = 10229;       // the NPC whose functions teleport 36 opens
constexpr int64_t kTrainerTeleport = 36;
constexpr int64_t kCrossServerOwnIds = 9000;  // activity teleports from here on are allowed on a cross server
constexpr double kLinkRunDelay = 0.5;
constexpr double kTeleportCommandTime = 1.3;

}  // namespace

// Positions count from 1, and a position of 0 or past the end gives 0. Elements cut from link text
// are strings, of which the leading number is taken: "12" gives 12, "12a" also gives 12, and "abc"
// gives 0.
double PendingLink::number(size_t i) const {
  if (i == 0 || i > elements.size()) return 0;
  const Value& v = elements[i - 1];
  if (!v.isString()) return v.asNumber();
  const std::string s = v.asString();
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  return end && end != s.c_str() ? d : 0;
}

// The timer callbacks capture this, so both timers are removed here. A request already queued with
// the view can't be removed from here; its check of alive_ covers that case.
SceneTeleport::~SceneTeleport() {
  auto& timers = core::TimerManager::instance();
  timers.removeTimer(linkTimer_, true);
  timers.removeTimer(runTimer_, true);
}

void SceneTeleport::reset() {
  auto& timers = core::TimerManager::instance();
  timers.removeTimer(linkTimer_, true);
  timers.removeTimer(runTimer_, true);
  linkTimer_ = runTimer_ = core::kNoTimer;
  clearLink();
}

void SceneTeleport::clearLink() {
  // The link and its id belong together and are dropped together, so that an id can't be paired
  // with a later link.
  link_.reset();
  curTaskId_.reset();
}

// Gives 0 while no map is loaded. The walks below also accept 0 as a map id, meaning the current
// map.
int SceneTeleport::currentMap() const {
  SceneModel* sm = a_.model();
  return sm && sm->getSceneInfo() ? sm->getCurSceneId() : 0;
}

std::optional<core::Point> SceneTeleport::pixelOnMap(int mapId, int gx, int gy) const {
  SceneModel* sm = a_.model();
  // The loaded layout is used for the current map. For another map a layout is created just for
  // this conversion, and a failure there is logged and gives no point instead of an exception to
  // the caller.
  if (sm && sm->getSceneInfo() && mapId == currentMap()) return sm->getSceneInfo()->getPixelByGrid(gx, gy);
  try {
    if (auto info = SceneInfoVo::create(mapId)) return info->getPixelByGrid(gx, gy);
  } catch (const std::exception& e) {
    core::log_error("teleport: map", mapId, "has no layout:", e.what());
  }
  return std::nullopt;
}

// For example "{go:2,15,40}" is cut at the braces to "go:2,15,40", then at the colon, and the part
// after it gives the elements "2", "15" and "40", still as strings. Only the first piece between
// braces is read. Empty fields are dropped by split, so positions count the filled fields only.
// Text without a label and a colon gives nothing.
std::optional<std::vector<Value>> SceneTeleport::parseLinkText(std::string_view text) {
  if (text.empty() || text == "0") return std::nullopt;
  const auto braces = split(text, "{}");
  if (braces.empty()) return std::nullopt;
  const auto labelled = split(braces.front(), ":");
  if (labelled.size() < 2) return std::nullopt;
  std::vector<Value> elements;
  for (const auto& e : split(labelled[1], ",")) elements.emplace_back(e);
  if (elements.empty()) return std::nullopt;
  return elements;
}

// --- refusals ---

bool SceneTeleport::refusedOnCrossServer() const {
  if (!game::GameData::instance().isKuaFu()) return false;
  // Confirming only asks to leave the cross server; the refused teleport is not sent afterwards.
  game::TipController::instance().showConfirm(
      "提示", "跨服地图无法直接传送，确认退出跨服?", "确定", "取消",
      [] { game::GlobalController::instance().queryLeaveServer(); }, nullptr);
  return true;
}

bool SceneTeleport::refusedInCombo() const {
  SceneModel* sm = a_.model();
  auto me = sm ? sm->getMainPlayer() : nullptr;
  // Without a main player there is no status to check, and the teleport is not refused.
  if (!me || !me->getStatusInfo(static_cast<int>(game::FeatureConsts::kComboBuffStatus))) return false;
  game::TipController::instance().showTip("连击状态不能传送");
  return true;
}

// --- requests ---

void SceneTeleport::onActivityTeleport(int64_t id, bool isForce, bool link) {
  // The player is stopped and automatic play switched off before any check, so a refused activity
  // teleport interrupts them too. onTaskTeleport does this only after its refusals.
  if (SceneViewPort* v = a_.view()) v->mainPlayerIdle();
  game::SceneHooks::setAutoPlayState(game::AI_STATA_NONE);
  if (id < kCrossServerOwnIds && refusedOnCrossServer()) return;
  if (refusedInCombo()) return;
  const Value row = ConfigManager::getActivityTeleport(L(id));
  if (row.isNil()) {
    core::log_info("activity teleport", id, "has no row");
    return;
  }
  const int64_t req = row.get("level_req").asInt();
  auto& player = game::MainPlayData::instance();
  // A requirement from 1000 up is counted in thousands against getmetemLevel, a smaller one
  // against the plain level: 3000 needs a getmetemLevel of 3, and 80 needs level 80.
  const bool levelMet = req >= 1000 ? player.getmetemLevel() >= req / 1000 : player.getLevel() >= req;
  if (!levelMet) {
    game::TipController::instance().showTip("等级不足");
    return;
  }
  if (!isForce && GameConsts::IGNORE_MAP(currentMap())) {
    game::TipController::instance().showTip("您处于副本中,请先退出");
    return;
  }
  // The request may wait in the player's command queue and run after this object is gone.
  std::weak_ptr<int> alive = alive_;
  auto request = [this, alive, id, link] {
    if (alive.expired()) return;
    core::Network::instance().sendMsg("teleport_event", {L(id)});
    if (id == kTrainerTeleport) {
      PendingLink open{{Value(static_cast<long long>(LinkType::callfunc))}, [] {
                         if (auto* hud = game::SceneHooks::overlay()()) hud->trigger_npc(kTrainerNpc);
                       }, std::nullopt};
      // Kept for 3 seconds instead of the default 1, and run by runLink through its callback when
      // the player arrives.
      addLinkInfo(std::move(open), 3.0);
    } else if (!link) {
      // Reached only when the caller did not pass link; otherwise a link already pending stays as
      // it is.
      setCurTeleportEvent("activity", id);
    }
  };
  SceneViewPort* v = a_.view();
  // A player who is present and not attacking gets the request as a command, run at once if he is
  // idle or else queued. In the other cases it is sent directly, because addMainCommandFunc would
  // drop it without a main player.
  if (v && v->hasMainPlayer() && !v->mainPlayerIsAttacking())
    addMainCommandFunc(request, kTeleportCommandTime);
  else
    request();
}

void SceneTeleport::onTaskTeleport(int64_t taskId) {
  if (refusedOnCrossServer()) return;
  if (refusedInCombo()) return;
  game::SceneHooks::setAutoPlayState(game::AI_STATA_NONE);
  if (SceneViewPort* v = a_.view()) v->stopMainPlayerMove();
  const Value record = getTaskDataByType(taskId);
  if (record.isNil()) return;
  core::Network::instance().sendMsg("teleport_task", {L(taskId), L(record.get("idx").asInt())});
  setCurTeleportEvent("task", taskId);
}

Value SceneTeleport::getTaskDataByType(int64_t taskId) const {
  auto* hud = game::SceneHooks::overlay()();
  auto entry = hud ? hud->taskState(taskId) : std::nullopt;
  // Without a HUD, or for a task it doesn't track, the result is nil and onTaskTeleport sends
  // nothing.
  if (!entry) return Value();
  const Value rows = ConfigManager::getTaskTelesport(L(entry->taskid));
  if (!rows.isTable()) return Value();
  if (rows.get(1).isNil()) return rows;  // one record
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value r = rows.get(static_cast<int64_t>(i));
    // The row is chosen by the task's state: a task in state 2 takes the row whose idx is 2. If no
    // row matches, the result is nil.
    if (r.get("idx").asInt() == entry->state) return r;
  }
  return Value();
}

// Replaces the pending link only when the row exists and its link text parses; on failure the
// earlier link stays and is returned.
const std::optional<PendingLink>& SceneTeleport::setCurTeleportEvent(std::string_view utype, int64_t id) {
  const Value row = utype == "task" ? getTaskDataByType(id) : ConfigManager::getActivityTeleport(L(id));
  if (row.isNil()) return link_;
  auto elements = parseLinkText(row.get("linktext").toText());
  if (!elements) return link_;
  auto first = [](const Value& list) {
    // The position may be a list or a single value: {12, 15} gives 12, a plain 12 gives 12, and a
    // missing one gives 1.
    const Value v = list.isTable() ? list.get(1) : list;
    return v.isNil() ? Value(1) : Value(static_cast<long long>(v.asNumber()));
  };
  // Elements 5 and 6 are about to be written at indexes 4 and 5, so a shorter link is padded with
  // nil first. A link of three elements gets a nil fourth, followed by the position.
  if (elements->size() < 6) elements->resize(6);
  (*elements)[4] = first(row.get("posx"));
  (*elements)[5] = first(row.get("posy"));
  link_ = PendingLink{std::move(*elements), nullptr, std::nullopt};
  // This may also be an activity's id; for a Kill link, runLink looks it up in the task table to
  // choose the automatic play.
  curTaskId_ = id;
  game::SceneHooks::setAutoPlayState(game::AI_STATA_NONE);
  return link_;
}

void SceneTeleport::addLinkInfo(PendingLink link, std::optional<double> seconds) {
  // Read before the link is moved from on the next line.
  curTaskId_ = link.link_task_id;
  link_ = std::move(link);
  auto& timers = core::TimerManager::instance();
  std::weak_ptr<int> alive = alive_;
  // A teleport the server refused must not leave its link for a later one.
  linkTimer_ = timers.safeDelayToTime(
      linkTimer_,
      [this, alive](double) {
        if (alive.expired()) return;
        // The timer has fired, so its handle is forgotten before the link is dropped.
        linkTimer_ = core::kNoTimer;
        clearLink();
      },
      seconds.value_or(1.0));
}

// --- arrival ---

void SceneTeleport::onMainPlayerTeleport(double x, double y) {
  if (link_) {
    if (SceneViewPort* v = a_.view()) {
      // An earlier walk across maps is ended first, so that it doesn't compete with what the link
      // is about to do.
      v->clearCrossMapMove();
      v->mainPlayerIdle();
    }
    // The callback needs its own copies, because clearLink below empties the members long before
    // the delay is over.
    PendingLink link = *link_;
    std::optional<int64_t> taskId = curTaskId_;
    std::weak_ptr<int> alive = alive_;
    runTimer_ = core::TimerManager::instance().safeDelayToTime(
        runTimer_,
        [this, alive, link, taskId, x, y](double) {
          if (alive.expired()) return;
          runTimer_ = core::kNoTimer;
          runLink(link, taskId, x, y);
        },
        kLinkRunDelay);
  }
  clearLink();
  // Called on every arrival, with or without a link. A link runs after its delay, so an automatic
  // play state it sets comes later than whatever these hooks do.
  game::SceneHooks::mainPlayerTeleported()();
}

// The meaning of an element depends on the kind. AskNpc has the NPC in 3, the map in 4 and the
// cell in 5 and 6; movepath has the map in 2, the goal in 3 and 4 and the radius in 5. An AskNpc
// link with 501, 12, 40, 33 in elements 3 to 6 clicks NPC 501 only if the player arrived on map 12
// at cell (40, 33).
void SceneTeleport::runLink(const PendingLink& link, std::optional<int64_t> taskId, double x, double y) {
  SceneModel* sm = a_.model();
  switch (link.kind()) {
    case LinkType::AskNpc: {
      if (!sm || !sm->getSceneInfo() || currentMap() != static_cast<int>(link.number(4))) return;
      const core::GridPos cell = sm->getSceneInfo()->getGridByPixel(x, y);
      if (cell.x == static_cast<int>(link.number(5)) && cell.y == static_cast<int>(link.number(6)))
        core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, L(static_cast<int64_t>(link.number(3))));
      return;
    }
    case LinkType::movepath: {
      const int map = static_cast<int>(link.number(2));
      if (currentMap() != map) return;
      if (SceneViewPort* v = a_.view())
        v->playerSnapMapMoveTo(map, link.number(3), link.number(4), link.callback, static_cast<int>(link.number(5)));
      return;
    }
    case LinkType::Kill: {
      // Without an id the lookup uses 0. An id that has no task row starts plain monster killing,
      // while a known task starts task play with its id.
      if (ConfigManager::getTask(L(taskId.value_or(0))).isNil())
        game::SceneHooks::setAutoPlayState(game::AI_STATA_KILLLMONSTER);
      else if (taskId)
        game::SceneHooks::setAutoPlayState(game::AI_STATA_TASK, Value::table({{"task_id", L(*taskId)}}));
      return;
    }
    case LinkType::callfunc:
      if (link.callback) link.callback();
      return;
    default:
      return;
  }
}

void SceneTeleport::addMainCommandFunc(std::function<void()> command, std::optional<double> seconds) {
  SceneViewPort* v = a_.view();
  if (!v || !v->hasMainPlayer()) return;
  // An idle player needs no queue, so the command runs before this call returns.
  if (v->mainPlayerIsIdle()) {
    command();
    return;
  }
  // Queued before the player is made idle, so the command is already waiting when he stops.
  v->addMainPlayerCommand(std::move(command), seconds.value_or(10.0));
  v->mainPlayerIdle();
}

// --- walks ---

bool SceneTeleport::mainPlayerMoveTo(int mapId, double x, double y, std::function<void()> onArrive, int radius) {
  // False means that no walk was started; without a view, onArrive is never called.
  SceneViewPort* v = a_.view();
  if (!v) return false;
  return v->playerSnapMapMoveTo(mapId == 0 ? currentMap() : mapId, x, y, std::move(onArrive), radius);
}

void SceneTeleport::playerGotoNpc(int mapId, int64_t npcId, bool, std::optional<core::Point> goal) {
  if (!a_.view()) return;
  if (mapId == 0) mapId = currentMap();
  const Value row = ConfigManager::getNpc(L(npcId));
  // With a nil row these two are not used: the branch without a goal returns, and the nearness
  // check below requires a row.
  const int gx = static_cast<int>(row.get("posx").asInt()), gy = static_cast<int>(row.get("posy").asInt());
  if (!goal) {
    if (row.isNil()) {
      core::log_info("walk to NPC", npcId, "without a row");
      return;
    }
    goal = pixelOnMap(mapId, gx, gy);
    if (!goal) return;
  }
  constexpr int kRadius = 2;
  auto arrive = [npcId] { core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, L(npcId)); };
  SceneModel* sm = a_.model();
  if (sm && sm->getSceneInfo() && mapId == currentMap() && sm->getNpc(npcId) && sm->getMainPlayer() && !row.isNil()) {
    const core::Point me = sm->getMainPlayer()->getPosition();
    const core::GridPos cell = sm->getSceneInfo()->getGridByPixel(me.x, me.y);
    // Both axes are checked separately. For an NPC at (40, 33), a player at (42, 31) is near
    // enough and the click goes out at once, while one at (43, 33) has to walk. The walk uses the
    // same radius.
    if (std::abs(cell.x - gx) <= kRadius && std::abs(cell.y - gy) <= kRadius) {
      arrive();
      return;
    }
  }
  mainPlayerMoveTo(mapId, goal->x, goal->y, arrive, kRadius);
}

void SceneTeleport::GotoNpcById(int64_t npcId, bool isNeedToFly) {
  const Value row = ConfigManager::getNpc(L(npcId));
  if (row.isNil()) {
    core::log_info("walk to NPC", npcId, "without a row");
    return;
  }
  // A row without a map_id is taken to be on the current map.
  const int mapId = row.get("map_id").isNil() ? currentMap() : static_cast<int>(row.get("map_id").asInt());
  auto goal = pixelOnMap(mapId, static_cast<int>(row.get("posx").asInt()), static_cast<int>(row.get("posy").asInt()));
  if (!goal) return;
  playerGotoNpc(mapId, npcId, isNeedToFly, goal);
}

void SceneTeleport::playerGotoMonster(int mapId, int64_t, bool, double x, double y, std::function<void()> callback,
                                      std::optional<int> radius) {
  // The walk goes to the given point; the monster id is not used, so a monster that moves
  // meanwhile is not followed. The default radius is 3.
  mainPlayerMoveTo(mapId, x, y, std::move(callback), radius.value_or(3));
}

}  // namespace scene
