// The stand-in's recharges and welfare hall: only the server writes the
// records that unlock rewards, a paid order is credited once at the table's
// price, and every claim is checked against the server's own records.
#include <gtest/gtest.h>

#include <httplib.h>

#include "core/utils/Calendar.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "support/ServerStopsFirst.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/PayNotice.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Welfare.h"

namespace {

using core::Value;
using gameserver::Recharge;
using gameserver::Welfare;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr int64_t kT0 = 1'767'240'000'000;  // 2026-01-01 04:00 UTC

class RechargeWelfareServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kT0);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  // In the world, with the records the server sends at entry arrived (the
  // gift-code record comes last).
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] {
      for (const auto& g : p.got)
        if (g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_TAKE_ACTIVE_CODE) return true;
      return false;
    }));
  }
  int64_t key(int64_t type, int64_t k) {
    auto rec = server.module(alice, type);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // Sends a message and waits for the server's next word on it: the
  // refusal's message id, or 0 once the record of `type` changed.
  int64_t answer(const std::string& name, std::vector<Value> args, int64_t type) {
    const size_t msgs = count("system_msg"), mods = count("module_info");
    p.send(name, std::move(args));
    int64_t said = -1;
    p.pumpUntil([&] {
      size_t k = 0, m = 0;
      for (const auto& g : p.got) {
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
        if (g.name() == "module_info" && ++m > mods && g.get("type").asInt() == type) said = 0;
      }
      return said >= 0;
    });
    return said;
  }
  // A credit made on the server's side, and the deposit record it sends: read before the next request, so
  // that request's answer is not taken for it.
  void creditAndSettle(const std::string& order, int64_t package, int64_t yuan) {
    auto deposits = [&] {
      size_t n = 0;
      for (const auto& g : p.got) n += g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_DEPOSIT;
      return n;
    };
    const size_t before = deposits();
    ASSERT_TRUE(recharge.credit(alice, order, package, yuan));
    ASSERT_TRUE(p.pumpUntil([&] { return deposits() > before; })) << "no deposit record after the credit";
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  Recharge recharge{server, bag, shop};
  Welfare welfare{server, bag, shop};
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(RechargeWelfareServerTest, TheClientWritesOnlyItsOwnSettingsAndMarks) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const struct {
    int64_t type;
    bool stored;
  } cases[] = {{MT::MODULE_TYPE_DEPOSIT, false},
               {MT::MODULE_TYPE_SIGN_IN, false},      {MT::MODULE_TYPE_ONLINE_TIME, false},
               {MT::MODULE_TYPE_LOGIN_DAYS, false},   {MT::MODULE_TYPE_TOTAL_FIRST_CHARGE, false},
               {MT::MODULE_TYPE_PRIVILEGE, false},    {MT::MODULE_TYPE_RING_INVESTMENT, false},
               {MT::MODULE_TYPE_MARKTAG, true},       {MT::MODULE_TYPE_C_DEFINE_SET, true}};
  for (const auto& c : cases) {
    const size_t failed = count("system_failed");
    p.send("set_module_data", {L(c.type), Value::array({L(9)}), Value::array({L(1)}), Value::array(), Value::array()});
    if (c.stored) {
      EXPECT_TRUE(server.waitUntil([&] { return key(c.type, 9) == 1; })) << c.type;
    } else {
      ASSERT_TRUE(p.pumpUntil([&] { return count("system_failed") > failed; })) << c.type;
      EXPECT_EQ(p.await("system_failed", failed + 1).values.at(1).asInt(), 3) << c.type;
      EXPECT_EQ(key(c.type, 9), 0) << "a client write of " << c.type << " was stored";
    }
  }
}

// The client marks its login day with a recharge; the server takes the mark
// only for today's login day, with value 1, on a day with a recharge.
TEST_F(RechargeWelfareServerTest, TheRechargeDayMarkIsTakenOnlyForTodaysLoginDayAfterARecharge) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const auto write = [&](std::vector<int64_t> keys, int64_t value) {
    Value ks = Value::array(), vs = Value::array();
    for (int64_t k : keys) {
      ks.push(L(k));
      vs.push(L(value));
    }
    const size_t failed = count("system_failed"), mods = count("module_info");
    p.send("set_module_data", {L(MT::MODULE_TYPE_LOGIN_CHARGE), ks, vs, Value::array(), Value::array()});
    EXPECT_TRUE(p.pumpUntil([&] { return count("system_failed") > failed || count("module_info") > mods; }));
  };
  write({1}, 1);
  EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_CHARGE, 1), 0) << "no recharge today";
  ASSERT_TRUE(recharge.credit(alice, "m1", 1, 6));
  EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_CHARGE, 1), 0) << "the server leaves the mark to the client";
  const struct {
    const char* what;
    std::vector<int64_t> keys;
    int64_t value;
  } refused[] = {{"another login day", {2}, 1}, {"two days at once", {1, 2}, 1}, {"a value other than 1", {1}, 5}};
  for (const auto& c : refused) {
    write(c.keys, c.value);
    EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_CHARGE, 1) + key(MT::MODULE_TYPE_LOGIN_CHARGE, 2), 0) << c.what;
  }
  write({1}, 1);
  EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_CHARGE, 1), 1) << "today's login day after a recharge";
}

