#include "qvgame/fuben/view/mainFubenPanel.h"

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/fuben/view/FubenRewards.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainFubenPanel", mainFubenPanel);
CLIENT_REGISTER_UI("mainFubenPanel", {.filename = "qvgame.fuben.view.mainFubenPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
}  // namespace

void mainFubenPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainFubenPanel.ui"); }

void mainFubenPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // The exit asks first while the dungeon is not done.
  if (qv::Widget* b = widget("exitBtn")) {
    unbindEvent(b, "Clicked");
    bindEvent(b, "Clicked", bind(&mainFubenPanel::onExitPress));
  }
}

std::vector<TipController::FbEntry> mainFubenPanel::rewardOf(int64_t taskId, int64_t allLevel) {
  std::vector<TipController::FbEntry> out;
  const Value rows = ConfigManager::getTaskStepData(2).get(taskId);
  Value chosen;
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("req_zs").asInt() <= allLevel) chosen = row;
  }
  if (!chosen.isTable()) return out;
  const Value items = chosen.get("prize_item"), nums = chosen.get("prize_num");
  for (size_t i = 1; i <= items.size() && i <= nums.size(); ++i) {
    const int64_t k = static_cast<int64_t>(i);
    for (int64_t n : FubenRewards::splitStacks(nums.get(k).asInt(), FubenConst::MAX_REWARD_STACKS - out.size()))
      out.push_back({items.get(k).asInt(), static_cast<double>(n)});
  }
  return out;
}

void mainFubenPanel::onEnter(int64_t activityId, int64_t mapId) {
  taskId_ = ConfigManager::getFbMapData(L(mapId)).get("taskid").asInt();
  finished_ = claimed_ = false;
  mainBaseView::onEnter(activityId, mapId);
  showProgress();
}

void mainFubenPanel::onExit() {
  if (RiChangFuBenController* daily = RiChangFuBenController::instance()) daily->exitFuben(mapId());
}

void mainFubenPanel::updataInfo() { showProgress(); }

void mainFubenPanel::updateTask(int64_t taskId) {
  if (taskId == taskId_) showProgress();
}

void mainFubenPanel::showProgress() {
  HudController* hud = HudController::instance();
  const std::optional<TaskEntry> e = hud ? hud->getTaskById(taskId_) : std::nullopt;
  const Value req = ConfigManager::getTask(L(taskId_)).get("req").get(1);
  const int64_t goal = std::max<int64_t>(1, req.get("num").asInt());
  const int64_t done = e && !e->target_data.empty() ? e->target_data.front() : 0;
  const bool reached = e && (e->flag & 2) != 0;
  if (qv::Widget* l = widget("line1"))
    l->setText("击杀怪物：" + std::to_string(std::min(done, goal)) + "/" + std::to_string(goal));
  if (qv::Widget* l = widget("line2")) l->setText(reached ? "副本已完成" : "");
  if (!reached || finished_) return;
  finished_ = true;
  rewardTimer_ = setTimer(kRewardDelay, [this](BaseView&, double) {
    killTimer(rewardTimer_);
    rewardTimer_ = core::kNoTimer;
    TipController::instance().showFbGetTipsA2(rewardOf(taskId_, MainPlayData::instance().getAllLevel()),
                                              [this](int) { claim(); }, 0, "", "领取奖励");
  });
}

void mainFubenPanel::claim() {
  if (claimed_) return;
  claimed_ = true;
  core::Network::instance().sendMsg("submit_day_task", {L(taskId_), L(1)});
  exit();
}

void mainFubenPanel::onExitPress(const qv::EventArgs&) {
  if (finished_) return claimed_ ? exit() : claim();
  TipController::instance().showConfirm("提示", "副本尚未完成，确定要离开吗？", "确定", "取消", [] {
    if (fubenController* c = fubenController::instance()) c->leaveMap();
  }, nullptr);
}

}  // namespace game
