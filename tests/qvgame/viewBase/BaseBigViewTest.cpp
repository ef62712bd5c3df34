// A tabbed window on the shared frame, with three page views, driven by taps
// on its tab buttons.
#include "qvgame/viewBase/BaseBigView.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

class WinCtrl : public game::BaseController {
  CLIENT_CLASS(WinCtrl, game::BaseController, "qvgame.viewbasetest.WinCtrl")
};

int g_changes = 0;
std::vector<std::pair<int, std::string>> g_changed;

class MountWin : public game::BaseBigView {
  CLIENT_CLASS(MountWin, game::BaseBigView, "qvgame.viewbasetest.MountWin")
 public:
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "ui/baseBigWin.ui");
    v.set("TITLE_NAME", "坐    骑");
    game::PageConfig rows(3);
    rows[0].tilte = "坐\n骑";
    rows[0].uiName = "MountPage";
    rows[1].tilte = "翅膀";
    rows[1].uiName = "WingPage";
    rows[1].titlePath = "ui/title/wing.png";
    rows[2].tilte = "炼魂";
    rows[2].uiName = "SoulPage";
    rows[2].secondCheck = [] { return std::make_pair(false, std::string("18转开启炼魂系统")); };
    v.setTyped("PAGECONFIG", rows);
  }
  // Some windows run the base's construction again from their own.
  void ctor(const game::ViewOptions& o) {
    BaseBigView::ctor(o);
  }
  void active(const game::ViewArgs& a) override { BaseBigView::active(a); }
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int index, game::BaseView* page) override {
    ++g_changes;
    g_changed.emplace_back(index, page ? page->getName() : "");
  }
};
CLIENT_REGISTER_VIEW("qvgame.viewbasetest.MountWin", MountWin);

class PageView : public game::BaseView {
  CLIENT_CLASS(PageView, game::BaseView, "qvgame.viewbasetest.PageView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  void deactive() override {}
};
CLIENT_REGISTER_VIEW("qvgame.viewbasetest.PageView", PageView);

class BaseBigViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    g_changes = 0;
    g_changed.clear();
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<WinCtrl>(0);
    game::Globals::instance().publish("WinCtrl", ctrl);
    auto& list = core::UIDefine::instance().UI_LIST;
    auto row = [](const char* cls, std::optional<int> order) {
      core::UIRow r;
      r.filename = cls;
      r.ctrl = "WinCtrl";
      r.order = order;
      return r;
    };
    list["MountWin"] = row("qvgame.viewbasetest.MountWin", core::UI_ORDER_FRAME);
    for (const char* p : {"MountPage", "WingPage", "SoulPage"}) list[p] = row("qvgame.viewbasetest.PageView", std::nullopt);
    for (auto id : {core::Event::UIOpen, core::Event::UIClose}) {
      core::EventBus::instance().addEventListener(id, core::HandlerKey::unique(), [this, id](const core::Value& e) {
        auto v = e.get("ui").as<game::BaseView>();
        events.push_back(core::eventName(id) + ":" + (v ? v->getName() : "?"));
      });
    }
  }
  bool shown(const std::string& name) {
    core::View* v = core::UI::instance().getOpenedUI(name);
    return v && v->isShow();
  }
  std::shared_ptr<GameMode> game;
  std::shared_ptr<WinCtrl> ctrl;
  std::vector<std::string> events;
};

TEST_F(BaseBigViewTest, TabButtonsOpenEachPageOnceAndSwitchWhatIsShown) {
  auto win = std::dynamic_pointer_cast<MountWin>(core::UI::instance().open("MountWin"));
  ASSERT_TRUE(win);
  EXPECT_EQ(win->titleShown(), "坐    骑");
  EXPECT_EQ(host.get("pageRBtn2").getText(), "翅膀");
  EXPECT_FALSE(host.get("pageRBtn4").isVisible());
  EXPECT_EQ(host.get("pageRBtn1").handlerCount("Clicked"), 1);  // one binding despite the second ctor run
  events.clear();

  ASSERT_TRUE(host.click("pageRBtn1"));
  EXPECT_TRUE(shown("MountPage"));
  ASSERT_TRUE(host.click("pageRBtn2"));
  EXPECT_TRUE(shown("WingPage"));
  EXPECT_FALSE(shown("MountPage"));
  EXPECT_TRUE(host.get("imgTitlePath").isVisible());
  ASSERT_TRUE(host.click("pageRBtn1"));
  EXPECT_TRUE(shown("MountPage"));
  EXPECT_FALSE(shown("WingPage"));

  // The third tab refuses: its text is a tip and the selection stays.
  ASSERT_TRUE(host.click("pageRBtn3"));
  EXPECT_EQ(win->curSelcetIndex(), 1);
  EXPECT_EQ(game::TipController::instance().tips().back(), "18转开启炼魂系统");
  EXPECT_FALSE(core::UI::instance().isOpened("SoulPage"));

  EXPECT_EQ(events, (std::vector<std::string>{"UIOpen:MountPage", "UIOpen:WingPage"}));
  EXPECT_EQ(g_changed, (std::vector<std::pair<int, std::string>>{{1, "MountPage"}, {2, "WingPage"}, {1, "MountPage"}}));
  EXPECT_EQ(win->pageUIs().size(), 2u);

  // Closing the window closes its pages first.
  events.clear();
  ASSERT_TRUE(host.click("btnClose"));
  host.advance(0.05);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.back(), "UIClose:MountWin");
  EXPECT_NE(std::find(events.begin(), events.end(), "UIClose:MountPage"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "UIClose:WingPage"), events.end());
  EXPECT_FALSE(core::UI::instance().isOpened("MountWin"));
}

