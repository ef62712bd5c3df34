/*
 * Passes account actions to the channel SDK, through callJava on Android and callOc on iOS, while
 * other platforms mostly write a log line. Reports and orders are put together from SdkInfo, which
 * holds the login identity, and from Hooks, which supplies the game's values. Native answers are
 * deferred through later; a successful login or switch first stores the new identity in SdkInfo
 * and then starts the game's own login with WebUtil::requestLogin. Run init before the
 * channel-dependent calls and quit, because they read the account SDK information that it stores.
 */
#include "core/sdk/SdkUser.h"

#include <cstdlib>

#include "core/settings/Config.h"
#include "core/base/Logging.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkDefine.h"
#include "core/sdk/SdkInfo.h"
#include "core/utils/Url.h"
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
  // Before init the record may hold no group at all; the value is then neither text nor number and
  // the result is 0.
  core::Value c = SdkInfo::getUserSdkInfo().get("channel");
  if (c.isNumber()) return static_cast<int>(c.asNumber());
  if (c.isString()) return std::atoi(c.asString().c_str());
  return 0;
}
// The callbacks take 0 as success, so a missing, unreadable or oddly typed status must not end as
// 0 and becomes -1. Text is accepted as well: "0" gives 0, "abc" makes stoi throw and gives -1.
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
// Only nil takes the fallback; an empty text stays empty.
std::string textOr(const core::Value& v, const std::string& fallback) { return v.isNil() ? fallback : v.toText(); }

// The growing serial gives each job its own key, for example SdkUser.onLogin.1 and then
// SdkUser.onPay.2. Two answers of the same kind that arrive before the first job has run therefore
// do not share a key in the scheduler. The work is captured by value because it runs after this
// function has returned.
void later(const char* name, std::function<void()> work) {
  static int serial = 0;
  auto* director = engine::Director::getInstance();
  platform::guarded([&] {
    director->getScheduler()->scheduleOnce([work](float) { work(); }, director, 0.01f,
                                           std::string("SdkUser.") + name + "." + std::to_string(++serial));
  });
}

// The log gets the redacted form of the raw answer, since login answers carry a token. Log through
// this helper and not with the decoded table.
core::Value decodeLogged(const char* name, const core::Value& answer) {
  log_info(std::string(name) + " " + redacted(answer));
  return decodeAnswer(answer);
}

// The main player's values of the role records.
std::string vipText() {
  core::Value v = hooks().vip ? hooks().vip() : core::Value();
  return v.isNil() ? "0" : v.toText();
}
// Keeps the type the hook delivers: the Android report sends it unchanged, while iOS turns it into
// text.
core::Value powerValue() {
  core::Value v = hooks().power ? hooks().power() : core::Value();
  return v.isNil() ? core::Value("1") : v;
}
std::string goldText() {
  core::Value v = hooks().gold ? hooks().gold() : core::Value();
  return v.isNil() ? "0" : v.toText();
}
// The main player's level as a number (1 when unset).
core::Value levelNumber() {
  // A missing hook and a level of 0 or below both end as 1.
  int64_t l = hooks().level ? hooks().level() : 0;
  return core::Value(l > 0 ? l : 1);
}

