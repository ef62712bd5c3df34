/*
 * Drives the game's web client functions against a real HTTP server running in the test process,
 * and checks what was sent, what the player would see and what was stored. A test sets server
 * faults and the shared retry counter, starts a request, then ticks the headless host until a hook
 * or callback has recorded the outcome. The hooks, config, stored user defaults and HTTP client
 * are process-wide, so the fixture sets up the ones it relies on before each test and empties the
 * hooks afterwards.
 */
#include "core/utils/WebUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "core/settings/Config.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/UserDefault.h"
#include "support/HeadlessHost.h"
#include "tools/webserver/WebServer.h"

using core::Value;
namespace WebUtil = core::WebUtil;
using webserver::Fault;

namespace {

// Given to the server and stored as WEB_KEY, so requests signed by the client verify. A test that
// changes one side gets signature refusals.
const char* kKey = "stand-in-test-key";

// One recorded call of the showMessage hook. The press callback is kept rather than run, so a test
// decides if and when the player taps the button.
struct Dialog {
  std::string title, text, button;
  bool flag;
  std::function<void()> press;
};

// Fixture that stands in for the game around WebUtil: hooks answer from its members, and the
// dialogs, waiting texts and answers that come back are recorded in them.
class WebUtilTest : public testhost::HeadlessTest {
 protected:
  WebUtilTest() : server(kKey) {
    server.start();
    Config& cfg = Config::instance();
    for (const char* k : {"WebUrl", "ServerWebUrl", "SdkWebUrl"}) cfg.set(k, Value(server.url()));
    cfg.set("WEB_KEY", Value(kKey));
    cfg.set("channel", Value("5"));
    // User defaults outlive a test, so the stored server is cleared before WebUtil is reset. The
    // login-step reports depend on this value: with a server id stored at the reset, none would be
    // sent.
    engine::UserDefault::getInstance()->setIntegerForKey("lastServerId", 0);
    WebUtil::resetForTest();
    auto& h = WebUtil::hooks();
    // Begins from empty hooks, then fills in those the tests share. Several lambdas capture this,
    // so they must not outlive the fixture.
    h = WebUtil::Hooks{};
    h.userId = [this] { return userId; };
    h.loginToken = [] { return std::string("sdk-token"); };
    h.channel = [] { return std::string("5"); };
    h.pfName = [] { return std::string("stand"); };
    h.account = [this] { return account; };
    h.token = [this] { return token; };
    h.isWhite = [this] { return isWhite; };
    h.showMessage = [this](const std::string& title, const std::string& text, const std::string& button, bool flag,
                           std::function<void()> press) { dialogs.push_back({title, text, button, flag, press}); };
    h.showWaitView = [this](double, const std::string& t) { waits.push_back(t); };
    // Besides recording the answer, copies the account and token into the members that the account
    // and token hooks read, so requests after a login see the logged-in player.
    h.onWebLogin = [this](const WebUtil::LoginAnswer& a) {
      login = a;
      account = a.account_id;
      token = a.token;
    };
    h.onServerList = [this](const WebUtil::ServerListAnswer& a) { list = a; };
  }
  // Requests in flight are cancelled first, because their answers would run hooks and callbacks
  // that point into this fixture or into locals of a finished test. The server member is destroyed
  // after this body.
  ~WebUtilTest() override {
    engine::network::HttpClient::getInstance()->cancelAll();
    WebUtil::hooks() = WebUtil::Hooks{};
    WebUtil::resetForTest();
  }

  // Frames until `done` holds or 10 s of real time pass.
  template <class F>
  bool until(F done) {
    // The limit is real time, while each round advances the host by 0.02 and sleeps 2 ms. That is
    // at most about 5000 rounds, so host time can run up to ten times faster than the clock.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      host.tick(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more, so a condition that became true in the last tick still counts as success.
    return done();
  }
  // Waits for the calls in flight to settle.
  void settle() {
    // The result is dropped: if requests are still pending after 10 s, the checks that follow have
    // to notice. The three extra frames let work that an answer put off to a later frame happen
    // before those checks.
    until([] { return engine::network::HttpClient::getInstance()->pendingRequests() == 0; });
    host.run(3, 0.02);
  }
  // Text of the retry dialog for a numeric code. When the server sends its own errorcode, that
  // string takes the number's place in the brackets.
  std::string codeText(int code) { return "网络异常请重试(" + std::to_string(code) + ")"; }

