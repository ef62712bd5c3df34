// The fixed values of the better-gear and new-skill popup: the major item
// kinds it treats as gear, the countdown to the automatic confirm and the
// texts and pictures it shows.
#pragma once

#include <cstdint>
#include <set>

#include "qvgame/global/model/constData/BagConst.h"

namespace game::changeTipConst {

// Offer kinds (showType).
inline constexpr int64_t SHOW_ITEM = 1;   // an item or a piece of gear
inline constexpr int64_t SHOW_SKILL = 2;  // a newly learned skill

// The major kinds offered as gear; any other kind except a martial soul is a quick-use item.
inline const std::set<int64_t> EQUIP_TYPE_TAB{
    BagConst::ITEM_TYPE::ITEM_TYPE_EQUIP,     BagConst::ITEM_TYPE::ITEM_TYPE_FUZHUANG,
    BagConst::ITEM_TYPE::ITEM_TYPE_XINGMING,  BagConst::ITEM_TYPE::ITEM_TYPE_XINGXIU,
    BagConst::ITEM_TYPE::ITEM_TYPE_SHENHUN,   BagConst::ITEM_TYPE::ITEM_TYPE_SHENGZHUANG};
inline bool isGearKind(int64_t itemType) { return EQUIP_TYPE_TAB.count(itemType / 1000000) != 0; }

// Family codes (item type / 100000) of the official-rank gear (never offered)
// and of the martial souls.
inline constexpr int64_t GUANZHI_FAMILY = 18;
inline constexpr int64_t WUHUN_FAMILY = 43;

// quick_use values: 1 to 9 are offered; 2 allows the stepper, 3 the other use picture.
inline constexpr int64_t QUICK_USE_MIN = 1;
inline constexpr int64_t QUICK_USE_MAX = 9;
inline constexpr int64_t QUICK_USE_STEPPER = 2;
inline constexpr int64_t QUICK_USE_OTHER_PICTURE = 3;

// Seconds from showing an offer to its automatic confirm.
inline constexpr int AUTO_SECONDS = 6;
inline constexpr const char* AUTO_WEAR_TEXT = "自动穿戴(%sS)";
inline constexpr const char* USE_PICTURE = "a_quick_ljsy.png";
inline constexpr const char* USE_PICTURE_OTHER = "a_quick_qwsy.png";

// The flights of a new skill's icon: to the skill bar, to the head icon, and
// the wait after landing before the next offer comes up.
inline constexpr float FLY_TO_BAR_SECONDS = 0.3f;
inline constexpr float FLY_TO_HEAD_SECONDS = 0.5f;
inline constexpr float AFTER_LANDING_SECONDS = 0.2f;
inline constexpr float FLY_RAISE = 10;

// Where the fight panel sits on its holder.
inline constexpr float FIGHT_X = 135;
inline constexpr float FIGHT_Y = 10;

}  // namespace game::changeTipConst