TEST_F(RechargeWelfareServerTest, APaidOrderIsCreditedOnceAtTheTablesPrice) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_DAYS, 1), 1) << "the first login day";
  const struct {
    const char* what;
    const char* order;
    int64_t package, yuan;
    bool credited;
  } cases[] = {{"an unknown package", "o1", 999, 6, false},
               {"a price other than the table's", "o2", 1, 1, false},
               {"a good order", "o3", 1, 6, true},
               {"the same order again", "o3", 1, 6, false},
               {"another order", "o4", 2, 30, true}};
  for (const auto& c : cases) EXPECT_EQ(recharge.credit(alice, c.order, c.package, c.yuan), c.credited) << c.what;
  EXPECT_FALSE(recharge.credit(alice + 100, "o5", 1, 6)) << "no such role";
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, Recharge::kTotal), 3600);
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, Recharge::kTodayYuan), 36);
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, Recharge::kDays), 1);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 3600 + 300) << "the price's diamonds and the bonus";
  // The next day: today's amounts start again, the run of days goes on.
  server.setClockMillis(kT0 + kDay);
  ASSERT_TRUE(recharge.credit(alice, "o6", 1, 6));
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, Recharge::kToday), 600);
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, Recharge::kTotal), 4200);
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, Recharge::kDays), 2);
}

TEST_F(RechargeWelfareServerTest, APaymentNoticeIsCreditedOnlyWithTheRightSignature) {
  gameserver::PayNotice door("door-key", [this](int64_t role, const std::string& order, int64_t package, int64_t yuan) {
    return recharge.credit(role, order, package, yuan);
  });
  httplib::Client web("127.0.0.1", door.start());
  const struct {
    const char* what;
    std::string body;
    int status;
  } cases[] = {{"unsigned", "data=order_id%3Do1%26role_id%3D" + std::to_string(alice) + "%26item_id%3D1%26yuan%3D6", 403},
               {"signed with another key", gameserver::PayNotice::form("other", "o1", alice, 1, 6), 403},
               {"signed", gameserver::PayNotice::form("door-key", "o1", alice, 1, 6), 200}};
  for (const auto& c : cases) {
    auto r = web.Post(gameserver::PayNotice::kPath, c.body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what;
  }
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, Recharge::kTotalYuan), 6) << "credited once, by the signed notice";
}

