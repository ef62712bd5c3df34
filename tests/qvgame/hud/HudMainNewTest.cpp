// The main screen headless: built once per login on the world entry with its
// layers and the eight sub-view containers at the design size and on a tall
// phone screen (captured as a text of the widget tree), the sub-view base's
// bindings, shows and updates, the frame rate, the signal and battery marks,
// the view mode and the pass-throughs to sub-views.
#include "qvgame/hud/view/HudMainNew.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameMode.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUtil.h"
#include "config/AttributeConsts.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/hud/view/HudJoystickView.h"
#include "qvgame/hud/view/hudMenueView.h"
#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudSubViewApi.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::HudController;
using game::HudMainNew;
using game::HudMainNewBase;

// The order here is the order of the lines in capture(). The size test maps these names to
// sub-view names by a chain of comparisons whose last branch is HudExpView, so a name added here
// needs its own branch there, or the test looks up the experience view for it.
const char* const kContainers[] = {"joystick_view", "skill_view", "head_view",   "map_view",
                                   "chat_view",     "exp_view",   "monsterHead", "playerHead_view"};

// A chat strip that records what the controller passes on.
class FakeChatView : public HudMainNewBase, public game::HudChatViewApi {
  // Derives from both the sub-view base and the chat interface: the controller stores it as an
  // ordinary sub-view, and the effect and layout calls arrive through HudChatViewApi.
  CLIENT_CLASS(FakeChatView, HudMainNewBase, "qvgame.hudtest.FakeChatView")
 public:
  // Both rows lead to the same handler. The second carries a name meant to match no widget, so any
  // test that enters the world also shows that such a row does not stop the sub-view from being
  // built.
  static void declareClassValues(core::ClassValues& v) {
    v.setTyped("EVENT_BINDINGS", game::HudBindings{{"gicon_skill", bind(&FakeChatView::onSkillIcon)},
                                                   {"no_such_widget", bind(&FakeChatView::onSkillIcon)}});
  }
  void onSkillIcon(const qv::EventArgs&) { ++clicks; }
  // A set, so adding the same id twice leaves one entry and a test can compare the whole content
  // at once to see that no other effect is left running.
  void addMainEffect(int64_t id) override { effects.insert(id); }
  void removeMainEffect(int64_t id) override { effects.erase(id); }
  // Keeps the calls in order instead of the last value, so a test can check both how often the
  // layout changed and to what.
  void setTheShowState(bool pk) override { pkLayouts.push_back(pk); }
  void onUpdate(double) override { ++frames; }
  std::set<int64_t> effects;
  std::vector<bool> pkLayouts;
  int clicks = 0, frames = 0;
};
// Put in place of the real strip for these tests, and given back afterwards.
class ScopedSubView {
 public:
  ScopedSubView(std::string field, HudMainNewBase::Factory f) : field_(std::move(field)) {
    // The real factory has to be copied before the registration below; asked for afterwards, the
    // registry would hand back the replacement and the destructor would have nothing real to
    // restore.
    if (const auto* real = HudMainNewBase::factory(field_)) real_ = *real;
    HudMainNewBase::registerClass(field_, std::move(f));
  }
  // real_ stays empty when the field had no factory before; an empty function is not registered.
  ~ScopedSubView() {
    if (real_) HudMainNewBase::registerClass(field_, real_);
  }

 private:
  std::string field_;
  HudMainNewBase::Factory real_;
};