  webserver::WebServer server;
  std::string userId = "player1", account, token;
  int64_t isWhite = 0;
  std::vector<Dialog> dialogs;
  std::vector<std::string> waits;
  // Empty means the hook has not run, which lets tests tell "no answer yet" from an answer with
  // empty fields.
  std::optional<WebUtil::LoginAnswer> login;
  std::optional<WebUtil::ServerListAnswer> list;
};

// The login address ends in the platform name, so the suffix must equal what the fixture's pfName
// hook returns.
const std::string kLoginPath = std::string(WebUtil::PATH_LOGIN) + "stand";

TEST_F(WebUtilTest, LoginSignsItsRequestAndTakesOverTheAnswer) {
  WebUtil::requestTimes = 1;
  WebUtil::requestLogin();
  ASSERT_TRUE(until([&] { return login.has_value(); }));
  EXPECT_EQ(login->account_id, "player1");
  EXPECT_EQ(login->token, webserver::WebServer::tokenFor("player1"));
  auto reqs = server.requests(kLoginPath);
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].signatureOk);
  EXPECT_EQ(reqs[0].args.at("sid"), "sdk-token");
  EXPECT_EQ(reqs[0].args.at("adult"), "1");
  // Comparing the whole vector also proves that the waiting indicator was asked for exactly once.
  EXPECT_EQ(waits, std::vector<std::string>{"登录验证中"});
  EXPECT_EQ(server.badSignatures(), 0);
}

TEST_F(WebUtilTest, WrongKeyIsRefusedByTheBackEnd) {
  // Changes the client's side alone; the server still checks with kKey. The refusal arrives as
  // errorcode "sign", which the dialog shows instead of a number.
  Config::instance().set("WEB_KEY", Value("other"));
  WebUtil::requestLogin();
  ASSERT_TRUE(until([&] { return !dialogs.empty(); }));
  EXPECT_EQ(server.badSignatures(), 1);
  EXPECT_EQ(dialogs[0].text, "网络异常请重试(sign)");
  EXPECT_FALSE(login);
}

// HTTP failures: the counter decides how many automatic retries happen.
TEST_F(WebUtilTest, HttpFailuresRetryWhileTheCounterAllows) {
  // Expected requests per starting counter. From 0 the calls go out at 0, 1, 2 and 3, which makes
  // 4; from 1 there are 3, and from 3 just the first. An unset counter means no automatic retry,
  // so one request.
  struct Case {
    std::optional<int> start;
    int requests;
  } cases[] = {{std::nullopt, 1}, {0, 4}, {1, 3}, {3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start ? *c.start : -1);
    dialogs.clear();
    // 100 failures are far more than a case can use up, so the counter ends the retries and not a
    // recovering server.
    server.fail(kLoginPath, Fault::Http500, 100);
    // The server's request log keeps growing over the cases, so each case counts from its own
    // starting size.
    size_t before = server.requests(kLoginPath).size();
    WebUtil::requestTimes = c.start;
    WebUtil::requestLogin();
    ASSERT_TRUE(until([&] { return !dialogs.empty(); }));
    // The dialog alone does not prove that the retries are over. Settling first would expose a
    // late extra request or a second dialog.
    settle();
    EXPECT_EQ(server.requests(kLoginPath).size() - before, static_cast<size_t>(c.requests));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "提示");
    EXPECT_EQ(dialogs[0].text, codeText(WebUtil::ERROR_CODE::WEB_LOGIN1));
    EXPECT_EQ(dialogs[0].button, "重试");
    EXPECT_TRUE(dialogs[0].flag);
    server.clearFaults();
  }
}

