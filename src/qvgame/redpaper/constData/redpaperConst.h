// Numbers of the server's red-packet pool.
#pragma once

#include <cstdint>

namespace game::redpaperConst {

inline constexpr int64_t MaxSnatchCount = 10;  // grabs a day
inline constexpr int64_t RecordNum = 20;       // send and grab lines shown
inline constexpr int64_t SendMinNum = 100;
// Keys of the player's red-packet module record (key 0: yyyymmdd of the last change).
inline constexpr int64_t ModuleKey_SendNum = 1;
inline constexpr int64_t ModuleKey_RCount = 2;
inline constexpr int64_t ModuleKey_NextTime = 3;
inline constexpr int64_t ModuleKey_RedpagerNum = 4;
inline constexpr int64_t ModuleKey_FristRedpagerNum = 5;
// Keys of the pool's system record.
inline constexpr int64_t SysDataKey_GoldNum = 1;
inline constexpr int64_t NeedVipLevel = 1;
// Today's recharge from which a second and later grabs are open.
inline constexpr int64_t RechargeNeed = 98;
// The feature of the main screen's button effect.
inline constexpr int64_t kEffectSystemId = 3400;

}  // namespace game::redpaperConst