class HudMainNewTest : public testhost::HeadlessTest {
 protected:
  // The order matters: the chat replacement is registered before the controller is started and
  // long before enter() builds the sub-views, since a factory swapped later would not affect a
  // strip already built.
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    fakeChat = std::make_unique<ScopedSubView>(
        "HudChatView", [] { return std::static_pointer_cast<HudMainNewBase>(core::create<FakeChatView>()); });
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Hud);
    hud = HudController::instance();
    ASSERT_NE(hud, nullptr);
    // Any level above one will do: it keeps the first-level start screen out of tests that are not
    // about it. Tests that need another level set it before they enter.
    game::MainPlayData::instance().setAttr("level", Value(30));
  }
  // The review flag, the bridge and the screen size are process-wide and would carry over into the
  // next test, so they are put back here even after tests that left them alone.
  void TearDown() override {
    core::sdk::SdkUtil::g_isShenhe = Value();
    core::sdk::setBridge(nullptr);
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
    fakeChat.reset();
  }

  // Announces the end of a map load as a first login and then runs one frame, so that work put off
  // to the next tick is done before a test looks at widgets. Before this call mainView() is null.
  void enter() {
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
  }
  // One line per container: name, shown, and its rectangle on the screen.
  std::string capture() {
    // The rectangle is in screen coordinates, not relative to the parent, so containers nested at
    // different depths can be compared. The size test searches this text for "monsterHead closed",
    // so the name and the state must stay one space apart.
    std::ostringstream out;
    for (const char* name : kContainers) {
      qv::Widget& w = host.get(name);
      const engine::Rect r = w.getWorldRect();
      out << name << (w.isVisible() ? " shown " : " closed ") << r.origin.x << "," << r.origin.y << " " << r.size.width
          << "x" << r.size.height << "\n";
    }
    return out.str();
  }
  std::unique_ptr<ScopedSubView> fakeChat;
  std::shared_ptr<GameMode> game;
  HudController* hud = nullptr;
};

TEST_F(HudMainNewTest, TheMainScreenStandsWithItsContainersAtTheDesignSizeAndOnATallPhone) {
  struct Case {
    float width, height;
  };
  for (const Case c : {Case{1280, 720}, Case{1560, 720}}) {
    SCOPED_TRACE(c.width);
    // Set before entering, so the screen is laid out for the new size from the start rather than
    // resized afterwards.
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(c.width, c.height));
    // Both resets are needed in the second round: an entry within the same login builds nothing,
    // and the tall screen would then have no main view to measure.
    hud->model().dtor();  // a new login
    hud->dtor();
    enter();
    ASSERT_NE(hud->mainView(), nullptr);
    const std::string tree = capture();
    std::cout << "[" << c.width << "x" << c.height << "]\n" << tree;
    for (const char* name : kContainers) {
      SCOPED_TRACE(name);
      const engine::Rect r = host.get(name).getWorldRect();
      EXPECT_GE(r.origin.x, 0);
      EXPECT_LE(r.origin.x + r.size.width, c.width + 0.5f);
      EXPECT_GE(r.origin.y, 0);
      EXPECT_LE(r.origin.y + r.size.height, c.height + 0.5f);
      // Comparing with std::string makes this a comparison of text; two plain char pointers would
      // compare addresses. The last branch takes what is left, which is exp_view.
      ASSERT_NE(hud->subView(name == std::string("monsterHead")       ? "HudMonsterHeadView"
                             : name == std::string("playerHead_view") ? "HudOtherHeadView"
                             : name == std::string("joystick_view")   ? "HudJoystickView"
                             : name == std::string("skill_view")      ? "HudSkillView"
                             : name == std::string("head_view")       ? "HudHeadView"
                             : name == std::string("map_view")        ? "HudMapView"
                             : name == std::string("chat_view")       ? "HudChatView"
                                                                      : "HudExpView"),
                nullptr);
    }
    // The corners keep their distance to their edges; the heads start closed.
    EXPECT_NEAR(c.width - host.get("skill_view").getWorldRect().getMaxX(), 1280 - 1270, 0.5);
    // The joystick keeps 30 units to the left edge at both widths, while the middle of the chat
    // moves with the screen: 1280 / 2 = 640, then 1560 / 2 = 780.
    EXPECT_NEAR(host.get("joystick_view").getWorldRect().getMinX(), 30, 0.5);
    EXPECT_NEAR(host.get("chat_view").getWorldCenter().x, c.width / 2, 0.5);
    EXPECT_NE(tree.find("monsterHead closed"), std::string::npos);
    EXPECT_NE(tree.find("playerHead_view closed"), std::string::npos);
    // The layers have to stretch with the screen: on the tall phone they are expected at 1560, not
    // at the design width of 1280.
    for (const char* layer : {"redLay", "otherLay", "labLay", "baseLay", "downLay"})
      EXPECT_FLOAT_EQ(host.get(layer).getWidth(), c.width);
    // The tick comes before the check, so that a removal put off to the next frame has happened.
    // Closing here also leaves no main view standing for the next size.
    core::UI::instance().close("HudMainNew");
    host.tick();
    EXPECT_EQ(hud->subView("HudSkillView"), nullptr) << "closing the main view destroys the sub-views";
  }
}