TEST_F(RechargeWelfareServerTest, TheFirstRechargeGiftAndTheDaysFirstChargeWantARechargeAndPayOnce) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("take_first_charge", {}, MT::MODULE_TYPE_DEPOSIT), Recharge::kMsgNoRechargeToday);
  EXPECT_EQ(answer("firstcharge_takeGift", {L(1)}, MT::MODULE_TYPE_TOTAL_FIRST_CHARGE), Recharge::kMsgNotCharged);
  ASSERT_NO_FATAL_FAILURE(creditAndSettle("o1", 1, 6));
  EXPECT_EQ(answer("firstcharge_takeGift", {L(1)}, MT::MODULE_TYPE_TOTAL_FIRST_CHARGE), 0);
  EXPECT_EQ(key(MT::MODULE_TYPE_TOTAL_FIRST_CHARGE, 1), 1);
  EXPECT_EQ(bag.countOf(alice, 3190003), 1);
  EXPECT_EQ(answer("firstcharge_takeGift", {L(1)}, MT::MODULE_TYPE_TOTAL_FIRST_CHARGE), Recharge::kMsgGiftTaken);
  EXPECT_EQ(bag.countOf(alice, 3190003), 1);
  // The first day of the run pays row 7 of the daily table.
  const int64_t boxes = bag.countOf(alice, 3190001);
  EXPECT_EQ(answer("take_first_charge", {}, MT::MODULE_TYPE_DEPOSIT), 0);
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, 100), 1);
  EXPECT_EQ(bag.countOf(alice, 3190001), boxes + 1);
  EXPECT_EQ(answer("take_first_charge", {}, MT::MODULE_TYPE_DEPOSIT), Recharge::kMsgGiftTaken);
  // The next day's recharge opens a new claim.
  server.setClockMillis(kT0 + kDay);
  ASSERT_NO_FATAL_FAILURE(creditAndSettle("o2", 1, 6));
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, 100), 0);
  EXPECT_EQ(answer("take_first_charge", {}, MT::MODULE_TYPE_DEPOSIT), 0);
  EXPECT_EQ(bag.countOf(alice, 3190001), boxes + 2);
}

TEST_F(RechargeWelfareServerTest, SignInCountsTheServersDaysAndTiersStandAtTheirCounts) {
  // Last month's record: its count and claims do not carry over.
  gameserver::ModuleRecord old;
  old.ints = {{0, 20251215}, {1, 20251215}, {100, 12}, {101, 1}};
  server.setModule(alice, MT::MODULE_TYPE_SIGN_IN, old);
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("get_signin_times", {L(1)}, MT::MODULE_TYPE_SIGN_IN), Welfare::kMsgTierShort);
  // The client's day number is not the server's: it signs day 1 of the month.
  EXPECT_EQ(answer("get_signin_award", {L(20)}, MT::MODULE_TYPE_SIGN_IN), 0);
  EXPECT_EQ(key(MT::MODULE_TYPE_SIGN_IN, 100), 1);
  EXPECT_EQ(answer("get_signin_award", {L(2)}, MT::MODULE_TYPE_SIGN_IN), Welfare::kMsgSigned);
  for (int d = 1; d <= 2; ++d) {
    server.setClockMillis(kT0 + d * kDay);
    EXPECT_EQ(answer("get_signin_award", {L(1)}, MT::MODULE_TYPE_SIGN_IN), 0);
  }
  // Three sign-ins: the first tier (two) is reached, the second (five) is not.
  EXPECT_EQ(answer("get_signin_times", {L(2)}, MT::MODULE_TYPE_SIGN_IN), Welfare::kMsgTierShort);
  EXPECT_EQ(answer("get_signin_times", {L(1)}, MT::MODULE_TYPE_SIGN_IN), 0);
  EXPECT_EQ(key(MT::MODULE_TYPE_SIGN_IN, 101), 1);
  EXPECT_EQ(answer("get_signin_times", {L(1)}, MT::MODULE_TYPE_SIGN_IN), Welfare::kMsgTaken);
  EXPECT_EQ(answer("get_signin_times", {L(9)}, MT::MODULE_TYPE_SIGN_IN), Welfare::kMsgTierShort);
}

