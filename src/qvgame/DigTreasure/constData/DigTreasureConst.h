// Treasure digging: the treasure-map items, the daily limit of maps used,
// the legendary map that has none, the library's map and its mark costs.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace game::DigTreasureConst {

inline constexpr int64_t useMaxCnt = 10;
inline constexpr int64_t Legent_Treasure_id = 5025105;
inline constexpr int64_t LibraryMapId = 481;
inline constexpr int64_t MarkItem = 5025201;
inline constexpr int64_t Levels = 5;
// Treasure maps stay in the bag while the digging window is loaded.
inline const std::set<int64_t>& TreasureItem() {
  static const std::set<int64_t> t = {5025101, 5025102, 5025103, 5025104, 5025105};
  return t;
}
// Library level -> the marks of gathering boxes 1 to 6.
inline const std::map<int64_t, std::vector<int64_t>>& needMateral() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {1, 2, 3, 4, 5, 6}}, {2, {2, 3, 4, 5, 6, 8}}, {3, {3, 4, 5, 6, 8, 10}}};
  return t;
}
// How near the site the dig may start (cells on each axis).
inline constexpr int64_t DigReachCells = 1;
// Seconds the progress bar takes to fill while the server digs.
inline constexpr double DigSeconds = 5;
// A dig the server never reports ended frees the go button after this long.
inline constexpr double DigGiveUpSeconds = 15;

}  // namespace game::DigTreasureConst
