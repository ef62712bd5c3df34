// The cross-server 3v3 arena's fixed values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game::kuafuActConst {

inline constexpr int64_t ARENA_TEAM_MAX_NUM = 3;
inline constexpr int64_t ARENA_MAX_TIMES = 5;
// The rebirth levels a team leader can require, and their texts.
inline constexpr std::array<int64_t, 8> ARENA_METE_COMBO_ID = {10, 12, 14, 16, 18, 20, 22, 24};
inline const std::array<std::string, 8>& ARENA_METE_COMBO_VALUE() {
  static const std::array<std::string, 8> t = {"10转", "12转", "14转", "16转", "18转", "20转", "22转", "24转"};
  return t;
}
// Names of dans 1 to 6.
inline const std::array<std::string, 6>& ARENA_DAN_NAMES() {
  static const std::array<std::string, 6> t = {"青铜", "白银", "黄金", "铂金", "钻石", "王者"};
  return t;
}
// The cross-server activity type of the arena.
inline constexpr int64_t ACTIVITY_TYPE = 102;
// Red dots of the arena tab (lit by the three below) and of the page's prize menus.
inline constexpr int RED_TAB = 3810, RED_DAN = 3812, RED_TASK = 3813;
// The arena's fight map on the cross server, and its activity.
inline constexpr int64_t MAP_ARENA = 36001;
inline constexpr int64_t ACTIVITY_ARENA = 36001;

}  // namespace game::kuafuActConst