// Shared by role creation, entering, level change and one exit path. method is the Java method to
// call and also names the report in the error text; sceneId goes to both phones, ttype only to
// iOS. On other platforms the checks still run but nothing is sent.
void roleReport(const char* method, const char* sceneId, const char* ttype, const core::Value& playerId,
                const core::Value& playerName, const core::Value& level, bool created) {
  auto& h = hooks();
  core::Value userId = core::Value(textOr(SdkInfo::getUserId(), ""));
  core::Value serverId = core::Value(h.serverId ? h.serverId() : 0);
  core::Value serverName = core::Value(h.serverName ? h.serverName() : "");
  // A creation report skips these checks because its level may be the text "1" when no level is
  // known yet, which the number test would reject. notifyCreateRole checks the role name and
  // server name itself.
  if (!created) {
    if (!userId.isString() || !serverName.isString() || !playerId.isString() || !playerName.isString() ||
        !serverId.isNumber() || !level.isNumber())
      platform::raise(std::string(method) + ": a role report value has the wrong type");
  }
  // Whole seconds as text; the fraction is cut off. Both time fields of a report get this same
  // value.
  std::string now = std::to_string(static_cast<int64_t>(platform::clocks().wallSeconds()));
  if (Sdk::isAndroid()) {
    // The Java side takes one JSON text, so the server id stays a number here, whereas the iOS
    // table below carries it as text.
    core::Value r = core::Value::table({{"userId", userId},
                                        {"serverId", serverId},
                                        {"serverName", serverName},
                                        {"playerId", playerId},
                                        {"playerName", playerName},
                                        {"playerLevel", level},
                                        {"balance", "0"},
                                        {"currency", "0"},
                                        {"vip", vipText()},
                                        {"sceneId", sceneId},
                                        {"processId", ""},
                                        {"roleTime", now},
                                        {"uplevelTime", now},
                                        {"power", powerValue()}});
    Sdk::callJava(kAndroid, method, {core::Value(toJson(r))}, "(Ljava/lang/String;)V", false);
  } else if (Sdk::isIos()) {
    // The gold of a newly created role is sent as the number 0 without asking the hook; later
    // reports send the hook's gold as text.
    core::Value r = core::Value::table({{"userId", userId},
                                        {"serverId", serverId.toText()},
                                        {"serverName", serverName},
                                        {"playerId", playerId.toText()},
                                        {"playerName", playerName},
                                        {"playerLevel", level},
                                        {"playerVip", vipText()},
                                        {"gold", created ? core::Value(0) : core::Value(goldText())},
                                        {"power", powerValue().toText()},
                                        {"balance", "0"},
                                        {"guildName", "无帮派"},
                                        {"sceneId", sceneId},
                                        {"roleTime", now},
                                        {"uplevelTime", now},
                                        {"ttype", ttype}});
    // iOS has one entry point for these reports. It receives notifyCreateRole for entering and
    // level changes too, and sceneId and ttype tell them apart: createRole with "2", enterServer
    // with "3", levelUp with "4".
    Sdk::callOc(iosClass(), getOcName("notifyCreateRole"), r, false);
  }
}

core::Value gameRoleId() { return core::Value(hooks().playerId ? hooks().playerId() : ""); }
core::Value gameRoleName() { return core::Value(hooks().playerName ? hooks().playerName() : ""); }
}  // namespace

// One shared instance, created on first use. Members may be empty, and calling an empty
// std::function throws, so each use in this namespace tests its hook first.
Hooks& hooks() {
  static Hooks h;
  return h;
}

// Merges the answer over the defaults, so the channel taken from Config stays unless the SDK's
// answer brings its own. Platforms without an SDK are marked as able to pay for both goods and
// gold.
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

// The last argument true marks a must-succeed call. Switching accounts and roleOut pass false.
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

// Only channel 8 gets this notice, and only its Android SDK is called. On iOS nothing happens, not
// even a log line.
void notifyOther(int sceneId) {
  if (channelNumber() != 8) return;
  if (Sdk::isAndroid()) {
    Sdk::callJava(kAndroid, "notifyOther", {core::Value(toJson(core::Value::table({{"sceneId", sceneId}})))},
                  "(Ljava/lang/String;)V", false);
  } else if (!Sdk::isIos()) {
    log_info("SdkUser notifyOther " + std::to_string(sceneId));
  }
}

// The counterpart of notifyOther in reach: only iOS is called, and Android does nothing.
void callSdkOther(int ftype) {
  if (Sdk::isIos()) Sdk::callOc(iosClass(), getOcName("callSdkOther"), core::Value::table({{"ftype", ftype}}), false);
  else if (!Sdk::isAndroid()) log_info("SdkUser callSdkOther " + std::to_string(ftype));
}