TEST_F(HudMainNewTest, TheScreenIsBuiltOncePerLoginAndTheFirstLevelSkipsTheLoginStep) {
  enter();
  HudMainNew* first = hud->mainView();
  ASSERT_NE(first, nullptr);
  // The addresses are kept because only they tell a reused view from a rebuilt one; a new view
  // would look the same in its widgets.
  HudMainNewBase* skill = hud->subView("HudSkillView");
  enter();
  EXPECT_EQ(hud->mainView(), first);
  EXPECT_EQ(hud->subView("HudSkillView"), skill) << "a second map entry builds nothing";
  // True means that the window still carries its unseen mark, which opening it takes away.
  EXPECT_EQ(hud->checkViewOpend("firstCharge"), true);
  EXPECT_EQ(hud->checkViewOpend("tequanLB"), false);
}

TEST_F(HudMainNewTest, FrameRateSignalAndBattery) {
  auto& gd = game::GameData::instance();
  enter();
  HudMainNew* v = hud->mainView();
  ASSERT_NE(v, nullptr);
  // The frames are handed in by hand here; the clock moves on its own.
  v->enableUpdate(false);
  // Together with the line above this stops the view's own updates; a frame delivered by the host
  // would add to the count and spoil the exact number expected below.
  v->deactive();
  auto& tm = core::TimerManager::instance();
  auto windowStart = gd.getServerMillisecond();
  EXPECT_EQ(hud->getuiFPS(), 0);
  // A new window starts at the first frame past a closed one.
  tm.update(0.6);
  // 600 ms have passed, more than the 500 a window lasts, so this frame closes the old window. The
  // counting below starts from a known point.
  v->onUpdate(0);
  windowStart = gd.getServerMillisecond();
  for (int i = 0; i < 30; ++i) v->onUpdate(0);
  tm.update(0.5);
  // An ASSERT, because the frame count means nothing unless the server clock moved by exactly the
  // time given to the timer.
  ASSERT_EQ(gd.getServerMillisecond() - windowStart, 500);
  v->onUpdate(0);
  const int before = hud->getuiFPS();
  EXPECT_EQ(host.get("yanchi_joy").getText(), "fps:" + std::to_string(before)) << "exactly 500 ms does not close it";
  // Had the frame at 500 ms closed the window, it would have done so with 31 frames, and the one
  // at 520 ms would fall into a new window and leave that rate standing instead of 64.
  tm.update(0.02);
  v->onUpdate(0);
  // The frames are 30 from the loop, one at 500 ms and one at 520 ms. The rate counts the window
  // as its nominal half second: 32 * 2 = 64, whereas dividing by the real 0.52 s would give about
  // 61.5.
  EXPECT_EQ(hud->getuiFPS(), 64) << "32 frames in a window of 520 ms";
  EXPECT_EQ(host.get("yanchi_joy").getText(), "fps:64");

  struct Signal {
    std::string level;
    std::string picture;
  };
  for (const Signal& s : {Signal{"0", "ld_xinhao1"}, Signal{"", "ld_xinhao1"}, Signal{"1", "ld_xinhao1"},
                          Signal{"2", "ld_xinhao2"}, Signal{"7", "ld_xinhao3"}}) {
    // Called without a view, as the platform does with its text values. An empty text and "0" fall
    // to the lowest picture, and "7" stops at the third, so no picture name outside the range is
    // built.
    HudMainNew::onWifiChange(s.level);
    EXPECT_EQ(host.get("wifi").getPicture(), s.picture) << s.level;
  }
  // The charge comes as a fraction in text and the bar counts in percent: "0.42" becomes 42.
  HudMainNew::onBatteryChange("0.42");
  EXPECT_NEAR(host.as<qv::ProgressBar>("dianchi").getValue(), 42, 1e-9);
}

