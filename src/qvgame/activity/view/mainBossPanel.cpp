/*
 * Shows the state of the boss fight and decides when its final ranking opens. Map values reach
 * updataInfo, which refreshes the countdown, counter, floating bonus and inspiration buttons,
 * while ranking data comes from RankController and is redrawn on rank events as well. The closing
 * sequence rests on counter_, endTimer_ and endShown_: a zero counter starts the wait, and showEnd
 * finishes it either from the timer or from a late exit. onEnter resets counter_ and endShown_, so
 * each visit can show the ending once.
 */
#include "qvgame/activity/view/mainBossPanel.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/activity/view/ActivityRankViews.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activity.view.mainBossPanel", mainBossPanel);
CLIENT_REGISTER_UI("mainBossPanel", {.filename = "qvgame.activity.view.mainBossPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
const char* kPlaces[] = {"first", "second", "third"};
// Sends just the kind; the counts and the bonus on screen change when new map values arrive, not
// on the tap.
void inspire(int64_t kind) { core::Network::instance().sendMsg("user_Inspire", {Value(kind)}); }
}  // namespace

int64_t mainBossPanel::rankType() { return RankConst::RANK_TYPE::RANK_TYPE_WORLD_BOSS; }

void mainBossPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainWorldBossPanel.ui"); }

void mainBossPanel::ctor(const ViewOptions&) {
  // The rank events serve other rankings too, so those with a different type are ignored. The same
  // handler covers the list and the own row because drawRanks redraws both.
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
  if (qv::Widget* b = widget("ybBtn")) bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) { inspire(1); });
  if (qv::Widget* b = widget("jbBtn")) bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) { inspire(2); });
  // What each inspiration costs; the server takes its own price.
  if (qv::Widget* l = widgetAt("wt3/lab_jb")) l->setText(std::to_string(kCostCoins));
  if (qv::Widget* l = widgetAt("wt3/lab_yb")) l->setText(std::to_string(kCostDiamonds));
  if (qv::Widget* n = widget("bossNum")) n->setText(std::to_string(counter_));
  drawFirstPlaceRewards();
}

// The first place's first two rewards, as tiles that show their item's tips.
void mainBossPanel::drawFirstPlaceRewards() {
  const std::vector<core::Award> rewards = fubenRankView::rewardsOf(rankType(), 1);
  for (size_t i = 0; i < 2; ++i) {
    qv::Widget* tile = widget("item" + std::to_string(i + 1));
    if (!tile) continue;
    // A tile without a matching reward, or with an item id of 0 or less, is hidden, so one left
    // over from an earlier drawing can't stay visible.
    const bool shown = i < rewards.size() && rewards[i].id > 0;
    tile->setVisible(shown);
    if (shown) ItemTiles::drawAward(*this, tile, rewards[i].id, static_cast<int64_t>(rewards[i].num));
  }
}

// A pending end wait is dropped here, otherwise its callback could open the ranking after the
// panel was put away.
void mainBossPanel::deactive() {
  if (endTimer_ != core::kNoTimer) killTimer(endTimer_);
  endTimer_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  // The counter starts above 0 so that a missing first value isn't taken for the end of the fight.
  counter_ = 3;
  bonus_ = 0;
  endShown_ = false;
  mainBaseView::onEnter(activityId, mapId);
  AIController::setAIState(AI_STATA_KILLLMONSTER);
  // Asks for the ranking at once; the lines fill in when the rank events come back.
  if (RankController* rc = RankController::instance()) rc->refrushRank(rankType());
}