// Replies that arrive but cannot be used: not JSON, fields missing, or a failing status. Unlike an
// HTTP failure these go straight to the dialog, even though a counter of 0 would leave room for
// retries.
TEST_F(WebUtilTest, LoginFailureReactions) {
  struct Case {
    Fault fault;
    std::string errorcode;
    std::string text;
  } cases[] = {
      {Fault::NotJson, "", "网络异常请重试(" + std::to_string(WebUtil::ERROR_CODE::WEB_LOGIN2) + ")"},
      {Fault::MissingFields, "", "网络异常请重试(" + std::to_string(WebUtil::ERROR_CODE::WEB_LOGIN3) + ")"},
      {Fault::FailStatus, "77", "网络异常请重试(77)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.clear();
    // The fault covers one reply, so it is spent by the time the last dialog's button is pressed
    // and that login can succeed.
    server.fail(kLoginPath, c.fault, 1, c.errorcode);
    size_t before = server.requests(kLoginPath).size();
    WebUtil::requestTimes = 0;
    WebUtil::requestLogin();
    ASSERT_TRUE(until([&] { return !dialogs.empty(); }));
    settle();
    EXPECT_EQ(server.requests(kLoginPath).size() - before, 1u) << "no automatic retry";
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, c.text);
    EXPECT_FALSE(login);
  }
  // The dialog's retry repeats the login, which now succeeds.
  dialogs.back().press();
  ASSERT_TRUE(until([&] { return login.has_value(); }));
}

TEST_F(WebUtilTest, SlowAnswerPastTheTimeOutIsAnHttpFailure) {
  // The HTTP client is a singleton, so this short limit would reach later requests too. It is set
  // back to 60 before the second request below, which expects an answer.
  engine::network::HttpClient::getInstance()->setTimeoutForRead(0.5);
  // Just one reply is slow. The second request meets a normal server and shows that the earlier
  // timeout left nothing behind.
  server.fail(WebUtil::PATH_LOGIN_NOTICE, Fault::Slow, 1, "", 6000);
  std::optional<Value> reply;
  WebUtil::requestTimes = 3;  // no automatic retry left
  WebUtil::requestLoginNotice([&](const Value& r) { reply = r; });
  settle();
  EXPECT_FALSE(reply) << "a bulletin that timed out stays empty";
  engine::network::HttpClient::getInstance()->setTimeoutForRead(60);
  WebUtil::requestLoginNotice([&](const Value& r) { reply = r; });
  ASSERT_TRUE(until([&] { return reply.has_value(); }));
  EXPECT_EQ(WebUtil::noticeText(*reply), webserver::WebServer::kDefaultNotice);
  EXPECT_EQ(WebUtil::noticeText(Value::table({{"status", 0}, {"errorcode", 9}})), "获取公告失败(9)");
}

class ServerListTest : public WebUtilTest {
 protected:
  // Clears the previous list so that an old answer cannot end the wait. Dialogs are not cleared: a
  // leftover one would end it at once, so tests empty them before fetching again. A failed ASSERT
  // here leaves this helper but not the test, hence the separate checks on list in the callers.
  void fetch() {
    list.reset();
    WebUtil::requestTimes = 0;
    WebUtil::requestServerList([] {});
    ASSERT_TRUE(until([&] { return list.has_value() || !dialogs.empty(); }));
  }
};

TEST_F(ServerListTest, OrderRecommendedAndHiddenServers) {
  for (int64_t id : {1, 2, 3, 12, 15, 9990}) server.addServer(id, "s" + std::to_string(id), "127.0.0.1", 7000);
  // The last argument marks the server as recommended. Its limit of 10 drops 12 and 15 from the
  // index, while 1, 2 and 3 stay and are listed from the highest id down.
  server.addServer(100010, "g2", "127.0.0.1", 7000, true);
  fetch();
  ASSERT_TRUE(list);
  // Recommended 100010 (mod 100000 = 10): a non-whitelisted account sees only servers up to 10 of each group.
  EXPECT_EQ(list->serverListIndex, (std::vector<int64_t>{100010, 3, 2, 1}));
  // No server is stored at this point, so the default is the first entry of the index.
  EXPECT_EQ(list->serverId, 100010);
  EXPECT_EQ(list->serverList.count(9990), 0u) << "test servers are hidden";
  EXPECT_EQ(list->serverList.count(15), 1u) << "the map keeps what the index drops";
  EXPECT_EQ(waits.back(), "获取服务器列表");
}

