// The stand-in server's daily-task rules on a role's records: what a claim,
// an accept, a hand-in, a purchase or a dragon-hill take needs, and the day
// of the server's calendar at the last minute of a day and the first of the next.
#include "tools/gameserver/DailyTasks.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/utils/Calendar.h"

namespace {

using gameserver::DailyTasks;
using gameserver::ModuleRecord;
using gameserver::Refusal;

// One role's module records held in memory, so the rules can run without a server. A record that
// was never set reads as empty, because operator[] creates it on first use.
struct Roles {
  std::map<int64_t, ModuleRecord> records;
  DailyTasks::Records get() {
    // The accessor captures this, so the Roles object must outlive it. The references it hands out
    // stay valid when other records are added, since a std::map does not move its nodes.
    return [this](int64_t type) -> ModuleRecord& { return records[type]; };
  }
  std::map<int64_t, int64_t>& bounty() { return records[DailyTasks::kBounty].ints; }
};

// Milliseconds since the epoch for a minute of December 2026, read in the server's own zone. The
// seconds are zero, so a caller adds 59'999 to reach the last millisecond of that minute.
int64_t msAt(int day, int hour, int min) {
  core::calendar::Fields f;
  f.year = 2026;
  f.month = 12;
  f.day = day;
  f.hour = hour;
  f.min = min;
  f.sec = 0;
  return core::calendar::epochAtOffset(f, DailyTasks::kZoneSeconds) * 1000;
}

// In the bounty record the low keys hold each task's progress, 100 the mask of claimed tasks, 101
// the score and 102 the mask of claimed tiers. Operation 1 claims a task, 2 finishes one at once
// and 3 claims a tier of the score.
TEST(DailyTasksRules, BountyClaimsNeedTheTargetTheScoreAndNoEarlierClaim) {
  struct Case {
    const char* what;
    std::map<int64_t, int64_t> bounty;
    int64_t id, op, vip;
    Refusal want;
    std::map<int64_t, int64_t> after;  // keys checked after an accepted one
  };
  // The masks count from bit 0. Task 3 at progress 20 sets 1 << 2, so key 100 becomes 4, and its
  // 20 points lift the score from 10 to 30. A quick finish writes the target into the progress
  // key; for task 3 that is key 3 with 20.
  const Case cases[] = {
      {"a task at its target", {{1, 5}}, 1, 1, 0, Refusal::None, {{100, 1}, {101, 10}}},
      {"a task short of it", {{1, 4}}, 1, 1, 0, Refusal::NotReached, {}},
      {"a task claimed before", {{1, 5}, {100, 1}}, 1, 1, 0, Refusal::AlreadyClaimed, {}},
      {"the third task sets bit 2", {{3, 20}, {101, 10}}, 3, 1, 0, Refusal::None, {{100, 4}, {101, 30}}},
      {"an unknown task", {}, 11, 1, 0, Refusal::NoSuchTask, {}},
      {"an unknown operation", {{1, 5}}, 1, 9, 0, Refusal::NoSuchTask, {}},
      {"a quick finish below VIP 3", {}, 3, 2, 2, Refusal::VipTooLow, {}},
      {"a quick finish at VIP 3", {}, 3, 2, 3, Refusal::None, {{3, 20}}},
      {"a quick finish of a task already done", {{3, 20}}, 3, 2, 3, Refusal::NotRunning, {}},
      {"a tier whose score is reached", {{101, 50}}, 1, 3, 0, Refusal::None, {{102, 1}}},
      {"a tier short of its score", {{101, 99}}, 2, 3, 0, Refusal::ScoreTooLow, {}},
      {"a tier claimed before", {{101, 150}, {102, 1}}, 1, 3, 0, Refusal::AlreadyClaimed, {}},
      {"a tier beyond the ladder", {{101, 999}}, 5, 3, 0, Refusal::NoSuchTask, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roles r;
    r.bounty() = c.bounty;
    // The whole map is copied, so a refusal that merely inserted a zero under a new key would also
    // fail the comparison.
    const auto before = r.bounty();
    EXPECT_EQ(DailyTasks::claimBounty(r.get(), c.id, c.op, c.vip), c.want);
    if (c.want != Refusal::None) {
      EXPECT_EQ(r.bounty(), before) << "a refused claim changes nothing";
      continue;
    }
    // Reading with operator[] turns a missing key into 0, which fails here because each expected
    // value is non-zero.
    for (auto [k, v] : c.after) EXPECT_EQ(r.bounty()[k], v) << "key " << k;
  }
}

// In a daily-task record key 0 is the day, 1 the attempts used, 2 the attempts added to the free
// ones and 3 the accepted task. The steps below build on one another, so their order matters.
TEST(DailyTasksRules, TheDailyTaskIsAcceptedWhileAttemptsRemainAndHandedInAtItsTarget) {
  Roles r;
  // This reference remains good when the later prestige calls create a second record in the same
  // map.
  auto& exp = r.records[DailyTasks::kExpTask].ints;
  EXPECT_EQ(DailyTasks::accept(r.get(), 999999), Refusal::NoSuchTask);
  exp = {{0, 20261201}, {1, 5}};
  EXPECT_EQ(DailyTasks::accept(r.get(), 300101), Refusal::NoAttemptsLeft) << "five free attempts used";
  // Five free and one bought make six, one more than the five used, so exactly one accept is open
  // again.
  exp[2] = 1;  // one bought
  EXPECT_EQ(DailyTasks::accept(r.get(), 300101), Refusal::None);
  EXPECT_EQ(DailyTasks::accept(r.get(), 300101), Refusal::TaskRunning);
  EXPECT_EQ(DailyTasks::submit(r.get(), 300101, 1), Refusal::NotReached);
  // The target of task 300101 is 1, so from here on a refused hand-in has another cause than
  // missing progress.
  exp[DailyTasks::kKeyProgress] = 1;
  EXPECT_EQ(DailyTasks::submit(r.get(), 300101, 2), Refusal::BadCount);
  EXPECT_EQ(DailyTasks::submit(r.get(), 400101, 1), Refusal::NotRunning) << "the prestige task was never accepted";
  EXPECT_EQ(DailyTasks::submit(r.get(), 300101, 1), Refusal::None);
  // The attempt is counted at the hand-in, not at the accept: used goes from 5 to 6, and key 3 is
  // erased so that another task can be accepted.
  EXPECT_EQ(exp[1], 6);
  EXPECT_EQ(exp.count(3), 0u);
  EXPECT_EQ(DailyTasks::accept(r.get(), 300101), Refusal::NoAttemptsLeft);

  // The prestige task has only what the day allows (none here).
  EXPECT_EQ(DailyTasks::accept(r.get(), 400101), Refusal::NoAttemptsLeft);
  EXPECT_EQ(DailyTasks::accept(r.get(), 400101, 2), Refusal::NoAttemptsLeft) << "the VIP adds to the experience task only";

  // A VIP's extra free attempts: one more takes the seventh, not the eighth.
  EXPECT_EQ(DailyTasks::accept(r.get(), 300101, 1), Refusal::None);
  exp[DailyTasks::kKeyProgress] = 1;
  EXPECT_EQ(DailyTasks::submit(r.get(), 300101, 1), Refusal::None);
  EXPECT_EQ(DailyTasks::accept(r.get(), 300101, 1), Refusal::NoAttemptsLeft);
}

// A purchase is all or nothing: when the money does not cover the whole count, neither the purse
// nor the attempts change.
TEST(DailyTasksRules, AttemptsAreBoughtWithinTenAndTheMoneyOfTheirTask) {
  // The experience task's attempts cost coins, the prestige task's diamonds.
  struct Case {
    int64_t task, count, coins, diamonds;
    Refusal want;
    int64_t coinsAfter, diamondsAfter;
  };
  // The rows fix the prices. Two attempts take 50000 coins to 10000, so one costs 20000 and three
  // would need 60000. Three prestige attempts take 70 diamonds to 10, so one costs 20 and 19 are
  // too few. The row with 11 has ample coins, which leaves the count as the reason for its
  // refusal.
  const Case cases[] = {
      {300101, 2, 50000, 0, Refusal::None, 10000, 0},
      {300101, 3, 50000, 1000, Refusal::NotEnoughMoney, 50000, 1000},
      {300101, 0, 50000, 0, Refusal::BadCount, 50000, 0},
      {300101, 11, 10'000'000, 0, Refusal::BadCount, 10'000'000, 0},
      {400101, 1, 10'000'000, 19, Refusal::NotEnoughMoney, 10'000'000, 19},
      {400101, 3, 0, 70, Refusal::None, 0, 10},
      {100101, 1, 50000, 1000, Refusal::NoSuchTask, 50000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.task) + " x" + std::to_string(c.count));
    Roles r;
    int64_t coins = c.coins, diamonds = c.diamonds;
    EXPECT_EQ(DailyTasks::buy(r.get(), c.task, c.count, coins, diamonds), c.want);
    EXPECT_EQ(coins, c.coinsAfter);
    EXPECT_EQ(diamonds, c.diamondsAfter);
    // The digits above the last five give the kind: 400101 / 100000 = 4 is the prestige task.
    // Every other id is checked on the experience record, including 100101, which must leave it
    // untouched.
    const int64_t type = c.task / 100000 == 4 ? DailyTasks::kMasterTask : DailyTasks::kExpTask;
    EXPECT_EQ(r.records[type].ints[2], c.want == Refusal::None ? c.count : 0);
  }
}

// A quick finish raises the progress to the goal and pays for it, but the task stays accepted
// until it is handed in.
TEST(DailyTasksRules, AQuickFinishCompletesTheAcceptedTaskForItsPrice) {
  // The experience task's quick finish costs 20 bound diamonds, the prestige task's 30 diamonds.
  struct Case {
    int64_t accepted, asked, progress, bound, diamonds;
    Refusal want;
    int64_t boundAfter, diamondsAfter;
  };
  const Case cases[] = {
      {300101, 300101, 0, 20, 100, Refusal::None, 0, 100},
      {300101, 300101, 0, 19, 100, Refusal::NotEnoughMoney, 19, 100},
      {400101, 400101, 3, 100, 30, Refusal::None, 100, 0},
      {400101, 400101, 3, 100, 29, Refusal::NotEnoughMoney, 100, 29},
      {0, 300101, 0, 100, 100, Refusal::NotRunning, 100, 100},
      {300101, 300101, 1, 100, 100, Refusal::NotRunning, 100, 100},  // at its target: it waits for the hand-in
      {300101, 999999, 0, 100, 100, Refusal::NoSuchTask, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.accepted) + " asked " + std::to_string(c.asked));
    Roles r;
    const int64_t type = c.asked / 100000 == 4 ? DailyTasks::kMasterTask : DailyTasks::kExpTask;
    auto& rec = r.records[type].ints;
    // With accepted at 0 the key stays absent, which is how a record without a running task looks.
    if (c.accepted != 0) rec[3] = c.accepted;
    rec[DailyTasks::kKeyProgress] = c.progress;
    int64_t bound = c.bound, diamonds = c.diamonds;
    EXPECT_EQ(DailyTasks::quickFinish(r.get(), c.asked, bound, diamonds), c.want);
    EXPECT_EQ(bound, c.boundAfter);
    EXPECT_EQ(diamonds, c.diamondsAfter);
    // The goal is looked up with the asked id; at() would throw for an unknown id, but such a row
    // is a refusal and takes the other branch.
    if (c.want == Refusal::None) EXPECT_EQ(rec[DailyTasks::kKeyProgress], DailyTasks::dailyGoals().at(c.asked));
    else EXPECT_EQ(rec[DailyTasks::kKeyProgress], c.progress);
  }
}

