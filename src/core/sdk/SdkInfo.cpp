/*
 * Keeps one process-wide table with the device data, the account SDK data and the login state. The
 * setters create the defaults first when the record does not exist yet, so init need not be called
 * before them. Until then the single-value getters give an empty Value. The two nested groups are
 * changed in place, through the table their getter hands back.
 */
#include "core/sdk/SdkInfo.h"

#include "core/settings/Config.h"
#include "core/sdk/Sdk.h"

namespace core::sdk::SdkInfo {

namespace {
// Built on first use and not a table until init fills it, which is what isInited tests.
core::Value& record() {
  static core::Value r;
  return r;
}
// Keys that info lacks keep their old value in target. An info that is not a table changes
// nothing, so the defaults survive such an answer.
void mergeInto(const core::Value& target, const core::Value& info) {
  if (!info.isTable()) return;
  info.asTable()->forEach([&](const core::Key& k, const core::Value& v) { target.set(k, v); });
}
core::Value group(const char* name) {
  if (!record().isTable()) return core::Value();
  return record().get(name);
}
void put(const char* name, const core::Value& v) {
  if (!record().isTable()) init();
  record().set(name, v);
}
}  // namespace

// Replaces the whole record, so a stored user id, token or login ext is gone afterwards. Those
// three have no default here.
void init() {
  core::Value device = core::Value::table({{"versionCode", 1}, {"part_id", 0}});
  core::Value channel = Config::instance().get("channel");
  core::Value user = core::Value::table({{"channel", channel},
                                         {"subChannel", 0},
                                         {"subChannel2", 0},
                                         {"isPayGoods", false},
                                         {"isPayGold", false},
                                         {"isCustomQuit", false},
                                         {"isDebugMode", false},
                                         {"pfName", ""}});
  record() = core::Value::table({{"_deviceInfo", device},
                                 {"_userSdkInfo", user},
                                 {"_pgid", 0},
                                 {"_loginTime", ""},
                                 {"_loginSign", ""}});
}

bool isInited() { return record().isTable(); }

core::Value getInfo() { return record(); }
core::Value getDeviceInfo() { return group("_deviceInfo"); }

void setDeviceInfo(const core::Value& info) {
  if (!isInited()) init();
  // Relies on this being the record's own table and not a copy; the merge and part_id are never
  // written back.
  core::Value device = getDeviceInfo();
  mergeInto(device, info);
  // Runs after the merge so that the platform decides even when info carries a part_id. Other
  // platforms keep the merged value or the default 0.
  Platform p = Sdk::platform();
  if (p == Platform::Android || p == Platform::Windows) device.set("part_id", 1);
  else if (p == Platform::Ios) device.set("part_id", 2);
}

core::Value getUserSdkInfo() { return group("_userSdkInfo"); }
void setUserSdkInfo(const core::Value& info) {
  if (!isInited()) init();
  mergeInto(getUserSdkInfo(), info);
}
core::Value getUserId() { return group("_userId"); }
void setUserId(const core::Value& id) { put("_userId", id); }
core::Value getLoginToken() { return group("_loginToken"); }
void setLoginToken(const core::Value& token) { put("_loginToken", token); }
core::Value getLoginExt() { return group("_loginExt"); }
void setLoginExt(const core::Value& ext) { put("_loginExt", ext); }
core::Value getPayPgid() { return group("_pgid"); }
void setPayPgid(const core::Value& pgid) { put("_pgid", pgid); }
void setOtherLogin(const std::string& time, const std::string& sign) {
  put("_loginTime", core::Value(time));
  put("_loginSign", core::Value(sign));
}

}  // namespace core::sdk::SdkInfo
