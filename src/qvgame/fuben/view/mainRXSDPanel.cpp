/*
 * Lists the current map's boss markers with their states and keeps a token line under them.
 * buildList() reads and sorts the markers on entry and on each later boss flush; refresh() then
 * updates states and texts, and the timer repeats that second half alone. Ordering and state
 * wording come from mainMyBossPanel's static methods, so both panels treat a state alike.
 */
#include "qvgame/fuben/view/mainRXSDPanel.h"

#include "qvgame/fuben/FubenController.h"

#include <algorithm>
#include <cstdio>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/view/mainMyBossPanel.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainRXSDPanel", mainRXSDPanel);
CLIENT_REGISTER_UI("mainRXSDPanel", {.filename = "qvgame.fuben.view.mainRXSDPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int kWalkRadius = 3;
int64_t curse() {
  return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS).get(1).asInt();
}
}  // namespace

void mainRXSDPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainRXSDPanel.ui"); }

// Works from its arguments alone. Both ends of the cursed range count: map 629 with curse 40 gives
// "40/100" marked as not full, whatever the tokens; map 630 with 100 tokens gives "100/100" marked
// as full.
mainRXSDPanel::TokenLine mainRXSDPanel::tokenLine(int64_t mapId, int64_t curse, int64_t tokens) {
  const bool cursed = mapId >= kCursedFirst && mapId <= kCursedLast;
  const int64_t n = cursed ? curse : tokens;
  const std::string text = std::to_string(n) + "/" + std::to_string(kFullCount);
  return {cursed ? "zzz_fuben.png" : "mml_fuben.png",
          core::AwardFormats::setTextColorExp(text, n >= kFullCount).value_or(text)};
}

void mainRXSDPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  bindTiles("boss", kTiles, [](BaseView& v, int i) { static_cast<mainRXSDPanel&>(v).walkTo(i); });
  if (qv::Widget* b = widget("exitBtn")) b->setVisible(false);
  // A tick before onEnter() finds no rows and updates only the token line.
  tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainRXSDPanel&>(v).refresh(); });
}

void mainRXSDPanel::deactive() {
  // Stops the tick before the base class closes the panel; resetting the id keeps a repeated call
  // from killing it twice.
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainRXSDPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) {
    // A flush that arrives before the first onEnter() is ignored, as that call builds the list
    // itself.
    if (built_) buildList();
  });
}

void mainRXSDPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  buildList();
  AIController::setAIState(AI_STATA_KILLLMONSTER);
}

void mainRXSDPanel::buildList() {
  built_ = true;
  rows_.clear();
  const Value marks = ConfigManager::getMiniMapBoss(L(mapId()));
  // An entry is a list of markers or one marker.
  auto add = [&](const Value& row) {
    rows_.push_back({row, fubenController::bosses().state(row.get("monsterId").asInt())});
  };
  // A table with a monsterId of its own is the single marker; otherwise it is walked as a 1-based
  // list, and an empty one leaves no rows.
  if (!marks.get("monsterId").isNil()) add(marks);
  else
    for (size_t i = 1; i <= marks.size(); ++i) add(marks.get(static_cast<int64_t>(i)));
  // The time is read once for the whole sort. Were the clock to move between comparisons, two rows
  // could compare differently each time, and the sort needs a consistent order.
  const int64_t t = now();
  std::stable_sort(rows_.begin(), rows_.end(), [t](const Row& a, const Row& b) {
    return mainMyBossPanel::orderKey(a.state, t) < mainMyBossPanel::orderKey(b.state, t);
  });
  refresh();
}

// The states as the table holds them now, and the token line.
void mainRXSDPanel::refresh() {
  // States are replaced in place without sorting again, so a tile keeps its boss until the next
  // rebuild.
  for (Row& r : rows_) r.state = fubenController::bosses().state(r.position.get("monsterId").asInt());
  showNumbered("boss", kTiles, rows_.size(), [this](qv::Widget& tile, size_t i) {
    const Row& r = rows_[i];
    const Value monster = ConfigManager::getMonster(r.position.get("monsterId"));
    char text[256];
    // The name comes from the marker and the level from the monster; a text too long for the
    // buffer is cut off.
    std::snprintf(text, sizeof text, mainMyBossPanel::kNameFormat, static_cast<int>(monster.get("level").asInt()),
                  r.position.get("name").toText().c_str());
    if (qv::Widget* n = tile.getChild("name")) n->setText(text);
    if (qv::Widget* s = tile.getChild("state")) s->setText(mainMyBossPanel::stateText(r.state, now()));
  });
  const TokenLine line = tokenLine(mapId(), curse(), MainPlayData::instance().getMMLCount());
  if (qv::Widget* icon = widget("countIcon")) icon->setPicture(line.icon);
  if (qv::Widget* count = widget("s_count")) count->setText(line.text);
}

void mainRXSDPanel::walkTo(int tile) {
  // Tiles count from 1, so tile 2 is rows_[1]; numbers outside the list are ignored.
  if (tile < 1 || static_cast<size_t>(tile) > rows_.size()) return;
  const Value& pos = rows_[static_cast<size_t>(tile - 1)].position;
  // The target map is the one named in the marker row, not the panel's mapId().
  walkAndFight(static_cast<int>(pos.get("mapid").asInt()), static_cast<int>(pos.get("x").asInt()),
               static_cast<int>(pos.get("y").asInt()), kWalkRadius);
}

}  // namespace game
