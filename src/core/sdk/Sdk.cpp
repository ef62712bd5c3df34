/*
 * Sits between the program's values and the phone's native side. One bridge is installed for the
 * process; without it the platform is that of the build target. Answers coming in are turned into
 * tables by decodeAnswer, values going out are written by toJson, and redacted makes the copy
 * meant for the log. init starts the SDK parts first and then points the web client's hooks at
 * their records.
 */
#include "core/sdk/Sdk.h"

#include <nlohmann/json.hpp>

#include "core/settings/Config.h"
#include "core/base/Logging.h"
#include "core/sdk/SdkInfo.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkXunfei.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/WebUtil.h"
#include "platform/base/Error.h"

namespace core::sdk {

namespace {
std::shared_ptr<NativeBridge>& installed() {
  static std::shared_ptr<NativeBridge> b;
  return b;
}

using json = nlohmann::ordered_json;

core::Value fromJson(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean: return core::Value(j.get<bool>());
    case json::value_t::number_integer: return core::Value(j.get<int64_t>());
    // The parser types whole numbers without a minus sign as unsigned, so 7 arrives here and -7 in
    // the case above.
    case json::value_t::number_unsigned: return core::Value(static_cast<int64_t>(j.get<uint64_t>()));
    case json::value_t::number_float: return core::Value(j.get<double>());
    case json::value_t::string: return core::Value(j.get<std::string>());
    case json::value_t::array: {
      core::Value t = core::Value::array();
      for (const auto& e : j) t.push(fromJson(e));
      return t;
    }
    case json::value_t::object: {
      core::Value t = core::Value::table();
      for (const auto& [k, v] : j.items()) t.set(core::Key(k), fromJson(v));
      return t;
    }
    default: return core::Value();
  }
}

json toJsonValue(const core::Value& v) {
  if (v.isBool()) return v.asBool();
  // Tested before isNumber so that a whole number is written as 3 and not as 3.0.
  if (v.isInt()) return v.asInt();
  if (v.isNumber()) return v.asNumber();
  if (v.isString()) return v.asString();
  if (v.isTable()) {
    // This JSON type keeps insertion order, so the sorted order of the loop survives into the
    // dumped text. A table becomes an object in every case, its keys turned to text.
    json o = json::object();
    // Keys in a fixed order, so the native side always gets the same text.
    for (const core::Key& k : v.asTable()->sortedKeys()) o[k.toString()] = toJsonValue(v.get(k));
    return o;
  }
  return nullptr;
}

bool isSecretField(const std::string& key) {
  static const char* secret[] = {"token", "sign", "access_token", "accessToken", "sid", "password", "ext_info"};
  for (const char* s : secret) {
    if (key == s) return true;
  }
  return false;
}

// A listed field is replaced whole, whatever its type, and nested objects are searched too:
// {"user": {"sid": "a1", "age": 5}} becomes {"user": {"sid": "***", "age": 5}}.
json redactedJson(const json& j) {
  if (!j.is_object()) return j;
  json out = json::object();
  for (const auto& [k, v] : j.items()) out[k] = isSecretField(k) ? json("***") : redactedJson(v);
  return out;
}
}  // namespace

void setBridge(std::shared_ptr<NativeBridge> b) { installed() = std::move(b); }
NativeBridge* bridge() { return installed().get(); }

// An installed bridge decides regardless of the build target, which is how a desktop test runs as
// Android or iOS.
Platform Sdk::platform() {
  if (bridge()) return bridge()->platform();
#ifdef _WIN32
  return Platform::Windows;
#else
  return Platform::Other;
#endif
}
bool Sdk::isAndroid() { return platform() == Platform::Android; }
bool Sdk::isIos() { return platform() == Platform::Ios; }
bool Sdk::isWin32() { return platform() == Platform::Windows; }

void Sdk::init() {
  SdkInfo::init();
  SdkUtil::init();
  SdkUser::init();
  SdkXunfei::init();
  connectWebClient();
}

