// The view manager's rules, on small test views registered for these tests.
#include "core/UI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameMode.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/Profiler.h"
#include "core/settings/Config.h"
#include "core/utils/Color.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

// Controller named by the ctrl field of the test rows. SetUp publishes it, and the tests ask it
// through getView whether an open view is registered and a closed one forgotten.
class TestCtrl : public game::BaseController {
  CLIENT_CLASS(TestCtrl, game::BaseController, "qvgame.uitest.TestCtrl")
};

struct Calls {
  int active = 0, deactive = 0, clicks = 0;
};
// Global because the views are made from their registered class name, which leaves a test no way
// to hand them a counter. SetUp zeroes it, since tests in one process share it.
Calls g_calls;

class PlainView : public game::BaseView {
  CLIENT_CLASS(PlainView, game::BaseView, "qvgame.uitest.PlainView")
 public:
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "ui/viewTest.ui");
    // The second widget is not in the skin on purpose: a binding to it must be skipped, so a view
    // of this class ends with one binding, not two.
    v.setTyped("EVENT_BINDINGS", game::ViewBindings{{"btnOk", bind(&PlainView::onOk)}, {"noSuchWidget", bind(&PlainView::onOk)}});
  }
  void active(const game::ViewArgs& a) override {
    BaseView::active(a);
    ++g_calls.active;
  }
  void deactive() override { ++g_calls.deactive; }
  void onOk(const qv::EventArgs&) { ++g_calls.clicks; }
};
CLIENT_REGISTER_VIEW("qvgame.uitest.PlainView", PlainView);

// Inherits active/deactive only: a rule breach.
class LazyView : public PlainView {
  CLIENT_CLASS(LazyView, PlainView, "qvgame.uitest.LazyView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
};
CLIENT_REGISTER_VIEW("qvgame.uitest.LazyView", LazyView);

class HoldView : public game::BaseView {
  CLIENT_CLASS(HoldView, game::BaseView, "qvgame.uitest.HoldView")
 public:
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "ui/viewTest.ui");
    // Same skin and button as PlainView, but with further binding arguments. They bring what the
    // held-button test checks: the shifted button, the hint text and the repeated calls.
    v.setTyped("EVENT_BINDINGS", game::ViewBindings{{"btnOk", bind(&HoldView::onLevelUp), "", false, true}});
  }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  void deactive() override {}
  void onLevelUp(const qv::EventArgs&) { ++g_calls.clicks; }
};
CLIENT_REGISTER_VIEW("qvgame.uitest.HoldView", HoldView);

// Starts a GameMode in the headless host and adds rows for the test views to the shared UI list.
// Sounds and view events are recorded in vectors, so a test can compare whole sequences, order
// included.
class UITest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    g_calls = {};
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<TestCtrl>(0);
    game::Globals::instance().publish("TestCtrl", ctrl);
    // The list is shared and opening a view can rewrite its row: a child's order is filled in, a
    // full-screen row's style changes. Writing these rows again before each test undoes that.
    auto& list = core::UIDefine::instance().UI_LIST;
    // An empty order leaves the view manager to work one out from the parent when the view opens.
    auto row = [](std::optional<int> order, std::optional<int> style, const char* cls = "qvgame.uitest.PlainView") {
      core::UIRow r;
      r.filename = cls;
      r.ctrl = "TestCtrl";
      r.order = order;
      r.style = style;
      return r;
    };
    list["Full1"] = row(core::UI_ORDER_FULLSCREEN, core::UI_STYLE::MODAL);
    list["Full2"] = row(core::UI_ORDER_FULLSCREEN, std::nullopt);
    list["ModalA"] = row(core::UI_ORDER_FRAME, core::UI_STYLE::MODAL);
    list["ModalB"] = row(core::UI_ORDER_DIALOG, core::UI_STYLE::PROP);
    list["Parent"] = row(core::UI_ORDER_FRAME, std::nullopt);
    list["Child"] = row(std::nullopt, std::nullopt);
    list["Child2"] = row(std::nullopt, std::nullopt);
    list["Main"] = row(core::UI_ORDER_MAIN, std::nullopt);
    list["LoadingView"] = row(core::UI_LOGIN, std::nullopt);
    list["Hold"] = row(core::UI_ORDER_FRAME, std::nullopt, "qvgame.uitest.HoldView");
    list["Lazy"] = row(core::UI_ORDER_FRAME, std::nullopt, "qvgame.uitest.LazyView");
    // Records the sound number instead of playing it. The tests see 1 for opening a window and 2
    // for closing a view.
    ui().playUISound = [this](int s) { sounds.push_back(s); };
    for (auto id : {core::Event::UIOpen, core::Event::UIShow, core::Event::UIHide, core::Event::UIClose}) {
      core::EventBus::instance().addEventListener(id, core::HandlerKey::unique(), [this, id](const core::Value& e) {
        // UIOpen and UIClose carry the view under the key "ui", while UIShow and UIHide carry the
        // view itself.
        auto* v = id == core::Event::UIOpen || id == core::Event::UIClose ? e.get("ui").as<game::BaseView>().get()
                                                                           : e.as<game::BaseView>().get();
        events.push_back(core::eventName(id) + ":" + (v ? v->getName() : "?"));
      });
    }
  }
  core::UI& ui() { return core::UI::instance(); }
  // Gives a null pointer when the manager refuses the name; an exception from opening passes
  // through to the test.
  std::shared_ptr<game::BaseView> open(const std::string& name, core::View* parent = nullptr) {
    return std::dynamic_pointer_cast<game::BaseView>(ui().open(name, parent));
  }
  std::shared_ptr<GameMode> game;
  std::shared_ptr<TestCtrl> ctrl;
  std::vector<int> sounds;
  std::vector<std::string> events;
};

