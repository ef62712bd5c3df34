/*
 * Tests the layer between the game and the platform's SDK against a fake bridge that records
 * outgoing calls and returns prepared answers. The platform of the installed bridge decides which
 * method is called and whether its arguments travel as JSON text (Android) or as a table (iOS).
 * Login, switch and logout callbacks are fired through the bridge and take effect at the next host
 * tick, not inside the call. Player values and dialogs come from hooks that each test sets.
 * Bridge, hooks and login record are process-wide, so the fixture resets them after each test.
 */
#include "core/sdk/Sdk.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/settings/Config.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/SdkInfo.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/HttpClient.h"
#include "support/HeadlessHost.h"

using core::Value;
using namespace core::sdk;

namespace {

class SdkTest : public testhost::HeadlessTest {
 protected:
  // Web calls still in flight from earlier tests would move the shared retry
  // counter; none of them may answer here.
  SdkTest() { engine::network::HttpClient::getInstance()->cancelAll(); }
  // Hooks set by a test capture its local variables by reference, and those are gone by now, so
  // the hooks are replaced with empty ones. Requests are cancelled first so that no answer arrives
  // while the rest is being reset.
  ~SdkTest() override {
    engine::network::HttpClient::getInstance()->cancelAll();
    setBridge(nullptr);
    SdkUser::hooks() = SdkUser::Hooks{};
    core::WebUtil::hooks() = core::WebUtil::Hooks{};
    core::WebUtil::resetForTest();
    SdkUtil::g_isShenhe = Value();
    // The login record (pay group, login ext, user) is process-wide: later
    // tests start from the record a fresh start builds.
    SdkInfo::init();
  }
  // Replaces the current bridge, so a test can change platform midway. Calls are recorded per
  // bridge, and the new one starts with none.
  std::shared_ptr<FakeBridge> install(Platform p) {
    auto b = std::make_shared<FakeBridge>(p);
    setBridge(b);
    return b;
  }
  // Searches for a part of a line, so callers need not know the full log format.
  bool logged(const std::string& part) const {
    for (const auto& l : host.logLines()) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SdkTest, PlatformFlagsAndOcNames) {
  // No bridge is installed yet, and without one neither platform is reported.
  EXPECT_FALSE(Sdk::isAndroid() || Sdk::isIos());
  install(Platform::Ios);
  EXPECT_TRUE(Sdk::isIos());
  EXPECT_EQ(getOcName("login"), "login");
  // Without a pack name the name comes back unchanged; with one it is prefixed, giving
  // "pk_UserSdk".
  Config::instance().set("packName", Value("pk"));
  EXPECT_EQ(getOcName("UserSdk"), "pk_UserSdk");
}

TEST_F(SdkTest, InitMergesDeviceAndAccountInformation) {
  struct Case {
    Platform p;
    // The expected part_id depends on the platform alone: the 9 in the device's answer must not
    // come through.
    int64_t part;
  } cases[] = {{Platform::Android, 1}, {Platform::Ios, 2}, {Platform::Windows, 1}, {Platform::Other, 0}};
  for (const auto& c : cases) {
    auto b = install(c.p);
    b->answer("getDeviceInfo", Value(R"({"deviceId":"dev-1","model":"m","part_id":9})"));
    // iOS answers with a table where Android sends JSON text, and both have to lead to the same
    // stored information.
    if (c.p == Platform::Ios) b->answer("getDeviceInfo", Value::table({{"deviceId", "dev-1"}, {"model", "m"}}));
    b->answer("getInfo", Value(R"({"channel":"12","pfName":"kv"})"));
    if (c.p == Platform::Ios) b->answer("getInfo", Value::table({{"channel", "12"}, {"pfName", "kv"}}));
    Sdk::init();
    SCOPED_TRACE(static_cast<int>(c.p));
    EXPECT_EQ(SdkInfo::getDeviceInfo().get("part_id").asInt(), c.part);
    EXPECT_EQ(SdkInfo::getDeviceInfo().get("versionCode").asInt(), 1);
    // Only phones take information from the bridge. On the others the prepared answers stay
    // unused, the ids are empty and isPayGold is set.
    bool phone = c.p == Platform::Android || c.p == Platform::Ios;
    EXPECT_EQ(SdkInfo::getDeviceInfo().get("deviceId").toText(), phone ? "dev-1" : "");
    EXPECT_EQ(SdkInfo::getUserSdkInfo().get("pfName").toText(), phone ? "kv" : "");
    EXPECT_EQ(SdkInfo::getUserSdkInfo().get("isPayGold").truthy(), !phone);
  }
  // The Android call went by class path and signature.
  auto b = install(Platform::Android);
  Sdk::init();
  ASSERT_EQ(b->callsOf("getInfo").size(), 1u);
  EXPECT_EQ(b->callsOf("getInfo")[0].cls, "com/korvendi/userSdk/UserSdk");
  // A JNI signature: no arguments, returning a Java string.
  EXPECT_EQ(b->callsOf("getInfo")[0].signature, "()Ljava/lang/String;");
}

TEST_F(SdkTest, MustSucceedCallsRaiseOthersGoOnSilently) {
  auto b = install(Platform::Android);
  b->failing("login", "no sdk");
  b->failing("switchAccount", "no sdk");
  EXPECT_THROW(SdkUser::login(), std::exception);
  // The bridge fails here just as it does for login, but this call swallows the error.
  EXPECT_NO_THROW(SdkUser::switchAccount());
  // A number is not accepted as clipboard text. The error comes before the bridge is reached, so
  // no call is recorded.
  EXPECT_THROW(SdkUtil::setClipboard(Value(5)), std::exception);
  EXPECT_TRUE(b->callsOf("setClipboard").empty());
}

TEST_F(SdkTest, DeviceUtilitiesByPlatform) {
  // The memory source is a replaceable static function. It is not part of the fixture's reset, so
  // the test puts it back to null at the end.
  SdkUtil::usedMemory = [] { return int64_t{500000}; };
  EXPECT_FALSE(SdkUtil::isWifiEnabled());
  EXPECT_EQ(SdkUtil::getWifiState(), 0);
  EXPECT_TRUE(logged("getWifiState fail!!"));
  // The same 500000 gives 0.5 without a bridge and 500 on Android: the divisor is a million in the
  // first case and a thousand in the second.
  EXPECT_DOUBLE_EQ(SdkUtil::getUsedMemory(), 0.5);
  auto b = install(Platform::Android);
  b->answer("getWifiState", Value(3));
  b->answer("isNetworkAvailable", Value(false));
  // On Android state 3 counts as enabled, and the network state is a separate question to the
  // bridge, here answered with false.
  EXPECT_TRUE(SdkUtil::isWifiEnabled());
  EXPECT_FALSE(SdkUtil::getNetWorkState().truthy());
  EXPECT_DOUBLE_EQ(SdkUtil::getUsedMemory(), 500);
  SdkUtil::g_isShenhe = Value(true);
  // The flag is set, yet it is ignored on Android; the same value is honoured on iOS further down.
  EXPECT_FALSE(SdkUtil::isShenHe());
  b = install(Platform::Ios);
  b->answer("getWifiState", Value(1));
  // On iOS one number answers both questions: 1 means a network but no wifi, and 0 means no
  // network at all.
  EXPECT_FALSE(SdkUtil::isWifiEnabled());
  EXPECT_TRUE(SdkUtil::getNetWorkState().truthy());
  b->answer("getWifiState", Value(0));
  EXPECT_FALSE(SdkUtil::getNetWorkState().truthy());
  EXPECT_TRUE(SdkUtil::isShenHe());
  SdkUtil::openUrl(Value("http://x"));
  ASSERT_EQ(b->callsOf("openUrl").size(), 1u);
  EXPECT_EQ(b->callsOf("openUrl")[0].table.get("urlStr").toText(), "http://x");
  SdkUtil::usedMemory = nullptr;
}

TEST_F(SdkTest, LoginCallbackStoresTheLoginAndStartsTheWebLogin) {
  // A back end that never answers while the test looks: a listening socket
  // that accepts nothing.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so the system picks a free one at bind. getsockname reads it back for the
  // URL, where ntohs turns it into host byte order.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // Cancels the requests before closing the socket they are connected to. As a destructor it also
  // runs when an ASSERT leaves the test early.
  struct Closer {
    int fd;
    ~Closer() {
      engine::network::HttpClient::getInstance()->cancelAll();
      ::close(fd);
    }
  } closer{fd};
  Config::instance().set("SdkWebUrl", Value("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port))));
  auto b = install(Platform::Android);
  Sdk::init();
  std::vector<std::string> waits;
  core::WebUtil::hooks().showWaitView = [&](double, const std::string& t) { waits.push_back(t); };
  FakeBridge::fireLogin(Value(R"({"status":"0","userId":"u9","token":"secret-tok","pgid":"77","pf_channel":"3",
                                  "ext":{"k":"v"},"time":"123","sign":"secret-sign"})"));
  EXPECT_TRUE(SdkInfo::getUserId().isNil()) << "nothing happens inside the native call";
  // The queued login is handled in this tick, which stores the record and starts the web request.
  host.tick(0.02);
  EXPECT_EQ(SdkInfo::getUserId().toText(), "u9");
  EXPECT_EQ(SdkInfo::getPayPgid().toText(), "77");
  EXPECT_EQ(SdkInfo::getLoginExt().get("k").toText(), "v");
  // pf_channel arrives beside ext in the answer and is merged into the login ext, next to the "k"
  // that was already there.
  EXPECT_EQ(SdkInfo::getLoginExt().get("pf_channel").toText(), "3");
  EXPECT_EQ(SdkInfo::getInfo().get("_loginSign").toText(), "secret-sign");
  // Counts the one web login request. The fixture resets WebUtil after each test, so the count
  // starts fresh here.
  EXPECT_EQ(core::WebUtil::requestTimes, 1);
  EXPECT_EQ(waits, std::vector<std::string>{"登录验证中"});
  EXPECT_TRUE(logged("onLogin"));
  // The login is logged, but neither the token nor the sign may appear in any line.
  EXPECT_FALSE(logged("secret-tok"));
  EXPECT_FALSE(logged("secret-sign"));
}

TEST_F(SdkTest, CallbacksWithAFailingStatusDoNothing) {
  install(Platform::Ios);
  Sdk::init();
  int resets = 0, backs = 0;
  SdkUser::hooks().onSwitchReset = [&] { ++resets; };
  SdkUser::hooks().onBackLogin = [&] { ++backs; };
  // Any status other than 0 drops the whole callback: no user is stored and no hook runs.
  FakeBridge::fireLogin(Value::table({{"status", 1}, {"userId", "u"}}));
  FakeBridge::fireSwitch(Value::table({{"status", 2}, {"userId", "u"}}));
  FakeBridge::fireLogout(Value::table({{"status", 1}}));
  host.tick(0.02);
  EXPECT_TRUE(SdkInfo::getUserId().isNil());
  EXPECT_EQ(resets + backs, 0);
  // A switch keeps the earlier pay group id and takes the answer's ext as it is.
  SdkInfo::setPayPgid(Value("55"));
  // Status 0 is accepted as a number here and as the text "0" in the login test. This answer has
  // no ext, so the stored login ext becomes nil, and no pay group id, so "55" stays.
  FakeBridge::fireSwitch(Value::table({{"status", 0}, {"userId", "u2"}, {"token", "t"}}));
  FakeBridge::fireLogout(Value::table({{"status", 0}}));
  host.tick(0.02);
  EXPECT_EQ(SdkInfo::getUserId().toText(), "u2");
  EXPECT_TRUE(SdkInfo::getLoginExt().isNil());
  EXPECT_EQ(SdkInfo::getPayPgid().toText(), "55");
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(backs, 1);
}

TEST_F(SdkTest, AccountCallsByPlatformAndChannel) {
  auto b = install(Platform::Android);
  Sdk::init();
  // The channel may be text, as here, or a number, as with 8 below; both forms have to be
  // recognised.
  SdkInfo::setUserSdkInfo(Value::table({{"channel", "6"}}));
  SdkUser::initUserInfo("acc", "tok", "name");
  EXPECT_TRUE(b->callsOf("initUserInfo").empty()) << "channel 6 on Android";
  SdkUser::notifyOther(1);
  // Channel 6 on Android makes no call to the SDK for either of the two methods.
  EXPECT_TRUE(b->callsOf("notifyOther").empty());
  SdkInfo::setUserSdkInfo(Value::table({{"channel", 8}}));
  SdkUser::notifyOther(2);
  ASSERT_EQ(b->callsOf("notifyOther").size(), 1u);
  EXPECT_EQ(b->callsOf("notifyOther")[0].args[0].toText(), R"({"sceneId":2})");
  SdkUser::initUserInfo("acc", "tok", "name");
  ASSERT_EQ(b->callsOf("initUserInfo").size(), 1u);
  EXPECT_EQ(b->callsOf("initUserInfo")[0].args[0].toText(), R"({"account":"acc","token":"tok","userName":"name"})");

  b = install(Platform::Ios);
  SdkUser::initUserInfo("acc", "tok", "name");
  // iOS receives the same account data through another method, loginRsp, with the token under
  // access_token.
  ASSERT_EQ(b->callsOf("loginRsp").size(), 1u);
  EXPECT_EQ(b->callsOf("loginRsp")[0].table.get("access_token").toText(), "tok");
  SdkUser::notifyCreateRole(Value(int64_t{42}), Value("hero"));
  auto c = b->callsOf("notifyCreateRole");
  ASSERT_EQ(c.size(), 1u);
  // The report kinds share one iOS method and differ in ttype: 2 for a created role here, 3 for
  // entering and 4 for a level change in the role report test.
  EXPECT_EQ(c[0].table.get("ttype").toText(), "2");
  EXPECT_EQ(c[0].table.get("playerId").toText(), "42");
  // No hook supplies a guild in this test, so the report carries the text for having none.
  EXPECT_EQ(c[0].table.get("guildName").toText(), "无帮派");
  // The name has to be text; a number raises an error.
  EXPECT_THROW(SdkUser::notifyCreateRole(Value(int64_t{42}), Value(7)), std::exception);
}

TEST_F(SdkTest, QuitAsksFirstUnlessTheSdkHasItsOwnDialog) {
  auto b = install(Platform::Android);
  Sdk::init();
  std::function<void()> confirm;
  // Stands in for the dialog and keeps its confirm callback, so the test decides when the player
  // agrees.
  SdkUser::hooks().showConfirm = [&](const std::string& title, const std::string& text, std::function<void()> f) {
    EXPECT_EQ(title, "提示");
    EXPECT_EQ(text, "是否退出游戏？");
    confirm = f;
  };
  SdkUser::quit();
  // quit() has only asked so far; the SDK is called from the confirm callback.
  EXPECT_TRUE(b->callsOf("quit").empty());
  ASSERT_TRUE(confirm);
  confirm();
  EXPECT_EQ(b->callsOf("quit").size(), 1u);
  // With isCustomQuit the question is left to the SDK: quit2 is called directly, with a record
  // whose sceneId is "exit".
  SdkInfo::setUserSdkInfo(Value::table({{"isCustomQuit", true}}));
  Config::instance().set("channel", Value("31"));
  SdkUser::quit();
  ASSERT_EQ(b->callsOf("quit2").size(), 1u);
  EXPECT_NE(b->callsOf("quit2")[0].args[0].toText().find(R"("sceneId":"exit")"), std::string::npos);
}

}  // namespace

namespace {

// The player values every report reads, as the login road fills them.
void playerHooks() {
  // The level here is 52 and the role list gives 50 for the same player, so a test can tell which
  // of the two sources a report used.
  auto& h = SdkUser::hooks();
  h.serverId = [] { return int64_t{3}; };
  h.serverName = [] { return std::string("三服"); };
  h.playerId = [] { return std::string("9001"); };
  h.playerName = [] { return std::string("阿丽"); };
  h.level = [] { return int64_t{52}; };
  h.vip = [] { return Value(4); };
  h.power = [] { return Value(12345); };
  h.gold = [] { return Value(880); };
  h.mainPlayerId = [] { return std::string("9001"); };
  h.mainPlayerName = [] { return std::string("阿丽"); };
  // Only id 9001 gets level 50; any other id gets 1, so a lookup with the wrong id shows in the
  // result.
  h.roleLevel = [](const Value& id) { return id.toText() == "9001" ? int64_t{50} : int64_t{1}; };
}

TEST_F(SdkTest, RoleReportsOnAndroidAndIos) {
  auto b = install(Platform::Android);
  Sdk::init();
  SdkInfo::setUserId(Value("u1"));
  playerHooks();
  SdkUser::notifyEnterGame();
  SdkUser::notifyLevelChange();
  ASSERT_EQ(b->callsOf("notifyEnterGame").size(), 1u);
  ASSERT_EQ(b->callsOf("notifyLevelChange").size(), 1u);
  EXPECT_EQ(b->callsOf("notifyEnterGame")[0].signature, "(Ljava/lang/String;)V");
  Value enter = parseJsonObject(b->callsOf("notifyEnterGame")[0].args[0].asString());
  Value up = parseJsonObject(b->callsOf("notifyLevelChange")[0].args[0].asString());
  std::vector<std::string> keys;
  enter.asTable()->forEach([&](const core::Key& k, const Value&) { keys.push_back(k.toString()); });
  // Sorted because only the set of keys matters, not the order in which the table yields them.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"balance", "currency", "playerId", "playerLevel", "playerName", "power",
                                            "processId", "roleTime", "sceneId", "serverId", "serverName",
                                            "uplevelTime", "userId", "vip"}));
  EXPECT_EQ(enter.get("sceneId").toText(), "enterServer");
  EXPECT_EQ(enter.get("playerLevel").asInt(), 50) << "the level of the login role list";
  EXPECT_EQ(up.get("sceneId").toText(), "levelUp");
  EXPECT_EQ(up.get("playerLevel").asInt(), 52) << "the main player's level";
  EXPECT_EQ(enter.get("serverId").asInt(), 3);
  EXPECT_EQ(enter.get("vip").toText(), "4");
  EXPECT_EQ(enter.get("power").asInt(), 12345);
  EXPECT_EQ(enter.get("userId").toText(), "u1");
  // Both times are filled with the same value in this report.
  EXPECT_EQ(enter.get("roleTime").toText(), enter.get("uplevelTime").toText());