// A day with a VIP double pays twice from its VIP level on; other days and
// lower levels pay the row's counts.
TEST(WelfareSignCounts, AVipDoubleDayPaysTwiceFromItsLevel) {
  auto row = [](int64_t vipDouble) {
    Value r = Value::table();
    r.set("num", L(5));
    r.set("double_vip", L(vipDouble));
    return r;
  };
  const struct {
    int64_t vipDouble, vip, paid;
  } cases[] = {{0, 9, 5}, {3, 2, 5}, {3, 3, 10}, {3, 8, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(Welfare::signCount(row(c.vipDouble), c.vip), c.paid) << "double " << c.vipDouble << " vip " << c.vip;
}

TEST_F(RechargeWelfareServerTest, OnlineRewardsWantTheServersOnlineTimeAndAreClaimedOnceADay) {
  gameserver::ModuleRecord on;
  on.ints = {{0, gameserver::dayStamp(kT0)}, {11, 200}, {12, 3 * 3600 + 5}};
  server.setModule(alice, MT::MODULE_TYPE_ONLINE_TIME, on);
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("get_online_award", {L(1)}, MT::MODULE_TYPE_ONLINE_TIME), Welfare::kMsgOnlineShort);
  server.setClockMillis(kT0 + 120 * 1000);  // two minutes later: 320 seconds today
  EXPECT_EQ(answer("get_online_award", {L(1)}, MT::MODULE_TYPE_ONLINE_TIME), 0);
  EXPECT_EQ(key(MT::MODULE_TYPE_ONLINE_TIME, 1), 1);
  EXPECT_GE(key(MT::MODULE_TYPE_ONLINE_TIME, 11), 320);
  EXPECT_EQ(answer("get_online_award", {L(1)}, MT::MODULE_TYPE_ONLINE_TIME), Welfare::kMsgTaken);
  EXPECT_EQ(answer("get_online_award", {L(77)}, MT::MODULE_TYPE_ONLINE_TIME), Welfare::kMsgOnlineShort);
  // Last week's three whole hours pay once.
  EXPECT_EQ(answer("take_online_week", {}, MT::MODULE_TYPE_ONLINE_TIME), 0);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kBoundIngots), 600);
  EXPECT_EQ(answer("take_online_week", {}, MT::MODULE_TYPE_ONLINE_TIME), Welfare::kMsgNoWeekly);
}

TEST_F(RechargeWelfareServerTest, ALoginDaysRechargeRewardWantsTheDaysRechargeMark) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("take_multi_login_award", {L(2), L(1)}, MT::MODULE_TYPE_LOGIN_DAYS), Welfare::kMsgNoDay) << "day 2 not reached";
  EXPECT_EQ(answer("take_multi_login_award", {L(1), L(2)}, MT::MODULE_TYPE_LOGIN_DAYS), Welfare::kMsgNoDay) << "no recharge yet";
  EXPECT_EQ(answer("take_multi_login_award", {L(1), L(1)}, MT::MODULE_TYPE_LOGIN_DAYS), 0);
  ASSERT_NO_FATAL_FAILURE(creditAndSettle("o1", 1, 6));
  EXPECT_EQ(answer("take_multi_login_award", {L(1), L(2)}, MT::MODULE_TYPE_LOGIN_DAYS), Welfare::kMsgNoDay)
      << "a recharge the client has not marked yet";
  // The client, seeing today's recharge, marks its login day.
  p.send("set_module_data", {L(MT::MODULE_TYPE_LOGIN_CHARGE), Value::array({L(1)}), Value::array({L(1)}), Value::array(), Value::array()});
  ASSERT_TRUE(server.waitUntil([&] { return key(MT::MODULE_TYPE_LOGIN_CHARGE, 1) == 1; }));
  EXPECT_EQ(answer("take_multi_login_award", {L(1), L(2)}, MT::MODULE_TYPE_LOGIN_DAYS), 0);
  EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_DAYS, 2), 1);
  EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_DAYS, 6), 1);
  EXPECT_EQ(answer("take_multi_login_award", {L(1), L(2)}, MT::MODULE_TYPE_LOGIN_DAYS), Welfare::kMsgTaken);
}