TEST_F(UITest, OpenShowsRegistersAndReopenReturnsTheSameView) {
  auto v = open("ModalA");
  ASSERT_TRUE(v);
  // On a first open UIShow is sent before UIOpen.
  EXPECT_EQ(events, (std::vector<std::string>{"UIShow:ModalA", "UIOpen:ModalA"}));
  EXPECT_EQ(ctrl->getView("ModalA"), v.get());
  EXPECT_EQ(v->getOrder(), core::UI_ORDER_FRAME);
  EXPECT_EQ(g_calls.active, 1);
  events.clear();
  // Opening a view that is already shown hands back the same object and leaves only a log line: no
  // event, no second call of active.
  EXPECT_EQ(open("ModalA"), v);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(g_calls.active, 1);
  EXPECT_TRUE(host.hasLog("ui is opened : ModalA"));
  ui().hide("ModalA");
  events.clear();
  // A hidden view is shown again rather than opened, so UIShow comes without UIOpen, and the sound
  // list still holds just the one entry of the first open.
  EXPECT_EQ(open("ModalA"), v);
  EXPECT_EQ(events, (std::vector<std::string>{"UIShow:ModalA"}));
  EXPECT_EQ(sounds, (std::vector<int>{1}));
}

TEST_F(UITest, OpeningIsTimedAsASectionNamedAfterTheViewWhenProfiling) {
  // Only with Debug and ProfilerEnabled both on; the section is open while
  // the listeners of UIOpen run, and carries the view's name. Otherwise the
  // section opened before stays.
  const struct {
    bool debug, profiling;
    const char* section;
  } cases[] = {{true, true, "GlobalEvent : UIOpen ModalA"}, {true, false, "before"}, {false, true, "before"}};
  for (const auto& c : cases) {
    Config::instance().set("Debug", c.debug);
    Config::instance().set("ProfilerEnabled", c.profiling);
    // Opens a section with a known name. If opening the view adds no section of its own, the
    // listener still reads "before".
    core::Profiler::instance().beginFrame("before");
    // Matches none of the expected names, so a listener that was never called fails the comparison
    // below.
    std::string during = "unheard";
    const auto key = core::HandlerKey::unique();
    core::EventBus::instance().addEventListener(core::Event::UIOpen, key, [&](const core::Value&) {
      auto& p = core::Profiler::instance();
      during = p.hasSection() ? p.sectionName() : "";
    });
    ASSERT_TRUE(open("ModalA")) << c.debug << c.profiling;
    EXPECT_EQ(during, c.section) << c.debug << c.profiling;
    // The listener holds a reference to a variable of this loop pass. Left registered, it would
    // write to a dead variable when the next pass opens the view.
    core::EventBus::instance().removeEventListener(core::Event::UIOpen, key);
    // The next pass needs a real open, because a view that is still open sends no UIOpen.
    ui().close("ModalA");
  }
}

