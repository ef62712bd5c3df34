/*
 * Joins two sources by boss id: the boss state table, copied into rows_, and the map's markers,
 * kept in positions_ for names and walking targets. active() loads the markers and starts two
 * timers, one redrawing the states each second and one driving the hunt. onEnter() and each boss
 * flush rebuild and sort the rows. A derived panel whose listsBosses() is false gets no markers,
 * timers, flush handler or rows, but shares the closing steps and the exit.
 */
#include "qvgame/fuben/view/mainMyBossPanel.h"

#include "qvgame/fuben/FubenController.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Time.h"
#include "core/UIUtil.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/AIWorld.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainMyBossPanel", mainMyBossPanel);
CLIENT_REGISTER_UI("mainMyBossPanel", {.filename = "qvgame.fuben.view.mainMyBossPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kPersonalList = 100;
constexpr int kWalkRadius = 3;
std::string coloured(const std::string& text, bool green) {
  return "<font color='" + std::string(green ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}
// States up to kBossNeverReported carry no time and give 0. Anything above is a respawn time on
// the same clock as now: one 30 ahead gives 30, one 5 behind gives 0 because of the clamp.
int64_t secondsLeft(int64_t state, int64_t now) {
  return state > fubenController::kBossNeverReported ? std::max<int64_t>(0, state - now) : 0;
}
}  // namespace

void mainMyBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainMyBossPanel.ui"); }

std::string mainMyBossPanel::stateText(int64_t state, int64_t now) {
  // Only a respawn stamp counts down; every other state reads as refreshed.
  if (const int64_t left = secondsLeft(state, now); left > 0)
    return coloured(core::Time::getHMSByTime(static_cast<double>(left)), false);
  return coloured("已刷新", true);
}

int64_t mainMyBossPanel::orderKey(int64_t state, int64_t now) { return secondsLeft(state, now); }

// The stable sort keeps bosses with equal keys in the order of the configuration: keys 40, 0, 0
// become 0, 0, 40 with the two zeros unswapped.
void mainMyBossPanel::sortRows(std::vector<Row>& rows, int64_t now) {
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& a, const Row& b) { return orderKey(a.state, now) < orderKey(b.state, now); });
}

void mainMyBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // Tiles are bound even for a panel without a list; there rows_ stays empty, so walkTo() turns
  // the tap away.
  bindTiles("boss", kTiles, [](BaseView& v, int i) { static_cast<mainMyBossPanel&>(v).onTile(i); });
  if (!listsBosses()) return;
  const Value marks = ConfigManager::getMiniMapBoss(L(mapId()));
  for (size_t i = 1; i <= marks.size(); ++i) {
    const Value row = marks.get(static_cast<int64_t>(i));
    // If two markers name the same monster, the later one replaces the earlier.
    positions_[row.get("monsterId").asInt()] = row;
  }
  listTick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainMyBossPanel&>(v).refreshStates(); });
  huntTick_ = setTimer(kHuntStep, [](BaseView& v, double) { static_cast<mainMyBossPanel&>(v).hunt(); });
}

// Timers go first so that neither callback runs on a closing panel, and their ids are reset so
// that a second call kills nothing. The steps after them also run for panels that list no bosses.
void mainMyBossPanel::deactive() {
  if (listTick_ != core::kNoTimer) killTimer(listTick_);
  listTick_ = core::kNoTimer;
  if (huntTick_ != core::kNoTimer) killTimer(huntTick_);
  huntTick_ = core::kNoTimer;
  TipController::instance().closeFbGetTipsA();
  if (SceneController* scene = SceneController::instance()) scene->clearMove();
  // The idle hook is a stored function that may be empty, hence the test before the call.
  if (const auto& idle = AIController::idleMainPlayer()) idle();
  AIController::setAIState(AI_STATA_NONE);
  mainBaseView::deactive();
}

void mainMyBossPanel::addAllGlobalEventHandler() {
  if (!listsBosses()) return;
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) { buildList(); });
}

void mainMyBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  if (!listsBosses()) return;
  buildList();
  AIController::setAIState(AI_STATA_KILLLMONSTER);
}

// Reads everything anew, keeps the bosses personalOpen() admits and sorts them. Sorting happens
// only here, so between rebuilds a row keeps its tile while its countdown runs.
void mainMyBossPanel::buildList() {
  rows_.clear();
  const Value list = ConfigManager::getZSBossConfig(L(kPersonalList));
  for (size_t i = 1; i <= list.size(); ++i) {
    const int64_t id = list.get(static_cast<int64_t>(i)).get("bossid").asInt();
    if (!fubenController::bosses().personalOpen(id)) continue;
    rows_.push_back({id, fubenController::bosses().state(id)});
  }
  sortRows(rows_, now());
  showTiles();
}

// The states as the table holds them now: a countdown runs down, a kill shows.
void mainMyBossPanel::refreshStates() {
  for (Row& r : rows_) r.state = fubenController::bosses().state(r.bossId);
  showTiles();
}