TEST_F(HudMainNewTest, SubViewsBindByNameAnywhereInTheSkinAndShowAndUpdateOnce) {
  enter();
  // The cast gives null if the real strip was built, so the ASSERT below also proves that the
  // replacement was used.
  auto* chat = dynamic_cast<FakeChatView*>(hud->subView("HudChatView"));
  ASSERT_NE(chat, nullptr);
  // gicon_skill lies outside the chat container: found through the whole skin.
  ASSERT_TRUE(host.click("gicon_skill"));
  host.tick();
  EXPECT_EQ(chat->clicks, 1);
  // A second binding of the same widget and event replaces the first.
  int replaced = 0;
  // The click count staying at 1 shows that the old handler is gone; with both connected, the next
  // click would raise both counters.
  chat->bindEvent(&host.get("gicon_skill"), "Clicked", [&](HudMainNewBase&, const qv::EventArgs&) { ++replaced; });
  ASSERT_TRUE(host.click("gicon_skill"));
  host.tick();
  EXPECT_EQ(chat->clicks, 1);
  EXPECT_EQ(replaced, 1);
  chat->close();
  EXPECT_FALSE(chat->showState());
  EXPECT_FALSE(host.get("chat_view").isVisible());
  chat->show();
  EXPECT_TRUE(chat->showState());
  EXPECT_TRUE(host.get("chat_view").isVisible());
  // Enabled twice on purpose: two schedules would give two updates in the one tick. A count of 1
  // also shows that the ticks before this point did not update the view.
  chat->enableUpdate(true);
  chat->enableUpdate(true);
  host.tick();
  EXPECT_EQ(chat->frames, 1) << "scheduled once";
  chat->enableUpdate(false);
  chat->enableUpdate(false);
  host.tick();
  EXPECT_EQ(chat->frames, 1);
}

TEST_F(HudMainNewTest, StatusAnimationsExcludeEachOtherAndTheViewModeSwapsTheChatBox) {
  enter();
  auto* chat = dynamic_cast<FakeChatView*>(hud->subView("HudChatView"));
  ASSERT_NE(chat, nullptr);
  // The walk effect goes in first so that the fight effect has something to push out; the set then
  // holds the fight alone.
  hud->addMainEffect(HudController::kEffectAutoWalk);
  hud->addMainEffect(HudController::kEffectAutoFight);
  EXPECT_EQ(chat->effects, std::set<int64_t>{HudController::kEffectAutoFight});
  bool routeRunning = true;
  // The hook refers to a local variable but lives in the shared services, so it is cleared further
  // down, before the variable goes away. Use no ASSERT in between: it would return early and leave
  // the hook behind.
  HudController::services().carAutoRouteRunning = [&] { return routeRunning; };
  hud->addMainEffect(HudController::kEffectAutoWalk);
  EXPECT_EQ(chat->effects, std::set<int64_t>{HudController::kEffectAutoFight}) << "refused during the cart's route";
  hud->removeMainEffect(HudController::kEffectAutoFight);
  EXPECT_TRUE(chat->effects.empty()) << "removal is always allowed";
  HudController::services().carAutoRouteRunning = nullptr;

  // Two switches bring the first layout back.
  const int mode = hud->getTheViewShowState();
  hud->setTheViewShowState();
  // Read between the two switches; the state after the second must be its opposite, or the chat
  // box did not take part in the change.
  const bool chatShown = host.get("chat_bg").isVisible();
  hud->setTheViewShowState();
  EXPECT_EQ(hud->getTheViewShowState(), mode);
  EXPECT_NE(host.get("chat_bg").isVisible(), chatShown);
  // Two entries for two switches: entering the world has set no layout by itself. The size is
  // asserted first because the next line indexes both.
  ASSERT_EQ(chat->pkLayouts.size(), 2u);
  EXPECT_NE(chat->pkLayouts[0], chat->pkLayouts[1]);
  EXPECT_EQ(hud->getRedEffectNode(), &host.get("redLay"));
}

}  // namespace

