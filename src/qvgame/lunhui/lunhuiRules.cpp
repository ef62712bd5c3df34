/*
 * Pure calculations on levels and config rows, shared by the controller's badges and the
 * combo-suit page; they keep no state.
 */
#include "qvgame/lunhui/lunhuiRules.h"

#include "core/utils/Arith.h"

namespace game::lunhuiRules {

Path pathOf(int64_t level) {
  if (level <= 0) return {};
  // Stars run from 1 to 10, not 0 to 9: level 37 is tier 4 with 7 stars, level 40 tier 4 with 10.
  const int64_t xin = level % 10;
  return {level, core::divUp(level, 10), xin == 0 ? 10 : xin};
}

int64_t nextPath(const Levels& levels) {
  // Levels {5, 5, 4, 5, 5, 5} give path 3; six equal levels give path 1, which leads the next
  // round.
  for (int64_t i = 2; i <= kPaths; ++i)
    if (levels[static_cast<size_t>(i - 1)] < levels[0]) return i;
  return 1;
}

std::optional<int64_t> firstAffordable(const Levels& levels, int64_t power, const std::function<core::Value(int64_t)>& rows) {
  for (int64_t i = 1; i <= kPaths; ++i) {
    const core::Value r = rows(i);
    const int64_t level = levels[static_cast<size_t>(i - 1)];
    // A path on its last row has no next row to pay for and is passed over.
    if (level < static_cast<int64_t>(r.size()) && r.get(level + 1).get("req_exp").asInt() <= power) return i;
  }
  return std::nullopt;
}

SlotUp slotCheck(int64_t slotLevel, const core::Value& slotRows, int64_t tier, const std::function<int64_t(int64_t)>& countOf) {
  const int64_t top = std::min<int64_t>(kSlotTop, static_cast<int64_t>(slotRows.size()));
  if (tier >= kTierTop || slotLevel >= top) return SlotUp::AtTop;
  const core::Value next = slotRows.get(slotLevel + 1);
  // The required path level is rounded up to a tier: 31 needs tier 4, 30 tier 3.
  if (tier < (next.get("req_recurrent_level").asInt() + 9) / 10) return SlotUp::TierShort;
  if (countOf(next.get("req_item_type").asInt()) < next.get("req_itemtype_num").asInt()) return SlotUp::MaterialShort;
  return SlotUp::Ok;
}

}  // namespace game::lunhuiRules