TEST_F(ServerListTest, LastServerAndMyServersChooseTheDefault) {
  for (int64_t id : {1, 2, 3}) server.addServer(id, "s", "127.0.0.1", 7000);
  // Server 77 does not exist in the list, so the account's own servers shrink from {2, 77} to {2}.
  server.setMyServers("acc", {2, 77});
  account = "acc";
  isWhite = 1;
  // A stored server that is still listed wins over the largest id: 1 is chosen although 3 heads
  // the index.
  engine::UserDefault::getInstance()->setIntegerForKey("lastServerId", 1);
  fetch();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->serverListIndex, (std::vector<int64_t>{3, 2, 1}));
  EXPECT_EQ(list->serverId, 1);
  EXPECT_EQ(list->myServerList, (std::vector<int64_t>{2}));
  // A stored server that is gone: the largest shown id stays.
  engine::UserDefault::getInstance()->setIntegerForKey("lastServerId", 44);
  fetch();
  EXPECT_EQ(list->serverId, 3);
}

TEST_F(ServerListTest, FailuresShowTheirCodes) {
  server.addServer(1, "s", "127.0.0.1", 7000);
  server.fail(WebUtil::PATH_SERVER_LIST, Fault::MissingFields);  // a reply without the list
  fetch();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, codeText(WebUtil::ERROR_CODE::WEB_SERVER2));
  dialogs.clear();
  // Exactly four failures: the first request and its three automatic retries use them up. The
  // dialog then appears, and pressing its button reaches a server that answers normally.
  server.fail(WebUtil::PATH_SERVER_LIST, Fault::Http500, 4);
  fetch();
  settle();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, codeText(WebUtil::ERROR_CODE::WEB_SERVER1));
  dialogs[0].press();  // the dialog's retry is the whole call again
  ASSERT_TRUE(until([&] { return list.has_value(); }));
  EXPECT_EQ(list->serverId, 1);
}

// Whether this is a first install is decided once per process from the stored server id. Steps 3
// and 10 are sent with id 0, step 4 still goes out after id 5 is stored, and after the reset the
// same step is held back, leaving the total at 3.
TEST_F(WebUtilTest, LoginStepsOnlyOnAFirstInstall) {
  WebUtil::uploadLoginStep(10);
  WebUtil::uploadLoginStep(3);
  settle();
  auto steps = server.loginSteps();  // two calls in flight at once may arrive in either order
  std::sort(steps.begin(), steps.end());
  EXPECT_EQ(steps, (std::vector<int64_t>{3, 10}));
  // A stored server id later in the same process does not stop the reports.
  engine::UserDefault::getInstance()->setIntegerForKey("lastServerId", 5);
  WebUtil::uploadLoginStep(4);
  settle();
  EXPECT_EQ(server.loginSteps().size(), 3u);
  // The next process counts as a returning install.
  WebUtil::resetForTest();
  WebUtil::uploadLoginStep(4);
  settle();
  EXPECT_EQ(server.loginSteps().size(), 3u);
}

}  // namespace