namespace {

TEST_F(HudMainNewTest, QueriesForOtherFeatures) {
  auto& gd = game::GameData::instance();
  // Level caps by server age: 150 for the medals before and after a merge.
  gd.mergeDay = 0;
  gd.mergeTime = 0;
  EXPECT_EQ(hud->getShowItemNum(5, 95), 15);
  gd.mergeDay = 3;
  // Only mergeDay differs from the call that gave 15, so the drop to 11 comes from the merge and
  // not from the arguments.
  EXPECT_EQ(hud->getShowItemNum(5, 95), 11);
  EXPECT_EQ(hud->getShowItemNum(5, 80), 10);
  EXPECT_EQ(hud->getTheMaxLevelLimitByType(), 150) << "no type means the spirit stove";

  // A short-lived red dot: 60 s from its first check, ended by its button.
  auto& clocks = host.clocks();
  // The first check starts the clock. At 59 s the dot still stands, at 59 + 2 = 61 s it is out.
  // Type 3 is first asked at that moment and is lit, so each type asked here runs on its own
  // clock; its dot is then ended by the button, not by time.
  EXPECT_TRUE(hud->check_MRMB_TQK_TZ(1));
  clocks.setWall(clocks.wallSeconds() + 59);
  EXPECT_TRUE(hud->check_MRMB_TQK_TZ(1));
  clocks.setWall(clocks.wallSeconds() + 2);
  EXPECT_FALSE(hud->check_MRMB_TQK_TZ(1));
  EXPECT_TRUE(hud->check_MRMB_TQK_TZ(3));
  hud->setRedValue(5600);
  EXPECT_FALSE(hud->check_MRMB_TQK_TZ(3));
  // The cross-server hub's badge stands until the hub's button is used.
  EXPECT_TRUE(hud->checkCSBtn());
  // Another button's value must leave the hub's badge alone; 8300 is the one that ends it.
  hud->setRedValue(5900);
  EXPECT_TRUE(hud->checkCSBtn());
  hud->setRedValue(8300);
  EXPECT_FALSE(hud->checkCSBtn());

  // Bottom-left lines: a gain's text with its count in place of {0}; a bag line as it is.
  hud->addLeftDownTips("exp", Value::table({{"args", Value::array({Value(5)})}}), "回城卷{0}");
  hud->addLeftDownTips("bag", Value("获得金创药"), "");
  EXPECT_TRUE(hud->mainView() == nullptr) << "no main screen yet: nothing is shown";
  // The two lines added before this point are dropped, not kept for later: the queue checked below
  // holds two entries, not four.
  enter();
  hud->addLeftDownTips("exp", Value::table({{"args", Value::array({Value(5)})}}), "回城卷{0}");
  hud->addLeftDownTips("bag", Value("获得金创药"), "");
  // The joystick area's feed queues them.
  auto* joystick = dynamic_cast<game::HudJoystickView*>(hud->subView("HudJoystickView"));
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(std::vector<std::string>(joystick->queued().begin(), joystick->queued().end()),
            (std::vector<std::string>{"回城卷5", "获得金创药"}));
}

}  // namespace