void mainBossPanel::updataInfo() {
  fubenController* c = fubenController::instance();
  if (!c) return;
  const Value values = c->model().getActivityData(mapId()).get("InitValues");
  if (const int64_t end = values.get(kValueEnd).asInt(); end > 0) setTime(end);
  // A missing counter keeps the last known one. Reading it as 0 would hide the inspirations and
  // start the end wait.
  if (values.get(kValueCounter).isNumber()) counter_ = values.get(kValueCounter).asInt();
  if (qv::Widget* n = widget("bossNum")) n->setText(std::to_string(counter_));
  if (counter_ == 0 && !endShown_) {
    // The fight is over: the final ranking after a short wait, which a returning boss cancels.
    if (endTimer_ != core::kNoTimer) killTimer(endTimer_);
    endTimer_ = setTimer(kEndDelay, [](BaseView& v, double) { static_cast<mainBossPanel&>(v).showEnd(); });
  } else if (counter_ != 0 && endTimer_ != core::kNoTimer) {
    killTimer(endTimer_);
    endTimer_ = core::kNoTimer;
  }
  if (qv::Widget* g = widget("wt3")) g->setVisible(counter_ != 0);
  // A new attack bonus floats up beside the player.
  if (const Value b = values.get(kValueBonus); b.isNumber() && b.asInt() != bonus_) {
    bonus_ = b.asInt();
    qv::Label* text = qv::Label::create("addNum");
    qv::setNumberText(text, qv::numberfont::kBonus, std::to_string(bonus_) + "b");
    text->setFontSize(kBonusFontSize);
    if (SceneController* scene = SceneController::instance()) scene->floatBesideMainPlayer(text);
  }
  drawInspirations(values.get(kValueUses1).asInt(), values.get(kValueUses2).asInt());
  drawRanks();
}

void mainBossPanel::onExit() {
  // Runs before the base class leaves the map. With 29 seconds left the ranking opens, with 30 it
  // doesn't; endShown_ prevents a second opening if the wait has already run out.
  if (!endShown_ && countdownLeft() < kLateLeave) showEnd();
  mainBaseView::onExit();
}

void mainBossPanel::showEnd() {
  // The timer goes first because a late exit can get here while the wait is still running.
  if (endTimer_ != core::kNoTimer) killTimer(endTimer_);
  endTimer_ = core::kNoTimer;
  if (endShown_) return;
  // Set before the place is checked, so a player without a place also uses up this visit's single
  // showing, and a place that arrives later won't open it.
  endShown_ = true;
  RankController* rc = RankController::instance();
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  if (!own || own->order <= 0) return;
  // The live list is closed first so that it doesn't stay open along with the final ranking.
  core::UI::instance().close("mainActivityRank");
  core::UI::instance().open("fubenRankView", nullptr, {Value(rankType())});
}

void mainBossPanel::drawInspirations(int64_t uses1, int64_t uses2) {
  auto draw = [this](const char* btn, const char* label, int64_t uses) {
    // With 3 uses the label reads "15b" and the button stays enabled; at 10 uses it reads "50b"
    // and the button is disabled.
    if (qv::Widget* b = widget(btn)) setWidgetEnabled(b, uses < kInspireMost);
    qv::setNumberText(widget(label), qv::numberfont::kBonus, std::to_string(uses * kInspireBonus) + "b");
  };
  draw("ybBtn", "valueyb", uses1);
  draw("jbBtn", "valuejb", uses2);
}

int64_t mainBossPanel::score() const {
  RankController* rc = RankController::instance();
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  return own ? own->value : 0;
}

void mainBossPanel::drawRanks() {
  RankController* rc = RankController::instance();
  // Places without a row are set to empty text, so names from a longer earlier list don't linger.
  const auto rows = mainActivityRank::rowsOf(rc ? rc->getRankData(rankType()) : nullptr, 3, true);
  for (size_t i = 0; i < 3; ++i)
    if (qv::Widget* w = widget(kPlaces[i]))
      w->setText(i < rows.size() ? std::to_string(i + 1) + ". " + rows[i].name + "  " + std::to_string(rows[i].value)
                                 : std::string());
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  // Without an own row the line keeps what it showed.
  if (!own) return;
  // Negative damage or place is shown as 0.
  if (qv::Widget* w = widget("s_myHeart"))
    w->setText(core::AwardFormats::getFormatNum(static_cast<double>(std::max<int64_t>(0, own->value))).toText() + "(第" +
               std::to_string(std::max<int64_t>(0, own->order)) + "名)");
}

}  // namespace game