namespace {

// The single-server query: retries, dialog codes and what a good answer sets.
TEST_F(WebUtilTest, SingleServerQueryFailuresAndTheLauncherRecord) {
  server.addServer(4, "四服", "127.0.0.1", 7004);
  // Here a failing status is retried like an HTTP failure, giving 4 requests from counter 0,
  // whereas a login refused that way is sent once. A reply that is not JSON is still not retried.
  struct Case {
    Fault fault;
    int times;
    std::string errorcode;
    size_t requests;
    std::string text;
  } cases[] = {
      {Fault::Http500, 100, "", 4, codeText(WebUtil::ERROR_CODE::WEB_UPDATE1)},
      {Fault::NotJson, 1, "", 1, codeText(WebUtil::ERROR_CODE::WEB_UPDATE2)},
      {Fault::FailStatus, 100, "e9", 4, "网络异常请重试(e9)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.clear();
    server.fail(WebUtil::PATH_SERVER_SINGLE, c.fault, c.times, c.errorcode);
    size_t before = server.requests(WebUtil::PATH_SERVER_SINGLE).size();
    WebUtil::requestTimes = 0;
    WebUtil::requestUpdate(Value(4));
    ASSERT_TRUE(until([&] { return !dialogs.empty(); }));
    settle();
    EXPECT_EQ(server.requests(WebUtil::PATH_SERVER_SINGLE).size() - before, c.requests);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, c.text);
    // The last case uses 4 of its 100 failures. Without this the retry after the loop would be
    // refused again.
    server.clearFaults();
  }
  // The dialog's retry asks for the same server and now succeeds.
  Value record;
  bool finished = false;
  WebUtil::hooks().onServerInfo = [&](const Value& r) { record = r; };
  // Marks the end of the chain for the wait below, after which the stored server id, the update
  // address and the record can be checked.
  WebUtil::hooks().finishWebUpdate = [&] { return finished = true; };
  Config::instance().set("ContentHost", Value("http://content.example"));
  size_t sent = server.requests(WebUtil::PATH_SERVER_SINGLE).size();
  dialogs.back().press();
  ASSERT_TRUE(until([&] { return finished; })) << server.requests(WebUtil::PATH_SERVER_SINGLE).size() - sent << " "
                                               << record.isNil() << " " << dialogs.size() << " " << dialogs.back().text;
  EXPECT_EQ(server.requests(WebUtil::PATH_SERVER_SINGLE).back().args.at("srv_id"), "4");
  EXPECT_EQ(record.get("sid").asInt(), 4);
  EXPECT_EQ(record.get("port").asInt(), 7004);
  EXPECT_EQ(record.get("group").asInt(), 1);
  EXPECT_EQ(record.get("state").asInt(), 1) << "status \"1\" is smooth";
  EXPECT_FALSE(record.get("update").truthy());
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lastServerId", 0), 4);
  EXPECT_EQ(Config::instance().text("UpdateURL"), "http://content.example/test1.0.0/");
  EXPECT_FALSE(WebUtil::g_ischeck) << "the hot-update controller took over";
  // A payload in maintenance.
  EXPECT_EQ(WebUtil::serverRecordOf(Value::table({{"status", "0"}})).get("state").asInt(), 4);
}

// Follows a purchase from the cross-server check through the order request to the payGold hook,
// then checks how each kind of failure is reported.
TEST_F(WebUtilTest, CurrencyOrderHandsTheOrderToTheCheckout) {
  struct Paid {
    std::string order, url, ext;
    Value info;
  };
  std::vector<Paid> paid;
  int stale = 0, confirms = 0, leaves = 0;
  // The isKuaFu hook reads this by reference, so changing it later moves the player back to their
  // own server without replacing the hook.
  bool kuafu = true;
  auto& h = WebUtil::hooks();
  h.payGold = [&](const std::string& o, const Value& info, const std::string& u, const std::string& e) {
    paid.push_back({o, u, e, info});
  };
  h.dirtyRechargeGoods = [&] { ++stale; };
  h.isKuaFu = [&] { return kuafu; };
  h.showConfirm = [&](const std::string& title, const std::string& text, const std::string& ok, const std::string&,
                      std::function<void()> onOk) {
    ++confirms;
    EXPECT_EQ(title, "提示");
    EXPECT_EQ(text, "跨服中无法进行充值操作。是否返回本服进行充值？");
    EXPECT_EQ(ok, "确定");
    // Acts as a player who confirms at once, which must lead to exactly one queryLeaveServer call
    // and no order.
    onOk();
  };
  h.queryLeaveServer = [&] { ++leaves; };
  // Level 0 is sent as "1" in the order, so the request never reports a level below 1 for a player
  // whose level is still 0.
  h.mainLevel = [] { return int64_t{0}; };
  const std::string path = std::string(WebUtil::PATH_ORDER) + "stand";
  // The amount is in hundredths of the money sent: 650 becomes "6.5" in the request.
  Value info = Value::table({{"item_id", "g60"}, {"amount", 650}, {"money_type", 1}});
  WebUtil::requestPayGold(info);
  // Nothing is expected to be sent, so there is no event to wait for; settling gives a wrongly
  // sent order the chance to show up.
  settle();
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(server.requests(path).empty()) << "no order on a cross server";

  kuafu = false;
  WebUtil::requestPayGold(info);
  ASSERT_TRUE(until([&] { return !paid.empty(); }));
  EXPECT_EQ(paid[0].order, "ord-1");
  EXPECT_EQ(paid[0].ext, "");
  EXPECT_EQ(paid[0].info.get("item_id").toText(), "g60");
  auto req = server.requests(path).back();
  EXPECT_EQ(req.args.at("money"), "6.5");
  EXPECT_EQ(req.args.at("level"), "1");
  EXPECT_EQ(req.args.at("pgid"), "0");
  EXPECT_EQ(waits.back(), "获取商品信息");

  // Status 40 is the silent case: no message appears, but the goods are marked stale. The other
  // failures show a text with either a local code or the server's errorcode.
  struct Case {
    Fault fault;
    int times;
    std::string errorcode;
    int status;
    std::string text;  // "" : no message
  } cases[] = {
      {Fault::Http500, 100, "", 0, "获取订单失败(" + std::to_string(WebUtil::ERROR_CODE::WEB_GOODS1) + ")"},
      {Fault::NotJson, 1, "", 0, "获取订单失败(" + std::to_string(WebUtil::ERROR_CODE::WEB_GOODS2) + ")"},
      {Fault::FailStatus, 1, "x1", 0, "获取订单失败(x1)"},
      {Fault::FailStatus, 1, "", 40, ""},
      {Fault::MissingFields, 1, "", 0, "获取订单失败(" + std::to_string(WebUtil::ERROR_CODE::WEB_GOODS3) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.clear();
    paid.clear();
    server.fail(path, c.fault, c.times, c.errorcode, 0, c.status);
    WebUtil::requestTimes = 0;
    WebUtil::requestPayGold(info);
    // The silent case has no dialog to wait for and relies on settle alone; waiting here would run
    // into the 10 s limit.
    if (!c.text.empty()) until([&] { return !dialogs.empty(); });
    settle();
    EXPECT_TRUE(paid.empty());
    if (c.text.empty()) {
      EXPECT_TRUE(dialogs.empty());
    } else {
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0].title, "提示");
      EXPECT_EQ(dialogs[0].text, c.text);
      // An order failure is merely acknowledged, with no retry offered, unlike the login and
      // server-list dialogs with their retry button.
      EXPECT_EQ(dialogs[0].button, "确定");
      EXPECT_FALSE(dialogs[0].flag);
    }
    server.clearFaults();
  }
  // Counted over the whole test, so it also proves that the successful order and the other four
  // failures leave the goods alone.
  EXPECT_EQ(stale, 1) << "status 40 marks the goods stale";
}

