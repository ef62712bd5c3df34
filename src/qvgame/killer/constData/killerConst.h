// Constants of the kill-god feature that other features read.
#pragma once

#include <cstdint>

namespace game::killerConst {

// The magic type of the kill-god suit skill.
inline constexpr int64_t killerSuitMagicType = 75001;

// The highest signet stage.
inline constexpr int64_t Max_YinJi_Jie = 10;
// The paired slots of the killer suit.
inline constexpr int64_t KILLER_EQUIP_POSITION_HAND_L = 5;
inline constexpr int64_t KILLER_EQUIP_POSITION_HAND_R = 6;
inline constexpr int64_t KILLER_EQUIP_POSITION_RING_L = 7;
inline constexpr int64_t KILLER_EQUIP_POSITION_RING_R = 8;

}  // namespace game::killerConst
