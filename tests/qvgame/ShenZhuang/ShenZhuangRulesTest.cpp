// The god equipment: the upgrade an entry asks for, its badge (an empty
// upgrade table shows nothing to do) and the hot-blood set state.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/ShenZhuang/ShenZhuangRules.h"

namespace {

using core::Value;
namespace SR = game::ShenZhuangRules;

TEST(ShenZhuangRulesTest, TheUpgradeAnEntryAsksFor) {
  SR::Target t = SR::targetOf(1, 0, 0);
  EXPECT_EQ(t.position, 1);
  EXPECT_EQ(t.tier, 0) << "an empty weapon slot asks for tier 0";
  EXPECT_EQ(t.itemId, 1);
  t = SR::targetOf(2, 0, 0);
  EXPECT_EQ(t.tier, 1) << "an empty clothes slot asks for tier 1";
  t = SR::targetOf(1, 1410030, 77);
  EXPECT_EQ(t.tier, 4);
  EXPECT_EQ(t.itemId, 77);
  EXPECT_FALSE(t.top);
  EXPECT_FALSE(SR::targetOf(1, 1410040, 77).top);
  EXPECT_TRUE(SR::targetOf(1, 1410050, 77).top) << "a piece at the last tier is at the top";
}

// The hot-blood line starts every slot at tier 6 with no piece named, and
// stops at the last tier its item types can carry.
TEST(ShenZhuangRulesTest, TheHotBloodUpgradeAnEntryAsksFor) {
  const struct {
    int64_t entry, worn, id;
    int64_t position, tier, itemId;
    bool top;
  } cases[] = {
      {1, 0, 0, 1, 6, 1, false},         // an empty weapon slot: the first hot-blood tier
      {2, 0, 0, 2, 6, 1, false},         // the clothes start there too, unlike the god line
      {10, 0, 0, 10, 6, 1, false},       // the tenth slot is its own position
      {1, 1410760, 55, 1, 7, 55, false},  // a worn sixth-tier piece asks for the seventh, naming itself
      {2, 1420881, 56, 2, 9, 56, false},
      {1, 1410790, 57, 1, 10, 57, true},  // past the ninth tier: at the top
  };
  for (const auto& c : cases) {
    const SR::Target t = SR::hotBloodTargetOf(c.entry, c.worn, c.id);
    SCOPED_TRACE(std::to_string(c.entry) + " " + std::to_string(c.worn));
    EXPECT_EQ(t.position, c.position);
    EXPECT_EQ(t.tier, c.tier);
    EXPECT_EQ(t.itemId, c.itemId);
    EXPECT_EQ(t.top, c.top);
  }
}

TEST(ShenZhuangRulesTest, TheBadgeOfAnEntry) {
  const Value row = Value::table({{"req_level", Value(int64_t{55})}, {"req_item_num", Value(int64_t{3})}});
  const SR::Target t = SR::targetOf(1, 0, 0);
  struct Case {
    const char* what;
    Value row;
    SR::BadgeFacts f;
    bool red;
  } cases[] = {
      {"affordable", row, {60, 0, false, 3}, true},
      {"level 49 never", row, {49, 0, false, 99}, false},
      {"below the row's level", row, {54, 0, false, 99}, false},
      {"a hot-blood piece held", row, {60, 0, true, 99}, false},
      {"fragments short", row, {60, 0, false, 2}, false},
      {"no upgrade row: nothing to do", Value(), {60, 0, false, 99}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SR::badge(t, c.row, c.f), c.red) << c.what;
  const Value rebirth = Value::table({{"req_level", Value(int64_t{2000})}, {"req_item_num", Value(int64_t{1})}});
  EXPECT_FALSE(SR::levelMet(rebirth, 1, 99));
  EXPECT_TRUE(SR::levelMet(rebirth, 2, 1));
}

TEST(ShenZhuangRulesTest, TheHotBloodSets) {
  std::map<int64_t, int64_t> nine;
  for (int64_t s = 1; s <= 9; ++s) nine[s] = 9;
  SR::SetState s = SR::hotBloodSet(2, nine);
  EXPECT_FALSE(s.active);
  EXPECT_EQ(s.count, 9);
  EXPECT_EQ(s.tier, 6);
  nine[10] = 9;
  s = SR::hotBloodSet(2, nine);
  EXPECT_TRUE(s.active);
  EXPECT_EQ(s.tier, 7) << "the set tier never exceeds 7";
  EXPECT_TRUE(SR::hotBloodSet(1, {{1, 6}, {2, 8}}).active);
  EXPECT_FALSE(SR::hotBloodSet(1, {{1, 6}, {3, 8}}).active);
}

}  // namespace