// Hands the account data back to the SDK. iOS gets it through loginRsp and under other keys than
// Android: user_id, access_token and user_name.
void initUserInfo(const std::string& account, const std::string& token, const std::string& userName) {
  if (Sdk::isAndroid()) {
    // This channel gets no such call on Android; the iOS branch has no exception of this kind.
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

// Takes the id and name as arguments instead of reading them from the hooks as the other role
// reports do. It has no platform test in front, so a name that is not a text raises on desktop as
// well.
void notifyCreateRole(const core::Value& playerId, const core::Value& playerName) {
  auto& h = hooks();
  if (!playerName.isString()) {
    const char* type = playerName.isNil()      ? "nil"
                       : playerName.isBool()   ? "boolean"
                       : playerName.isNumber() ? "number"
                       : playerName.isTable()  ? "table"
                                               : "userdata";
    // Uploaded before the raise, which leaves the function; the report carries the type name and
    // the value so that the bad name can be traced.
    core::WebUtil::uploadError("notifyCreateRole==error_msg==" + std::string(type) + "==" +
                               (playerName.isNil() ? std::string("nil") : playerName.toText()) + "==");
    platform::raise("notifyCreateRole: the role name is not a text");
  }
  core::Value serverName = core::Value(h.serverName ? h.serverName() : "");
  if (!serverName.isString()) platform::raise("notifyCreateRole: the server name is not a text");
  int64_t l = h.level ? h.level() : 0;
  // A known level goes out as a number, an unknown one as the text "1". This differs from
  // levelNumber, which gives the number 1.
  core::Value level = l > 0 ? core::Value(l) : core::Value("1");
  roleReport("notifyCreateRole", "createRole", "2", playerId, playerName, level, true);
}

// Leaves early on desktop, so the type checks in roleReport cannot raise there. The level comes
// from the login role list by role id, not from the main player, and is 1 when that hook is empty.
void notifyEnterGame() {
  if (!Sdk::isAndroid() && !Sdk::isIos()) return;
  core::Value id = gameRoleId();
  int64_t level = hooks().roleLevel ? hooks().roleLevel(id) : 1;
  roleReport("notifyEnterGame", "enterServer", "3", id, gameRoleName(), core::Value(level), false);
}

// Uses the main player's current level, so call it after the new level has been stored where the
// level hook reads it.
void notifyLevelChange() {
  if (!Sdk::isAndroid() && !Sdk::isIos()) return;
  roleReport("notifyLevelChange", "levelUp", "4", gameRoleId(), gameRoleName(), levelNumber(), false);
}

// Collects the order values, checks their types and only then branches by platform, so a bad order
// raises on desktop too. Unlike the role reports, the player id and name come from the main player
// hooks.
void payGold(const core::Value& orderId, const core::Value& goldInfo, const core::Value& notifyUrl,
             const core::Value& extIn) {
  auto& h = hooks();
  core::Value goodsId = goldInfo.get("item_id");
  core::Value goodsName = goldInfo.get("item_name");
  core::Value userId = core::Value(textOr(SdkInfo::getUserId(), ""));
  core::Value serverId = core::Value(h.serverId ? h.serverId() : 0);
  core::Value serverName = core::Value(h.serverName ? h.serverName() : "");
  core::Value playerId = core::Value(h.mainPlayerId ? h.mainPlayerId() : "");
  core::Value playerName = core::Value(h.mainPlayerName ? h.mainPlayerName() : "");
  core::Value level = levelNumber();
  core::Value ext = extIn;
  int channel = channelNumber();
  // These channels get an ext built from the order, and the caller's ext is dropped. Order "A1"
  // with item "5" gives orderId=A1#itemId=5; channel 107 receives it as plain text, 7 and 18
  // receive it URL-encoded.
  if (channel == 7 || channel == 18 || channel == 107) {
    std::string text = "orderId=" + orderId.toText() + "#itemId=" + goodsId.toText();
    ext = core::Value(channel == 107 ? text : core::Url::urlEncode(text));
  }
  // The attributes may arrive as numbers or as text: "3" and 3 both give 3, and a missing field
  // gives 0.
  auto small = [&](const char* k) {
    core::Value v = goldInfo.get(k);
    if (v.isNumber()) return v.asInt();
    return v.isString() ? static_cast<int64_t>(std::atoll(v.asString().c_str())) : int64_t{0};
  };
  // With attr1 equal to 1 the order's gold amount is the product count; otherwise one piece is
  // ordered, as the text "1".
  core::Value productNumber = small("attr1") == 1 ? goldInfo.get("gold") : core::Value("1");
  // Runs after ext was replaced, so on channels 7, 18 and 107 the type of the caller's ext does
  // not matter. On other channels a nil ext stops the order.
  for (const core::Value* v : std::initializer_list<const core::Value*>{&orderId, &notifyUrl, &ext, &goodsId, &goodsName, &userId, &serverName, &playerId,
                               &playerName}) {
    if (!v->isString()) platform::raise("payGold: an order value is not a text");
  }
  if (!serverId.isNumber() || !level.isNumber()) platform::raise("payGold: an order value is not a number");
  // The amount is divided by 100: an amount of 600 gives a price of 6.
  double price = goldInfo.get("amount").asNumber(0) / 100.0;
  if (Sdk::isAndroid()) {
    core::Value r = core::Value::table({{"orderId", orderId},       {"notifyUrl", notifyUrl},
                                        {"ext", ext},               {"ratio", 1},
                                        {"goodsId", goodsId},       {"goldName", goodsName},
                                        {"userId", userId},         {"serverId", serverId},
                                        {"serverName", serverName}, {"playerId", playerId},
                                        {"playerName", playerName}, {"playerLevel", level},
                                        {"partyName", "0"},         {"balance", "0"},
                                        {"currency", "0"},          {"vip", vipText()},
                                        {"price", price},           {"appName", "Ostrivane"},
                                        {"productNumber", productNumber}});
    Sdk::callJava(kAndroid, "payGold", {core::Value(toJson(r))}, "(Ljava/lang/String;)V", true);
  } else if (Sdk::isIos()) {
    core::Value recharge = Config::instance().get("Recharge");
    // The Recharge key puts attr1 in front of attr2 as a digit: attr1 1 and attr2 3 look up 13.
    // Keys stay distinct only while attr2 is between 0 and 9. Without a matching entry the appleId
    // is "0".
    core::Value apple = recharge.isTable() ? recharge.get(small("attr1") * 10 + small("attr2")) : core::Value();
    core::Value r = core::Value::table({{"orderId", orderId},       {"notifyUrl", notifyUrl},
                                        {"ext", ext},               {"ratio", 1},
                                        {"goodsId", goodsId},       {"goldName", goodsName},
                                        {"userId", userId},         {"serverId", serverId.toText()},
                                        {"serverName", serverName}, {"playerId", playerId},
                                        {"playerName", playerName}, {"playerLevel", level},
                                        {"balance", "0"},           {"currency", "0"},
                                        {"vip", vipText()},         {"price", price},
                                        {"power", powerValue().toText()},
                                        {"appleId", apple.isNil() ? core::Value("0") : core::Value(apple.toText())}});
    Sdk::callOc(iosClass(), getOcName("payGold"), r, true);
  } else {
    log_info("SdkUser payGold " + orderId.toText());
    // No SDK takes part here; the hook gets the raw order id and gold information, not the table
    // built for the phones.
    if (h.desktopCheckout) h.desktopCheckout(orderId, goldInfo);
  }
}

namespace {
// Performs the exit without asking; quit decides whether the player is asked first. The channel is
// read from Config as text here, not from the account SDK information that channelNumber uses.
void quitNow() {
  if (Config::instance().text("channel") == "31") {
    if (Sdk::isAndroid()) {
      auto& h = hooks();
      (void)h;
      // This channel's exit carries a full role report under the Java method quit2, so the type
      // checks in roleReport apply to it. The empty ttype is not sent, because only the iOS table
      // has that field.
      roleReport("quit2", "exit", "", gameRoleId(), gameRoleName(), levelNumber(), false);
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

// isCustomQuit means that the SDK brings its own exit dialog, so the game's dialog is skipped and
// the player is not asked twice. Otherwise quitNow runs only on confirmation, and without the
// showConfirm hook nothing happens.
void quit() {
  if (!SdkInfo::getUserSdkInfo().get("isCustomQuit").truthy()) {
    if (hooks().showConfirm) hooks().showConfirm("提示", "是否退出游戏？", quitNow);
    return;
  }
  quitNow();
}

// The answer is captured by value because the work runs after the native caller has returned. The
// SdkInfo setters come before requestLogin, so the new identity is in place when the game's login
// starts.
void onLogin(const core::Value& answer) {
  later("onLogin", [answer] {
    core::Value a = decodeLogged("onLogin", answer);
    // Any status but 0 leaves the stored identity as it was and sends no request.
    if (statusOf(a) != 0) return;
    // The login ext is the answer's own ext table, or a new one when that is missing. The three
    // named top-level fields are added to it and replace entries with the same key.
    core::Value ext = a.get("ext").isTable() ? a.get("ext") : core::Value::table();
    for (const char* k : {"ext_info", "pgid", "pf_channel"}) {
      if (!a.get(k).isNil()) ext.set(k, a.get(k));
    }
    // An answer without a pgid keeps the stored one, which is 0 by default; the user id and token
    // below are overwritten even with nil.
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

// Differs from onLogin in three ways: ext is stored exactly as it came, the stored pgid is left
// alone, and no login step is uploaded.
void onSwitch(const core::Value& answer) {
  later("onSwitch", [answer] {
    core::Value a = decodeLogged("onSwitch", answer);
    if (statusOf(a) != 0) return;
    SdkInfo::setUserId(a.get("userId"));
    SdkInfo::setLoginToken(a.get("token"));
    SdkInfo::setLoginExt(a.get("ext"));
    SdkInfo::setOtherLogin(textOr(a.get("time"), ""), textOr(a.get("sign"), ""));
    // Must come before requestLogin: the hook disconnects and resets to the login state, which
    // belongs to the old account and should not hit the new login.
    if (hooks().onSwitchReset) hooks().onSwitchReset();
    core::WebUtil::requestTimes = 1;
    core::WebUtil::requestLogin();
  });
}

// Only logs the answer; no payment state changes here, whatever the status says.
void onPay(const core::Value& answer) {
  later("onPay", [answer] { decodeLogged("onPay", answer); });
}

// Acts only on status 0. The stored user id and token are not cleared here and stay until the next
// login or switch overwrites them.
void onLogout(const core::Value& answer) {
  later("onLogout", [answer] {
    core::Value a = decodeLogged("onLogout", answer);
    if (statusOf(a) == 0 && hooks().onBackLogin) hooks().onBackLogin();
  });
}

}  // namespace core::sdk::SdkUser