  b = install(Platform::Ios);
  SdkUser::notifyEnterGame();
  SdkUser::notifyLevelChange();
  auto calls = b->callsOf("notifyCreateRole");
  ASSERT_EQ(calls.size(), 2u) << "iOS reports through the create-role selector";
  EXPECT_EQ(calls[0].table.get("ttype").toText(), "3");
  EXPECT_EQ(calls[1].table.get("ttype").toText(), "4");
  EXPECT_EQ(calls[0].table.get("gold").toText(), "880");
  EXPECT_EQ(calls[0].table.get("serverId").toText(), "3");
  EXPECT_EQ(calls[0].table.get("power").toText(), "12345");
  EXPECT_EQ(calls[0].table.get("playerVip").toText(), "4");
  // Without a main player's fight the power reads "1".
  SdkUser::hooks().power = [] { return Value(); };
  SdkUser::notifyCreateRole(Value(int64_t{7}), Value("新号"));
  EXPECT_EQ(b->callsOf("notifyCreateRole").back().table.get("power").toText(), "1");
  // A newly created role is reported with no gold, although the hook still returns 880.
  EXPECT_EQ(b->callsOf("notifyCreateRole").back().table.get("gold").asInt(), 0);

  // The desktop sends no report.
  install(Platform::Other);
  EXPECT_NO_THROW(SdkUser::notifyEnterGame());
}

TEST_F(SdkTest, CheckoutRecordByChannelAndPlatform) {
  auto b = install(Platform::Android);
  Sdk::init();
  SdkInfo::setUserId(Value("u1"));
  playerHooks();
  struct Case {
    Value channel;
    std::string ext;
  } cases[] = {
      {Value("7"), "orderId%3Do-1%23itemId%3Dg6"},
      {Value(18), "orderId%3Do-1%23itemId%3Dg6"},
      {Value("107"), "orderId=o-1#itemId=g6"},
      {Value("8"), "given"},
  };
  Value info = Value::table({{"item_id", "g6"}, {"item_name", "60元宝"}, {"amount", 600}, {"gold", 60}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel.toText());
    SdkInfo::setUserSdkInfo(Value::table({{"channel", c.channel}}));
    SdkUser::payGold(Value("o-1"), info, Value("http://notify"), Value("given"));
    Value r = parseJsonObject(b->callsOf("payGold").back().args[0].asString());
    EXPECT_EQ(r.get("ext").toText(), c.ext);
    // The amount is a hundred times the price, so 600 becomes 6 here and 650 becomes 6.5 below.
    EXPECT_EQ(r.get("price").asNumber(), 6);
    // The record has no attr1, so the product number is "1" and its gold of 60 is not used.
    EXPECT_EQ(r.get("productNumber").toText(), "1");
    EXPECT_EQ(r.get("appName").toText(), "Ostrivane");
    EXPECT_EQ(r.get("serverId").asInt(), 3);
  }
  // attr1 1: the product number is the record's gold.
  Value one = Value::table({{"item_id", "g6"}, {"item_name", "x"}, {"amount", 650}, {"gold", 60}, {"attr1", 1}});
  SdkUser::payGold(Value("o-2"), one, Value("u"), Value(""));
  Value r = parseJsonObject(b->callsOf("payGold").back().args[0].asString());
  EXPECT_EQ(r.get("productNumber").asInt(), 60);
  EXPECT_EQ(r.get("price").asNumber(), 6.5);
  // A value of the wrong type stops the purchase before the SDK.
  size_t before = b->callsOf("payGold").size();
  // item_id is a number where text is required. The count taken before the call shows that nothing
  // reached the SDK.
  Value bad = Value::table({{"item_id", 6}, {"item_name", "x"}, {"amount", 600}});
  EXPECT_THROW(SdkUser::payGold(Value("o-3"), bad, Value("u"), Value("")), std::exception);
  EXPECT_EQ(b->callsOf("payGold").size(), before);

  // iOS: the store product id from the Recharge setting, "0" without an entry.
  b = install(Platform::Ios);
  // The setting is keyed by number: the record with attr1 1 and attr2 2 finds entry 12, while info
  // has neither attribute and falls back to "0".
  Config::instance().set("Recharge", Value::table({{12, "com.pay.tier12"}}));
  Value tier = Value::table({{"item_id", "g6"}, {"item_name", "x"}, {"amount", 600}, {"attr1", 1}, {"attr2", 2}});
  SdkUser::payGold(Value("o-4"), tier, Value("u"), Value(""));
  SdkUser::payGold(Value("o-5"), info, Value("u"), Value(""));
  auto ios = b->callsOf("payGold");
  ASSERT_EQ(ios.size(), 2u);
  EXPECT_EQ(ios[0].table.get("appleId").toText(), "com.pay.tier12");
  EXPECT_EQ(ios[1].table.get("appleId").toText(), "0");
  EXPECT_EQ(ios[0].table.get("serverId").toText(), "3");
  // The app name is part of the Android record only.
  EXPECT_TRUE(ios[0].table.get("appName").isNil());
}

}  // namespace
