// The open-server race window's rules: today's two gift packs by the
// purchases of each group, the order of a race page's rows, a row's packs
// left for the whole server, the stage and star of a growth level (one star
// rule for the player's level and the ranking's entry level), the page
// order of the tab list; and the gift-pack page's first unbought pack.
#include <gtest/gtest.h>

#include <limits>

#include "core/base/Value.h"
#include "qvgame/ActPages/view/ActPagesGifts.h"
#include "qvgame/OpenServerAct/model/RaceRules.h"

namespace {

using core::Value;
namespace R = game::RaceRules;

Value row(int64_t id, int64_t total = 0) { return Value::table({{"module_type_id", id}, {"condition_value1", total}}); }
Value list(std::initializer_list<Value> rows) {
  Value out = Value::array();
  for (const Value& r : rows) out.push(r);
  return out;
}
Value counts(std::initializer_list<std::pair<int64_t, int64_t>> kv) {
  Value c = Value::table();
  for (auto [k, v] : kv) c.set(k, Value(v));
  return c;
}

TEST(RaceRules, TodaysGiftsFollowEachGroupsPurchasesAndStayOnTheFifth) {
  struct Case {
    int64_t day, b1, b2, first, second;
  } cases[] = {
      {1, 0, 0, 1, 6},  {1, 1, 0, 2, 6},   {1, 4, 3, 5, 9},   {1, 5, 0, 5, 6},
      {1, 5, 5, 5, 10}, {3, 0, 1, 21, 27}, {7, 9, -2, 65, 66},  // counts out of range are clamped
  };
  for (const Case& c : cases) {
    const auto [a, b] = R::giftRows(c.day, c.b1, c.b2);
    EXPECT_EQ(a, c.first) << "day " << c.day << " b1 " << c.b1;
    EXPECT_EQ(b, c.second) << "day " << c.day << " b2 " << c.b2;
  }
}

TEST(RaceRules, ClaimedRowsSortLastAndRemainingPacksReadTheServersCount) {
  const Value rows = list({row(3, 50), row(1, 1), row(2, 20)});
  // Row 1 claimed (bit 0): unclaimed rows first by id, then the claimed one.
  const auto sorted = R::sortedRows(rows, 0b1);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].get("module_type_id").asInt(), 2);
  EXPECT_EQ(sorted[1].get("module_type_id").asInt(), 3);
  EXPECT_EQ(sorted[2].get("module_type_id").asInt(), 1);
  EXPECT_TRUE(R::claimed(row(1), 0b1));
  EXPECT_FALSE(R::claimed(row(2), 0b1));
  EXPECT_FALSE(R::claimed(row(0), ~int64_t{0})) << "an id outside the flags is never claimed";
  // The whole server's count is keyed by the row's id; none counted leaves the whole total.
  const Value c = counts({{1, 1}, {3, 7}});
  EXPECT_EQ(R::remaining(row(1, 1), c), 0);
  EXPECT_EQ(R::remaining(row(2, 20), c), 20);
  EXPECT_EQ(R::remaining(row(3, 50), c), 43);
  EXPECT_EQ(R::remaining(row(3, 5), c), 0) << "more claimed than the total reads none left";
  EXPECT_EQ(R::remaining(row(2, 20), Value()), 20);
}

TEST(RaceRules, StageAndStarOfAGrowthLevel) {
  struct Case {
    int64_t level, stage, star;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {9, 1, 9}, {10, 1, 10}, {11, 2, 1}, {30, 3, 10}, {31, 4, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(R::stageOf(c.level), c.stage) << c.level;
    EXPECT_EQ(R::starOf(c.level), c.star) << c.level;
  }
  // A server's level at the top of the range rounds up without wrapping.
  EXPECT_EQ(R::stageOf(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max() / 10 + 1);
  // The raced value's text: the stage's name and the page's value name, then the star.
  EXPECT_EQ(R::starText(4, 15), "<font>我的血玉:二阶血玉5星</font>");
  EXPECT_EQ(R::starText(8, 30), "<font>我的官职:三阶官职10星</font>");
  EXPECT_EQ(R::starText(9, 0), "<font>我的龙珠:龙珠0星</font>") << "no stage before the first level";
  EXPECT_EQ(R::starText(1, 15), "") << "pages 1 to 3 have texts of their own";
}

TEST(RaceRules, TheTabListStartsWithTodaysGiftsAndPagesLinkTheirFeatures) {
  EXPECT_EQ(R::getRealIndex(1), 10);
  for (int tab = 1; tab <= R::kPages; ++tab) EXPECT_EQ(R::tabOfPage(R::getRealIndex(tab)), tab);
  for (int page = 3; page <= 9; ++page) EXPECT_TRUE(R::ranked(page));
  EXPECT_FALSE(R::ranked(2));
  EXPECT_FALSE(R::ranked(10));
  EXPECT_EQ(std::string(R::link(1)), "@use,3,2400,1000");
  EXPECT_EQ(std::string(R::link(8)), "@use,3,900,1");
  EXPECT_EQ(std::string(R::link(10)), "");
  EXPECT_EQ(R::linkText(3), "<font underline=1 align='right'>提升神翼</font>");
  EXPECT_EQ(R::linkText(10), "");
}

TEST(GiftPackPage, OpensOnTheFirstPackNotBoughtAndKeepsTheSelectionWhenAllAre) {
  const Value flags = list({Value(int64_t{1}), Value(int64_t{1}), Value(int64_t{0}), Value(int64_t{0})});
  EXPECT_EQ(game::ActTypeKFLB::firstUnbought(flags, 4, 1), 3);
  const Value all = list({Value(int64_t{1}), Value(int64_t{1})});
  EXPECT_EQ(game::ActTypeKFLB::firstUnbought(all, 2, 1), 1);
  EXPECT_EQ(game::ActTypeKFLB::firstUnbought(all, 2, 2), 2);
  EXPECT_EQ(game::ActTypeKFLB::firstUnbought(Value(), 3, 2), 1) << "no flags: nothing bought";
}

}  // namespace
