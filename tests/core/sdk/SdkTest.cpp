#include "core/sdk/Sdk.h"

#include <gtest/gtest.h>

#include "Config.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/SdkInfo.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/WebUtil.h"
#include "support/HeadlessHost.h"

using core::Value;
using namespace core::sdk;

namespace {

class SdkTest : public testhost::HeadlessTest {
 protected:
  ~SdkTest() override {
    setBridge(nullptr);
    SdkUser::hooks() = SdkUser::Hooks{};
    core::WebUtil::hooks() = core::WebUtil::Hooks{};
    core::WebUtil::resetForTest();
    SdkUtil::g_isShenhe = Value();
  }
  std::shared_ptr<FakeBridge> install(Platform p) {
    auto b = std::make_shared<FakeBridge>(p);
    setBridge(b);
    return b;
  }
  bool logged(const std::string& part) const {
    for (const auto& l : host.logLines()) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SdkTest, PlatformFlagsAndOcNames) {
  EXPECT_FALSE(Sdk::isAndroid() || Sdk::isIos());
  install(Platform::Ios);
  EXPECT_TRUE(Sdk::isIos());
  EXPECT_EQ(getOcName("login"), "login");
  Config::instance().set("packName", Value("pk"));
  EXPECT_EQ(getOcName("UserSdk"), "pk_UserSdk");
}

TEST_F(SdkTest, InitMergesDeviceAndAccountInformation) {
  struct Case {
    Platform p;
    int64_t part;
  } cases[] = {{Platform::Android, 1}, {Platform::Ios, 2}, {Platform::Windows, 1}, {Platform::Other, 0}};
  for (const auto& c : cases) {
    auto b = install(c.p);
    b->answer("getDeviceInfo", Value(R"({"deviceId":"dev-1","model":"m","part_id":9})"));
    if (c.p == Platform::Ios) b->answer("getDeviceInfo", Value::table({{"deviceId", "dev-1"}, {"model", "m"}}));
    b->answer("getInfo", Value(R"({"channel":"12","pfName":"kv"})"));
    if (c.p == Platform::Ios) b->answer("getInfo", Value::table({{"channel", "12"}, {"pfName", "kv"}}));
    Sdk::init();
    SCOPED_TRACE(static_cast<int>(c.p));
    EXPECT_EQ(SdkInfo::getDeviceInfo().get("part_id").asInt(), c.part);
    EXPECT_EQ(SdkInfo::getDeviceInfo().get("versionCode").asInt(), 1);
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
  EXPECT_EQ(b->callsOf("getInfo")[0].signature, "()Ljava/lang/String;");
}

TEST_F(SdkTest, MustSucceedCallsRaiseOthersGoOnSilently) {
  auto b = install(Platform::Android);
  b->failing("login", "no sdk");
  b->failing("switchAccount", "no sdk");
  EXPECT_THROW(SdkUser::login(), std::exception);
  EXPECT_NO_THROW(SdkUser::switchAccount());
  EXPECT_THROW(SdkUtil::setClipboard(Value(5)), std::exception);
  EXPECT_TRUE(b->callsOf("setClipboard").empty());
}

TEST_F(SdkTest, DeviceUtilitiesByPlatform) {
  SdkUtil::usedMemory = [] { return int64_t{500000}; };
  EXPECT_FALSE(SdkUtil::isWifiEnabled());
  EXPECT_EQ(SdkUtil::getWifiState(), 0);
  EXPECT_TRUE(logged("getWifiState fail!!"));
  EXPECT_DOUBLE_EQ(SdkUtil::getUsedMemory(), 0.5);
  auto b = install(Platform::Android);
  b->answer("getWifiState", Value(3));
  b->answer("isNetworkAvailable", Value(false));
  EXPECT_TRUE(SdkUtil::isWifiEnabled());
  EXPECT_FALSE(SdkUtil::getNetWorkState().truthy());
  EXPECT_DOUBLE_EQ(SdkUtil::getUsedMemory(), 500);
  SdkUtil::g_isShenhe = Value(true);
  EXPECT_FALSE(SdkUtil::isShenHe());
  b = install(Platform::Ios);
  b->answer("getWifiState", Value(1));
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
  auto b = install(Platform::Android);
  Sdk::init();
  std::vector<std::string> waits;
  core::WebUtil::hooks().showWaitView = [&](double, const std::string& t) { waits.push_back(t); };
  FakeBridge::fireLogin(Value(R"({"status":"0","userId":"u9","token":"secret-tok","pgid":"77","pf_channel":"3",
                                  "ext":{"k":"v"},"time":"123","sign":"secret-sign"})"));
  EXPECT_TRUE(SdkInfo::getUserId().isNil()) << "nothing happens inside the native call";
  host.tick(0.02);
  EXPECT_EQ(SdkInfo::getUserId().toText(), "u9");
  EXPECT_EQ(SdkInfo::getPayPgid().toText(), "77");
  EXPECT_EQ(SdkInfo::getLoginExt().get("k").toText(), "v");
  EXPECT_EQ(SdkInfo::getLoginExt().get("pf_channel").toText(), "3");
  EXPECT_EQ(SdkInfo::getInfo().get("_loginSign").toText(), "secret-sign");
  EXPECT_EQ(core::WebUtil::requestTimes, 1);
  EXPECT_EQ(waits, std::vector<std::string>{"登录验证中"});
  EXPECT_TRUE(logged("onLogin"));
  EXPECT_FALSE(logged("secret-tok"));
  EXPECT_FALSE(logged("secret-sign"));
}

TEST_F(SdkTest, CallbacksWithAFailingStatusDoNothing) {
  install(Platform::Ios);
  Sdk::init();
  int resets = 0, backs = 0;
  SdkUser::hooks().onSwitchReset = [&] { ++resets; };
  SdkUser::hooks().onBackLogin = [&] { ++backs; };
  FakeBridge::fireLogin(Value::table({{"status", 1}, {"userId", "u"}}));
  FakeBridge::fireSwitch(Value::table({{"status", 2}, {"userId", "u"}}));
  FakeBridge::fireLogout(Value::table({{"status", 1}}));
  host.tick(0.02);
  EXPECT_TRUE(SdkInfo::getUserId().isNil());
  EXPECT_EQ(resets + backs, 0);
  // A switch keeps the earlier pay group id and takes the answer's ext as it is.
  SdkInfo::setPayPgid(Value("55"));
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
  SdkInfo::setUserSdkInfo(Value::table({{"channel", "6"}}));
  SdkUser::initUserInfo("acc", "tok", "name");
  EXPECT_TRUE(b->callsOf("initUserInfo").empty()) << "channel 6 on Android";
  SdkUser::notifyOther(1);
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
  ASSERT_EQ(b->callsOf("loginRsp").size(), 1u);
  EXPECT_EQ(b->callsOf("loginRsp")[0].table.get("access_token").toText(), "tok");
  SdkUser::notifyCreateRole(Value(int64_t{42}), Value("hero"));
  auto c = b->callsOf("notifyCreateRole");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].table.get("ttype").toText(), "2");
  EXPECT_EQ(c[0].table.get("playerId").toText(), "42");
  EXPECT_EQ(c[0].table.get("guildName").toText(), "无帮派");
  EXPECT_THROW(SdkUser::notifyCreateRole(Value(int64_t{42}), Value(7)), std::exception);
}

TEST_F(SdkTest, QuitAsksFirstUnlessTheSdkHasItsOwnDialog) {
  auto b = install(Platform::Android);
  Sdk::init();
  std::function<void()> confirm;
  SdkUser::hooks().showConfirm = [&](const std::string& title, const std::string& text, std::function<void()> f) {
    EXPECT_EQ(title, "提示");
    EXPECT_EQ(text, "是否退出游戏？");
    confirm = f;
  };
  SdkUser::quit();
  EXPECT_TRUE(b->callsOf("quit").empty());
  ASSERT_TRUE(confirm);
  confirm();
  EXPECT_EQ(b->callsOf("quit").size(), 1u);
  SdkInfo::setUserSdkInfo(Value::table({{"isCustomQuit", true}}));
  Config::instance().set("channel", Value("31"));
  SdkUser::quit();
  ASSERT_EQ(b->callsOf("quit2").size(), 1u);
  EXPECT_NE(b->callsOf("quit2")[0].args[0].toText().find(R"("sceneId":"exit")"), std::string::npos);
}

}  // namespace
