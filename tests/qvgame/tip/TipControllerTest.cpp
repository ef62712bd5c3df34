/*
 * Drives the single shared TipController through simulated time and reads back what it would show.
 * Floating tips, marquee lines, the waiting indicator, progress and delays end as step moves the
 * host's clock, so most tests put one check before an end and one after it. Dialog calls return a
 * handle, which press takes with a button number counted from 1. Several tests also read the
 * controller's record of what was shown, which keeps entries after they have left the screen.
 */
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/TipQueue.h"

#include <gtest/gtest.h>

#include "core/managers/TimerManager.h"
#include "support/HeadlessHost.h"

using game::TipController;

namespace {

// tips refers to the controller's one instance, not to an object of its own, so tests compare with
// an earlier count where the record could already hold entries.
class TipControllerTest : public testhost::HeadlessTest {
 protected:
  TipController& tips = TipController::instance();
  // Advances in slices of dt instead of one jump, so timers that follow one another get their own
  // frames.
  void step(double seconds, double dt = 0.1) { host.step(seconds, dt); }
};

// A check that returns what showTip gives reads as false.
bool checkLevel(bool enough) {
  // The comma expression drops whatever showTip gives and returns false, so the warning and the
  // refusal fit into one return.
  if (!enough) return (TipController::instance().showTip("等级不足"), false);
  return true;
}

// The second tip comes 0.5 s after the first. At 1.5 s the first has run out and the second, 1.0 s
// old, is still up; another 0.5 s ends that one as well. Each tip thus keeps its own time.
TEST_F(TipControllerTest, FloatingTipsQueueAndExpireOldestFirst) {
  EXPECT_FALSE(checkLevel(false));
  step(0.5);
  tips.showTip("材料不足");
  EXPECT_EQ(tips.floatingTips(), (std::vector<std::string>{"等级不足", "材料不足"}));
  step(1.0);  // the first has been up 1.5 s
  EXPECT_EQ(tips.floatingTips(), (std::vector<std::string>{"材料不足"}));
  step(0.5);
  EXPECT_TRUE(tips.floatingTips().empty());
}

// Three tips float at once, so the fourth drops "a" from the screen, while tips() still lists all
// four.
TEST_F(TipControllerTest, NewestTipsPushTheOldestOff) {
  for (const char* t : {"a", "b", "c", "d"}) tips.showTip(t);
  EXPECT_EQ(tips.floatingTips(), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(tips.tips().size(), 4u);  // all were shown
}

TEST_F(TipControllerTest, MarqueeRunsOneLineAtATime) {
  tips.showRunTip("一");
  tips.showRunTip("二");
  EXPECT_EQ(tips.runningTip(), "一");
  EXPECT_EQ(tips.waitingRunTips(), 1u);
  // The extra 0.05 s carries the clock past the end of the line, so the check does not sit on the
  // boundary.
  step(TipController::kRunTipSeconds + 0.05);
  EXPECT_EQ(tips.runningTip(), "二");
  step(TipController::kRunTipSeconds + 0.05);
  EXPECT_EQ(tips.runningTip(), "");
}

// What a server can flood: a thousand notices with long arguments keep a few
// waiting marquee lines of a tip's length, and the record keeps the latest.
TEST_F(TipControllerTest, NoticesAndTheRecordAreBoundedWhateverTheServerSends) {
  const std::string huge(64 * 1024, 'x');
  // The number in front tells the lines apart after the cut. The first goes straight to the
  // running line; the other 999 compete for the waiting places.
  for (int i = 0; i < 1000; ++i) tips.showRunTip(std::to_string(i) + huge);
  EXPECT_EQ(tips.runningTip().substr(0, 2), "0x") << "the running line stays";
  EXPECT_EQ(tips.runningTip().size(), game::TipQueue::kMaxTipChars);
  EXPECT_LE(tips.waitingRunTips(), game::TipQueue::kMaxWaitingRunTips);
  step(TipController::kRunTipSeconds + 0.05);
  EXPECT_EQ(tips.runningTip().substr(0, 4), std::to_string(1000 - game::TipQueue::kMaxWaitingRunTips) + "x")
      << "the newest waited";
  for (int i = 0; i < 1000; ++i) tips.showTip(huge);
  // The record may hold anything from kKeptShown to twice that number, so the check is a range and
  // not an exact size.
  EXPECT_LE(tips.shown().size(), 2 * TipController::kKeptShown);
  EXPECT_GE(tips.shown().size(), TipController::kKeptShown);
  for (const auto& s : tips.shown()) EXPECT_LE(s.text.size(), game::TipQueue::kMaxTipChars);
  // Characters are kept whole.
  tips.showTip(std::string(game::TipQueue::kMaxTipChars + 5, 'a').replace(game::TipQueue::kMaxTipChars - 1, 3, "长"));
  // The three-byte character stands at the last place allowed. The limit counts characters, so it
  // is kept whole and the result is two bytes longer than kMaxTipChars.
  EXPECT_EQ(tips.tips().back(), std::string(game::TipQueue::kMaxTipChars - 1, 'a') + "长");
}

// Callbacks belong to buttons by position. A null callback still leaves a button that closes the
// dialog, and a press on a closed dialog returns false and runs nothing.
TEST_F(TipControllerTest, ConfirmButtonsRunTheirOwnCallbacks) {
  int confirmed = 0;
  // Callback only in the second slot, labels "取消" and "确定": it belongs to "确定".
  int h = tips.showConfirm("提示", "删除角色将无法恢复！确定删除该角色？", "取消", "确定", nullptr,
                           [&] { ++confirmed; });
  EXPECT_TRUE(tips.press(h, 1));  // "取消" only closes
  EXPECT_EQ(confirmed, 0);
  EXPECT_FALSE(tips.isConfirmOpen(h));
  EXPECT_FALSE(tips.press(h, 2));  // closed dialogs take no presses

  h = tips.showConfirm("提示", "x", "取消", "确定", nullptr, [&] { ++confirmed; });
  EXPECT_TRUE(tips.press(h, 2));
  EXPECT_EQ(confirmed, 1);
}

TEST_F(TipControllerTest, DialogsStackByOrderThenArrival) {
  // Opened first, yet it stays on top of the two later dialogs because its order is higher.
  // Dialogs of equal order stack by arrival, so b covers a.
  int reconnect = tips.showConfirm("", "断线", "断线重连", "返回登录", nullptr, nullptr, TipController::kDisconnectOrder);
  int a = tips.showMessage("提示", "a", nullptr);
  int b = tips.showConfirm("提示", "b", "确定", "取消", nullptr, nullptr);
  EXPECT_EQ(tips.openDialogs(), (std::vector<int>{a, b, reconnect}));
  EXPECT_EQ(tips.topConfirm(), reconnect);
  tips.closeConfirm(reconnect);
  EXPECT_EQ(tips.topConfirm(), b);
  tips.press(b, 1);
  EXPECT_EQ(tips.topConfirm(), a);
  tips.press(a, 1);
  // 0 means that no dialog is open, so it can never be a dialog's handle.
  EXPECT_EQ(tips.topConfirm(), 0);
}

TEST_F(TipControllerTest, MessageButtonClosesThenRunsItsCallback) {
  int next = 0;
  // The callback opens another dialog. The first must be closed before the callback runs, or the
  // new one could be affected by the closing; topConfirm shows it survives.
  int h = tips.showMessage("网络异常", "网络异常请重试(5)", [&] { next = tips.showMessage("", "again", nullptr); }, "重试");
  tips.press(h, 1);
  EXPECT_FALSE(tips.isConfirmOpen(h));
  EXPECT_EQ(tips.topConfirm(), next);
  // A closed dialog's content can still be looked up by its handle.
  EXPECT_EQ(tips.dialog(h)->first, "重试");
}

TEST_F(TipControllerTest, WaitingIndicatorEndsByCloseOrTimeLimit) {
  tips.closeWaitView();  // nothing shown: nothing happens
  EXPECT_FALSE(tips.isWaiting());
  tips.showWaitView(5, "进入Quenmar大陆");
  EXPECT_TRUE(tips.isWaiting());
  EXPECT_EQ(tips.waitText(), "进入Quenmar大陆");
  step(4.9);
  EXPECT_TRUE(tips.isWaiting());
  step(0.2);
  EXPECT_FALSE(tips.isWaiting());

  tips.showWaitView(20, "登录验证中");
  tips.closeWaitView();
  EXPECT_FALSE(tips.isWaiting());
  // A second indicator replaces the first, with a fresh time limit.
  tips.showWaitView(1, "a");
  step(0.5);
  tips.showWaitView(1, "b");
  step(0.7);
  EXPECT_TRUE(tips.isWaiting());
  EXPECT_EQ(tips.waitText(), "b");
  step(0.4);
  EXPECT_FALSE(tips.isWaiting());
}

// Switching servers holds the waiting indicator up until the world is
// entered again; the way home names itself.
TEST_F(TipControllerTest, ServerSwitchHoldsTheWaitingIndicator) {
  // An empty text gets a wording of its own, so the indicator never appears blank here.
  tips.showKFEnterEffect(10, "");
  EXPECT_TRUE(tips.isWaiting());
  EXPECT_FALSE(tips.waitText().empty());
  tips.closeWaitView();  // the main player's data arrived
  EXPECT_FALSE(tips.isWaiting());
  tips.showKFEnterEffect(10, "返回本服");
  EXPECT_EQ(tips.waitText(), "返回本服");
  step(10.1);
  EXPECT_FALSE(tips.isWaiting());
}

// Only a rise of the level plays the level-up banner, not the first level
// the world sends.
TEST_F(TipControllerTest, LevelUpBannerPlaysOnARiseOnly) {
  const size_t before = tips.effects().size();
  // The arguments are the old level and the new one. Equal, falling and starting from 0 are the
  // three changes that must stay silent.
  tips.showLevelChangge(40, 40);
  tips.showLevelChangge(41, 40);
  tips.showLevelChangge(0, 80);  // the world's first level
  EXPECT_EQ(tips.effects().size(), before);
  tips.showLevelChangge(40, 41);
  ASSERT_EQ(tips.effects().size(), before + 1);
  EXPECT_EQ(tips.effects().back().kind, "levelUp");
  EXPECT_EQ(tips.effects().back().text, "等级提升至41级");
}

// A rich-text notice floats up as its words.
TEST_F(TipControllerTest, ChatNoticesFloatTheirWordsWithoutMarkup) {
  // The font tags vanish and the line break becomes a space, so words on both sides do not run
  // together.
  tips.showChatTips("您触发了<font color='#ff0000'>烈火</font>，伤害提升<br/>10%", 2);
  EXPECT_EQ(tips.floatingTips(), (std::vector<std::string>{"您触发了烈火，伤害提升 10%"}));
  tips.showChatTips("<font color='#ff0000'></font>", 2);
  EXPECT_EQ(tips.floatingTips().size(), 1u) << "a notice without words shows nothing";
  // A "<" that starts no tag is ordinary text and has to stay.
  EXPECT_EQ(TipController::plainOf("a < b"), "a < b");
}

TEST_F(TipControllerTest, OnceAgainTodayMutesUntilTheNextDay) {
  int asked = 0, skipped = 0;
  TipController::OnceAgain r{"再次确认", "ExpFuben", [&] { ++asked; }, [&] { ++skipped; }, true};
  int h = tips.showOnceAgainToday(r);
  ASSERT_NE(h, 0);
  // Muting is tied to the open dialog and has to come before the press that closes it. The next
  // request then returns 0 and runs the second callback instead of asking.
  tips.muteToday(h);
  tips.press(h, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tips.showOnceAgainToday(r), 0);
  EXPECT_EQ(skipped, 1);
  // One full day forward always lands on another date, which ends the mute.
  host.clocks().advance(86400);
  EXPECT_NE(tips.showOnceAgainToday(r), 0);
}

TEST_F(TipControllerTest, ReviveWindowIsSingleAndShowsTheKillerAsText) {
  tips.closeReBorn();  // nothing open: nothing happens
  tips.showReBorn("<font color='#00ff00'>坏人</font>");
  tips.showReBornHp();
  EXPECT_TRUE(tips.isReBornOpen());
  // The name may carry markup of its own. It is escaped so that it appears as written and cannot
  // restyle the window's text.
  EXPECT_EQ(tips.reBornText().find("<font color='#00ff00'>"), std::string::npos);
  EXPECT_NE(tips.reBornText().find("&lt;font"), std::string::npos);
  size_t opened = 0;
  // Adds 1 for each revive entry in the record: the later showReBornHp must not have opened a
  // second window.
  for (const auto& s : tips.shown()) opened += s.kind == game::TipKind::Reborn;
  EXPECT_EQ(opened, 1u);
  tips.closeReBorn();
  EXPECT_FALSE(tips.isReBornOpen());
}

TEST_F(TipControllerTest, DelayHandsGainsToTheCallback) {
  std::vector<int> which;
  // While the delay runs, gains go to the callback and are not shown: 1 stands for an attribute
  // change, 2 for a change of fight.
  tips.setDelayShowChange(2, [&](int w, const auto*, const auto*) { which.push_back(w); });
  tips.playerAttrChange({{"atk", 5}});
  tips.playerFightChange({"fight", 120, 100});
  EXPECT_EQ(which, (std::vector<int>{1, 2}));
  for (const auto& s : tips.shown()) EXPECT_NE(s.kind, game::TipKind::FightChange);
  // A delay of 0 ends the holding back at once. Of the three changes that follow, only the rise of
  // "fight" from 100 to 120 is shown.
  tips.setDelayShowChange(0, nullptr);
  tips.playerFightChange({"fight", 120, 100});
  tips.playerFightChange({"fight", 90, 100});  // a fall is not shown
  tips.playerFightChange({"other", 120, 100});
  int shown = 0;
  for (const auto& s : tips.shown()) shown += s.kind == game::TipKind::FightChange;
  EXPECT_EQ(shown, 1);

  // The delay also ends by itself.
  tips.setDelayShowChange(1, [&](int w, const auto*, const auto*) { which.push_back(w); });
  step(1.1);
  tips.playerAttrChange({{"atk", 1}});
  // Still the two entries from the first delay: the gain at 1.1 s came after the one-second delay
  // and did not reach the callback.
  EXPECT_EQ(which.size(), 2u);
}

TEST_F(TipControllerTest, ProgressFinishesOrIsCutOff) {
  int finished = 0;
  tips.showProgress(3, [&] { ++finished; });
  step(2);
  // Cut off after 2 of 3 seconds. Two more seconds pass the original end, which proves that the
  // callback was dropped and not just the display hidden.
  tips.hideProgress();
  step(2);
  EXPECT_EQ(finished, 0);
  tips.showProgress(1, [&] { ++finished; });
  step(1.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tips.isProgressShown());
}

TEST_F(TipControllerTest, RechargePromptsLeadWhereAsked) {
  int recharge = 0, own = 0;
  // The prompts reach the recharge page through this hook. A prompt with its own callfunc runs
  // that instead, so the count of 2 must not move in the last part.
  tips.openRecharge = [&] { ++recharge; };
  tips.press(tips.showCZTips(), 1);
  tips.press(tips.showZSTips(), 1);
  EXPECT_EQ(recharge, 2);
  TipController::CZTips r;
  r.dest = "VIP1即可创建行会,带领兄弟热血闯天下";
  r.callfunc = [&] { ++own; };
  int h = tips.showCZTips(r);
  EXPECT_EQ(tips.dialog(h)->text, "VIP1即可创建行会,带领兄弟热血闯天下");
  tips.press(h, 1);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(recharge, 2);
}

}  // namespace
