// The open-server family's rules over plain records: the daily recharge's
// tier states, the claim flags packed into integers, the sort of prize
// rows, the red slots' claimable tests (with the sound forms of the slots
// that read the wrong key or too few flags) and the sky blessing's stage.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/NeiCeAct/NeiCeController.h"
#include "qvgame/OpenServerAct/model/OpenServerRules.h"
#include "qvgame/OpenServerAct/view/ActTypeCZLB.h"

namespace {

using core::Value;
namespace R = game::OpenServerRules;

Value tiers(std::initializer_list<int64_t> thresholds) {
  Value t = Value::array();
  for (int64_t v : thresholds) t.push(Value::table({{"condition_value1", v}}));
  return t;
}
Value record(std::initializer_list<std::pair<int64_t, int64_t>> kv) {
  Value r = Value::table();
  for (auto [k, v] : kv) r.set(k, Value(v));
  return r;
}
Value row(int64_t id, int64_t need, int64_t cv1 = 0) {
  return Value::table({{"module_type_id", id}, {"condition_value", Value::array({Value(need)})}, {"condition_value1", cv1}});
}
Value rows(std::initializer_list<Value> list) {
  Value t = Value::array();
  for (const Value& r : list) t.push(r);
  return t;
}

TEST(OpenServerRulesTest, DailyRechargeTiersByTodaysYuanAndClaims) {
  struct Case {
    const char* what;
    int64_t today;
    std::vector<std::pair<int64_t, int64_t>> claimed;
    std::vector<int> states;
    std::optional<int> next;
  } cases[] = {
      {"98 yuan reaches three tiers", 98, {}, {1, 1, 1, 0, 0}, 1},
      {"tier 2 claimed", 98, {{102, 1}}, {1, 2, 1, 0, 0}, 1},
      {"tier 1 claimed: the next claimable is 2", 98, {{101, 1}}, {2, 1, 1, 0, 0}, 2},
      {"nothing recharged: the first not reached", 0, {}, {0, 0, 0, 0, 0}, 1},
      {"all reached and claimed", 500, {{101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}}, {2, 2, 2, 2, 2}, std::nullopt},
  };
  for (const Case& c : cases) {
    Value dep = record({{4, c.today}});
    for (auto [k, v] : c.claimed) dep.set(k, Value(v));
    const std::vector<int> s = R::tierStates(tiers({1, 50, 98, 198, 500}), dep);
    EXPECT_EQ(s, c.states) << c.what;
    EXPECT_EQ(R::nextCanGet(s), c.next) << c.what;
  }
  // The count of reached tiers stops at the first tier above today's yuan.
  EXPECT_EQ(R::tierStates(tiers({1, 100, 50}), record({{4, 60}})), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(R::tierStates(Value(), record({})).empty());
}

TEST(OpenServerRulesTest, FlagsAreBitsFromTheLowestAndTheRechargeRunSpansTwoKeys) {
  EXPECT_EQ(R::flagsOf(0b101, 4), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(R::flagsOf(0, 0), std::vector<int>{});
  EXPECT_FALSE(R::bitSet(-1, 63));  // no bit past the integer
  const std::vector<int> run = R::rechargeRunFlags(record({{6, int64_t{1} << 29}, {7, 1}}));
  ASSERT_EQ(run.size(), 60u);
  EXPECT_EQ(run[29], 1);  // row 30: bit 29 of key 6
  EXPECT_EQ(run[30], 1);  // row 31: bit 0 of key 7
  EXPECT_EQ(run[0], 0);
  EXPECT_EQ(R::growthFlag(7), 7);
  EXPECT_EQ(R::growthFlag(8), 1);
}

TEST(OpenServerRulesTest, RowsSortUnclaimedFirstThenById) {
  Value list = rows({row(1, 0), row(2, 0), row(3, 0), row(4, 0)});
  R::sortRows(list, {1, 0, 1});  // row 4 has no flag: unclaimed
  std::vector<int64_t> order;
  for (size_t i = 1; i <= list.size(); ++i) order.push_back(list.get(static_cast<int64_t>(i)).get("module_type_id").asInt());
  EXPECT_EQ(order, (std::vector<int64_t>{2, 4, 1, 3}));
  EXPECT_EQ(list.get(3).get("is_have_get").asInt(), 1);
  // Today's value gifts: day 2 takes rows 9 to 16; a day past the list takes what exists.
  Value many = Value::array();
  for (int64_t i = 1; i <= 20; ++i) many.push(row(i, 0));
  EXPECT_EQ(R::rowRange(many, 9, 16).size(), 8u);
  EXPECT_EQ(R::rowRange(many, 9, 16).get(1).get("module_type_id").asInt(), 9);
  EXPECT_EQ(R::rowRange(many, 17, 24).size(), 4u);
  EXPECT_EQ(R::rowRange(many, 25, 32).size(), 0u);
}

TEST(OpenServerRulesTest, RedSlotsQualifyAndFindClaimableRows) {
  R::SlotInputs in;
  in.gold = 150;
  in.allLevel = 3005;
  in.power = 900;
  in.serverDay = 2;
  in.statistic = [](int64_t n) { return n == 9 ? 5 : 0; };  // combat-pet level 5
  struct Case {
    const char* what;
    int slot;
    Value rows;
    Value startServer, deposit;
    bool qualified, claimable;
  } cases[] = {
      {"gift packs: a bought pack is a bit of key 2", 2, rows({row(1, 100), row(2, 200)}), record({{2, 1}}), record({}), true, false},
      {"gift packs: an unbought affordable pack", 2, rows({row(1, 100), row(2, 100)}), record({{2, 1}}), record({}), true, true},
      {"gift packs: none affordable", 2, rows({row(1, 500)}), record({}), record({}), false, false},
      {"value gifts: a free gift waits", 3, rows({row(1, 0)}), record({{4, 3}}), record({}), true, true},
      {"value gifts: groups done or short", 3, rows({row(1, 0)}), record({{4, 4}, {5, 2}}), record({}), true, false},
      {"growth: pet level 5 reaches 4, flag 1 of key 11 unset", 4, rows({row(1, 4, 1)}), record({}), record({}), true, true},
      {"growth: a category not yet open", 4, rows({row(1, 0, 7)}), record({}), record({}), false, false},
      {"growth: claimed", 4, rows({row(8, 4, 1)}), record({{11, 1}}), record({}), true, false},
      {"recharge days (key 98): 2 reach row 2", 5, rows({row(2, 2)}), record({}), record({{98, 2}}), true, true},
      {"recharge days: 1 reaches no row of 2", 5, rows({row(2, 2)}), record({}), record({{98, 1}, {97, 5}}), false, false},
      {"grand gift: enough and not taken", 6, rows({row(1, 98)}), record({}), record({{3, 98}}), true, true},
      {"grand gift: taken", 6, rows({row(1, 98)}), record({{8, 1}}), record({{3, 98}}), true, false},
      {"level race: rebirth 3 reaches 3000", 9, rows({row(1, 3000)}), record({}), record({}), true, true},
      {"level race: row 8 is claimed by its own bit", 9, rows({row(8, 10)}), record({{18, 1 << 7}}), record({}), true, false},
      {"power race: claimed", 10, rows({row(1, 900)}), record({{19, 1}}), record({}), true, false},
      {"slot 1 has no rule", 1, rows({row(1, 0)}), record({}), record({}), false, false},
  };
  for (const Case& c : cases) {
    in.startServer = c.startServer;
    in.deposit = c.deposit;
    const R::SlotAnswer a = R::slotAnswer(c.slot, c.rows, in);
    EXPECT_EQ(a.qualified, c.qualified) << c.what;
    EXPECT_EQ(a.claimable, c.claimable) << c.what;
  }
}

TEST(OpenServerRulesTest, BossStatesAndTheSkyBlessingStage) {
  // Killed, kill claimed, never first-killed: not done (1).
  EXPECT_EQ(R::bossState(1, record({{1, 1}, {100, 1}}), record({})), 1);
  EXPECT_EQ(R::bossState(1, record({{1, 1}}), record({})), 0);
  EXPECT_EQ(R::bossState(2, record({{2, 1}, {100, 2}, {101, 2}}), record({{2, 1}})), 2);
  EXPECT_EQ(R::bossState(21, record({{21, 1}, {100, -1}}), record({})), 0);  // only 20 flags are read

  EXPECT_EQ(R::showStage(1, 0, 0), 1);
  EXPECT_EQ(R::showStage(2, 600, 0), 2);
  EXPECT_EQ(R::showStage(2, 600, 600), 1);
  EXPECT_EQ(R::showStage(3, 600, 0), std::nullopt);
}

TEST(OpenServerRulesTest, TheValueGiftsDiscountAndTheClosedBetasDailyStage) {
  EXPECT_EQ(game::ActTypeCZLB::discountText(30, 100), "3.0");
  EXPECT_EQ(game::ActTypeCZLB::discountText(5, 0), "50.0");  // a former price of 0 counts as 1
  EXPECT_EQ(game::ActTypeCZLB::discountText(0, 100), "0.0");
  // The daily gifts' stage: the first week by its day, then the day mod 7, so
  // days 14 and 21 give stage 1 and stage 7 comes only on day 7.
  const std::pair<int64_t, int64_t> days[] = {{0, 1}, {1, 1}, {7, 7}, {8, 1}, {13, 6}, {14, 1}, {20, 6}, {21, 1}, {22, 1}};
  for (auto [day, stage] : days) EXPECT_EQ(game::NeiCeController::giftStage(day), stage) << "day " << day;
  // A beta row is claimed only by the value 1 at its key (tab 4: the pack's place in the day).
  const Value row5 = Value::table({{"module_type_id", 5}});
  EXPECT_FALSE(game::NeiCeController::claimed(6, record({{5, 0}}), row5));
  EXPECT_TRUE(game::NeiCeController::claimed(6, record({{5, 1}}), row5));
  EXPECT_TRUE(game::NeiCeController::claimed(4, record({{1, 1}}), row5));
  EXPECT_TRUE(game::NeiCeController::claimed(1, record({{1, 1}}), row5));
  // A beta tab's flag: a race row reached with no record lights without the server's pack count;
  // once the record exists, a race whose packs are gone stays dark.
  const std::vector<Value> reached = {Value::table({{"module_type_id", 1}})};
  auto noPacks = [](const Value&) { return false; };
  auto packs = [](const Value&) { return true; };
  EXPECT_TRUE(game::NeiCeController::claimableFlag(7, reached, Value(), noPacks));
  EXPECT_FALSE(game::NeiCeController::claimableFlag(7, reached, record({}), noPacks));
  EXPECT_TRUE(game::NeiCeController::claimableFlag(7, reached, record({}), packs));
  EXPECT_FALSE(game::NeiCeController::claimableFlag(7, reached, record({{1, 1}}), packs));
  EXPECT_TRUE(game::NeiCeController::claimableFlag(6, reached, record({}), noPacks)) << "only the races count packs";
}

}  // namespace
