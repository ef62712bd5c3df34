#include "core/sdk/SdkUser.h"

#include <cstdlib>

#include "Config.h"
#include "core/base/Logging.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkDefine.h"
#include "core/sdk/SdkInfo.h"
#include "core/utils/WebUtil.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/base/Guard.h"
#include "platform/engine/Director.h"

namespace core::sdk::SdkUser {

namespace {
const char* kAndroid = SdkDefine::USER_CLASS_ANDROID;
std::string iosClass() { return getOcName(SdkDefine::USER_CLASS_IOS); }

// The account SDK's channel read as a number (text or number; 0 when neither).
int channelNumber() {
  core::Value c = SdkInfo::getUserSdkInfo().get("channel");
  if (c.isNumber()) return static_cast<int>(c.asNumber());
  if (c.isString()) return std::atoi(c.asString().c_str());
  return 0;
}
int statusOf(const core::Value& a) {
  core::Value s = a.get("status");
  if (s.isString()) {
    try {
      return std::stoi(s.asString());
    } catch (...) {
      return -1;
    }
  }
  return s.isNumber() ? static_cast<int>(s.asInt()) : -1;
}
std::string textOr(const core::Value& v, const std::string& fallback) { return v.isNil() ? fallback : v.toText(); }

void later(const char* name, std::function<void()> work) {
  static int serial = 0;
  auto* director = engine::Director::getInstance();
  platform::guarded([&] {
    director->getScheduler()->scheduleOnce([work](float) { work(); }, director, 0.01f,
                                           std::string("SdkUser.") + name + "." + std::to_string(++serial));
  });
}

core::Value decodeLogged(const char* name, const core::Value& answer) {
  log_info(std::string(name) + " " + redacted(answer));
  return decodeAnswer(answer);
}

void roleReport(const char* method, const char* sceneId, const char* ttype, const core::Value& playerId,
                const core::Value& playerName, const core::Value& level) {
  auto& h = hooks();
  core::Value userId = core::Value(textOr(SdkInfo::getUserId(), ""));
  core::Value serverId = core::Value(h.serverId ? h.serverId() : 0);
  core::Value serverName = core::Value(h.serverName ? h.serverName() : "");
  std::string now = std::to_string(static_cast<int64_t>(platform::clocks().wallSeconds()));
  if (Sdk::isAndroid()) {
    core::Value r = core::Value::table({{"userId", userId},
                                        {"serverId", serverId},
                                        {"serverName", serverName},
                                        {"playerId", playerId},
                                        {"playerName", playerName},
                                        {"playerLevel", level},
                                        {"balance", "0"},
                                        {"currency", "0"},
                                        {"vip", "0"},
                                        {"sceneId", sceneId},
                                        {"processId", ""},
                                        {"roleTime", now},
                                        {"uplevelTime", now},
                                        {"power", "1"}});
    Sdk::callJava(kAndroid, method, {core::Value(toJson(r))}, "(Ljava/lang/String;)V", false);
  } else if (Sdk::isIos()) {
    core::Value r = core::Value::table({{"userId", userId},
                                        {"serverId", serverId.toText()},
                                        {"serverName", serverName},
                                        {"playerId", playerId.toText()},
                                        {"playerName", playerName},
                                        {"playerLevel", level},
                                        {"playerVip", "0"},
                                        {"gold", 0},
                                        {"power", "1"},
                                        {"balance", "0"},
                                        {"guildName", "无帮派"},
                                        {"sceneId", sceneId},
                                        {"roleTime", now},
                                        {"uplevelTime", now},
                                        {"ttype", ttype}});
    Sdk::callOc(iosClass(), getOcName("notifyCreateRole"), r, false);
  }
}
}  // namespace

Hooks& hooks() {
  static Hooks h;
  return h;
}

void init() {
  core::Value info;
  if (Sdk::isAndroid()) {
    info = decodeAnswer(Sdk::callJava(kAndroid, "getInfo", {}, "()Ljava/lang/String;", true));
  } else if (Sdk::isIos()) {
    info = decodeAnswer(Sdk::callOc(iosClass(), getOcName("getInfo"), core::Value(), true));
  } else {
    log_info("SdkUser init");
    info = core::Value::table({{"isPayGoods", true}, {"isPayGold", true}});
  }
  SdkInfo::setUserSdkInfo(info);
}

void login() {
  if (Sdk::isAndroid()) Sdk::callJava(kAndroid, "login", {}, "()V", true);
  else if (Sdk::isIos()) Sdk::callOc(iosClass(), getOcName("login"), core::Value(), true);
  else log_info("SdkUser login");
}

void switchAccount() {
  if (Sdk::isAndroid()) Sdk::callJava(kAndroid, "switchAccount", {}, "()V", false);
  else if (Sdk::isIos()) Sdk::callOc(iosClass(), "switchAccount", core::Value(), false);
  else log_info("SdkUser switchAccount");
}

void roleOut() {
  if (Sdk::isAndroid()) Sdk::callJava(kAndroid, "roleOut", {}, "()V", false);
  else if (Sdk::isIos()) Sdk::callOc(iosClass(), getOcName("roleOut"), core::Value(), false);
  else log_info("SdkUser roleOut");
}

void notifyOther(int sceneId) {
  if (channelNumber() != 8) return;
  if (Sdk::isAndroid()) {
    Sdk::callJava(kAndroid, "notifyOther", {core::Value(toJson(core::Value::table({{"sceneId", sceneId}})))},
                  "(Ljava/lang/String;)V", false);
  } else if (!Sdk::isIos()) {
    log_info("SdkUser notifyOther " + std::to_string(sceneId));
  }
}

void callSdkOther(int ftype) {
  if (Sdk::isIos()) Sdk::callOc(iosClass(), getOcName("callSdkOther"), core::Value::table({{"ftype", ftype}}), false);
  else if (!Sdk::isAndroid()) log_info("SdkUser callSdkOther " + std::to_string(ftype));
}

void initUserInfo(const std::string& account, const std::string& token, const std::string& userName) {
  if (Sdk::isAndroid()) {
    if (channelNumber() == 6) return;
    core::Value r = core::Value::table({{"account", account}, {"token", token}, {"userName", userName}});
    Sdk::callJava(kAndroid, "initUserInfo", {core::Value(toJson(r))}, "(Ljava/lang/String;)V", false);
  } else if (Sdk::isIos()) {
    Sdk::callOc(iosClass(), getOcName("loginRsp"),
                core::Value::table({{"user_id", account}, {"access_token", token}, {"user_name", userName}}), true);
  } else {
    log_info("SdkUser initUserInfo " + account);
  }
}

void notifyCreateRole(const core::Value& playerId, const core::Value& playerName) {
  auto& h = hooks();
  if (!playerName.isString()) {
    core::WebUtil::uploadError("notifyCreateRole==error_msg==" + std::string(playerName.isNil() ? "nil" : "other") +
                               "==" + playerName.toText() + "==");
    platform::raise("notifyCreateRole: the role name is not a text");
  }
  core::Value level = h.level ? core::Value(std::to_string(h.level())) : core::Value("1");
  roleReport("notifyCreateRole", "createRole", "2", playerId, playerName, level);
}

namespace {
void quitNow() {
  if (Config::instance().text("channel") == "31") {
    if (Sdk::isAndroid()) {
      auto& h = hooks();
      roleReport("quit2", "exit", "", core::Value(h.playerId ? h.playerId() : ""),
                 core::Value(h.playerName ? h.playerName() : ""),
                 core::Value(h.level ? std::to_string(h.level()) : "1"));
    } else if (Sdk::isIos()) {
      Sdk::callOc(iosClass(), "quit", core::Value(), false);
    } else {
      log_info("SdkUser quit2");
    }
    return;
  }
  if (Sdk::isAndroid()) Sdk::callJava(kAndroid, "quit", {}, "()V", false);
  else if (Sdk::isIos()) Sdk::callOc(iosClass(), "quit", core::Value(), false);
  else log_info("SdkUser quit");
}
}  // namespace

void quit() {
  if (!SdkInfo::getUserSdkInfo().get("isCustomQuit").truthy()) {
    if (hooks().showConfirm) hooks().showConfirm("提示", "是否退出游戏？", quitNow);
    return;
  }
  quitNow();
}

void onLogin(const core::Value& answer) {
  later("onLogin", [answer] {
    core::Value a = decodeLogged("onLogin", answer);
    if (statusOf(a) != 0) return;
    core::Value ext = a.get("ext").isTable() ? a.get("ext") : core::Value::table();
    for (const char* k : {"ext_info", "pgid", "pf_channel"}) {
      if (!a.get(k).isNil()) ext.set(k, a.get(k));
    }
    if (!a.get("pgid").isNil()) SdkInfo::setPayPgid(a.get("pgid"));
    SdkInfo::setUserId(a.get("userId"));
    SdkInfo::setLoginToken(a.get("token"));
    SdkInfo::setLoginExt(ext);
    SdkInfo::setOtherLogin(textOr(a.get("time"), ""), textOr(a.get("sign"), ""));
    core::WebUtil::uploadLoginStep(3 /* LOGIN_STEP_SDK_LOGIN */);
    core::WebUtil::requestTimes = 1;
    core::WebUtil::requestLogin();
  });
}

void onSwitch(const core::Value& answer) {
  later("onSwitch", [answer] {
    core::Value a = decodeLogged("onSwitch", answer);
    if (statusOf(a) != 0) return;
    SdkInfo::setUserId(a.get("userId"));
    SdkInfo::setLoginToken(a.get("token"));
    SdkInfo::setLoginExt(a.get("ext"));
    SdkInfo::setOtherLogin(textOr(a.get("time"), ""), textOr(a.get("sign"), ""));
    if (hooks().onSwitchReset) hooks().onSwitchReset();
    core::WebUtil::requestTimes = 1;
    core::WebUtil::requestLogin();
  });
}

void onPay(const core::Value& answer) {
  later("onPay", [answer] { decodeLogged("onPay", answer); });
}

void onLogout(const core::Value& answer) {
  later("onLogout", [answer] {
    core::Value a = decodeLogged("onLogout", answer);
    if (statusOf(a) == 0 && hooks().onBackLogin) hooks().onBackLogin();
  });
}

}  // namespace core::sdk::SdkUser
