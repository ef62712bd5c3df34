/*
 * Tracks an instance's kill task and leads from its completion to the reward tip and the exit.
 * onEnter loads the map's row and task id, and showTask redraws the requirements on each update.
 * Once the task record is flagged as done, showTask starts both a delayed tip and an exit count.
 * Drops reported by the scene add up in tally_, which fills the tip. The exit count is moved by
 * the base countdown through onTimer, so it stands still unless that countdown runs.
 */
#include "qvgame/fuben/view/mainBestTreasurePanel.h"

#include <algorithm>

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainBestTreasurePanel", mainBestTreasurePanel);
CLIENT_REGISTER_UI("mainBestTreasurePanel",
                   {.filename = "qvgame.fuben.view.mainBestTreasurePanel", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kReachedFlag = 2;  // the task record's flag bit of a task done
}  // namespace

void mainBestTreasurePanel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainBestTreasurePanel.ui");
}

std::string mainBestTreasurePanel::requirementLine(const std::string& text, int64_t reached, int64_t needed) {
  const std::string line = text + "(" + std::to_string(reached) + "/" + std::to_string(needed) + ")";
  // Reaching the needed number exactly already counts as met: 3 of 5 gets the unmet colour, 5 of 5
  // the met one.
  return core::AwardFormats::setTextColorExp(line, reached >= needed).value_or(line);
}

void mainBestTreasurePanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // Stays hidden until onTimer shows it, which happens only after the task is done.
  if (qv::Widget* w = widget("limitBg")) w->setVisible(false);
}

void mainBestTreasurePanel::deactive() {
  // Stops a pending reward tip from opening after the panel has closed.
  if (rewardTimer_ != core::kNoTimer) killTimer(rewardTimer_);
  rewardTimer_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainBestTreasurePanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::AddSceneDrops, [this](const Value& d) { onDrop(d); });
}

void mainBestTreasurePanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  row_ = ConfigManager::getFbMapData(L(mapId));
  if (!row_.isTable()) return;
  taskId_ = row_.get("taskid").asInt();
  // The base's onEnter has already called updataInfo, but before this map's row and task id were
  // loaded, so the task is drawn again here.
  showTask();
}

void mainBestTreasurePanel::updataInfo() {
  if (row_.isTable()) showTask();
}

void mainBestTreasurePanel::updateTask(int64_t) { updataInfo(); }

void mainBestTreasurePanel::onDrop(const Value& drop) {
  // A money drop counts under its currency's item type.
  int64_t item = drop.get("itemtype").asInt();
  const int type = static_cast<int>(drop.get("type").asInt());
  // A drop type without an entry in the table keeps the item type it came with.
  if (type != SceneConsts::DROP_TYPE::DT_ITEM)
    if (auto it = SceneConsts::DROP_TYPE_ITME().find(type); it != SceneConsts::DROP_TYPE_ITME().end()) item = it->second;
  if (item <= 0) return;
  // A drop with no amount, or one below 1, still counts as one piece; repeated drops of an item
  // add up under one entry.
  tally_[item] += std::max<int64_t>(1, drop.get("data").asInt());
}

void mainBestTreasurePanel::showTask() {
  HudController* hud = HudController::instance();
  // Without a hud or a matching task the entry is empty: the counts then read 0 and the task
  // counts as not done.
  const std::optional<TaskEntry> e = hud ? hud->getTaskById(taskId_) : std::nullopt;
  const Value reqs = ConfigManager::getTask(L(taskId_)).get("req");
  std::string lines;
  for (size_t i = 1; i <= reqs.size(); ++i) {
    const int64_t need = reqs.get(static_cast<int64_t>(i)).get("num").asInt();
    // Requirements are numbered from 1 and target_data from 0, hence the shift. A requirement with
    // no recorded progress yet shows 0.
    const int64_t got = e && i <= e->target_data.size() ? e->target_data[i - 1] : 0;
    // Surplus kills are cut off, so 7 of 5 reads 5/5.
    lines += requirementLine("击杀怪物", std::min(got, need), need) + "<br/>";
  }
  if (qv::Widget* l = widget("s_bossName")) l->setText(lines);
  // Only this bit matters: a flag of 3 counts as done, a flag of 1 does not.
  const bool done = e && (e->flag & kReachedFlag) != 0;
  if (!done) {
    // Not done (again): no reward pending, nothing counting.
    if (rewardTimer_ != core::kNoTimer) killTimer(rewardTimer_);
    rewardTimer_ = core::kNoTimer;
    finished_ = false;
    exitCount_ = 0;
    return;
  }
  // Updates keep arriving after completion; without this test each would restart the exit count
  // and set another reward timer.
  if (finished_) return;
  finished_ = true;
  exitCount_ = kExitCount;
  rewardTimer_ = setTimer(kRewardDelay, [this](BaseView&, double) {
    // Timers repeat until killed, so this one ends itself on its first run and the tip opens once.
    killTimer(rewardTimer_);
    rewardTimer_ = core::kNoTimer;
    std::vector<TipController::FbEntry> tiles;
    for (const auto& [item, n] : tally_) tiles.push_back({item, static_cast<double>(n)});
    // The tip's callback and the end of the exit count both go through leave, so either way the
    // remaining drops are picked up first.
    TipController::instance().showFbGetTipsA2(tiles, [this](int) { leave(); }, 6, "", "领取奖励");
  });
}

// Every second: the count runs down in view; at zero, once done, the panel leaves.
void mainBestTreasurePanel::onTimer() {
  // The base calls this on every tick, also long before the task is done.
  if (!finished_) return;
  if (qv::Widget* w = widget("limitBg")) w->setVisible(true);
  --exitCount_;
  if (qv::Widget* t = widget("limitTime")) t->setText(std::to_string(std::max(0, exitCount_)));
  if (exitCount_ <= 0) {
    leave();
    // The tip may still be open when the count runs out, so it is closed along with the leave
    // request.
    TipController::instance().closeFbGetTipsA();
  }
}

// Picks up what lies in view, then leaves the map (one request per map).
void mainBestTreasurePanel::leave() {
  if (!DropController::getAllDropVo().empty()) DropController::getCanQuickPick();
  if (fubenController* c = fubenController::instance()) c->leaveMap();
}

}  // namespace game