// The re-check reports through onLoginCheck and its own callback instead of onWebLogin, so the
// recorded login must stay empty and no waiting text may appear.
TEST_F(WebUtilTest, LoginRecheckUpdatesThePlayerStateOnly) {
  std::optional<WebUtil::LoginAnswer> checked;
  int done = 0, switches = 0;
  WebUtil::hooks().onLoginCheck = [&](const WebUtil::LoginAnswer& a) { checked = a; };
  WebUtil::hooks().subChannel2 = [] { return std::string("s2"); };
  WebUtil::hooks().model = [] { return std::string("phone"); };
  WebUtil::hooks().switchAccount = [&] { ++switches; };
  WebUtil::reloginCheckFCM([&] { ++done; });
  ASSERT_TRUE(until([&] { return done == 1; }));
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->token, webserver::WebServer::tokenFor("player1"));
  EXPECT_FALSE(login) << "no login road";
  auto req = server.requests(WebUtil::PATH_LOGIN_CHECK).at(0);
  EXPECT_EQ(req.args.at("sub_pf"), "s2");
  EXPECT_EQ(req.args.at("device"), "phone");
  for (const char* absent : {"adult", "time", "sign"}) EXPECT_EQ(req.args.count(absent), 0u) << absent;
  EXPECT_TRUE(waits.empty()) << "no waiting indicator";
  // Channel 31 has no special case here: a refusal is the dialog, whose retry repeats the re-check.
  WebUtil::hooks().channel = [] { return std::string("31"); };
  server.fail(WebUtil::PATH_LOGIN_CHECK, Fault::FailStatus, 1, "r1");
  WebUtil::reloginCheckFCM([&] { ++done; });
  ASSERT_TRUE(until([&] { return !dialogs.empty(); }));
  EXPECT_EQ(dialogs[0].text, "网络异常请重试(r1)");
  EXPECT_EQ(switches, 0);
  // The retry must carry the original callback along: done goes from 1 to 2 only if the repeated
  // check still calls it.
  dialogs[0].press();
  ASSERT_TRUE(until([&] { return done == 2; }));
}

