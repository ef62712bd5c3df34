// The star lodges' fixed numbers: the four lodge types with the level the
// previous type must reach before each opens, the decompose page's stage
// thresholds and the daily essence exchanges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game::XingXiuConst {

struct TypeEntry {
  std::string name;
  int64_t frontLv = 0;  // the previous type's level that opens this one (not read for type 1)
};
inline const std::vector<TypeEntry>& TypeConfig() {
  // Index 0 unused: lodge types are 1 to 4.
  static const std::vector<TypeEntry> t = {
      {"", 0}, {"东方青龙星宿", 0}, {"南方朱雀星宿", 20}, {"西方白虎星宿", 20}, {"北方玄武星宿", 20}};
  return t;
}
inline constexpr int64_t kTypes = 4;
inline constexpr int64_t kSlotsPerType = 7;
inline std::string typeName(int64_t t) { return t >= 1 && t <= kTypes ? TypeConfig()[static_cast<size_t>(t)].name : ""; }
inline const std::string GOD_GROUP_NAME = "四象星宫神装";
// The stage thresholds of the decompose page, shown as "%s阶".
inline const std::vector<int64_t>& XINGXIU_STAGE_VALUE() {
  static const std::vector<int64_t> t = {2, 4, 6, 8, 10};
  return t;
}
inline constexpr int64_t DAY_MAX_EXCHANGE = 5;
// The four star-equipment upgrade materials.
inline bool isUpgradeMaterial(int64_t itemType) { return itemType >= 4080125 && itemType <= 4080128; }

}  // namespace game::XingXiuConst
