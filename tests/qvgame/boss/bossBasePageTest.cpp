// A window on the data-driven tab base: tabs from its rows, switched by taps,
// a tab hidden while its feature is closed, rows handed to shared pages, and
// the demon-slaying token counter.
#include "qvgame/boss/view/bossBasePage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"

namespace {

// The tests open a real window built on bossBasePage through the UI registry, tap its tabs and
// look at what its pages received. The window and its pages are entered in UI_LIST under this
// controller's name, which the fixture publishes before anything is opened. Pages are created by
// the UI and not by the tests, so they report through two global lists that are emptied before
// each test.
class BossTabCtrl : public game::BaseController {
  CLIENT_CLASS(BossTabCtrl, game::BaseController, "qvgame.bosstabtest.BossTabCtrl")
};

std::vector<std::string> g_rows;  // "<page>:<tilte>" for every row handed over
// Indices that reached a page through gotoPage; an empty list means the window had no page to pass
// them to.
std::vector<int> g_jumps;

// One class stands behind both page names, so getName() in the recorded text is what tells which
// page got the row.
class BossListPage : public game::BaseView, public game::TabPageContract {
  CLIENT_CLASS(BossListPage, game::BaseView, "qvgame.bosstabtest.BossListPage")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  void deactive() override {}
  void changPageIndex(const game::PageRow& row) override { g_rows.push_back(getName() + ":" + row.tilte); }
  void gotoPage(int index) override { g_jumps.push_back(index); }
};
CLIENT_REGISTER_VIEW("qvgame.bosstabtest.BossListPage", BossListPage);

class TitleBossWin : public game::bossBasePage {
  CLIENT_CLASS(TitleBossWin, game::bossBasePage, "qvgame.bosstabtest.TitleBossWin")
 public:
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "ui/bossBasePage.ui");
    v.set("TITLE_NAME", "称  号");
    // Rows count from zero and tab buttons from one, so rows[2] is pageRBtn3. The first two rows
    // share a page and differ in title and conf; the last two share the other page, but only the
    // third has a condition.
    game::PageConfig rows(4);
    rows[0] = {.tilte = "野外", .uiName = "BossFieldPage", .conf = 100};
    rows[1] = {.tilte = "神殿", .uiName = "BossFieldPage", .conf = 200};
    rows[2] = {.tilte = "秘境", .uiName = "BossRealmPage", .sys_id = 2200};
    // The condition is a function, so it reads the player's level when it is called, not when the
    // rows are declared.
    rows[2].checkFunc = [] { return game::TransportUtil::instance().is_open_sys(core::Value(2200)); };
    rows[3] = {.tilte = "个人", .uiName = "BossRealmPage"};
    v.setTyped("PAGECONFIG", rows);
  }
  void active(const game::ViewArgs& a) override { bossBasePage::active(a); }
  void deactive() override { bossBasePage::deactive(); }
};
CLIENT_REGISTER_VIEW("qvgame.bosstabtest.TitleBossWin", TitleBossWin);

class bossBasePageTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    g_rows.clear();
    g_jumps.clear();
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<BossTabCtrl>(0);
    game::Globals::instance().publish("BossTabCtrl", ctrl);
    auto& list = core::UIDefine::instance().UI_LIST;
    // The window gets a frame order while the pages pass nullopt and have none.
    auto row = [](const char* cls, std::optional<int> order) {
      core::UIRow r;
      r.filename = cls;
      r.ctrl = "BossTabCtrl";
      r.order = order;
      return r;
    };
    list["TitleBossWin"] = row("qvgame.bosstabtest.TitleBossWin", core::UI_ORDER_FRAME);
    for (const char* p : {"BossFieldPage", "BossRealmPage"}) list[p] = row("qvgame.bosstabtest.BossListPage", std::nullopt);
    // High enough to open every tab; a test that wants one closed lowers the level before opening
    // the window.
    setLevel(100);
  }
  static void setLevel(int64_t level) { game::MainPlayData::instance().setAttr("level", core::Value(level)); }
  std::shared_ptr<TitleBossWin> open() {
    return std::dynamic_pointer_cast<TitleBossWin>(core::UI::instance().open("TitleBossWin"));
  }
  // An opened page may be hidden, so being found is not enough: it must also be showing.
  bool shown(const std::string& name) {
    core::View* v = core::UI::instance().getOpenedUI(name);
    return v && v->isShow();
  }
  std::shared_ptr<GameMode> game;
  std::shared_ptr<BossTabCtrl> ctrl;
};

