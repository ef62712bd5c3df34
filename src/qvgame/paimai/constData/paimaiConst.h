// Numbers of the auction house.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace game::paimaiConst {

namespace ItemType {
inline constexpr int64_t All = 1;
inline constexpr int64_t Equip = 2;
inline constexpr int64_t Other = 3;
}  // namespace ItemType

// Type button i selects type i.
inline const std::map<int64_t, std::string>& TypeBtnName() {
  static const std::map<int64_t, std::string> t = {{1, "全部"}, {2, "装备"}, {3, "道具"}};
  return t;
}
// Job filter option -> profession (0 every profession).
inline const std::map<int64_t, int64_t>& JobBtnValue() {
  static const std::map<int64_t, int64_t> t = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
  return t;
}
inline const std::map<int64_t, std::string>& JobBtnName() {
  static const std::map<int64_t, std::string> t = {{1, "全部职业"}, {2, "战士"}, {3, "法师"}, {4, "道士"}};
  return t;
}
// Level filter option -> required item level range, both ends included.
inline const std::map<int64_t, std::pair<int64_t, int64_t>>& LevelBtnValue() {
  static const std::map<int64_t, std::pair<int64_t, int64_t>> t = {
      {1, {1, 1000}}, {2, {1, 49}}, {3, {50, 69}}, {4, {70, 79}}, {5, {80, 89}}, {6, {90, 99}}, {7, {100, 1000}}};
  return t;
}
inline const std::map<int64_t, std::string>& LevelBtnName() {
  static const std::map<int64_t, std::string> t = {{1, "全部等级"}, {2, "1-49级"}, {3, "50-69级"}, {4, "70-79级"},
                                                    {5, "80-89级"}, {6, "90-99级"}, {7, "100级以上"}};
  return t;
}
// Reincarnation level -> listings a player may hold (4 below the first).
inline const std::map<int64_t, int64_t>& CanSellNum() {
  static const std::map<int64_t, int64_t> t = {{1, 5}, {2, 6}, {3, 7}};
  return t;
}
// Listing slot -> the reincarnation level that opens it.
inline const std::map<int64_t, int64_t>& SellNumOpen() {
  static const std::map<int64_t, int64_t> t = {{5, 1}, {6, 2}, {7, 3}, {8, 4}};
  return t;
}
inline constexpr int64_t kBaseCapacity = 4;
inline constexpr int64_t kTopCapacity = 8;
// Coins charged for each ingot of a listing's price.
inline constexpr int64_t kFeePerIngot = 200;
// The price field holds at most seven digits.
inline constexpr int64_t kMaxPrice = 9999999;

}  // namespace game::paimaiConst
