// The dragon hill's fixed numbers: its features, its maps and its badges.
#pragma once

#include <cstdint>

namespace game::ShenLongConst {

// The dragon-hill feature (window, day-change check) and the hub's dragon tab.
inline constexpr int64_t FEATURE = 13100;
inline constexpr int64_t FEATURE_HUB_TAB = 8340;
// Cross-server play as such: while it runs the cross-server boss set is in force.
inline constexpr int64_t CROSS_ACTIVITY = 101;
// The four lands of the hill on the home server and on the cross server.
inline constexpr int64_t FIRST_LAND = 801, LAST_LAND = 804;
inline constexpr int64_t FIRST_CROSS_LAND = 1201, LAST_CROSS_LAND = 1204;
inline bool isLand(int64_t mapId) {
  return (mapId >= FIRST_LAND && mapId <= LAST_LAND) || (mapId >= FIRST_CROSS_LAND && mapId <= LAST_CROSS_LAND);
}
// The badges of the hill's tabs and of the hub's dragon tab.
// The manor's and the treasure's tabs each carry a row of their own (a row
// lights one widget), both answering whether a dragon-hill boss can be fought.
inline constexpr int RED_PAGES = 3701, RED_TREASURE_TAB = 3702, RED_HUB_TAB = 3710;
// A chest refreshed less than this many seconds ago counts as refreshed now.
inline constexpr int64_t CHEST_FRESH_SECS = 600;

}  // namespace game::ShenLongConst
