// The tip service's status windows as the player sees them: floating tips,
// the marquee line, the waiting indicator, the revive window and the progress
// bar, drawn from the service's state; and windows that fail to show reach
// the global error handler with their backtrace.
#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/ErrorHandler.h"
#include "platform/base/Error.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "TipFixture.h"

using game::TipController;

namespace {

// A waiting window whose closing fails.
class FailingWaitView : public game::BaseView {
  CLIENT_CLASS(FailingWaitView, game::BaseView, "qvgame.tipstatustest.FailingWaitView")
 public:
  // Showing has to succeed, so the class names a layout file and keeps the base's opening; only
  // the closing fails.
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipWaitView.ui"); }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  // Raises without calling the base's closing, so none of the base's teardown runs for this
  // window.
  void deactive() override { platform::raise("the waiting window cannot close"); }
};
CLIENT_REGISTER_VIEW("qvgame.tipstatustest.FailingWaitView", FailingWaitView);

// Adds one reader to the shared fixture. Widget paths start with the window's name in UI_LIST,
// then the widget's name inside it.
class TipStatusViewsTest : public tiptest::TipServiceTest {
 protected:
  std::string text(const std::string& path) { return host.get(path).getText(); }
};

// Tips are 0.5 s apart, which keeps their ages distinct. The first is about 1.3 s old at the fade
// check and 1.6 s when it must be gone; the second is then about 1.1 s old and goes in the last
// step, at about 1.7 s. A change to a tip's lifetime or fade has to move these steps too.
TEST_F(TipStatusViewsTest, FloatingTipsStackNewestLowestRiseFadeAndGo) {
  tips().showTip("材料不足");
  host.advance(0.5);
  tips().showTip("等级不足");
  host.tick();
  ASSERT_TRUE(isOpen("TipFloatView"));
  EXPECT_EQ(text("TipFloatView/floatTip1"), "材料不足");
  EXPECT_EQ(text("TipFloatView/floatTip2"), "等级不足");
  // Height grows upwards here: the older tip has the larger y, and a rising tip's y increases.
  EXPECT_GT(host.get("TipFloatView/floatTip1").getPositionY(), host.get("TipFloatView/floatTip2").getPositionY());

  const float y0 = host.get("TipFloatView/floatTip2").getPositionY();
  host.advance(0.6);
  EXPECT_GT(host.get("TipFloatView/floatTip2").getPositionY(), y0) << "a tip rises while it stays";
  host.advance(0.2);  // the first tip is in its last half second
  EXPECT_LT(host.get("TipFloatView/floatTip1").getAlpha(), 1.0f);
  host.advance(0.3);  // the first is gone, its label with it
  // Labels are numbered by place, not by tip, so the second tip takes over floatTip1 as soon as
  // the first is gone.
  EXPECT_EQ(text("TipFloatView/floatTip1"), "等级不足");
  EXPECT_EQ(host.find("TipFloatView/floatTip2"), nullptr);
  host.advance(0.6);
  EXPECT_FALSE(isOpen("TipFloatView"));
}

// At most three tips show at once. The fourth call drops "一", and the rest move down one number:
// "二" is label 1 and "四" label 3.
TEST_F(TipStatusViewsTest, AFourthFloatingTipPushesTheOldestOffScreen) {
  for (const char* t : {"一", "二", "三", "四"}) tips().showTip(t);
  host.tick();
  EXPECT_EQ(text("TipFloatView/floatTip1"), "二");
  EXPECT_EQ(text("TipFloatView/floatTip3"), "四");
  EXPECT_EQ(host.find("TipFloatView/floatTip4"), nullptr);
}

TEST_F(TipStatusViewsTest, TheMarqueeRunsEachLineRightToLeftThenCloses) {
  tips().showRunTip("系统公告一");
  // The second line waits its turn: the label keeps showing the first until that one has run its
  // full time.
  tips().showRunTip("系统公告二");
  host.tick();
  ASSERT_TRUE(isOpen("HudRunTips"));
  EXPECT_EQ(text("HudRunTips/runText"), "系统公告一");
  EXPECT_EQ(host.get("HudRunTips/runText").getTextColour().toHex(), "#ffe658") << "in the marquee's yellow";
  const float x0 = host.get("HudRunTips/runText").getPositionX();
  constexpr double kRun = game::TipController::kRunTipSeconds;
  host.advance(kRun / 2);
  EXPECT_LT(host.get("HudRunTips/runText").getPositionX(), x0);
  // The extra 0.04 s carries the clock just past the change of lines. The second line has then
  // already moved a little, hence the tolerance of 20 around the starting x.
  host.advance(kRun / 2 + 0.04);
  EXPECT_EQ(text("HudRunTips/runText"), "系统公告二");
  EXPECT_NEAR(host.get("HudRunTips/runText").getPositionX(), x0, 20) << "the next line starts at the right again";
  host.advance(kRun + 0.1);
  EXPECT_FALSE(isOpen("HudRunTips"));
}

// Both ways of ending must leave the same state: window closed and service no longer waiting. In
// the timed case 0.3 s and then 5 s pass, which is beyond the limit of 5.
TEST_F(TipStatusViewsTest, TheWaitingIndicatorTurnsUntilClosedOrItsTimeRunsOut) {
  struct Case {
    const char* name;
    bool closeByCall;
  } cases[] = {{"closed by the answer", true}, {"time limit", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tips().showWaitView(5, "进入Quenmar大陆");
    host.tick();
    ASSERT_TRUE(isOpen("TipWaitView"));
    EXPECT_EQ(text("TipWaitView/waitText"), "进入Quenmar大陆");
    const float r0 = host.get("TipWaitView/waitIcon").getRotation();
    host.advance(0.3);
    EXPECT_NE(host.get("TipWaitView/waitIcon").getRotation(), r0);
    if (c.closeByCall)
      tips().closeWaitView();
    else
      host.advance(5);
    host.tick();
    EXPECT_FALSE(isOpen("TipWaitView"));
    EXPECT_FALSE(tips().isWaiting());
  }
}

TEST_F(TipStatusViewsTest, TheReviveWindowShowsTheKillerOnceAndClosesWithHitPoints) {
  tips().showReBorn("<坏人>");
  tips().showReBornHp();  // the same death, reported twice
  host.tick();
  ASSERT_TRUE(isOpen("TipReBornView"));
  EXPECT_EQ(text("TipReBornView/rtKiller"), tips().reBornText());
  // The label equals the service's own text, so finding no raw "<坏人>" in it means the brackets
  // were changed before the text reached the window.
  EXPECT_EQ(text("TipReBornView/rtKiller").find("<坏人>"), std::string::npos) << "the name shows as text, not markup";
  tips().closeReBorn();
  host.tick();
  EXPECT_FALSE(isOpen("TipReBornView"));
}

// After 1 of 2 seconds the bar stands near 50, with 3 allowed for the size of the frame steps; at
// 2.1 s the callback has run once and the window is closed.
TEST_F(TipStatusViewsTest, TheProgressBarFillsOverItsSecondsThenFinishesOrIsCutOff) {
  int finished = 0;
  tips().showProgress(2, [&] { ++finished; });
  host.advance(1);
  ASSERT_TRUE(isOpen("TipProgressView"));
  auto& bar = host.as<qv::ProgressBar>("TipProgressView/progressBar");
  EXPECT_NEAR(bar.getValue(), 50, 3);
  host.advance(1.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(isOpen("TipProgressView"));

  tips().showProgress(3, [&] { ++finished; });
  host.advance(1);
  tips().hideProgress();
  // Together with the second before the cut-off this makes 4 s, past the 3 s asked for, so a
  // callback still pending would have run by now.
  host.advance(3);
  EXPECT_EQ(finished, 1) << "a cut-off gathering never finishes";
  EXPECT_FALSE(isOpen("TipProgressView"));
}

// Each case points a window's row at a view name that does not exist, then asks the service to
// show that window. The failure must not come out of the show call; it must arrive as one upload.
TEST_F(TipStatusViewsTest, AWindowThatCannotShowReachesTheGlobalHandlerWithItsBacktrace) {
  struct Case {
    const char* row;
    std::function<void(TipController&)> show;
  };
  const Case cases[] = {
      {"TipDialogView", [](TipController& t) { t.showConfirm("提示", "是否退出游戏？", "确定", "取消", nullptr, nullptr); }},
      {"TipWaitView", [](TipController& t) { t.showWaitView(5, "登录验证中"); }},
      {"tipBuffFC", [](TipController& t) { t.showTipBuffFC(10); }},
  };
  std::vector<std::string> uploads;
  core::ErrorReporter::instance().setUploadHook([&](const std::string& t) { uploads.push_back(t); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Emptied for each case, so the count of one below belongs to this window alone.
    uploads.clear();
    // A reference into the shared table: the change takes effect for the next opening, and the old
    // name has to be put back for later users of the row.
    auto& row = core::UIDefine::instance().UI_LIST[c.row];
    const std::string kept = row.filename;
    row.filename = std::string("qvgame.tip.view.Missing") + c.row;
    c.show(tips());
    row.filename = kept;
    ASSERT_EQ(uploads.size(), 1u);
    const std::string& report = uploads[0];
    const size_t at = report.find("not found");
    ASSERT_NE(at, std::string::npos) << report;
    const size_t lineEnd = report.find('\n', at);
    ASSERT_NE(lineEnd, std::string::npos);
    // The message ends at the first line break after "not found"; anything behind that break is
    // taken as the backtrace.
    EXPECT_GT(report.size(), lineEnd + 1) << "the report carries the backtrace: " << report;
  }
  // The service keeps working: the dialog can still be answered.
  EXPECT_NE(tips().topConfirm(), 0);
}

TEST_F(TipStatusViewsTest, AWindowThatCannotCloseReachesTheGlobalHandlerToo) {
  std::vector<std::string> uploads;
  core::ErrorReporter::instance().setUploadHook([&](const std::string& t) { uploads.push_back(t); });
  auto& row = core::UIDefine::instance().UI_LIST["TipWaitView"];
  const std::string kept = row.filename;
  // Swapped before the window is shown, because the row decides which class is created; the name
  // must match the one the class is registered under.
  row.filename = "qvgame.tipstatustest.FailingWaitView";
  tips().showWaitView(5, "获取服务器列表");
  ASSERT_TRUE(isOpen("TipWaitView"));
  // The view raises in here, yet the call returns normally and the error shows up only as an
  // upload.
  tips().closeWaitView();
  row.filename = kept;
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_NE(uploads[0].find("the waiting window cannot close"), std::string::npos) << uploads[0];
  EXPECT_FALSE(tips().isWaiting()) << "the service's own state still closes";
}

}  // namespace