void mainMyBossPanel::showTiles() {
  // The index is 0-based into rows_, while the taps that reach walkTo() are 1-based.
  showNumbered("boss", kTiles, rows_.size(), [this](qv::Widget& tile, size_t i) {
    const Row& r = rows_[i];
    const Value monster = ConfigManager::getMonster(L(r.bossId));
    const auto pos = positions_.find(r.bossId);
    // The marker's name wins over the monster's own, which serves bosses without a marker on this
    // map. The level comes from the monster in both cases.
    const std::string name = pos != positions_.end() ? pos->second.get("name").toText() : monster.get("name").toText();
    char text[256];
    std::snprintf(text, sizeof text, kNameFormat, static_cast<int>(monster.get("level").asInt()), name.c_str());
    if (qv::Widget* n = tile.getChild("name")) n->setText(text);
    if (qv::Widget* s = tile.getChild("state")) s->setText(stateText(r.state, now()));
  });
}

void mainMyBossPanel::onTile(int tile) { walkTo(tile); }

// Searches in configuration order, not the order shown in the tiles. Only a state of exactly 0
// qualifies: a respawn time that has already passed reads as refreshed in stateText() but is not
// picked here until the table itself changes.
std::optional<int64_t> mainMyBossPanel::nextTarget() const {
  const Value list = ConfigManager::getZSBossConfig(L(kPersonalList));
  for (size_t i = 1; i <= list.size(); ++i) {
    const int64_t id = list.get(static_cast<int64_t>(i)).get("bossid").asInt();
    if (!fubenController::bosses().personalOpen(id)) continue;
    if (fubenController::bosses().state(id) == 0) return id;
  }
  return std::nullopt;
}

void mainMyBossPanel::hunt() {
  AIWorld& w = AIController::world();
  if (!w.hasMainPlayer()) return;
  if (!w.mainPlayerIdle()) {
    // A monster near breaks off the hunt's walk: stand and fight it.
    if (walking_ && w.nearestMonster()) {
      if (auto& idle = AIController::idleMainPlayer()) idle();
      walking_ = false;
      wait_ = kHuntWait;
      AIController::setAIState(AI_STATA_KILLLMONSTER);
    }
    return;
  }
  // An idle player has ended any walk, whether it arrived or was stopped.
  walking_ = false;
  if (wait_ > 0) {
    // The wait falls only on ticks with the player idle: 5 s at 0.2 s a tick takes about 25 of
    // them, and time spent walking does not count.
    wait_ -= kHuntStep;
    return;
  }
  const std::optional<bool> nothing = AIController::_killMonster(kFightStep);
  // Only a definite true lets the hunt move on; false or no answer ends this step.
  if (!nothing || !*nothing) return;
  // Nothing to attack here: on to the first boss of the list that stands.
  const std::optional<int64_t> boss = nextTarget();
  // Having no boss to go for and having one without a marker on this map both end up as end(), so
  // both lead to the arrow.
  const auto pos = boss ? positions_.find(*boss) : positions_.end();
  if (pos == positions_.end()) return showGuideArrow();
  // Set before the walk begins, so the full wait is still there when the player comes to a stop.
  wait_ = kHuntWait;
  target_ = *boss;
  SceneController* scene = SceneController::instance();
  const int map = scene ? scene->getCurSceneId() : 0;
  // Without a scene or a pixel position no walk starts and walking_ stays false; otherwise it
  // takes the move's own result.
  if (const auto px = MapUtil::getPixelByGrid(map, static_cast<int>(pos->second.get("x").asInt()),
                                              static_cast<int>(pos->second.get("y").asInt()));
      scene && px)
    walking_ = scene->mainPlayerMoveTo(map, px->x, px->y, nullptr, 0);
  AIController::setAIState(AI_STATA_KILLLMONSTER);
}

void mainMyBossPanel::showGuideArrow() {
  // hunt() can come here again and again, so the flag keeps the arrow to one. It is set only once
  // the frame is found, which lets a later step try again if the widget was absent.
  if (arrowShown_) return;
  qv::Widget* frame = widget("jtBg");
  if (!frame) return;
  arrowShown_ = true;
  core::UIUtil::addArrowEffect(frame, 0, 0, "a_task_submit.png");
}

void mainMyBossPanel::walkTo(int tile) {
  // The test for values below 1 must come first, since a negative number cast to size_t would turn
  // huge. Tile 1 is rows_[0].
  if (tile < 1 || static_cast<size_t>(tile) > rows_.size()) return;
  const auto pos = positions_.find(rows_[static_cast<size_t>(tile - 1)].bossId);
  // A boss without a marker on this map has no cell to walk to, so its tap does nothing.
  if (pos == positions_.end()) return;
  walkAndFight(static_cast<int>(pos->second.get("mapid").asInt()), static_cast<int>(pos->second.get("x").asInt()),
               static_cast<int>(pos->second.get("y").asInt()), kWalkRadius);
}

void mainMyBossPanel::exit() {
  // The pick-up has to be asked for while the player is still on the map, before the base class
  // handles leaving.
  if (!DropController::getAllDropVo().empty()) DropController::getCanQuickPick();
  mainBaseView::exit();
}

}  // namespace game
