// The login bulletin, headless, against the stand-in web back end: the text
// shown as rich text with room to scroll over all of it, a refused bulletin,
// a transport failure, the close buttons, replies for views that are gone,
// and store-review mode.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/settings/Config.h"
#include "core/UI.h"
#include "core/managers/TimerManager.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/HttpClient.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/login/view/LoginView.h"
#include "qvgame/login/view/loginNoticeView.h"
#include "support/HeadlessHost.h"
#include "tools/webserver/WebServer.h"

using core::Value;
using game::loginNoticeView;
using webserver::Fault;
namespace WebUtil = core::WebUtil;

namespace {

// Given to the server and, as WEB_KEY, to the client's config, so both ends work with the same
// key.
const char* kKey = "notice-test-key";
const char* kNoticePath = WebUtil::PATH_LOGIN_NOTICE;

// Runs the real view and HTTP client against a web server started for each test. Frames are
// simulated but requests take real time, so the tests wait on conditions and never on a fixed
// number of frames.
class LoginNoticeViewTest : public testhost::HeadlessTest {
 protected:
  LoginNoticeViewTest() : server(kKey) {}
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    // Started before its url is read for the config below.
    server.start();
    Config& cfg = Config::instance();
    for (const char* k : {"WebUrl", "ServerWebUrl", "SdkWebUrl"}) cfg.set(k, Value(server.url()));
    cfg.set("WEB_KEY", Value(kKey));
    cfg.set("channel", Value("5"));
    // Request state and hooks are shared by the whole process; both are reset so that nothing set
    // by an earlier test applies, and then just the channel is supplied.
    WebUtil::resetForTest();
    WebUtil::hooks() = WebUtil::Hooks{};
    WebUtil::hooks().channel = [] { return std::string("5"); };
    game::bindLoginScreens();
  }
  void TearDown() override {
    // The order matters: the view is closed, replies in flight are let in, leftovers are
    // cancelled, and the server stops last so that no request is still talking to it.
    core::UI::instance().close("loginNoticeView");
    settle();
    engine::network::HttpClient::getInstance()->cancelAll();
    WebUtil::hooks() = WebUtil::Hooks{};
    WebUtil::resetForTest();
    core::sdk::SdkUtil::g_isShenhe = Value();
    core::sdk::setBridge(nullptr);
    server.stop();
  }

  // Frames until `done` holds or 10 s of real time pass.
  template <class F>
  bool until(F done) {
    // A monotonic clock bounds the wait, so a change of the system time cannot shorten or stretch
    // it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      host.step(0.02, 0.02);
      // Gives the network real time to work; simulated frames alone would spin through without a
      // reply arriving.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so a condition that comes true right at the deadline still counts.
    return done();
  }
  // Waits until no bulletin request is in flight any more.
  void settle() {
    until([] { return engine::network::HttpClient::getInstance()->pendingRequests() == 0; });
    // Runs a little further after the last request has ended, so that what a reply sets off in the
    // view is done before the test looks.
    host.step(0.06, 0.02);
  }
  loginNoticeView* view() {
    return dynamic_cast<loginNoticeView*>(core::UI::instance().getOpenedUI("loginNoticeView"));
  }
  // Opens the bulletin through the login controller and returns a pointer owned by the UI, or null
  // if the view is not open.
  loginNoticeView* openNotice() {
    game::LoginController::instance().showNotice();
    host.tick();
    return view();
  }
  static qv::RichText* label(loginNoticeView* v) { return dynamic_cast<qv::RichText*>(v->widget("s_rlabBase")); }
  static qv::ListView* list(loginNoticeView* v) { return dynamic_cast<qv::ListView*>(v->widget("s_list")); }

  webserver::WebServer server;
};

TEST_F(LoginNoticeViewTest, BulletinIsShownWithRoomToScrollOverAllOfIt) {
  std::string longText;
  for (int i = 1; i <= 30; ++i) longText += "<font color='#ffcc00'>第" + std::to_string(i) + "条</font>更新说明<br/>";
  const std::string cases[] = {"欢迎来到新服", longText};
  for (const std::string& content : cases) {
    SCOPED_TRACE(content.substr(0, 40));
    server.setNotice(content);
    loginNoticeView* v = openNotice();
    ASSERT_NE(v, nullptr);
    // The bulletin and the spacer make two items, so this count means that the reply has been
    // shown completely.
    ASSERT_TRUE(until([&] { return list(v)->getItems().size() == 2; }));
    qv::RichText* text = label(v);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), content);
    auto items = list(v)->getItems();
    EXPECT_EQ(text->getParent(), items[0]) << "the bulletin first";
    // Its text keeps a margin from the frame's left and top edges.
    const engine::Rect frame = list(v)->getWorldRect(), shown = text->getWorldRect();
    EXPECT_GE(shown.getMinX() - frame.getMinX(), loginNoticeView::MARGIN - 0.5f);
    // Y grows upwards, so the top margin is the difference of the upper edges. Half a unit is
    // allowed for rounding.
    EXPECT_GE(frame.getMaxY() - shown.getMaxY(), loginNoticeView::MARGIN - 0.5f);
    qv::Widget* spacer = items[1];
    EXPECT_EQ(spacer->getText(), "");
    EXPECT_FLOAT_EQ(spacer->getWidth(), loginNoticeView::SPACER_WIDTH);
    // The spacer makes up the part of the text that exceeds the shown height. A text that fits
    // needs none, and its spacer is 0 high rather than negative.
    const float overflow = text->getTextHeight() - loginNoticeView::SHOWN_HEIGHT;
    EXPECT_FLOAT_EQ(spacer->getHeight(), overflow > 0 ? overflow : 0);
    // The list scrolls over the whole laid-out text.
    EXPECT_GE(list(v)->getInnerContainerSize().height + 0.5f, text->getTextHeight());
    // Each round needs a new view, because the bulletin is requested on opening.
    core::UI::instance().close("loginNoticeView");
    settle();
  }
}

