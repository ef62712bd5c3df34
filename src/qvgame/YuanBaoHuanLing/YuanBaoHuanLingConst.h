// The ingot phantom's texts and fixed numbers, shown by its pages and by
// other features (the bag's lucky dice).
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game::YuanBaoHuanLingConst {

inline constexpr const char* VIP_LEVEL_LIMIE = "VIP%s";
inline constexpr const char* LOGIN_DAY_LIMIT = "登录%s天";
inline constexpr const char* TURNPOST_TIMES = "转职%s次";
inline constexpr const char* AWARD_GOLD_TODAY = "每日可为您拾取%s专属元宝";
inline constexpr const char* ADVANCE_LUCKY_DES = "<font color='#bc19d4'>高级幸运爆率+%s</font>";
inline constexpr const char* SUPER_LUCKY_DES = "<font color='#e5b521'>超级幸运爆率+%s</font>";
inline constexpr const char* ULTIMATE_LUCKY_DES = "<font color='#e41717'>终极幸运爆率+%s</font>";
// The top phantom-skin level.
inline constexpr int64_t HL_Max_Level = 10;
// The phantoms 1 to PHANTOMS, and the feature's id.
inline constexpr int64_t PHANTOMS = 7;
inline constexpr int64_t FEATURE = 9801;
// The rules texts of the phantom page and the skin page.
inline constexpr int64_t PHANTOM_RULES_TEXT = 151, SKIN_RULES_TEXT = 209;

// Lucky die item type -> its chat line, one placeholder for the rate.
inline const std::map<int64_t, std::string> ITEMTYPE_TO_STR{
    {5026001, ADVANCE_LUCKY_DES},
    {5026002, SUPER_LUCKY_DES},
    {5026003, ULTIMATE_LUCKY_DES},
};

// The phantom's module record (GHOST_INFO) keys.
inline constexpr int64_t KEY_PICKED = 1;         // exclusive ingots picked up
inline constexpr int64_t KEY_PIGGY_VALUE = 1;    // + slot: a slot's piggy-bank capacity value
inline constexpr int64_t KEY_PIGGY_STATE = 4;    // + slot: a slot's state, 0 for free
inline constexpr int64_t KEY_LUCKY = 7;          // + tier: the tier's remaining charges
inline constexpr int64_t KEY_PICK_CAP = 100;     // the cap of exclusive ingots

// The ingot drop effect's own drop ids count up from here on every effect.
inline constexpr int64_t EFFECT_DROP_ID = 100000;
inline constexpr int64_t EFFECT_DROPS_MAX = 16;

}  // namespace game::YuanBaoHuanLingConst