// Finishing all at once: the kind's gate (VIP or reincarnation), the
// server's own count of what is left priced per attempt, the running task
// ended with the rest.
TEST(DailyTasksRules, AOneKeyFinishUsesEveryAttemptLeftForItsPrice) {
  struct Case {
    const char* what;
    int64_t task, used, allowance, running, multiple;
    // The three numbers are the VIP level, the reincarnation and the VIP's extra attempts. Either
    // of the first two can open the gate: {0, 2, 0} passes for the experience task without any VIP
    // level.
    DailyTasks::Standing who;
    int64_t bound, diamonds;
    Refusal want;
    int64_t boundAfter, diamondsAfter, ended;
  };
  // The price is the attempts left times the price of one: 5 x 20 = 100, and with three used 2 x
  // 20 = 40, where the running task is one of the two. The extra VIP attempt makes 6 x 20 = 120,
  // so 119 is one short. Prestige has no free attempts: 3 allowed - 1 used = 2, at 30 each 60.
  const Case cases[] = {
      {"five free left, VIP 3", 300101, 0, 0, 0, 1, {3, 0, 0}, 100, 0, Refusal::None, 0, 0, 0},
      {"two left and a running task, by reincarnation", 300101, 3, 0, 300101, 1, {0, 2, 0}, 40, 0, Refusal::None, 0, 0, 300101},
      {"the VIP's extra attempt counts", 300101, 0, 0, 0, 1, {3, 0, 1}, 119, 0, Refusal::NotEnoughMoney, 119, 0, 0},
      {"neither gate", 300101, 0, 0, 0, 1, {2, 1, 0}, 100, 0, Refusal::VipTooLow, 100, 0, 0},
      {"nothing left", 300101, 5, 0, 0, 1, {3, 0, 0}, 100, 0, Refusal::NoAttemptsLeft, 100, 0, 0},
      {"a multiple", 300101, 0, 0, 0, 3, {3, 0, 0}, 100, 0, Refusal::BadCount, 100, 0, 0},
      {"prestige: bought attempts, paid in diamonds", 400101, 1, 3, 0, 1, {4, 0, 0}, 0, 60, Refusal::None, 0, 0, 0},
      {"prestige needs VIP 4 or the third reincarnation", 400101, 0, 3, 0, 1, {3, 2, 0}, 0, 90, Refusal::VipTooLow, 0, 90, 0},
      {"no such kind", 999999, 0, 0, 0, 1, {9, 9, 0}, 100, 100, Refusal::NoSuchTask, 100, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roles r;
    const int64_t type = c.task / 100000 == 4 ? DailyTasks::kMasterTask : DailyTasks::kExpTask;
    auto& rec = r.records[type].ints;
    rec[1] = c.used;
    rec[2] = c.allowance;
    if (c.running) rec[3] = c.running;
    // Starting at -1 shows that ended is written on a refusal as well, where 0 is expected.
    int64_t bound = c.bound, diamonds = c.diamonds, ended = -1;
    // The first stage's prices.
    const int64_t price = type == DailyTasks::kExpTask ? 20 : 30;
    EXPECT_EQ(DailyTasks::oneKeyFinish(r.get(), c.task, c.multiple, c.who, price, bound, diamonds, ended), c.want);
    EXPECT_EQ(bound, c.boundAfter);
    EXPECT_EQ(diamonds, c.diamondsAfter);
    EXPECT_EQ(ended, c.ended);
    if (c.want == Refusal::None) {
      EXPECT_EQ(rec.count(3), 0u) << "no task runs after";
      // The VIP's extra attempts join the free ones of the experience task; the prestige task has
      // none of either.
      const int64_t free = type == DailyTasks::kExpTask ? DailyTasks::kExpFreeAttempts + c.who.vipAttempts : 0;
      EXPECT_EQ(rec[1], c.allowance + free) << "every attempt is used";
    } else {
      EXPECT_EQ(rec[1], c.used);
    }
  }
}

// The price of an attempt finished at once is the task stage's of the
// server's age; a kind without a stage or without a price there is refused
// whatever the client offers.
TEST(DailyTasksRules, AOneKeyFinishIsPricedByTheStageOfTheServersAge) {
  using core::Value;
  // One stage of the price table, with both days inclusive. A gold of 0 leaves the field out
  // altogether, which makes the row for kind 5 a stage without a price.
  const auto row = [](int64_t from, int64_t to, int64_t gold) {
    Value r = Value::table({{"begin_day", Value(static_cast<long long>(from))}, {"end_day", Value(static_cast<long long>(to))}});
    if (gold) r.set("gold", Value(static_cast<long long>(gold)));
    return r;
  };
  // The outer key is the task kind, the id's leading digit, and each kind has its own list of
  // stages.
  Value steps = Value::table({});
  steps.set(core::Key(int64_t{3}), Value::array({row(1, 7, 20), row(8, 30, 40)}));
  steps.set(core::Key(int64_t{4}), Value::array({row(1, 9999, 30)}));
  steps.set(core::Key(int64_t{5}), Value::array({row(1, 9999, 0)}));
  const struct {
    int64_t kind, day;
    std::optional<int64_t> want;
  } cases[] = {
      {3, 1, 20}, {3, 7, 20}, {3, 8, 40}, {3, 30, 40}, {3, 31, 40},  // past the last stage: the last
      {4, 400, 30}, {5, 1, std::nullopt}, {6, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " on day " + std::to_string(c.day));
    EXPECT_EQ(DailyTasks::oneKeyPrice(steps, c.kind, c.day), c.want);
  }
  Roles r;
  int64_t bound = 1000, diamonds = 1000, ended = 0;
  // VIP 3 passes the gate and the diamonds would suffice, so the missing price alone causes this
  // refusal.
  EXPECT_EQ(DailyTasks::oneKeyFinish(r.get(), 300101, 1, {3, 0, 0}, std::nullopt, bound, diamonds, ended),
            Refusal::NoSuchTask);
  EXPECT_EQ(bound, 1000);
  // The second stage: five attempts at 40.
  EXPECT_EQ(DailyTasks::oneKeyFinish(r.get(), 300101, 1, {3, 0, 0}, DailyTasks::oneKeyPrice(steps, 3, 8), bound,
                                     diamonds, ended),
            Refusal::None);
  // 1000 - 5 x 40 = 800; at the first stage's price of 20 it would be 900.
  EXPECT_EQ(bound, 800);
}

TEST(DailyTasksRules, ADragonHillSlotIsTakenOnceItsCountIsReached) {
  Roles r;
  auto& d = r.records[DailyTasks::kDragonHill].ints;
  // Keys 1 and 2 hold the counts of their slots. Slot 1 is reached with 3, slot 2 is still short
  // with 5, and taking a slot marks the key ten above it, so slot 1 sets key 11.
  d = {{1, 3}, {2, 5}};
  EXPECT_EQ(DailyTasks::takeDragonHill(r.get(), 1), Refusal::None);
  EXPECT_EQ(d[11], 1);
  EXPECT_EQ(DailyTasks::takeDragonHill(r.get(), 1), Refusal::AlreadyClaimed);
  EXPECT_EQ(DailyTasks::takeDragonHill(r.get(), 2), Refusal::NotReached);
  EXPECT_EQ(DailyTasks::takeDragonHill(r.get(), 4), Refusal::NoSuchTask);
}

// A day is written as one number, year, month and day in decimal, so 14 December 2026 is 20261214.
TEST(DailyTasksRules, TheDayTurnsAtMidnightOfTheServersCalendar) {
  EXPECT_EQ(DailyTasks::dayOf(msAt(14, 23, 59)), 20261214);
  // 23:59:59.999, the last millisecond before the day turns.
  EXPECT_EQ(DailyTasks::dayOf(msAt(14, 23, 59) + 59'999), 20261214);
  EXPECT_EQ(DailyTasks::dayOf(msAt(15, 0, 0)), 20261215);
  EXPECT_EQ(DailyTasks::dayOf(msAt(15, 0, 1)), 20261215);
  EXPECT_EQ(DailyTasks::dayOf(msAt(31, 23, 59) + 60'000), 20270101) << "the year turns too";

  ModuleRecord rec;
  rec.ints = {{0, 20261214}, {1, 4}, {100, 1}};
  // Key 0 already names this day, so toDay must leave the record alone; with another day it drops
  // every key and writes the new day.
  DailyTasks::toDay(rec, DailyTasks::dayOf(msAt(14, 23, 59)));
  EXPECT_EQ(rec.ints.at(1), 4) << "the last minute of the day keeps the day's record";
  DailyTasks::toDay(rec, DailyTasks::dayOf(msAt(15, 0, 1)));
  EXPECT_EQ(rec.ints, (std::map<int64_t, int64_t>{{0, 20261215}})) << "the next day starts afresh";
}

}  // namespace

namespace {

// The experience task's free attempts follow the VIP privileges the server
// ships: five below VIP 3, six from VIP 3, seven from VIP 6; the privileges'
// own VIP level, once wired, decides over the one set here; above the last
// row the last row holds.
TEST(DailyTasksServer, TheExperienceTasksFreeAttemptsGrowWithTheVipLevel) {
  gameserver::GameServer server;
  DailyTasks daily{server};
  // The pairs sit on the edges of the steps: 2 and 3 on either side of the first, 6 at the second,
  // and 99 far above the last row.
  const std::pair<int64_t, int64_t> cases[] = {{0, 5}, {2, 5}, {3, 6}, {6, 7}, {99, 7}};
  for (const auto& [vip, want] : cases) {
    daily.setVip(7, vip);
    EXPECT_EQ(daily.expFreeAttempts(7), want) << "VIP " << vip;
  }
  // The loop left VIP 99 set, which by itself would give 7 attempts, so a 5 shows that the
  // callback's level is the one used.
  daily.vipOf = [](int64_t) { return int64_t{0}; };
  EXPECT_EQ(daily.expFreeAttempts(7), 5);
}

}  // namespace
