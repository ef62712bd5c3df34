// The stand-in's daily rebate: the server counts the recharge days of both
// ladders as orders are credited, and pays each reward once when its days
// are reached.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyRebate.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::DailyRebate;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr int64_t kT0 = 1'767'240'000'000;

class DailyRebateServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  // The clock is set before the server starts and the role is added, so the first counted day
  // begins from a fixed time.
  void SetUp() override {
    server.setClockMillis(kT0);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  // The probe keeps what it has received, so this is a running total: callers compare it with an
  // earlier reading to spot a new message.
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  size_t modules() const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_DAILY_REBATE;
    return n;
  }
  // A missing record and a missing key both read as 0, so a role that has never recharged needs no
  // special case.
  int64_t key(int64_t k) {
    auto rec = server.module(alice, MT::MODULE_TYPE_DAILY_REBATE);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // Folds three kinds of reply into one number: 0 when a new daily rebate module_info arrives, the
  // message number for a system_msg, the negated error number for a system_failed. -1 means no
  // answer came, so an error number of 1 could not be told from silence.
  int64_t answer(const std::string& name, std::vector<Value> args) {
    // Read before sending, so that messages already received are not taken for the reply.
    const size_t msgs = count("system_msg"), fails = count("system_failed"), mods = modules();
    p.send(name, std::move(args));
    int64_t said = -1;
    p.pumpUntil([&] {
      if (modules() > mods) return said = 0, true;
      size_t k = 0, f = 0;
      for (const auto& g : p.got) {
        // Skips the first msgs messages, those seen before the request; with 2 seen earlier, only
        // the third sets the answer.
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
        if (g.name() == "system_failed" && ++f > fails) said = -g.values.at(1).asInt();
      }
      return said >= 0 || said < -1;
    });
    return said;
  }
  // Members are built in this order and each feature takes earlier ones, so rebate must stay below
  // recharge, bag and shop.
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  DailyRebate rebate{server, recharge, bag, shop};
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(DailyRebateServerTest, TheServerCountsRechargeDaysOfBothLadders) {
  // Per day, the orders (package, yuan) and the two counts after them.
  const struct {
    std::vector<std::pair<int64_t, int64_t>> orders;
    int64_t days, vipDays;
  } days[] = {
      {{{1, 6}}, 1, 0},
      {{{1, 6}, {1, 6}}, 2, 0},           // a day's second order counts nothing more
      {{{2, 30}, {3, 98}}, 3, 1},         // the day's recharges reach 98 yuan
      {{{3, 98}, {3, 98}}, 4, 2},         // crossing once a day
      {{}, 4, 2},                         // a day without a recharge
      {{{4, 198}}, 5, 3},
  };
  int order = 0, day = 0;
  for (const auto& d : days) {
    // The first row runs at kT0 and each later one a day on, even a row without orders; the
    // increment makes the failure text count days from 1.
    server.setClockMillis(kT0 + day++ * kDay);
    // The order number runs on across days, o1 to o8, so no two credits share an id.
    for (const auto& [package, yuan] : d.orders)
      ASSERT_TRUE(recharge.credit(alice, "o" + std::to_string(++order), package, yuan));
    EXPECT_EQ(key(DailyRebate::kDays), d.days) << "day " << day;
    EXPECT_EQ(key(DailyRebate::kVipDays), d.vipDays) << "day " << day;
  }
}

TEST_F(DailyRebateServerTest, ARewardIsPaidOnceWhenItsDaysAreReached) {
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  // Waits out the module_info sent at entry, which answer() would otherwise read as a successful
  // claim.
  ASSERT_TRUE(p.pumpUntil([&] { return modules() > 0; }));
  EXPECT_EQ(answer("take_daily_rebate", {L(1)}), DailyRebate::kMsgTooFewDays);
  const size_t before = modules();
  // One order of 98 yuan counts a day on both ladders, so each one's first reward can be claimed
  // below.
  ASSERT_TRUE(recharge.credit(alice, "o1", 3, 98));
  ASSERT_TRUE(p.pumpUntil([&] { return modules() > before; })) << "the counted day is told";
  const struct {
    const char* msg;
    int64_t day, said;
  } cases[] = {
      {"take_daily_rebate", 2, -gameserver::errorNo(gameserver::Refusal::NoSuchRebate)},  // no row of day 2
      {"take_daily_rebate", 3, DailyRebate::kMsgTooFewDays},
      {"take_daily_rebate", 1, 0},
      {"take_daily_rebate", 1, DailyRebate::kMsgTaken},
      {"take_daily_98_rebate", 1, 0},
      {"take_daily_98_rebate", 1, DailyRebate::kMsgTaken},
      {"take_daily_rebate", 31, -gameserver::errorNo(gameserver::Refusal::NoSuchRebate)},
  };
  // The order of the rows matters: each ladder's day 1 is paid first, and the repeat is then
  // refused as taken.
  for (const auto& c : cases) EXPECT_EQ(answer(c.msg, {L(c.day)}), c.said) << c.msg << " " << c.day;
  EXPECT_EQ(key(DailyRebate::kTaken), 1);
  EXPECT_EQ(key(DailyRebate::kVipTaken), 1);
  EXPECT_EQ(bag.countOf(alice, 4190004), 10) << "five from each ladder's first row";
}

}  // namespace
