/*
 * Asks the phone for device data, network state and memory use and hands it texts for the
 * clipboard and the browser. Each call branches by platform, and desktop targets get a log line or
 * a fixed answer instead. init stores the device data in SdkInfo; the other functions keep no
 * result.
 */
#include "core/sdk/SdkUtil.h"

#include "core/base/Logging.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkDefine.h"
#include "core/sdk/SdkInfo.h"
#include "platform/base/Error.h"
#include <fstream>
#include <unistd.h>

namespace core::sdk::SdkUtil {

// Nil counts as false in isShenHe, so the flag is off until it is set.
core::Value g_isShenhe;

std::function<int64_t()> usedMemory = [] {
  // Resident bytes of this process.
  std::ifstream in("/proc/self/statm");
  // When the file cannot be read, both values stay 0 and the result is 0.
  int64_t pages = 0, resident = 0;
  in >> pages >> resident;
  // statm counts pages, so the second field is multiplied by the page size: 1000 pages of 4096
  // bytes give 4096000.
  return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
};

namespace {
const char* kAndroid = SdkDefine::UTIL_CLASS_ANDROID;
std::string iosClass() { return getOcName(SdkDefine::UTIL_CLASS_IOS); }
}  // namespace

void init() { SdkInfo::setDeviceInfo(getDeviceInfo()); }

// The empty table on desktop lets SdkInfo keep its default device values.
core::Value getDeviceInfo() {
  if (Sdk::isAndroid()) return decodeAnswer(Sdk::callJava(kAndroid, "getDeviceInfo", {}, "()Ljava/lang/String;", true));
  if (Sdk::isIos()) return decodeAnswer(Sdk::callOc(iosClass(), getOcName("getDeviceInfo"), core::Value(), true));
  log_info("getDeviceInfo");
  return core::Value::table();
}

// The number's meaning depends on the platform: 2 is Wi-Fi on iOS but still enabling on Android,
// where 3 is enabled. Compare it only with that platform's constants.
int getWifiState() {
  if (Sdk::isAndroid()) return static_cast<int>(Sdk::callJava(kAndroid, "getWifiState", {}, "()I", true).asInt());
  if (Sdk::isIos()) return static_cast<int>(Sdk::callOc(iosClass(), getOcName("getWifiState"), core::Value(), true).asInt());
  log_info("getWifiState fail!!");
  return 0;
}

core::Value getNetWorkState() {
  if (Sdk::isAndroid()) return core::Value(Sdk::callJava(kAndroid, "isNetworkAvailable", {}, "()Z", true).truthy());
  // On iOS a 3G connection counts as a network too, since only TYPE_NONE means offline.
  if (Sdk::isIos()) return core::Value(getWifiState() != IOS_NET_STATE::TYPE_NONE);
  // Desktop targets have no way to ask and are taken as connected; reading
  // "no answer" as "no network" would hold a desktop player at the network
  // dialog forever.
  return core::Value(true);
}

bool isWifiEnabled() {
  if (Sdk::isAndroid()) return getWifiState() == ADNROID_NET_STATE::WIFI_STATE_ENABLED;
  if (Sdk::isIos()) return getWifiState() == IOS_NET_STATE::TYPE_WIFI;
  log_info("isWifiEnabled: not on a phone");
  return false;
}

double getUsedMemory() {
  // An emptied usedMemory counts as 0 instead of throwing. Outside Android, 4096000 bytes give
  // 4.096.
  double raw = static_cast<double>(usedMemory ? usedMemory() : 0);
  return Sdk::isAndroid() ? raw / 1000.0 : raw / 1000000.0;
}

void setClipboard(const core::Value& txt) {
  // Checked before the platform branch, so a wrong type, nil included, raises on desktop as well.
  if (!txt.isString()) platform::raise("setClipboard needs a text");
  if (Sdk::isAndroid()) {
    Sdk::callJava(kAndroid, "setClipboard", {txt}, "(Ljava/lang/String;)V", true);
  } else if (Sdk::isIos()) {
    Sdk::callOc(iosClass(), getOcName("setClipboard"), core::Value::table({{"txtStr", txt}}), true);
  } else {
    log_info("setClipboard " + txt.asString());
  }
}

// Follows the same pattern as setClipboard: Android takes the bare text, iOS a table with the text
// under its own key.
void openUrl(const core::Value& url) {
  if (!url.isString()) platform::raise("openUrl needs a text");
  if (Sdk::isAndroid()) {
    Sdk::callJava(kAndroid, "openUrl", {url}, "(Ljava/lang/String;)V", true);
  } else if (Sdk::isIos()) {
    Sdk::callOc(iosClass(), getOcName("openUrl"), core::Value::table({{"urlStr", url}}), true);
  } else {
    log_info("openUrl " + url.asString());
  }
}

bool isShenHe() { return Sdk::isIos() && g_isShenhe.truthy(); }

}  // namespace core::sdk::SdkUtil