TEST_F(bossBasePageTest, TabsFromTheRowsSwitchByTapAndHandTheirRowToSharedPages) {
  auto win = open();
  ASSERT_TRUE(win);
  EXPECT_EQ(win->titleShown(), "称  号");
  EXPECT_EQ(host.get("pageRBtn2").getText(), "神殿");
  ASSERT_TRUE(host.click("pageRBtn1"));
  ASSERT_TRUE(host.click("pageRBtn2"));
  // Tabs 1 and 2 name the same page, so the second tap leaves it in place and only hands it the
  // other row. An extra entry here would mean that opening the window had already sent a row.
  EXPECT_EQ(g_rows, (std::vector<std::string>{"BossFieldPage:野外", "BossFieldPage:神殿"}));
  ASSERT_TRUE(host.click("pageRBtn4"));
  EXPECT_TRUE(shown("BossRealmPage"));
  EXPECT_FALSE(shown("BossFieldPage"));
  // This does not switch to tab 3: the index is passed on to the page of the current tab, here
  // BossRealmPage.
  win->gotoPage(3);
  EXPECT_EQ(g_jumps, std::vector<int>{3});
}

TEST_F(bossBasePageTest, TabOfAClosedFeatureIsHidden) {
  setLevel(1);  // the shipped rules open 2200 at level 40
  auto win = open();
  ASSERT_TRUE(win);
  EXPECT_FALSE(host.get("pageRBtn3").isVisible());
  // Hiding the button is not the only bar: selecting the closed tab from code is refused as well.
  EXPECT_FALSE(win->selectPage(3));
  core::UI::instance().close("TitleBossWin");
  // Lets the close finish, so that the next open() builds its tabs at the new level.
  host.advance(0.1);
  setLevel(40);
  win = open();
  EXPECT_TRUE(host.get("pageRBtn3").isVisible());
}

TEST_F(bossBasePageTest, ReShowResendsTheRowAndShowsOnlyTheCurrentPage) {
  auto win = open();
  ASSERT_TRUE(host.click("pageRBtn4"));
  ASSERT_TRUE(host.click("pageRBtn1"));
  // Drops the rows sent by the taps, leaving only what the re-show sends.
  g_rows.clear();
  win->onHide();
  EXPECT_FALSE(shown("BossFieldPage"));
  win->onShow();
  EXPECT_EQ(g_rows, std::vector<std::string>{"BossFieldPage:野外"});
  EXPECT_TRUE(shown("BossFieldPage"));
  // The page of tab 4 was opened earlier, and showing the window again must not bring it back.
  EXPECT_FALSE(shown("BossRealmPage"));
}

TEST_F(bossBasePageTest, WindowWithoutCurrentPageStillShowsAndHidesItself) {
  auto win = open();
  // No tab has been tapped, so there is no page to take the index and it is dropped.
  win->gotoPage(2);
  win->onHide();
  EXPECT_FALSE(win->ui()->isVisible());
  win->onShow();
  EXPECT_TRUE(win->ui()->isVisible());
  EXPECT_TRUE(g_jumps.empty());
}

TEST_F(bossBasePageTest, TokenCounter) {
  auto& player = game::MainPlayData::instance();
  const double now = game::GameData::instance().getCurServerTime();
  // The stored time is a moment on the server's clock, and the display runs one second ahead of
  // it: 62 seconds left read as 1 minute 1 second. With one second left the token already counts,
  // so 99 becomes 100, the time goes blank and the count turns green. A stored 100 is not raised
  // to 101.
  struct Case {
    int64_t count;
    double secondsLeft;
    const char* time;
    const char* countText;
    bool green;
  } cases[] = {
      {7, 62, "1分1秒后恢复", "7/100", false},
      {99, 1, "", "100/100", true},
      {100, 1, "", "100/100", true},
  };
  for (const Case& c : cases) {
    player.setAttr("mmlCount", core::Value(c.count));
    player.setAttr("mml_times", core::Value(now + c.secondsLeft));
    auto win = open();
    win->setTheTimeShow();
    EXPECT_TRUE(host.get("mmlBg").isVisible());
    EXPECT_EQ(host.get("mmlTime").getText(), c.time) << c.count;
    EXPECT_EQ(host.get("mmlCount").getText(), c.countText) << c.count;
    EXPECT_EQ(host.get("mmlCount").getTextColour() == core::Color::GREEN, c.green) << c.count;
    // Each case needs a newly opened window, as the count is kept in the window itself.
    core::UI::instance().close("TitleBossWin");
    host.advance(0.1);
  }
  // A full count stays full however long the window is open.
  player.setAttr("mmlCount", core::Value(100));
  auto win = open();
  win->setTheTimeShow();
  // Steps of half a second give the window's updates many chances to add a token past the limit.
  host.advance(1300, 0.5);
  EXPECT_EQ(win->mmlCount, 100);
  EXPECT_EQ(host.get("mmlCount").getText(), "100/100");
}

}  // namespace
