// Constants of the kill-god feature that other features read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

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

// The quality effect of a rune of rune page 1 to 3 (and of a war soul, page
// 1), by item quality; qualities below 3 play none.
inline std::optional<int64_t> SHENWEN_COLOR_EFFECT(int64_t quality, int64_t page) {
  if (quality < 3 || quality > 7 || page < 1 || page > 3) return std::nullopt;
  return 100006100 + quality * 10 + page;
}
// The names of the six rune slots.
inline const std::array<const char*, 7> SHENWEN_PART_NAMES = {"", "天纹", "地纹", "玄纹", "黄纹", "宇纹", "宙纹"};

}  // namespace game::killerConst