TEST_F(LoginNoticeViewTest, RefusedBulletinShowsTheBackEndsCode) {
  struct Case {
    std::string code, shown;
  };
  const Case cases[] = {{"12", "获取公告失败(12)"}, {"busy", "获取公告失败(busy)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The fault covers one request, so each round arms its own. The code is put into the message
    // as it is, be it a number or a word.
    server.fail(kNoticePath, Fault::FailStatus, 1, c.code);
    loginNoticeView* v = openNotice();
    ASSERT_NE(v, nullptr);
    // Waits on the label and not on the item count, because a failure text is not moved into the
    // list.
    ASSERT_TRUE(until([&] { return label(v)->getText() != ""; }));
    EXPECT_EQ(label(v)->getText(), c.shown);
    EXPECT_EQ(list(v)->getIndex(label(v)), -1) << "the failure text stays where the skin has it";
    EXPECT_EQ(list(v)->getItems().size(), 1u) << "only the spacer is added";
    core::UI::instance().close("loginNoticeView");
    settle();
  }
  EXPECT_EQ(loginNoticeView::failureText(Value::table({{"status", 0}, {"errorcode", 7}})), "获取公告失败(7)");
  // A reply that is not a record has no code to show, and 0 takes its place.
  EXPECT_EQ(loginNoticeView::failureText(Value("not a record")), "获取公告失败(0)");
}

TEST_F(LoginNoticeViewTest, TransportFailureAfterThreeTriesLeavesTheListEmpty) {
  // Five faults for at most three tries: a fourth request would fail as well and show up in the
  // count below.
  server.fail(kNoticePath, Fault::Http500, 5);
  loginNoticeView* v = openNotice();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(until([&] { return server.requests(kNoticePath).size() >= 3; }));
  // Reaching three requests does not prove that they stop there; this gives another one the time
  // to appear.
  settle();
  EXPECT_EQ(server.requests(kNoticePath).size(), 3u) << "at most three tries in all";
  EXPECT_TRUE(list(v)->getItems().empty());
  // No reply means no message, whereas a refusal by the back end is shown with its code.
  EXPECT_EQ(label(v)->getText(), "");
}

TEST_F(LoginNoticeViewTest, EitherCloseButtonClosesTheView) {
  server.setNotice("公告");
  for (const char* button : {"closeBtn", "closeBtn2"}) {
    SCOPED_TRACE(button);
    loginNoticeView* v = openNotice();
    ASSERT_NE(v, nullptr);
    qv::Widget* b = v->widget(button);
    ASSERT_NE(b, nullptr);
    // A real tap at the button's centre, so the test also fails if something else covers the
    // button.
    host.tapAt(b->getWorldCenter());
    host.tick();
    EXPECT_EQ(view(), nullptr);
    // The login controller asks through its own screens object, which has to agree with the UI
    // that the view is gone.
    EXPECT_FALSE(game::LoginController::instance().screens()->isOpen("loginNoticeView"));
    settle();
  }
}

TEST_F(LoginNoticeViewTest, OnlyTheOpenViewShowsItsReply) {
  server.setNotice("只显示一次");
  // The first view's answer is slow and arrives after it was closed.
  server.fail(kNoticePath, Fault::Slow, 1, "", 300);
  // Holding the pointer keeps the closed view's memory from being reused, so the address
  // comparison below really tells two views apart.
  std::shared_ptr<core::View> first = core::UI::instance().open("loginNoticeView");
  ASSERT_TRUE(first);
  core::UI::instance().close("loginNoticeView");
  loginNoticeView* second = openNotice();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first.get());
  // Both requests have reached the server; settling then waits for the late answer too, which must
  // not add a second bulletin.
  ASSERT_TRUE(until([&] { return server.requests(kNoticePath).size() == 2; }));
  settle();
  EXPECT_EQ(label(second)->getText(), "只显示一次");
  EXPECT_EQ(list(second)->getItems().size(), 2u) << "one bulletin, one spacer";

  // A reply reaching a view that is closed but not yet destroyed changes nothing.
  loginNoticeView* v = view();
  // No frame runs between this close and the last check, so v still points to a live object.
  core::UI::instance().close("loginNoticeView");
  const size_t items = list(v)->getItems().size();
  // A well-formed success reply, so it is the closed state and not a bad record that keeps the
  // view unchanged.
  v->updateNotice(Value::table({{"status", 1}, {"data", Value::table({{"content", "迟到"}})}}));
  EXPECT_EQ(list(v)->getItems().size(), items);
  EXPECT_EQ(label(v)->getText(), "只显示一次");
}

TEST_F(LoginNoticeViewTest, StoreReviewModeOpensWithAnEmptyList) {
  core::sdk::setBridge(std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Ios));
  core::sdk::SdkUtil::g_isShenhe = Value(true);
  ASSERT_TRUE(core::sdk::SdkUtil::isShenHe());
  server.setNotice("审核期间不显示");
  loginNoticeView* v = openNotice();
  ASSERT_NE(v, nullptr);
  // The bulletin is requested in this mode as well. Waiting for the request and its reply makes
  // sure that the empty list is the view's answer to it and not just an early look.
  ASSERT_TRUE(until([&] { return server.requests(kNoticePath).size() == 1; }));
  settle();
  EXPECT_TRUE(list(v)->getItems().empty());
  EXPECT_EQ(label(v)->getText(), "");
}

}  // namespace