// The hooks hold no values, only lookups that run when the web client calls them. A login or a
// changed record therefore shows up without connecting again. Text hooks turn nil into an empty
// string.
void Sdk::connectWebClient() {
  auto& h = core::WebUtil::hooks();
  auto user = [](const char* k) { return SdkInfo::getUserSdkInfo().get(k); };
  auto text = [](const core::Value& v) { return v.isNil() ? std::string() : v.toText(); };
  h.userId = [text] { return text(SdkInfo::getUserId()); };
  h.loginToken = [text] { return text(SdkInfo::getLoginToken()); };
  h.channel = [user, text] { return text(user("channel")); };
  h.subChannel = [user, text] { return text(user("subChannel")); };
  h.subChannel2 = [user, text] { return text(user("subChannel2")); };
  h.pfName = [user, text] { return text(user("pfName")); };
  h.isDebugMode = [user] { return user("isDebugMode").truthy(); };
  h.loginTime = [text] { return text(SdkInfo::getInfo().get("_loginTime")); };
  h.loginSign = [text] { return text(SdkInfo::getInfo().get("_loginSign")); };
  h.loginExt = [] {
    core::Url::Args out;
    core::Value ext = SdkInfo::getLoginExt();
    if (ext.isTable()) {
      ext.asTable()->forEach([&](const core::Key& k, const core::Value& v) {
        // Only text and numbers are passed on: {"a": 1, "b": true} yields just a = 1.
        if (v.isString() || v.isNumber()) out.emplace_back(k.toString(), v);
      });
    }
    return out;
  };
  h.partId = [] { return SdkInfo::getDeviceInfo().get("part_id").asInt(0); };
  h.versionCode = [] { return SdkInfo::getDeviceInfo().get("versionCode").asInt(1); };
  h.versionRelease = [text] { return text(SdkInfo::getDeviceInfo().get("versionRelease")); };
  h.model = [text] { return text(SdkInfo::getDeviceInfo().get("model")); };
  h.deviceId = [text] { return text(SdkInfo::getDeviceInfo().get("deviceId")); };
  h.deviceJson = [] { return toJson(SdkInfo::getDeviceInfo()); };
  h.isShenHe = [] { return SdkUtil::isShenHe(); };
  h.isIos = [] { return Sdk::isIos(); };
  h.isAndroid = [] { return Sdk::isAndroid(); };
  h.isWin32 = [] { return Sdk::isWin32(); };
  h.setUserId = [](const std::string& id) { SdkInfo::setUserId(core::Value(id)); };
  h.switchAccount = [] { SdkUser::switchAccount(); };
}

// Needs an installed bridge, so check isAndroid() first; it is true only when a bridge says so.
// With mustSucceed false a failure returns nil, which the caller cannot tell from a call that
// succeeded with nil.
core::Value Sdk::callJava(const std::string& classPath, const std::string& method, const std::vector<core::Value>& args,
                          const std::string& signature, bool mustSucceed) {
  NativeResult r = bridge()->callStaticMethod(classPath, method, args, signature);
  if (!r.ok) {
    if (mustSucceed) platform::raise("call java " + classPath + "." + method + " failed: " + r.message);
    return core::Value();
  }
  return r.value;
}

// Same contract as callJava, with isIos() as the check to make first.
core::Value Sdk::callOc(const std::string& className, const std::string& selector, const core::Value& args,
                        bool mustSucceed) {
  NativeResult r = bridge()->callStaticMethod(className, selector, args);
  if (!r.ok) {
    if (mustSucceed) platform::raise("call oc " + className + "." + selector + " failed: " + r.message);
    return core::Value();
  }
  return r.value;
}

std::string getOcName(const std::string& name) {
  std::string pack = Config::instance().text("packName");
  return pack.empty() ? name : pack + "_" + name;
}

core::Value parseJsonObject(const std::string& text) {
  // The false argument turns off exceptions, so malformed text gives a discarded value. That, and
  // valid JSON that is not an object such as [1, 2], ends as an empty table, which callers can
  // index without a check.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return core::Value::table();
  return fromJson(j);
}

core::Value decodeAnswer(const core::Value& answer) {
  if (answer.isTable()) return answer;
  if (answer.isString()) return parseJsonObject(answer.asString());
  return core::Value::table();
}

std::string toJson(const core::Value& v) { return toJsonValue(v).dump(); }

std::string redacted(const core::Value& answer) {
  if (answer.isString()) {
    json j = json::parse(answer.asString(), nullptr, false);
    // Text that does not parse cannot be searched for fields, so none of it is returned.
    if (j.is_discarded()) return "<not json>";
    return redactedJson(j).dump();
  }
  return redactedJson(toJsonValue(answer)).dump();
}

}  // namespace core::sdk