namespace {

// The smallest window the UI can open. Its deactive() does nothing, so the base class's own is not
// run on closing.
class MarkedWindow : public game::BaseView {
  CLIENT_CLASS(MarkedWindow, game::BaseView, "qvgame.hudtest.MarkedWindow")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  void deactive() override {}
};
// The UI finds a window's class through the filename of its row, so this name must match the
// filename the tests below write into UI_LIST.
CLIENT_REGISTER_VIEW("qvgame.hudtest.MarkedWindow", MarkedWindow);

// The start screen greets a first-level player on entering, unless the app is
// under store review; later levels go straight to the game.
TEST_F(HudMainNewTest, OnlyAFirstLevelPlayerOutsideTheStoreReviewSeesTheStartScreen) {
  struct Case {
    int64_t level;
    bool review;
    bool startScreen;
  };
  const Case cases[] = {{1, false, true}, {2, false, false}, {1, true, false}, {45, true, false}};
  auto& ui = core::UI::instance();
  // A review build empties the corner's panel table for good: it comes back for the tests after.
  const auto panel = game::HudDefine::RightTopMenu_TWO();
  // A destructor puts the table back even when an ASSERT leaves the test early. It holds a
  // reference, so the saved copy must be declared before it and thus outlive it.
  struct Restore {
    decltype(panel)& saved;
    ~Restore() { game::HudDefine::RightTopMenu_TWO() = saved; }
  } restore{panel};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.review ? " in review" : ""));
    core::sdk::setBridge(std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Ios));
    core::sdk::SdkUtil::g_isShenhe = Value(c.review);
    // The level and the review flag must be set before enter(), because the start screen is
    // decided during the entry.
    game::MainPlayData::instance().setAttr("level", Value(c.level));
    enter();
    ASSERT_NE(hud->mainView(), nullptr);
    EXPECT_EQ(ui.isOpened("startGame"), c.startScreen);
    // The answer depends on the review alone, not on the level: at level 2 no start screen was
    // opened, yet this returns true. As the call may open the screen itself, isOpened is read
    // before it and the screen is closed after it.
    EXPECT_EQ(hud->showStart(), !c.review) << "asking again reports whether the screen may show";
    ui.close("startGame");
    ui.close("HudMainNew");
    host.tick(0.1);
    // Without this the next case would count as a second entry of the same login, and nothing
    // would be built.
    hud->model().setHudViewCreate(false);
  }
}

// Held-back tracker entries come out only at level 60 and above, every one
// whose level the player has reached.
TEST_F(HudMainNewTest, HeldBackTrackerEntriesWaitForLevelSixty) {
  auto& player = game::MainPlayData::instance();
  // Changes the level as the server's update does: the attribute first, then the event with both
  // values. The old value has to be read before it is overwritten.
  auto levelTo = [&](int64_t level) {
    const Value old = player.attr("level");
    player.setAttr("level", Value(level));
    core::EventBus::instance().dispatchEvent(
        core::Event::PlayerDataUpdate,
        Value::table({{"key", AttributeConsts::_ROLEATTRIB_LEVEL}, {"value", level}, {"oldvalue", old}}));
  };
  levelTo(20);
  hud->setKeyJieData(300101);
  hud->setKeyJieData(400101);
  hud->setKeyJieData(100101);
  EXPECT_EQ(hud->delayTask().size(), 2u) << "only the tasks with a hold level wait";
  EXPECT_FALSE(hud->getTaskById(300101).has_value());
  // Goes up one level at a time, since the release is tried on level events; none of the twenty
  // from 40 to 59 may let an entry out.
  for (int64_t level = 40; level < 60; ++level) levelTo(level);
  EXPECT_EQ(hud->delayTask().size(), 2u) << "below sixty nothing is released";
  levelTo(60);
  EXPECT_TRUE(hud->delayTask().empty());
  EXPECT_TRUE(hud->getTaskById(300101).has_value());
  EXPECT_TRUE(hud->getTaskById(400101).has_value());
  // No world was entered in this test, so the held entries and the marks are shown to work, and to
  // be reset, without a main screen.
  hud->dtor();
  EXPECT_TRUE(hud->checkViewOpend("xunbao_chuanshi")) << "a reset marks every listed window unseen again";
}