// A window shown again after a window above it closed (it was hidden) shows
// the tab it was on, and none of the pages opened before stands over it.
TEST_F(BaseBigViewTest, ShownAgainItShowsOnlyItsSelectedPage) {
  auto win = std::dynamic_pointer_cast<MountWin>(core::UI::instance().open("MountWin"));
  ASSERT_TRUE(win);
  ASSERT_TRUE(host.click("pageRBtn1"));
  ASSERT_TRUE(host.click("pageRBtn2"));
  ASSERT_TRUE(shown("WingPage"));
  core::UI::instance().hide("MountWin");
  EXPECT_FALSE(shown("WingPage"));
  core::UI::instance().show("MountWin");
  EXPECT_TRUE(shown("MountWin"));
  EXPECT_TRUE(shown("WingPage"));
  EXPECT_FALSE(shown("MountPage")) << "the page of the tab left stays hidden";
  EXPECT_FALSE(core::UI::instance().getOpenedUI("MountPage")->ui()->isVisible());
}

// A page that closes itself (its own close control) is freed 0.01 s later;
// the strip must neither reach for it on the next tab change nor show the
// freed page again, but open a new one when its tab is chosen again.
TEST_F(BaseBigViewTest, APageThatClosesItselfOpensAgainAtItsNextSelection) {
  auto win = std::dynamic_pointer_cast<MountWin>(core::UI::instance().open("MountWin"));
  ASSERT_TRUE(win);
  ASSERT_TRUE(host.click("pageRBtn1"));
  ASSERT_TRUE(shown("MountPage"));
  core::UI::instance().close("MountPage");
  host.advance(0.05);
  ASSERT_EQ(core::UI::instance().getOpenedUI("MountPage"), nullptr);
  ASSERT_TRUE(host.click("pageRBtn2"));  // hides the previous tab's page: it must not be touched
  EXPECT_TRUE(shown("WingPage"));
  ASSERT_TRUE(host.click("pageRBtn1"));
  EXPECT_TRUE(shown("MountPage")) << "the closed page is opened again";
  EXPECT_FALSE(shown("WingPage"));
  EXPECT_EQ(g_changed.back(), (std::pair<int, std::string>{1, "MountPage"}));
}

}  // namespace

namespace {

class FriendWin : public game::BaseBigView2 {
  CLIENT_CLASS(FriendWin, game::BaseBigView2, "qvgame.viewbasetest.FriendWin")
 public:
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "ui/viewTest.ui");
    v.set("UI_BASE_FILENAME", "ui/BaseMidWin.ui");
    v.set("TITLE_NAME", "js.png");
  }
  void active(const game::ViewArgs& a) override { BaseBigView2::active(a); }
  void deactive() override {}
};
CLIENT_REGISTER_VIEW("qvgame.viewbasetest.FriendWin", FriendWin);

TEST_F(BaseBigViewTest, FramedWindowPutsTheFrameBehindItsContent) {
  core::UIRow r;
  r.filename = "qvgame.viewbasetest.FriendWin";
  r.ctrl = "WinCtrl";
  r.order = core::UI_ORDER_FRAME;
  core::UIDefine::instance().UI_LIST["FriendWin"] = r;
  auto win = std::dynamic_pointer_cast<FriendWin>(core::UI::instance().open("FriendWin"));
  ASSERT_TRUE(win && win->frame());
  EXPECT_EQ(win->frame()->getChild("title")->getPicture(), "js.png");
  EXPECT_LT(win->frame()->getOrder(), 0);
  EXPECT_NE(win->widget("btnOk"), nullptr);  // the content is reached as for a plain view
  ASSERT_TRUE(host.click("BaseMidWin/btnClose"));
  host.advance(0.05);
  EXPECT_FALSE(core::UI::instance().isOpened("FriendWin"));
}

}  // namespace
