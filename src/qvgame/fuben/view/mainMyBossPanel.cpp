#include "qvgame/fuben/view/mainMyBossPanel.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Time.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainMyBossPanel", mainMyBossPanel);
CLIENT_REGISTER_UI("mainMyBossPanel", {.filename = "qvgame.fuben.view.mainMyBossPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kPersonalList = 100;
constexpr int kWalkRadius = 3;
int64_t secondsLeft(int64_t state, int64_t now) {
  return state > bossController::kNeverReported ? std::max<int64_t>(0, state - now) : 0;
}
}  // namespace

void mainMyBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainMyBossPanel.ui"); }

std::string mainMyBossPanel::stateText(int64_t state, int64_t now) {
  if (state == 1) return bossConst::coloured("已击杀", false);
  if (const int64_t left = secondsLeft(state, now); left > 0)
    return bossConst::coloured(core::Time::getHMSByTime(static_cast<double>(left)), false);
  return bossConst::coloured("已刷新", true);
}

int64_t mainMyBossPanel::orderKey(int64_t state, int64_t now) { return state == 1 ? INT64_MAX : secondsLeft(state, now); }

void mainMyBossPanel::sortRows(std::vector<Row>& rows, int64_t now) {
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& a, const Row& b) { return orderKey(a.state, now) < orderKey(b.state, now); });
}

void mainMyBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  bindTiles("boss", kTiles, [](BaseView& v, int i) { static_cast<mainMyBossPanel&>(v).onTile(i); });
  if (!listsBosses()) return;
  const Value marks = ConfigManager::getMiniMapBoss(L(mapId()));
  for (size_t i = 1; i <= marks.size(); ++i) {
    const Value row = marks.get(static_cast<int64_t>(i));
    positions_[row.get("monsterId").asInt()] = row;
  }
  listTick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainMyBossPanel&>(v).refreshStates(); });
}

void mainMyBossPanel::deactive() {
  if (listTick_ != core::kNoTimer) killTimer(listTick_);
  listTick_ = core::kNoTimer;
  if (SceneController* scene = SceneController::instance()) scene->clearMove();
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

void mainMyBossPanel::buildList() {
  rows_.clear();
  MainPlayData& me = MainPlayData::instance();
  const Value list = ConfigManager::getZSBossConfig(L(kPersonalList));
  for (size_t i = 1; i <= list.size(); ++i) {
    const int64_t id = list.get(static_cast<int64_t>(i)).get("bossid").asInt();
    const Value need = ConfigManager::getConfig("PersonalBossData", L(id));
    if (!bossConst::getNeedLevel(need, me.getAllLevel(), me.getVip()).met) continue;
    rows_.push_back({id, bossController::getCanNotKillBossById(id)});
  }
  sortRows(rows_, now());
  showTiles();
}

// The states as the table holds them now: a countdown runs down, a kill shows.
void mainMyBossPanel::refreshStates() {
  for (Row& r : rows_) r.state = bossController::getCanNotKillBossById(r.bossId);
  showTiles();
}

void mainMyBossPanel::showTiles() {
  showNumbered("boss", kTiles, rows_.size(), [this](qv::Widget& tile, size_t i) {
    const Row& r = rows_[i];
    const Value monster = ConfigManager::getMonster(L(r.bossId));
    const auto pos = positions_.find(r.bossId);
    const std::string name = pos != positions_.end() ? pos->second.get("name").toText() : monster.get("name").toText();
    char text[256];
    std::snprintf(text, sizeof text, kNameFormat, static_cast<int>(monster.get("level").asInt()), name.c_str());
    if (qv::Widget* n = tile.getChild("name")) n->setText(text);
    if (qv::Widget* s = tile.getChild("state")) s->setText(stateText(r.state, now()));
  });
}

void mainMyBossPanel::onTile(int tile) { walkTo(tile); }

void mainMyBossPanel::walkTo(int tile) {
  if (tile < 1 || static_cast<size_t>(tile) > rows_.size()) return;
  const auto pos = positions_.find(rows_[static_cast<size_t>(tile - 1)].bossId);
  if (pos == positions_.end()) return;
  walkAndFight(static_cast<int>(pos->second.get("mapid").asInt()), static_cast<int>(pos->second.get("x").asInt()),
               static_cast<int>(pos->second.get("y").asInt()), kWalkRadius);
}

void mainMyBossPanel::exit() {
  if (!DropController::getAllDropVo().empty()) DropController::getCanQuickPick();
  mainBaseView::exit();
}

}  // namespace game
