// The controller base: subscriptions, message handlers and the hooks of its
// sub-controllers; and the button feedback of the game object.
#include "qvgame/mvc/BaseController.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"

namespace {

// Shared by every StartingSub, since the controller builds its sub-controllers itself and the
// tests hold no pointer to them. SetUp sets it back to zero, so each test counts from a fresh
// start.
int g_subStarts = 0;

class QuietSub : public game::SubController {
  CLIENT_CLASS(QuietSub, game::SubController, "qvgame.ctrltest.subcontroller.QuietSub")
 public:
  void ctor(game::BaseController*) {}
};
CLIENT_REGISTER_SUBCONTROLLER("qvgame.ctrltest.subcontroller.QuietSub", QuietSub);

class StartingSub : public game::SubController {
  CLIENT_CLASS(StartingSub, game::SubController, "qvgame.ctrltest.subcontroller.StartingSub")
 public:
  void ctor(game::BaseController*) {}
  // Marks this class as having a start hook of its own. QuietSub leaves the base's answer in
  // place, which is the difference the game start test relies on.
  bool hasGameStartCallback() const override { return true; }
  void gameStartCallback() override { ++g_subStarts; }
};
CLIENT_REGISTER_SUBCONTROLLER("qvgame.ctrltest.subcontroller.StartingSub", StartingSub);

class HandlerCtrl : public game::BaseController {
  CLIENT_CLASS(HandlerCtrl, game::BaseController, "qvgame.ctrltest.HandlerCtrl")
 public:
  // The name given here is the key that joins a protocol id to a method: the row lists only the
  // number, and the number's packet name has to match "heart_beat".
  void ctor(int) { bindSocketHandler("heart_beat", &HandlerCtrl::heart_beat); }
  void heart_beat(const core::NetMessage&) { ++beats; }
  void onFrame() { ++frames; }
  int beats = 0, frames = 0;
};

class BaseControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    g_subStarts = 0;
    auto& reg = game::ModuleDefine::instance();
    // The row number is what the tests later pass to core::create. The dic and the short
    // sub-controller names correspond to the registered class names, as "ctrltest" and "QuietSub"
    // do to "qvgame.ctrltest.subcontroller.QuietSub".
    reg.setRow(2, {.dic = "ctrltest", .ctrl = "Bare"});
    reg.setRow(3, {.dic = "ctrltest", .ctrl = "Quiet", .subCtrls = {"QuietSub"}});
    reg.setRow(6, {.dic = "ctrltest", .ctrl = "Starting", .subCtrls = {"QuietSub", "StartingSub"}});
  }
};

TEST_F(BaseControllerTest, ARowWithoutColumnsRegistersAndCreatesNothing) {
  auto c = core::create<game::BaseController>(2);
  c->init();
  EXPECT_EQ(game::Globals::instance().controller("Bare"), c.get());
  EXPECT_EQ(c->getModel(), nullptr);
  // Asked twice on purpose: a lookup that found no model must give null again on the next call.
  EXPECT_EQ(c->getModel(), nullptr);
  EXPECT_TRUE(c->subControllers().empty());
  EXPECT_EQ(c->globalEventHandlerCount(), 0u);
}

TEST_F(BaseControllerTest, GameStartReachesOnlySubControllersWithTheirOwnHook) {
  auto quiet = core::create<game::BaseController>(3);
  quiet->init();
  quiet->gameStartCallback();
  EXPECT_EQ(g_subStarts, 0);
  // Row 6 mixes a sub-controller without the hook and one with it, so a single game start has to
  // add exactly one.
  auto starting = core::create<game::BaseController>(6);
  starting->init();
  EXPECT_TRUE(game::Globals::instance().has("StartingSub"));
  starting->gameStartCallback();
  EXPECT_EQ(g_subStarts, 1);
  // The base's reset destroys the sub-controllers and forgets them.
  starting->dtor();
  EXPECT_TRUE(starting->subControllers().empty());
}