TEST_F(UITest, AWidgetHandlerIsTimedAsASectionNamedAfterItsWidgetAndEventWhenProfiling) {
  const struct {
    bool debug, profiling;
    const char* section;
  } cases[] = {{true, true, "btnOk Clicked"}, {true, false, "before"}, {false, true, "before"}};
  auto v = open("ModalA");
  for (const auto& c : cases) {
    Config::instance().set("Debug", c.debug);
    Config::instance().set("ProfilerEnabled", c.profiling);
    core::Profiler::instance().beginFrame("before");
    std::string during = "unheard";
    // The view stays open through all three cases. Binding the same widget and event again
    // replaces the previous handler, so each click runs only the handler of its own pass.
    v->bindEvent(v->widget("btnOk"), "Clicked", [&](game::BaseView&, const qv::EventArgs&) {
      auto& p = core::Profiler::instance();
      during = p.hasSection() ? p.sectionName() : "";
    });
    ASSERT_TRUE(host.click("btnOk"));
    EXPECT_EQ(during, c.section) << c.debug << c.profiling;
  }
}

TEST_F(UITest, UnknownNamesAndRuleBreachesAreRefused) {
  EXPECT_EQ(open("NoSuchView"), nullptr);
  EXPECT_TRUE(host.hasLog("ui is not exists : NoSuchView"));
  // A refused name leaves the opening lock unset, unlike the breach below.
  EXPECT_FALSE(ui().isOpenLocked());
  // LazyView inherits a working active from PlainView, but the rule asks the class to define its
  // own, so opening it throws and puts a tip on screen.
  EXPECT_THROW(open("Lazy"), std::exception);
  ASSERT_FALSE(game::TipController::instance().shown().empty());
  EXPECT_EQ(game::TipController::instance().shown().back().text, "违规！: qvgame.uitest.LazyView 模块没有实现 active");
  // The lock stays set after the breach: the next open logs it once and goes on.
  EXPECT_TRUE(open("ModalA"));
  EXPECT_TRUE(host.hasLog("can not open ui at opening. name : ModalA"));
}

TEST_F(UITest, SecondFullScreenViewClosesTheFirst) {
  auto first = open("Full1");
  // Hung under the first view to show that closing a full-screen view takes its children along.
  open("Child", first.get());
  events.clear();
  auto second = open("Full2");
  // The old view and its child are completely gone before the new one is shown, and the child goes
  // before its parent.
  EXPECT_EQ(events, (std::vector<std::string>{"UIHide:Child", "UIClose:Child", "UIHide:Full1", "UIClose:Full1",
                                              "UIShow:Full2", "UIOpen:Full2"}));
  EXPECT_TRUE(first->isnil());
  // SetUp wrote this row as MODAL; the change to PROP is made in the shared row, not only in the
  // open view.
  EXPECT_EQ(core::UIDefine::instance().row("Full1")->style, core::UI_STYLE::PROP);
  EXPECT_FALSE(ui().isFullScreenOpened());
  ui().close("Full2");
  EXPECT_FALSE(ui().currentFullScreenUI().has_value());
}

TEST_F(UITest, OnlyTheTopModalViewCarriesTheMask) {
  // ModalA has style MODAL and ModalB has PROP; both styles take part in the mask stack.
  auto a = open("ModalA");
  EXPECT_TRUE(a->ui()->isMaskEnabled());
  EXPECT_FLOAT_EQ(a->ui()->getMaskColour().a, 0.7f);
  auto b = open("ModalB");
  EXPECT_FALSE(a->ui()->isMaskEnabled());
  EXPECT_TRUE(b->ui()->isMaskEnabled());
  // Hiding the top view hands the mask back to the one beneath it.
  ui().hide("ModalB");
  EXPECT_TRUE(a->ui()->isMaskEnabled());
  EXPECT_FALSE(b->ui()->isMaskEnabled());
  ui().show("ModalB");
  ui().show("ModalB");  // twice on the stack
  ui().hide("ModalB");  // one entry goes
  // Two shows put ModalB on the stack twice, three entries with ModalA. Hiding takes one away and
  // leaves two; closing then drops the remaining ModalB entry and leaves one.
  EXPECT_EQ(ui().modalUIs().size(), 2u);
  ui().close("ModalB");
  ASSERT_EQ(ui().modalUIs().size(), 1u);
  EXPECT_TRUE(a->ui()->isMaskEnabled());
}

