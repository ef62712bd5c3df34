// The dragon seals: the item type of a position and tier, which spare seals
// the decompose page offers, and where the footprint goes.
#include <gtest/gtest.h>

#include "qvgame/LongYin/LongYinRules.h"

namespace {

namespace LR = game::LongYinRules;

TEST(LongYinRulesTest, ASealsItemType) {
  EXPECT_EQ(LR::itemTypeFor(3, 1), 1703010);
  EXPECT_EQ(LR::itemTypeFor(5, 10), 1705100);
  EXPECT_EQ(LR::itemTypeFor(3), LR::itemTypeFor(3, 1));
}

TEST(LongYinRulesTest, TheSpareSealsTheDecomposePageOffers) {
  const std::map<int64_t, int64_t> worn = {{1, 1701030}, {2, 1702100}};
  const std::vector<LR::Seal> spare = {
      {1, 1701030, true},   // the worn tier: offered
      {2, 1701020, true},   // lower: offered
      {3, 1701040, true},   // better than the worn one: kept
      {4, 1703010, true},   // nothing worn there: kept
      {5, 1702040, true},   // above the tier filter: kept
      {6, 1701010, false},  // no decomposition row: kept
  };
  std::vector<int64_t> ids;
  for (const LR::Seal& s : LR::recyclable(spare, worn, 3)) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 2}));
}

TEST(LongYinRulesTest, TheFootprintTheSealsLeave) {
  struct Case {
    const char* what;
    LR::Change c;
    std::optional<int64_t> want;
  } cases[] = {
      {"put on where none is shown", {1, 3, true, 0, false}, 3},
      {"put on keeps the footprint the player chose", {1, 3, true, 2, false}, std::nullopt},
      {"a seal below its tier changes nothing", {1, 3, false, 0, false}, std::nullopt},
      {"taken off clears its own footprint", {2, 3, true, 3, false}, 0},
      {"taken off, the replacement activates too", {2, 3, true, 3, true}, std::nullopt},
      {"taken off elsewhere leaves the footprint", {2, 4, true, 3, false}, std::nullopt},
      {"an in-place change leaves it", {0, 3, true, 0, false}, std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(LR::footprint(k.c), k.want) << k.what;
}

TEST(LongYinRules, EachAttributeLineHasItsFrame) {
  EXPECT_EQ(LR::attributeLines(""), 0);
  EXPECT_EQ(LR::attributeLines("攻击 10"), 1);
  EXPECT_EQ(LR::attributeLines("攻击 10<br/>防御 5<br/>生命 100"), 3);
  EXPECT_EQ(LR::attributeLines("攻击 10<br/>防御 5<br/>"), 2) << "a closing break adds no line";
  EXPECT_EQ(LR::attributeLines("<br/><br/>攻击 10"), 1);
}

}  // namespace
