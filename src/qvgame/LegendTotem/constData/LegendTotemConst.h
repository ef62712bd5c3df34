// Fixed numbers of the totem collection and the star-fate pieces.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game::LegendTotemConst {

// Feature ids: the star fate, its exchange, the totems.
inline constexpr int64_t kStarFateFeature = 5800;
inline constexpr int64_t kTotemFeature = 5802;
inline constexpr int64_t kExchangeFeature = 5803;

// Collection type -> its universal totem, which raises (never activates) a card of that type.
inline const std::map<int64_t, int64_t>& WANNENG_TUTENG_TAB() {
  static const std::map<int64_t, int64_t> t = {{1, 4100901}, {2, 4100902}, {3, 4100903}, {4, 4100904}};
  return t;
}
// The inverse: a universal totem -> its collection type.
inline const std::map<int64_t, int64_t>& WANNENG_TUTENG_TAB_INDEX() {
  static const std::map<int64_t, int64_t> t = [] {
    std::map<int64_t, int64_t> out;
    for (const auto& [type, item] : WANNENG_TUTENG_TAB()) out[item] = type;
    return out;
  }();
  return t;
}
inline int64_t universalOf(int64_t type) {
  const auto it = WANNENG_TUTENG_TAB().find(type);
  return it == WANNENG_TUTENG_TAB().end() ? 0 : it->second;
}
inline const char* SUIT_STR_CUR = "套装件数:%s";

// The star-fate stages' names.
inline const std::map<int64_t, std::string>& XINGMING_FORMAT_HEAD() {
  static const std::map<int64_t, std::string> t = {{1, "七杀"}, {2, "破军"}, {3, "贪狼"}};
  return t;
}
inline constexpr int64_t XINGMING_ITEM_PIECES = 4090101;
inline constexpr int64_t kStages = 3;
inline constexpr int64_t kSlotsPerStage = 6;
inline constexpr int64_t kTopQuality = 7;
// The exchange offers' family among the recipes.
inline constexpr int64_t kOfferFamily = 4;
// A stage's suit steps: kSuitBase + stage * 1000 + quality - 1.
inline constexpr int64_t kSuitBase = 80000;

}  // namespace game::LegendTotemConst