TEST_F(BaseControllerTest, GlobalEventsAreRecordedAndRemovedEvenWhenNotRecorded) {
  auto c = core::create<HandlerCtrl>(2);
  c->addGlobalEventHandler(core::Event::ClickWidget, &HandlerCtrl::onFrame);
  core::EventBus::instance().dispatchEvent(core::Event::ClickWidget);
  EXPECT_EQ(c->frames, 1);
  // The refused event must leave no record behind; the count of 1 further down covers ClickWidget
  // alone.
  EXPECT_THROW(c->addGlobalEventHandler(core::kNoEvent, &HandlerCtrl::onFrame), std::exception);
  // A pair the controller never recorded is still taken off the bus.
  core::EventBus::instance().addEventListener(core::Event::UIOpen, &HandlerCtrl::onFrame, c.get());
  c->removeGlobalEventhandler(core::Event::UIOpen, &HandlerCtrl::onFrame);
  EXPECT_FALSE(core::EventBus::instance().hasEventListener(core::Event::UIOpen, &HandlerCtrl::onFrame));
  EXPECT_EQ(c->globalEventHandlerCount(), 1u);
  c->removeAllGlobalEventHandler();
  core::EventBus::instance().dispatchEvent(core::Event::ClickWidget);
  EXPECT_EQ(c->frames, 1);
}

TEST_F(BaseControllerTest, ProtocolIdsBindHandlersByNameAndRepeatsFail) {
  std::optional<int64_t> id = core::PacketID("heart_beat");
  ASSERT_TRUE(id.has_value());
  game::ModuleDefine::instance().setRow(5, {.dic = "ctrltest", .ctrl = "Beats", .protocol = std::vector<int64_t>{*id}});
  core::Network::instance().unregisterCtrl(nullptr);
  // Creating the controller binds only the name. The id is claimed later, by
  // registerSocketHandler.
  auto c = core::create<HandlerCtrl>(5);
  // Another owner may already hold the id on main; take it over for the test.
  core::Network::instance().registerCtrlSocketLister(nullptr, *id);
  c->registerSocketHandler();
  // Built from the same row while c is still alive and holds the id, so its registration is the
  // repeat.
  auto d = core::create<HandlerCtrl>(5);
  // Caught by hand rather than with EXPECT_THROW, because the message must also name the packet
  // id.
  try {
    d->registerSocketHandler();
    ADD_FAILURE() << "a second handler for one id was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Repeat register packetId " + std::to_string(*id)), std::string::npos);
  }
}

TEST_F(BaseControllerTest, ButtonsGetScaleFeedbackUnlessTheSkinSwitchesItOff) {
  auto game = core::create<GameMode>();
  game->init();
  int clicks = 0;
  core::EventBus::instance().addEventListener(core::Event::ClickWidget, core::HandlerKey::unique(), [&] { ++clicks; });
  host.loadSkin("ui/dialog.ui");
  qv::Widget& ok = host.get("dialog/btnOk");
  ASSERT_TRUE(host.touchBegin("dialog/btnOk"));
  host.advance(0.2);
  EXPECT_NEAR(ok.getScaleX(), 1.1f, 1e-3);
  host.touchEnd();
  host.advance(0.3);
  EXPECT_NEAR(ok.getScaleX(), 1.0f, 1e-3);
  EXPECT_EQ(clicks, 1);
  // The parameter is set on a button that has already scaled once, so it has to be read at each
  // touch and not only when the skin loads.
  ok.setStringParam("scale_disabled", "1");
  ASSERT_TRUE(host.touchBegin("dialog/btnOk"));
  host.advance(0.2);
  EXPECT_NEAR(ok.getScaleX(), 1.0f, 1e-3);
  host.touchEnd();
  // Switching off the scaling leaves the click event alone: one click from the first touch and one
  // from this one.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