// A past login day's recharge reward is gone, even with that day's recharge
// marked: it is taken on its own login day only.
TEST_F(RechargeWelfareServerTest, APastLoginDaysRechargeRewardIsRefused) {
  gameserver::ModuleRecord login, charge;
  login.ints = {{1, 2}, {7, gameserver::dayStamp(kT0)}};
  charge.ints = {{1, 1}};
  server.setModule(alice, MT::MODULE_TYPE_LOGIN_DAYS, login);
  server.setModule(alice, MT::MODULE_TYPE_LOGIN_CHARGE, charge);
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("take_multi_login_award", {L(1), L(2)}, MT::MODULE_TYPE_LOGIN_DAYS), Welfare::kMsgNoDay);
  EXPECT_EQ(key(MT::MODULE_TYPE_LOGIN_DAYS, 6), 0);
  EXPECT_EQ(answer("take_multi_login_award", {L(1), L(1)}, MT::MODULE_TYPE_LOGIN_DAYS), 0) << "its login reward stays";
}

TEST_F(RechargeWelfareServerTest, AGiftCodeOfAGroupIsTakenOnce) {
  welfare.addCode("SPRING", {7, {3}, {50}});
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("activity_code", {L(1), Value("nope")}, MT::MODULE_TYPE_TAKE_ACTIVE_CODE), Welfare::kMsgBadCode);
  EXPECT_EQ(answer("activity_code", {L(1), Value("SPRING")}, MT::MODULE_TYPE_TAKE_ACTIVE_CODE), 0);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 50);
  EXPECT_EQ(answer("activity_code", {L(1), Value("SPRING")}, MT::MODULE_TYPE_TAKE_ACTIVE_CODE), Welfare::kMsgCodeUsed);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 50);
}

}  // namespace

namespace {

// The module records of a type the probe has received.
size_t modulesArrived(const nettest::Probe& p, int64_t type) {
  size_t n = 0;
  for (const auto& g : p.got) n += g.name() == "module_info" && g.get("type").asInt() == type;
  return n;
}

// The server's answer to one notice claim: the refusal's message id, or 0
// once the version record came again.
int64_t versionClaim(nettest::Probe& p, const char* request) {
  size_t msgs = 0;
  for (const auto& g : p.got) msgs += g.name() == "system_msg";
  const size_t mods = modulesArrived(p, MT::MODULE_TYPE_VERSION);
  p.send(request, {});
  int64_t said = -1;
  p.pumpUntil([&] {
    size_t k = 0;
    for (const auto& g : p.got)
      if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
    if (modulesArrived(p, MT::MODULE_TYPE_VERSION) > mods) said = 0;
    return said >= 0;
  });
  return said;
}

}  // namespace

