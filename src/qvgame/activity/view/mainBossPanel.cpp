#include "qvgame/activity/view/mainBossPanel.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/activity/view/ActivityRankViews.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activity.view.mainBossPanel", mainBossPanel);
CLIENT_REGISTER_UI("mainBossPanel", {.filename = "qvgame.activity.view.mainBossPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
const char* kPlaces[] = {"first", "second", "third"};
}  // namespace

int64_t mainBossPanel::rankType() { return RankConst::RANK_TYPE::RANK_TYPE_WORLD_BOSS; }

void mainBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainBossPanel.ui"); }

void mainBossPanel::ctor(const ViewOptions&) {
  auto follow = [this](const Value& e) {
    if (e.get("rank_type").asInt() == rankType()) drawRanks();
  };
  addGlobalEventHandler(core::Event::RankChangge, follow);
  addGlobalEventHandler(core::Event::MyRankChangge, follow);
}

void mainBossPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* b = widget("rankBtn"))
    bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) {
      core::UI::instance().open("mainActivityRank", nullptr, {Value(rankType())});
    });
}

void mainBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  score_ = 0;
  running_ = endShown_ = false;
  mainBaseView::onEnter(activityId, mapId);
  AIController::setAIState(AI_STATA_KILLLMONSTER);
  if (RankController* rc = RankController::instance()) rc->refrushRank(rankType());
}

void mainBossPanel::updataInfo() {
  fubenController* c = fubenController::instance();
  if (!c) return;
  const FubenModel& m = c->model();
  if (const int64_t end = m.value(mapId(), kValueEnd); end > 0) setTime(end);
  score_ = m.value(mapId(), kValueScore);
  if (qv::Widget* s = widget("scoreTxt")) s->setText("我的伤害：" + std::to_string(score_));
  const bool running = m.value(mapId(), kValueRunning) == 1;
  if (running_ && !running && !endShown_) {
    // The activity is over: its final ranking, once.
    endShown_ = true;
    core::UI::instance().close("mainActivityRank");
    core::UI::instance().open("fubenRankView", nullptr, {Value(rankType())});
  }
  running_ = running;
  drawRanks();
}

void mainBossPanel::drawRanks() {
  RankController* rc = RankController::instance();
  const auto rows = mainActivityRank::rowsOf(rc ? rc->getRankData(rankType()) : nullptr, 3, true);
  for (size_t i = 0; i < 3; ++i)
    if (qv::Widget* w = widget(kPlaces[i]))
      w->setText(i < rows.size() ? std::to_string(i + 1) + ". " + rows[i].name + "  " + std::to_string(rows[i].value)
                                 : std::string());
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  if (qv::Widget* w = widget("myRank"))
    w->setText(own && own->order > 0 ? "我的排名：" + std::to_string(own->order) : std::string("我的排名：未上榜"));
}

}  // namespace game
