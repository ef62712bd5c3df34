// Fixed numbers of the dragon seals.
#pragma once

#include <cstdint>
#include <vector>

namespace game::LongYinConst {

inline constexpr int64_t kFeatureId = 11700;
// The exchange material; other features compare counts against it too.
inline constexpr int64_t EXCHANGE_ITEMID = 4080130;
// The tiers the decompose filter chooses from, by index 1..10.
inline const std::vector<int64_t>& LONGYIN_STAGE_VALUE() {
  static const std::vector<int64_t> t = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  return t;
}
inline int64_t tierAt(int64_t index) {
  const auto& t = LONGYIN_STAGE_VALUE();
  if (index < 1 || index > static_cast<int64_t>(t.size())) return t.front();
  return t[static_cast<size_t>(index - 1)];
}
inline constexpr int64_t kExchangePositions = 5;
// The scene setting that holds the footprint's position (0: none).
inline constexpr int64_t kFootprintSetting = 4;

inline int64_t positionOf(int64_t itemType) { return itemType / 1000 % 100; }
inline int64_t tierOf(int64_t itemType) { return itemType % 1000 / 10; }

}  // namespace game::LongYinConst