TEST_F(UITest, ChildOrderIsWrittenIntoItsRowAndChildrenCloseFirst) {
  auto parent = open("Parent");
  auto child = open("Child", parent.get());
  // The row had no order, so it was worked out from the parent and then stored in the row.
  EXPECT_EQ(child->getOrder(), 82);
  EXPECT_EQ(core::UIDefine::instance().row("Child")->order, 82);
  EXPECT_EQ(child->getParent(), parent.get());
  // Hiding the parent hides the child with it, and showing the parent brings it back.
  ui().hide("Parent");
  EXPECT_FALSE(child->isShow());
  ui().show("Parent");
  EXPECT_TRUE(child->isShow());
  events.clear();
  ui().close("Parent");
  EXPECT_EQ(events, (std::vector<std::string>{"UIHide:Child", "UIClose:Child", "UIHide:Parent", "UIClose:Parent"}));
  auto other = open("ModalB");
  auto again = open("Child", other.get());
  // The order stored by the first open counts now: under a dialog the child still gets 82, not an
  // order worked out from its new parent.
  EXPECT_EQ(again->getOrder(), 82);
}

// A window opened over a shown one of its order stands above that window's
// pages too: the older window moves down with its pages, keeping their
// layering, and stays above the group below; the rows keep their orders. A
// window of the group set a little above the others (a pop-up) goes beneath
// the window opened after it too; a window of another group (a dialog) and a
// hidden one do not move.
TEST_F(UITest, AWindowOpenedOverOneOfItsOrderStandsAboveItsPages) {
  auto& list = core::UIDefine::instance().UI_LIST;
  list["Parent2"] = list["Parent"];
  list["Page"] = list["Parent"];  // a page whose row names its window's order
  list["Popup"] = list["Parent"];
  list["Popup"].order = core::UI_ORDER_FRAME + 4;
  auto parent = open("Parent");
  auto child = open("Child", parent.get());
  auto child2 = open("Child2", parent.get());
  // Pages without an order stack upwards in the order they are opened: Child got 82, Child2 gets
  // 83.
  ASSERT_EQ(child2->getOrder(), 83);
  auto popup = open("Popup");
  auto dialog = open("ModalB");
  auto later = open("Parent2");
  EXPECT_EQ(later->getOrder(), core::UI_ORDER_FRAME);
  auto page = open("Page", later.get());
  // A row that names an order is taken as it stands; nothing is added for the parent.
  EXPECT_EQ(page->getOrder(), core::UI_ORDER_FRAME);
  // The window and its pages move together: 82 and 83 become 78 and 79, a drop of four, with the
  // window two below its first page.
  EXPECT_EQ(parent->getOrder(), 76);
  EXPECT_EQ(child->getOrder(), 78);
  EXPECT_EQ(child2->getOrder(), 79);
  EXPECT_LT(popup->getOrder(), later->getOrder()) << "the window opened last is on top";
  EXPECT_GT(popup->getOrder(), core::UI_ORDER_FRAMEVIEW);
  EXPECT_EQ(list["Popup"].order, core::UI_ORDER_FRAME + 4);
  EXPECT_EQ(dialog->getOrder(), core::UI_ORDER_DIALOG);
  // Only the open views moved. The rows still say 82 and 83, so the shift is not carried into
  // later openings through them.
  EXPECT_EQ(list["Child"].order, 82);
  EXPECT_EQ(list["Child2"].order, 83);
  EXPECT_EQ(list["Page"].order, core::UI_ORDER_FRAME);
  auto& root = *qv::WidgetManager::getSingleton().getRootWidget();
  const auto& drawn = root.getChildren();
  // Position among the root's children, where a later place is drawn on top. Page and its window
  // share one order, so only this position tells which of them covers the other.
  auto at = [&](const game::BaseView& v) { return std::find(drawn.begin(), drawn.end(), v.ui()) - drawn.begin(); };
  EXPECT_GT(at(*later), at(*child2));
  EXPECT_GT(at(*page), at(*later));
  // A page opened later under the moved window stands with it.
  ui().close("Child2");
  // The row's 83 less the window's shift of four gives 79, level with where the page stood before.
  EXPECT_EQ(open("Child2", parent.get())->getOrder(), 79);
  ui().close("Parent2");
  ui().hide("Parent");
  open("Parent2");
  // Closing the window above did not lift Parent back either; it has stood at 76 since the first
  // move.
  EXPECT_EQ(parent->getOrder(), 76) << "a hidden window does not move";
  ui().close("Parent2");
  ui().show("Parent");
  ui().close("Child2");
  // A page this high would need a drop that carries its window into the group below. The move
  // stops at one above UI_ORDER_FRAMEVIEW instead.
  list["Child2"].order = core::UI_ORDER_FRAME_CHILD - 1;
  open("Child2", parent.get());
  open("Parent2");
  EXPECT_EQ(parent->getOrder(), core::UI_ORDER_FRAMEVIEW + 1) << "above the group below";
}