// The update notice's reward: once, and only for a server that opened before
// the update its merge count's notice announces.
TEST(UpdateNoticeServerTest, TheRewardIsForServersOpenedBeforeTheUpdateAndIsTakenOnce) {
  const struct {
    const char* what;
    int64_t startDate, merges;
    int64_t first, second;  // the answers to two claims (0: the record changed)
  } cases[] = {
      {"opened before the spring update", 20260101, 0, 0, Welfare::kMsgTaken},
      {"opened on the update's day", 20260301, 0, Welfare::kMsgNoNotice, Welfare::kMsgNoNotice},
      {"merged once: the old update serves, long before the opening", 20260101, 1, Welfare::kMsgNoNotice,
       Welfare::kMsgNoNotice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gameserver::GameServer::Options o;
    o.startDate = c.startDate;
    gameserver::GameServer server(o);
    server.setClockMillis(kT0 + 100 * kDay);
    gameserver::Bag bag{server};
    gameserver::ItemShop shop{bag};
    Welfare welfare{server, bag, shop};
    testhost::ServerStopsFirst stopsFirst{server};
    if (c.merges) {
      gameserver::ModuleRecord merges;
      merges.ints[1] = c.merges;
      server.setSystemData(5013, merges);
    }
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    const int64_t alice = server.roles("alice").at(0).id;
    nettest::Probe p;
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    auto arrived = [&](int64_t type) { return modulesArrived(p, type); };
    ASSERT_TRUE(p.pumpUntil([&] { return arrived(MT::MODULE_TYPE_TAKE_ACTIVE_CODE) > 0; }));
    auto offered = server.module(alice, MT::MODULE_TYPE_VERSION);
    EXPECT_EQ(offered && offered->ints.count(1), c.first == 0) << "the offer is the server's to write";
    auto claim = [&] { return versionClaim(p, "take_placard"); };
    EXPECT_EQ(claim(), c.first);
    EXPECT_EQ(claim(), c.second);
    const bool paid = c.first == 0;
    EXPECT_EQ(bag.countOf(alice, 3190002), paid ? 2 : 0);
    EXPECT_EQ(bag.countOf(alice, 5042001), paid ? 5 : 0);
    auto rec = server.module(alice, MT::MODULE_TYPE_VERSION);
    EXPECT_EQ(rec && rec->ints.count(1) ? rec->ints.at(1) : -1, paid ? 1 : -1);
  }
}

// The merge notice's reward: for a role made on an earlier day than the
// merge, once a merge date; a later merge with a new date offers it again.
TEST(UpdateNoticeServerTest, TheMergeRewardIsForRolesMadeBeforeTheMergeDayOnceAMerge) {
  auto noon = [](int y, int m, int d) {
    core::calendar::Fields f;
    f.year = y;
    f.month = m;
    f.day = d;
    f.hour = 12;
    return core::calendar::localEpoch(f);
  };
  const struct {
    const char* what;
    int64_t merges, createdAt;
    int64_t first, second;  // the answers to two claims (0: the record changed)
  } cases[] = {
      {"made the day before the merge", 1, noon(2026, 10, 31), 0, Welfare::kMsgTaken},
      {"made on the merge day", 1, noon(2026, 11, 1), Welfare::kMsgNotBeforeMerge, Welfare::kMsgNotBeforeMerge},
      {"made after the merge", 1, noon(2026, 11, 20), Welfare::kMsgNotBeforeMerge, Welfare::kMsgNotBeforeMerge},
      {"a server never merged", 0, noon(2026, 10, 31), Welfare::kMsgNoNotice, Welfare::kMsgNoNotice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gameserver::GameServer::Options o;
    o.startDate = 20260101;
    o.mergeDate = c.merges ? 20261101 : 0;
    gameserver::GameServer server(o);
    server.setClockMillis(kT0 + 340 * kDay);
    gameserver::Bag bag{server};
    gameserver::ItemShop shop{bag};
    Welfare welfare{server, bag, shop};
    testhost::ServerStopsFirst stopsFirst{server};
    gameserver::ModuleRecord merges;
    merges.ints[1] = c.merges;
    server.setSystemData(5013, merges);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1, c.createdAt});
    const int64_t alice = server.roles("alice").at(0).id;
    nettest::Probe p;
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    auto arrived = [&](int64_t type) { return modulesArrived(p, type); };
    ASSERT_TRUE(p.pumpUntil([&] { return arrived(MT::MODULE_TYPE_TAKE_ACTIVE_CODE) > 0; }));
    auto claim = [&] { return versionClaim(p, "take_merge_placard"); };
    EXPECT_EQ(claim(), c.first);
    EXPECT_EQ(claim(), c.second);
    const bool paid = c.first == 0;
    EXPECT_EQ(bag.countOf(alice, 4190003), paid ? 1 : 0);
    if (!paid) continue;
    // A later merge brings a new date: its reward waits again.
    server.setMergeDate(20261201);
    EXPECT_EQ(claim(), 0);
    EXPECT_EQ(bag.countOf(alice, 4190003), 2);
    auto rec = server.module(alice, MT::MODULE_TYPE_VERSION);
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->ints.at(2), 20261201);
  }
}
