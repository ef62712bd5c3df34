// The device side of the platform bridge: device information, network
// state, used memory, clipboard, web pages and the store-review flag.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"

namespace core::sdk::SdkUtil {

namespace IOS_NET_STATE {
inline constexpr int TYPE_NONE = 0;
inline constexpr int TYPE_3G = 1;
inline constexpr int TYPE_WIFI = 2;
}  // namespace IOS_NET_STATE
namespace ADNROID_NET_STATE {
inline constexpr int WIFI_STATE_DISABLING = 0;
inline constexpr int WIFI_STATE_DISABLED = 1;
inline constexpr int WIFI_STATE_ENABLING = 2;
inline constexpr int WIFI_STATE_ENABLED = 3;
}  // namespace ADNROID_NET_STATE

// The store-review flag (nil until some code sets it).
extern core::Value g_isShenhe;

// The native used-memory figure (resident bytes here; tests replace it).
extern std::function<int64_t()> usedMemory;

void init();
core::Value getDeviceInfo();
int getWifiState();
// Android asks the device, iOS the network type; desktop targets: true.
core::Value getNetWorkState();
bool isWifiEnabled();
// The native used-memory answer scaled: /1000 on Android, /1e6 elsewhere.
double getUsedMemory();
void setClipboard(const core::Value& txt);
void openUrl(const core::Value& url);
bool isShenHe();

}  // namespace core::sdk::SdkUtil