// An inner window a little above the windows' order, opened over a tab
// window whose later pages reach above that order, stands above those pages;
// a window of its group whose pages stay below it does not move.
TEST_F(UITest, AnInnerWindowOpenedOverATabWindowStandsAboveItsPages) {
  auto& list = core::UIDefine::instance().UI_LIST;
  list["Inner"] = list["Parent"];
  list["Inner"].order = core::UI_ORDER_FRAME + 2;
  list["Low"] = list["Parent"];
  // In the same group but without pages and well below Inner, so nothing of it has to make way.
  list["Low"].order = core::UI_ORDER_FRAMEVIEW + 5;
  auto low = open("Low");
  auto parent = open("Parent");
  auto child = open("Child", parent.get());
  auto child2 = open("Child2", parent.get());
  ASSERT_EQ(child2->getOrder(), 83);
  auto inner = open("Inner");
  // The window being opened keeps the order from its row; it is the older window that gives way.
  EXPECT_EQ(inner->getOrder(), core::UI_ORDER_FRAME + 2);
  EXPECT_LT(child2->getOrder(), inner->getOrder());
  // Child2 opened three above its window and must still be three above it after the move.
  EXPECT_EQ(parent->getOrder() + 3, child2->getOrder()) << "the pages keep their layering";
  EXPECT_EQ(low->getOrder(), core::UI_ORDER_FRAMEVIEW + 5) << "nothing of it reached above";
  auto& root = *qv::WidgetManager::getSingleton().getRootWidget();
  const auto& drawn = root.getChildren();
  auto at = [&](const game::BaseView& v) { return std::find(drawn.begin(), drawn.end(), v.ui()) - drawn.begin(); };
  EXPECT_GT(at(*inner), at(*child2));
  EXPECT_GT(at(*inner), at(*child));
}

TEST_F(UITest, CloseAllKeepsTheLoadingViewAndClosesNewestFirst) {
  open("LoadingView");
  open("ModalA");
  open("ModalB");
  events.clear();
  ui().closeAllTopUI();
  // ModalB was opened last and goes first. LoadingView sends neither event, because it is passed
  // over rather than closed and reopened.
  EXPECT_EQ(events, (std::vector<std::string>{"UIHide:ModalB", "UIClose:ModalB", "UIHide:ModalA", "UIClose:ModalA"}));
  EXPECT_TRUE(ui().isOpened("LoadingView"));
}

TEST_F(UITest, MainOrderOpensSilentlyAndClosedViewsGoAfterTheirTimers) {
  auto v = open("Main");
  EXPECT_TRUE(sounds.empty());
  int fired = 0;
  v->setTimer(0.05, [&](game::BaseView& view, double) {
    ++fired;
    EXPECT_TRUE(view.isnil() || !view.isnull());
  });
  host.advance(0.2);
  int before = fired;
  EXPECT_GT(before, 0);
  // Kept for comparison, because the view goes on holding its skin for a while after close
  // returns.
  qv::Widget* skin = v->ui();
  ui().close("Main");
  EXPECT_EQ(sounds, (std::vector<int>{2}));
  // Closing takes effect at once for callers: the view reports itself null and the controller no
  // longer finds it. Only the skin and the timers wait.
  EXPECT_TRUE(v->isnull());
  EXPECT_EQ(ctrl->getView("Main"), nullptr);
  EXPECT_EQ(v->ui(), skin);  // released later, not inside close
  host.advance(0.1);
  EXPECT_EQ(v->ui(), nullptr);
  EXPECT_EQ(v->timerCount(), 0u);
  // Counted only after the skin is gone; a last timer call before that point is allowed, one after
  // it is not.
  int after = fired;
  host.advance(0.3);
  EXPECT_EQ(fired, after);
}

