// The generic ladder page's rules over a family's record: the value of a row
// (one shared value or one per row id), the claim state judged value first,
// the unreached rows' texts by list position, and the claim index rule; the
// competition page's key base of each family.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActPagesCompetition.h"
#include "qvgame/ActPages/view/ActPagesLadder.h"

namespace {

using core::Value;
using game::ActTypeCZHL;

// The id is the row's own number, separate from the list position that judge_is_can_get takes as
// its second argument. The goal sits in a one-entry list.
Value row(int64_t id, int64_t need) {
  return Value::table({{"module_type_id", id}, {"condition_value", Value::array({Value(need)})}});
}
// Keys are set one by one because row ids such as 16 to 18 do not start at 1, and pushing the
// values would lose them.
Value byId(std::initializer_list<std::pair<int64_t, int64_t>> kv) {
  Value t = Value::table();
  for (auto [k, v] : kv) t.set(k, Value(v));
  return t;
}

TEST(LadderPage, ValuesAreSharedOrPerRowId) {
  const Value one = Value::table({{"valueTab", Value::array({Value(int64_t{40})})}});
  EXPECT_EQ(ActTypeCZHL::valueOf(one, row(7, 10)), 40) << "one entry serves every row";
  const Value per = Value::table({{"valueTab", byId({{16, 3}, {17, 20}, {18, 98}})}});
  EXPECT_EQ(ActTypeCZHL::valueOf(per, row(17, 10)), 20);
  // With several entries, a missing id reads as 0 and does not borrow another row's value, so the
  // row stays unreached.
  EXPECT_EQ(ActTypeCZHL::valueOf(per, row(19, 10)), 0) << "a row id without a value";
  EXPECT_EQ(ActTypeCZHL::valueOf(Value::table(), row(1, 10)), 0);
}

TEST(LadderPage, TheValueIsJudgedBeforeTheClaimFlag) {
  // Against a goal of 10, row 1 has a claim flag but only 5, row 2 has 50 and no flag, and row 3
  // has both. That yields states 2 (unreached), 1 (claimable) and 3 (claimed).
  Value rec = Value::table({{"valueTab", byId({{1, 5}, {2, 50}, {3, 50}})}, {"getStateTab", byId({{1, 1}, {3, 1}})}});
  // Claimed but below its threshold: the unreached text, still pressable.
  EXPECT_EQ(ActTypeCZHL::judge_is_can_get(rec, 1, row(1, 10)), std::make_pair(2, std::string("未达成")));
  EXPECT_EQ(ActTypeCZHL::judge_is_can_get(rec, 2, row(2, 10)), std::make_pair(1, std::string("可领取")));
  EXPECT_EQ(ActTypeCZHL::judge_is_can_get(rec, 3, row(3, 10)), std::make_pair(3, std::string("已领取")));
  // The record may replace the claimable label; without this key the default seen above is used.
  rec.set("enoughText", Value("领 取"));
  EXPECT_EQ(ActTypeCZHL::judge_is_can_get(rec, 2, row(2, 10)).second, "领 取");
}

TEST(LadderPage, UnreachedTextsFollowTheListPosition) {
  // Zero values against a goal of 1 keep these rows unreached, so only the choice of text is under
  // test.
  const Value values = byId({{16, 0}, {17, 0}, {18, 0}});
  const Value three = Value::table({{"valueTab", values},
                                    {"notEnoughText", Value::array({Value("前往击杀"), Value("活动大厅"), Value("前往充值")})}});
  EXPECT_EQ(ActTypeCZHL::judge_is_can_get(three, 2, row(18, 1)).second, "活动大厅") << "position 2 whatever the row id";
  const Value single = Value::table({{"valueTab", values}, {"notEnoughText", Value::array({Value("前往充值")})}});
  // A single text serves every position, here the third; with no list at all the default text
  // appears.
  EXPECT_EQ(ActTypeCZHL::judge_is_can_get(single, 3, row(16, 1)).second, "前往充值");
  EXPECT_EQ(ActTypeCZHL::judge_is_can_get(Value::table({{"valueTab", values}}), 1, row(16, 1)).second, "未达成");
}

TEST(LadderPage, TheClaimIndexIsTheRowIdOrItsGoal) {
  const Value daily = Value::table({{"enoughIndexMod", Value(int64_t{3})}});
  // 18 is a multiple of 3, and its remainder 0 becomes 3 because the index runs from 1 to the
  // modulus. 16 leaves 1, and without a modulus the row id itself is the index.
  EXPECT_EQ(ActTypeCZHL::claimIndex(daily, row(18, 1)), 3);
  EXPECT_EQ(ActTypeCZHL::claimIndex(daily, row(16, 1)), 1);
  EXPECT_EQ(ActTypeCZHL::claimIndex(Value::table(), row(18, 1)), 18);
}

TEST(CompetitionPage, EachFamilyReadsItsOwnKeysOfTheTracks) {
  EXPECT_EQ(game::ActTypeKFJJ::flagBase(game::ActManagerConsts::OPENSERVER_ACT_TYPE), 10);
  EXPECT_EQ(game::ActTypeKFJJ::flagBase(game::ActManagerConsts::SECOND_WEEK_ACT_TYPE), 7);
  // A type that is neither family gets base 0.
  EXPECT_EQ(game::ActTypeKFJJ::flagBase(0), 0);
}

}  // namespace
