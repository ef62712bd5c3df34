// The daily dungeons' constants.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace game::RiChangFuBenConst {

// By dungeon type (1 material, 2 resource mystery, 3 treasure hall), the map
// ids of that type's dungeons in page order; the controller fills the
// material and resource-mystery lists from the dungeon table.
std::map<int, std::vector<int64_t>>& FB_MAP_ID();
// The dungeon table's kind of the material dungeons.
inline constexpr int64_t FB_KIND_MATERIAL = 4;
// The dungeon table's kind of the resource secret realms.
inline constexpr int64_t FB_KIND_SECRET = 6;
// The daily dungeons' row in the main screen's task tracker (a client task).
inline constexpr int64_t MRTASK_ID = 2000000;

// The guard dungeon, and the server day from which it counts as open.
inline constexpr int64_t GUARD_FUBEN_MAP = 407;
inline constexpr int64_t GUARD_FUBEN_DAY = 3;

// The experience task's free attempts a day (besides the day's allowance).
inline constexpr int64_t EXP_TASK_MAX_COUNT = 5;

}  // namespace game::RiChangFuBenConst