TEST_F(UITest, BindingsCallTheViewAndRebindingKeepsOne) {
  auto v = open("ModalA");
  EXPECT_EQ(v->bindingCount(), 1u);  // the missing widget is skipped
  ASSERT_TRUE(host.click("btnOk"));
  EXPECT_EQ(g_calls.clicks, 1);
  int other = 0;
  v->bindEvent(v->widget("btnOk"), "Clicked", [&](game::BaseView&, const qv::EventArgs&) { ++other; });
  // Binding the same widget and event again replaces the handler: the count stays at one and the
  // view's own onOk is no longer called.
  EXPECT_EQ(v->bindingCount(), 1u);
  ASSERT_TRUE(host.click("btnOk"));
  EXPECT_EQ(g_calls.clicks, 1);
  EXPECT_EQ(other, 1);
  v->enableUpdate(true);
  // Updates are a switch, not a counter: one call with false undoes two with true.
  v->enableUpdate(true);
  EXPECT_TRUE(v->isUpdateEnabled());
  v->enableUpdate(false);
  EXPECT_FALSE(v->isUpdateEnabled());
}

TEST_F(UITest, AHeldButtonRepeatsUntilTheFingerLifts) {
  qv::Widget* btn = nullptr;
  engine::Vec2 before;
  {
    // Where the skin puts the button before the binding moves it.
    auto probe = open("ModalA");
    before = probe->widget("btnOk")->getPosition();
    ui().close("ModalA");
    // Gives the probe time to release its skin before Hold builds the same skin with the same
    // widget names.
    host.advance(0.05);
  }
  auto v = open("Hold");
  btn = v->widget("btnOk");
  // The binding moves the button down by 8 and puts the hint 35 above the button's old place. With
  // an old y of 100 the button is at 108 and the hint at 65.
  EXPECT_FLOAT_EQ(btn->getPosition().y, before.y + 8);
  qv::Widget* tips = v->widget("longtips");
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->getText(), "长按按钮可连续升级");
  EXPECT_FLOAT_EQ(tips->getPosition().y, before.y - 35);
  EXPECT_EQ(tips->getTextColour(), core::Color::GRAY);
  ASSERT_TRUE(host.touchBegin("btnOk"));
  host.advance(0.5);
  int held = g_calls.clicks;
  // A lower bound only, so the test does not depend on the exact repeat interval.
  EXPECT_GE(held, 2);
  host.touchEnd();  // the tap itself counts once more
  EXPECT_EQ(g_calls.clicks, held + 1);
  host.advance(0.5);
  // Another half second without a finger adds no calls, so lifting it has stopped the repeat.
  EXPECT_EQ(g_calls.clicks, held + 1);
}

TEST_F(UITest, ViewsWithTheMoneyFlagOpenAndCloseTheMoneyBar) {
  auto hud = core::create<game::HudController>(game::ModuleId::Hud);
  game::Globals::instance().publish("HudController", hud);
  auto& list = core::UIDefine::instance().UI_LIST;
  // A copy of ModalA that differs only in the flag, so the flag alone explains why one opens the
  // bar and the other does not.
  list["Rich"] = list["ModalA"];
  list["Rich"].showMoney = true;
  // Borrows Main's row, so a plain test view stands in for the money bar.
  list["baseMoneyView"] = list["Main"];
  open("ModalA");
  // The bar is opened and closed on a later tick, so the host has to run before its state can be
  // checked.
  host.run(4);
  EXPECT_FALSE(ui().isOpened("baseMoneyView"));
  open("Rich");
  host.run(4);
  EXPECT_TRUE(ui().isOpened("baseMoneyView"));
  // A close and an open in one tick: the later one wins.
  hud->closeMoneyView();
  hud->openMoneyView();
  host.run(2);
  EXPECT_TRUE(ui().isOpened("baseMoneyView"));
  ui().close("Rich");
  host.run(4);
  // ModalA is still open here, but without the flag it does not keep the bar up.
  EXPECT_FALSE(ui().isOpened("baseMoneyView"));
}

}  // namespace