TEST_F(WebUtilTest, ClientIpQueryRetriesTenTimes) {
  // The address ends in the channel, "5" here, as returned by the fixture's channel hook.
  const std::string path = std::string(WebUtil::PATH_CLIENT_IP) + "5";
  int checks = 0;
  WebUtil::hooks().checkIOSVersion = [&] { ++checks; };
  server.fail(path, Fault::Http500, 100);
  WebUtil::requestTimes = 0;
  WebUtil::requestIOS();
  ASSERT_TRUE(until([&] { return !dialogs.empty(); }));
  settle();
  // One request plus ten automatic retries from counter 0, compared with three retries for login
  // and the server list.
  EXPECT_EQ(server.requests(path).size(), 11u);
  EXPECT_EQ(dialogs[0].text, codeText(WebUtil::ERROR_CODE::WEB_UPDATE1));
  server.clearFaults();
  dialogs[0].press();
  ASSERT_TRUE(until([&] { return checks == 1; }));
  // The server reports the address it sees the client on, which is loopback because both run on
  // this machine.
  EXPECT_EQ(WebUtil::g_shenheInfo.get("ip").toText(), "127.0.0.1");
  // Answers after the payload arrived are ignored.
  WebUtil::requestIOS();
  settle();
  EXPECT_EQ(checks, 1);
}

TEST_F(WebUtilTest, VoiceUploadSendsTheFileUnsigned) {
  const std::string file = ::testing::TempDir() + "voice_upload_test.ogg";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("OggS-voice", f);
    std::fclose(f);
  }
  Config::instance().set("ChatVoiceServer", Value(server.url()));
  // Empty until the callback runs, so an upload that reports false is not mistaken for one that
  // has not finished.
  std::optional<bool> ok;
  WebUtil::uploadVoice(file, [&](bool r) { ok = r; }, "v1.ogg");
  ASSERT_TRUE(until([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  auto voices = server.voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].first, "v1.ogg");
  EXPECT_EQ(voices[0].second, "OggS-voice");
  // The upload carries no signature, and the server must not count that as a bad one.
  EXPECT_EQ(server.badSignatures(), 0);
  // No server there: false.
  Config::instance().set("ChatVoiceServer", Value("http://127.0.0.1:1"));
  // Without the reset, the result of the first upload would end the next wait immediately.
  ok.reset();
  WebUtil::uploadVoice(file, [&](bool r) { ok = r; }, "v2.ogg");
  ASSERT_TRUE(until([&] { return ok.has_value(); }));
  EXPECT_FALSE(*ok);
  std::remove(file.c_str());
}

// The voice server keeps Ogg files under plain names and refuses the rest.
TEST_F(WebUtilTest, VoiceServerRefusesWhatIsNotAPlainlyNamedOggFile) {
  Config::instance().set("ChatVoiceServer", Value(server.url()));
  // Each refused row breaks one rule: content that does not begin like an Ogg file, a wrong
  // extension, an encoded slash that would lead out of the folder, and a name with nothing before
  // the extension.
  struct Case {
    const char* content;
    const char* name;
    bool kept;
  } cases[] = {
      {"OggS-voice", "v10250.ogg", true},
      {"RIFF....WAVE", "v20250.ogg", false},
      {"OggS-voice", "v3.wav", false},
      {"OggS-voice", "..%2Fv4.ogg", false},
      {"OggS-voice", ".ogg", false},
  };
  const std::string file = ::testing::TempDir() + "voice_refuse_test.ogg";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the upload reads it. Truncating keeps bytes of the previous case out of the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    std::optional<bool> ok;
    WebUtil::uploadVoice(file, [&](bool r) { ok = r; }, c.name);
    ASSERT_TRUE(until([&] { return ok.has_value(); })) << c.name;
    EXPECT_EQ(*ok, c.kept) << c.name;
  }
  auto voices = server.voices();
  // The callback's answer is not enough; this proves that the refused uploads left nothing stored.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].first, "v10250.ogg");
  std::remove(file.c_str());
}

}  // namespace