TEST_F(HudMainNewTest, WindowsWithTheMoneyBarHideTheHudAndLoseTheirMarkUnlessTheHudIsHeldHidden) {
  core::UIRow row;
  row.filename = "qvgame.hudtest.MarkedWindow";
  row.order = core::UI_ORDER_FRAME;
  row.showMoney = true;
  auto& list = core::UIDefine::instance().UI_LIST;
  // Two names for the same window, because a mark is lost for good on the first open: one is used
  // up while the HUD is held hidden, the other while it is free.
  list["firstCharge"] = row;
  list["MeiRiChongZhi"] = row;
  enter();
  qv::Widget* main = hud->mainView()->ui();
  hud->HideOrShowUI(true);
  host.run(3);
  core::UI::instance().open("firstCharge");
  host.run(3);
  EXPECT_TRUE(hud->checkViewOpend("firstCharge")) << "the mark stays while the HUD is held hidden";
  core::UI::instance().close("firstCharge");
  // The hold is released after the window has closed, so nothing else keeps the HUD away and the
  // next line can expect it back.
  hud->HideOrShowUI(false);
  host.run(3);
  EXPECT_TRUE(main->isVisible());
  core::UI::instance().open("MeiRiChongZhi");
  host.run(3);
  EXPECT_FALSE(hud->checkViewOpend("MeiRiChongZhi"));
  EXPECT_FALSE(main->isVisible()) << "the HUD faded out behind the window";
  core::UI::instance().close("MeiRiChongZhi");
  host.run(3);
  EXPECT_TRUE(main->isVisible());
}

}  // namespace

namespace {

TEST_F(HudMainNewTest, AMergedMenuWithOneOrNoOpenChildOpensAWindowAndASecondPressCloses) {
  core::UIRow row;
  row.filename = "qvgame.hudtest.MarkedWindow";
  row.order = core::UI_ORDER_FRAME;
  core::UIDefine::instance().UI_LIST["fallbackView"] = row;
  // Needed before the menu opens: its icons bind their badges with this manager, and the bindings
  // are read back below.
  core::RedDotManager::instance().init();
  enter();
  const engine::Vec2 at(1100, 600);
  // Both children are open features, so the merged menu appears and the fallback window stays
  // shut.
  hud->openMenueView({"welfare", "download"}, "fallbackView", at);
  EXPECT_EQ(hud->menuKeys(), (std::vector<std::string>{"welfare", "download"}));
  EXPECT_FALSE(core::UI::instance().isOpened("fallbackView"));
  // Each icon carries the menu's own badge row of its feature.
  std::map<int64_t, std::string> bound;
  core::RedDotManager::instance().forEachBinding([&](int64_t id, qv::Widget* w, bool) { bound[id] = w->getName(); });
  // The menu adds a base to the feature's badge number, because a badge row lights one widget and
  // the plain number may belong to a button elsewhere. A missing row reads as an empty name here
  // and fails the comparison.
  EXPECT_EQ(bound[game::hudMenueView::kMenuBadgeBase + 23], "menuIcon1");
  EXPECT_EQ(bound[game::hudMenueView::kMenuBadgeBase + 21], "menuIcon2");
  hud->openMenueView({"welfare", "download"}, "fallbackView", at);
  EXPECT_TRUE(hud->menuKeys().empty()) << "the second press only closes";
  EXPECT_FALSE(core::UI::instance().isOpened("fallbackView"));
  // The menu must be closed at this point, or the press would just close it. An unknown key is
  // dropped, which leaves no child to show.
  hud->openMenueView({"no_such_child"}, "fallbackView", at);
  EXPECT_TRUE(core::UI::instance().isOpened("fallbackView")) << "none open: the fallback window";
}

}  // namespace
