// The spirit stove's rules: stage and star, the block size from the table
// (never the main screen's cap), the next-level test, the bone unlock.
#include <gtest/gtest.h>

#include "qvgame/shenlu/ShenluRules.h"

namespace {

using core::Value;

// Rows lie profession by profession, each with its levels in order. The numbers tell where a row
// came from: attribute_id 2001 is profession 2, level 1. Level 1 costs no coins, the others 10,
// and level 3 alone asks for player level 2000.
Value rows(int64_t block) {
  Value r = Value::array();
  for (int64_t p = 1; p <= 3; ++p)
    for (int64_t l = 1; l <= block; ++l)
      r.push(Value::table({{"req_data", Value(p * 100 + l)}, {"req_bind_money", Value(l == 1 ? 0 : 10)}, {"req_level", Value(l == 3 ? 2000 : 1)},
                           {"attribute_id", Value(p * 1000 + l)}}));
  return r;
}

TEST(ShenluRules, StageAndStar) {
  // A stage has ten stars and closes on its tenth, so level 10 is still stage 1 and 11 opens stage
  // 2. Level 0 has neither.
  const std::pair<int64_t, std::pair<int64_t, int64_t>> cases[] = {
      {0, {0, 0}}, {1, {1, 1}}, {10, {1, 10}}, {11, {2, 1}}, {20, {2, 10}}, {100, {10, 10}}};
  for (const auto& [level, want] : cases) EXPECT_EQ(game::ShenluRules::stageStar(level), want) << level;
}

TEST(ShenluRules, TheBlockSizeIsAThirdOfTheTypesRows) {
  const Value r = rows(4);
  EXPECT_EQ(game::ShenluRules::blockSize(r), 4);
  EXPECT_EQ(game::ShenluRules::rowOf(r, 2, 1).get("attribute_id").asInt(), 2001);
  EXPECT_EQ(game::ShenluRules::rowOf(r, 5, 4).get("attribute_id").asInt(), 3004) << "professions above 3 read the third block";
  // In the flat list the row after profession 1, level 4 is profession 2, level 1; the lookup must
  // not slide into it.
  EXPECT_TRUE(game::ShenluRules::rowOf(r, 1, 5).isNil()) << "no row past the block";
}

TEST(ShenluRules, TheNextLevelWantsEssenceCoinsAndLevel) {
  const Value r = rows(4);
  using Owned = game::ShenluRules::Owned;
  // The row tested is the one after the current level: from 0 it is level 1, which takes 101
  // essence and no coins. Owned holds player level, essence and coins.
  EXPECT_TRUE(game::ShenluRules::canRaise(r, 1, 0, Owned{1, 101, 0}));
  EXPECT_FALSE(game::ShenluRules::canRaise(r, 1, 0, Owned{1, 100, 0})) << "essence short";
  EXPECT_FALSE(game::ShenluRules::canRaise(r, 1, 1, Owned{1, 1000, 9})) << "coins short";
  EXPECT_TRUE(game::ShenluRules::canRaise(r, 1, 2, Owned{2050, 1000, 10})) << "rebirth 2, level 50 meets 2000";
  EXPECT_FALSE(game::ShenluRules::canRaise(r, 1, 2, Owned{1999, 1000, 10}));
  EXPECT_FALSE(game::ShenluRules::canRaise(r, 1, 4, Owned{99999, 99999, 99999})) << "at the top";
}

TEST(ShenluRules, BonesUnlockByRefiningStageAndTexts) {
  // Level 11 is the first of stage 2 and level 10 the last of stage 1, so one level decides.
  EXPECT_TRUE(game::ShenluRules::boneUnlocked(15, 11).first);
  EXPECT_FALSE(game::ShenluRules::boneUnlocked(15, 10).first);
  EXPECT_EQ(game::ShenluRules::boneUnlocked(15, 10).second, 2);
  // From 1000 on the thousands are shown as rebirths: 18000 / 1000 = 18.
  EXPECT_EQ(game::ShenluRules::levelText(18000), "18转");
  EXPECT_EQ(game::ShenluRules::levelText(350), "350");
  EXPECT_EQ(game::ShenluRules::openText(2000), "系统2转开启");
}

}  // namespace
