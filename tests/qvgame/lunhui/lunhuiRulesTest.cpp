// The reincarnation rules: tier and star, the path that levels next, and a
// combo-suit slot at its last level, which can rise no further.
#include <gtest/gtest.h>

#include "qvgame/lunhui/lunhuiRules.h"

namespace {

using core::Value;
namespace R = game::lunhuiRules;

// The rules are called directly on small values, with no controller or table file. Row l of a slot
// asks for reincarnation level 10 * (l - 1) + 1, the first star of tier l, and for l pieces of
// item type 7; row 5 asks for level 41 and five pieces.
Value slotRows(int n) {
  Value rows = Value::array();
  for (int l = 1; l <= n; ++l)
    rows.push(Value::table({{"req_recurrent_level", Value(static_cast<long long>(10 * (l - 1) + 1))},
                            {"req_item_type", Value(int64_t{7})}, {"req_itemtype_num", Value(static_cast<long long>(l))}}));
  return rows;
}

TEST(lunhuiRules, TierStarAndThePathThatLevelsNext) {
  EXPECT_EQ(R::pathOf(0).chong, 0);
  // Ten stars fill a tier, so level 10 is still tier 1 and level 11 starts tier 2.
  EXPECT_EQ(R::pathOf(10).chong, 1);
  EXPECT_EQ(R::pathOf(10).xin, 10);
  EXPECT_EQ(R::pathOf(11).chong, 2);
  EXPECT_EQ(R::pathOf(11).xin, 1);
  // The lowest path goes next, the first one on a tie.
  EXPECT_EQ(R::nextPath({5, 5, 4, 4, 4, 4}), 3);
  EXPECT_EQ(R::nextPath({4, 4, 4, 4, 4, 4}), 1);
}

TEST(lunhuiRules, ASlotAtItsLastLevelShowsNoUpgrade) {
  auto plenty = [](int64_t) { return int64_t{99}; };
  EXPECT_EQ(R::slotCheck(10, slotRows(10), 9, plenty), R::SlotUp::AtTop) << "level 10 has no row beyond";
  EXPECT_EQ(R::slotCheck(9, slotRows(10), 9, plenty), R::SlotUp::TierShort) << "row 10 wants the tenth tier";
  EXPECT_EQ(R::slotCheck(4, slotRows(10), 5, plenty), R::SlotUp::Ok);
  EXPECT_EQ(R::slotCheck(3, slotRows(3), 9, plenty), R::SlotUp::AtTop) << "a slot with fewer rows stops at its last";
  EXPECT_EQ(R::slotCheck(2, slotRows(10), 10, plenty), R::SlotUp::AtTop) << "path 1 at its top tier";
  EXPECT_EQ(R::slotCheck(5, slotRows(10), 5, plenty), R::SlotUp::TierShort);
  // Tier 6 satisfies row 6, so five pieces against six decide.
  EXPECT_EQ(R::slotCheck(5, slotRows(10), 6, [](int64_t) { return int64_t{5}; }), R::SlotUp::MaterialShort);
}

}  // namespace
