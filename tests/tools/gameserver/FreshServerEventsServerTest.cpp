// The stand-in's fresh-server events: today's recharge tiers paid once each
// when today's recharge reaches them, the sky blessing's gift within its hour
// after a recharge, the buy-all's price returned three days after it was
// bought, the closed beta's claims with the whole server's race packs, and
// the surprise feedback's claim and refresh; the gift packs and big gift, the
// second week's group purchase, daily goals and growth feedback, and the day's
// ranking's first place. Every answer is the server's.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

using core::Value;
using gameserver::FreshServerEvents;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr int64_t kT0 = 1'767'240'000'000;  // 2026-01-01 04:00 UTC, the opening day

class FreshServerEventsServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kT0);
    gameserver::ServerCalendar::Settings opening;
    opening.openDate = "20260101";
    std::string error;
    ASSERT_TRUE(calendar.apply(opening, error)) << error;
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    server.addRole("bob", {0, "bob", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
    bob = server.roles("bob").at(0).id;
    events.powerOf = [](int64_t) { return int64_t{500}; };
    privileges.boughtAll = [this](gameserver::FeatureContext& ctx) { events.boughtAll(ctx); };
    events.vipOf = [this](int64_t role) { return privileges.lockedVip(role); };
  }
  void enter(nettest::Probe& probe, const char* account, int64_t role) {
    ASSERT_NO_FATAL_FAILURE(probe.enter(server, account, role));
    // The entry's records, the closed beta's last of them.
    ASSERT_TRUE(probe.pumpUntil([&] { return modules(probe, MT::MODULE_TYPE_BETA_TEST_7) > 0; }));
  }
  static size_t count(const nettest::Probe& probe, const std::string& name) {
    size_t n = 0;
    for (const auto& g : probe.got) n += g.name() == name;
    return n;
  }
  static size_t modules(const nettest::Probe& probe, int64_t type) {
    size_t n = 0;
    for (const auto& g : probe.got) n += g.name() == "module_info" && g.get("type").asInt() == type;
    return n;
  }
  int64_t key(int64_t role, int64_t type, int64_t k) {
    auto rec = server.module(role, type);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // Sends and waits for the server's word: a system message's id, or 0 once
  // the record of `type` came again.
  int64_t answer(nettest::Probe& probe, int64_t type, const std::string& name, std::vector<Value> args) {
    const size_t msgs = count(probe, "system_msg"), mods = modules(probe, type);
    probe.send(name, std::move(args));
    int64_t said = -1;
    probe.pumpUntil([&] {
      if (modules(probe, type) > mods) return said = 0, true;
      size_t k = 0;
      for (const auto& g : probe.got)
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
      return said >= 0;
    });
    return said;
  }
  // A paid order, once its deposit record has reached the client.
  void credit(nettest::Probe& probe, int64_t role, const std::string& order, int64_t package, int64_t yuan) {
    const size_t before = modules(probe, MT::MODULE_TYPE_DEPOSIT);
    ASSERT_TRUE(recharge.credit(role, order, package, yuan));
    ASSERT_TRUE(probe.pumpUntil([&] { return modules(probe, MT::MODULE_TYPE_DEPOSIT) > before; }));
  }
  int64_t special(nettest::Probe& probe, int64_t type, int64_t event, int64_t module, int64_t index) {
    return answer(probe, type, "executeSpecialEvent", {L(event), L(module), L(index), Value("")});
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Purse purse{shop};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Privileges privileges{server, recharge, shop};
  gameserver::ServerCalendar calendar{server};
  gameserver::ActivityModules activities{server, calendar};
  FreshServerEvents events{server, activities, bag, shop};
  nettest::Probe p, q;
  int64_t alice = 0, bob = 0;
};

TEST_F(FreshServerEventsServerTest, TodaysTiersArePaidOnceEachWhenTodaysRechargeReachesThem) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  const int64_t dep = MT::MODULE_TYPE_DEPOSIT;
  EXPECT_EQ(answer(p, dep, "take_daily_charge", {L(1)}), FreshServerEvents::kMsgNotReached) << "nothing recharged";
  ASSERT_NO_FATAL_FAILURE(credit(p, alice, "o1", 2, 30));  // 30 yuan: tiers 6 and 30 of the opening week
  const int64_t potions = bag.countOf(alice, 5010001);
  const struct {
    int64_t tier, said;
  } steps[] = {{1, 0}, {1, FreshServerEvents::kMsgTaken}, {2, 0}, {3, FreshServerEvents::kMsgNotReached},
               {0, FreshServerEvents::kMsgNotReached}, {99, FreshServerEvents::kMsgNotReached}};
  for (const auto& s : steps) EXPECT_EQ(answer(p, dep, "take_daily_charge", {L(s.tier)}), s.said) << "tier " << s.tier;
  EXPECT_EQ(key(alice, dep, 101), 1);
  EXPECT_EQ(key(alice, dep, 102), 1);
  EXPECT_EQ(key(alice, dep, 103), 0);
  EXPECT_EQ(bag.countOf(alice, 5010001), potions + 5) << "tier 1's prize";
  // The next day the tiers start again: yesterday's recharge reaches nothing.
  server.setClockMillis(kT0 + kDay);
  EXPECT_EQ(answer(p, dep, "take_daily_charge", {L(1)}), FreshServerEvents::kMsgNotReached);
}

TEST_F(FreshServerEventsServerTest, TheSkyBlessingGivesItsGiftWithinItsHourAfterARecharge) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  const int64_t sky = MT::MODULE_TYPE_SKY_BLESSING;
  EXPECT_EQ(key(alice, sky, FreshServerEvents::kBlessingStart), kT0 / 1000) << "it starts at the first entry of day 1";
  EXPECT_EQ(answer(p, sky, "take_tscf_prize", {}), FreshServerEvents::kMsgNoRechargeToday);
  ASSERT_NO_FATAL_FAILURE(credit(p, alice, "o1", 1, 6));
  EXPECT_EQ(answer(p, sky, "take_tscf_prize", {}), 0);
  EXPECT_EQ(bag.countOf(alice, 3190001), 1) << "stage 1's gift";
  EXPECT_EQ(answer(p, sky, "take_tscf_prize", {}), FreshServerEvents::kMsgTaken);
  // Bob's hour is over before he claims.
  ASSERT_NO_FATAL_FAILURE(enter(q, "bob", bob));
  ASSERT_NO_FATAL_FAILURE(credit(q, bob, "o2", 1, 6));
  server.setClockMillis(kT0 + 3600 * 1000);
  EXPECT_EQ(answer(q, sky, "take_tscf_prize", {}), FreshServerEvents::kMsgEnded);
}

TEST_F(FreshServerEventsServerTest, TheBuyAllsPriceComesBackThreeDaysLaterOnce) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 20000); });
  EXPECT_EQ(answer(p, MT::MODULE_TYPE_PRIVILEGE, "quick_buy_privilege", {}), 0);
  EXPECT_EQ(key(alice, MT::MODULE_TYPE_PRIVILEGE, FreshServerEvents::kBuyAllAt), kT0 / 1000);
  EXPECT_EQ(purse.ingots(alice), 1112);
  // Before the three days nothing returns; after them the price, once.
  for (int64_t day : {2, 3, 4}) {
    server.setClockMillis(kT0 + day * kDay);
    nettest::Probe again;
    ASSERT_NO_FATAL_FAILURE(enter(again, "alice", alice));
    EXPECT_EQ(purse.ingots(alice), day < 3 ? 1112 : 1112 + 18888) << "day " << day;
  }
  EXPECT_EQ(key(alice, MT::MODULE_TYPE_PRIVILEGE, FreshServerEvents::kBuyAllRefunded), 1);
}

TEST_F(FreshServerEventsServerTest, TheClosedBetasClaimsAndTheWholeServersRacePacks) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(enter(q, "bob", bob));
  const int64_t level = MT::MODULE_TYPE_BETA_TEST_5, power = MT::MODULE_TYPE_BETA_TEST_6;
  const int64_t beta = FreshServerEvents::kBetaEvent;
  EXPECT_EQ(special(p, level, beta, 6, 1), 0) << "level 60 reaches 10";
  EXPECT_EQ(key(alice, level, 1), 1);
  EXPECT_EQ(special(p, level, beta, 6, 1), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(special(p, level, beta, 6, 4), FreshServerEvents::kMsgNotReached) << "2000 is not reached";
  EXPECT_EQ(special(p, level, beta, 6, 9), FreshServerEvents::kMsgNotReached) << "no such row";
  // The power race's first row has one pack for the whole server.
  EXPECT_EQ(special(p, power, beta, 7, 1), 0);
  int64_t packs = 0;
  server.withWorld([&](gameserver::World&) { packs = server.lockedSystemInt(ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL, 0); });
  EXPECT_EQ(packs, 1) << "the whole server's count at the row's threshold";
  EXPECT_EQ(special(q, power, beta, 7, 1), FreshServerEvents::kMsgSoldOut);
  EXPECT_EQ(special(q, power, beta, 7, 2), FreshServerEvents::kMsgNotReached) << "500 does not reach 1000";
  EXPECT_EQ(special(q, power, beta, 3, 1), FreshServerEvents::kMsgNotReached) << "the siege is shown, not claimed";
  // The daily gifts sell the day's four packs, priced by their row: day 13
  // is stage 6 (rows 21 to 24), day 14 stage 1 again (rows 1 to 4).
  const int64_t gifts = MT::MODULE_TYPE_BETA_TEST_3;
  const struct {
    int64_t day, index, price;
  } days[] = {{13, 1, 210}, {14, 1, 10}, {14, 4, 40}};
  for (const auto& d : days) {
    server.setClockMillis(kT0 + (d.day - 1) * kDay);
    server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 1000); });
    EXPECT_EQ(special(p, gifts, beta, 4, d.index), 0) << "day " << d.day;
    EXPECT_EQ(purse.ingots(alice), 1000 - d.price) << "day " << d.day << " pack " << d.index;
  }
}

TEST_F(FreshServerEventsServerTest, ValueGiftsAreSoldInOrderPerGroupAndTheRacesPayOnce) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  const int64_t ss = MT::MODULE_TYPE_START_SERVER, ev = FreshServerEvents::kOpenServerEvent;
  server.withWorld([&](gameserver::World& w) {
    purse.setIngots(w, alice, 25);
    purse.setBoundIngots(w, alice, 5);
  });
  // Day 1's group 1: 10, 20, 30 ingots, then the free fourth; bound ingots go first.
  EXPECT_EQ(special(p, ss, ev, 3, 1), 0);
  EXPECT_EQ(key(alice, ss, FreshServerEvents::kValueGroup1), 1);
  EXPECT_EQ(purse.boundIngots(alice), 0);
  EXPECT_EQ(purse.ingots(alice), 20);
  EXPECT_EQ(special(p, ss, ev, 3, 1), 0);
  EXPECT_EQ(special(p, ss, ev, 3, 1), FreshServerEvents::kMsgNotReached) << "the third wants VIP 1";
  ASSERT_NO_FATAL_FAILURE(credit(p, alice, "vip", 1, 6));
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 0); });
  EXPECT_EQ(special(p, ss, ev, 3, 1), FreshServerEvents::kMsgNoIngots) << "30 for the third, 0 left";
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 30); });
  EXPECT_EQ(special(p, ss, ev, 3, 1), 0);
  EXPECT_EQ(special(p, ss, ev, 3, 1), 0) << "the free fourth";
  EXPECT_EQ(special(p, ss, ev, 3, 1), FreshServerEvents::kMsgTaken) << "the group is done";
  EXPECT_EQ(key(alice, ss, FreshServerEvents::kValueGroup1), 4);
  EXPECT_EQ(key(alice, ss, FreshServerEvents::kValueGroup2), 0);
  EXPECT_EQ(special(p, ss, ev, 3, 3), FreshServerEvents::kMsgNotReached) << "no third group";
  // The level race: level 60 reaches 50, not 80; each row once.
  EXPECT_EQ(special(p, ss, ev, 9, 4), 0);
  EXPECT_EQ(special(p, ss, ev, 9, 4), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(special(p, ss, ev, 9, 5), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(key(alice, ss, FreshServerEvents::kLevelRace), 1 << 3);
  // The power race by the server's own figure (500): 100 yes, 1000 no.
  EXPECT_EQ(special(p, ss, ev, 10, 1), 0);
  EXPECT_EQ(special(p, ss, ev, 10, 2), FreshServerEvents::kMsgNotReached);
  // After the week nothing is sold.
  server.setClockMillis(kT0 + 7 * kDay);
  EXPECT_EQ(special(p, ss, ev, 3, 2), FreshServerEvents::kMsgEnded);
}

TEST_F(FreshServerEventsServerTest, GrowthRaceRowsArePaidByTheirTracksValueOnceInTheWeek) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  const int64_t ss = MT::MODULE_TYPE_START_SERVER;
  auto claim = [&](int64_t track, int64_t row) {
    return answer(p, ss, "take_server_start_compition_prize", {L(track), L(row)});
  };
  // A feature counts the mount track; the pet track is kept here.
  events.growthOf = [](int64_t, int track) -> std::optional<int64_t> {
    return track == 2 ? std::optional<int64_t>(3) : std::nullopt;
  };
  EXPECT_EQ(claim(1, 1), FreshServerEvents::kMsgNotReached) << "no pet level kept yet";
  server.withWorld([&](gameserver::World&) { events.setGrowth(alice, 1, 4); });
  const int64_t box = bag.countOf(alice, 3190001);
  EXPECT_EQ(claim(1, 1), 0);
  EXPECT_EQ(bag.countOf(alice, 3190001), box + 1);
  EXPECT_EQ(claim(1, 1), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(claim(1, 2), 0) << "4 reaches the second goal";
  EXPECT_EQ(key(alice, ss, 11), 0b11);
  // The mount's level 3 reaches 2, not 4; a kept value does not override the feature's.
  server.withWorld([&](gameserver::World&) { events.setGrowth(alice, 2, 99); });
  EXPECT_EQ(claim(2, 1), 0);
  EXPECT_EQ(claim(2, 2), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(key(alice, ss, 12), 0b1);
  // A track opens on its day; unknown rows, tracks and places are refused.
  server.withWorld([&](gameserver::World&) { events.setGrowth(alice, 4, 99); });
  EXPECT_EQ(claim(4, 1), FreshServerEvents::kMsgNotReached) << "the dragon-soul track opens on day 3";
  EXPECT_EQ(claim(1, 3), FreshServerEvents::kMsgNotReached) << "no third row in the table";
  EXPECT_EQ(claim(0, 1), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(claim(8, 1), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(claim(1, 64), FreshServerEvents::kMsgNotReached);
  server.setClockMillis(kT0 + 2 * kDay);
  EXPECT_EQ(claim(4, 1), 0) << "day 3";
  EXPECT_EQ(key(alice, ss, 11), 0b11) << "the earlier claims stay";
  server.setClockMillis(kT0 + 7 * kDay);
  EXPECT_EQ(claim(4, 2), FreshServerEvents::kMsgEnded) << "after the week";
}

TEST_F(FreshServerEventsServerTest, TheRacePaysRowsWhileTheServerHasPacksAndSellsTodaysGifts) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(enter(q, "bob", bob));
  const int64_t sc = MT::MODULE_TYPE_START_COMPETITION, ev = FreshServerEvents::kRaceEvent;
  // Level 60: the level page's rows of 10, 20 and 30; the first has one pack for the server.
  EXPECT_EQ(special(p, sc, ev, 1, 1), 0);
  EXPECT_EQ(special(p, sc, ev, 1, 1), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(special(q, sc, ev, 1, 1), FreshServerEvents::kMsgSoldOut) << "the only pack went to alice";
  EXPECT_EQ(special(q, sc, ev, 1, 2), 0);
  EXPECT_EQ(key(alice, sc, 1), 0b1);
  EXPECT_EQ(key(bob, sc, 1), 0b10);
  int64_t packs = 0;
  server.withWorld([&](gameserver::World&) { packs = server.lockedSystemInt(FreshServerEvents::kRacePacksRecordBase + 1, 2); });
  EXPECT_EQ(packs, 1);
  // A page no feature tells of reaches nothing; one a feature tells pays; unknown rows are refused.
  EXPECT_EQ(special(p, sc, ev, 3, 1), FreshServerEvents::kMsgNotReached);
  events.raceValueOf = [](int64_t, int page) -> std::optional<int64_t> { return page == 3 ? std::optional<int64_t>(10) : std::nullopt; };
  EXPECT_EQ(special(p, sc, ev, 3, 1), 0);
  EXPECT_EQ(special(p, sc, ev, 3, 2), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(special(p, sc, ev, 1, 63), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(special(p, sc, ev, 11, 1), FreshServerEvents::kMsgNotReached);
  // Today's gifts: group 1 at 10, 20, ... ingots in turn, five a day.
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 15); });
  EXPECT_EQ(special(p, sc, ev, 10, 1), 0);
  EXPECT_EQ(purse.ingots(alice), 5);
  EXPECT_EQ(special(p, sc, ev, 10, 1), FreshServerEvents::kMsgNoIngots) << "the second pack costs 20";
  EXPECT_EQ(special(p, sc, ev, 10, 3), FreshServerEvents::kMsgNotReached);
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 100000); });
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(special(p, sc, ev, 10, 1), 0) << "pack " << i;
  EXPECT_EQ(special(p, sc, ev, 10, 1), FreshServerEvents::kMsgSoldOut);
  EXPECT_EQ(key(alice, sc, FreshServerEvents::kRaceGiftBought1), 5);
  // A new day counts anew; after the week nothing is paid.
  server.setClockMillis(kT0 + kDay);
  EXPECT_EQ(special(p, sc, ev, 10, 1), 0);
  EXPECT_EQ(key(alice, sc, FreshServerEvents::kRaceGiftBought1), 1);
  server.setClockMillis(kT0 + 7 * kDay);
  EXPECT_EQ(special(p, sc, ev, 1, 3), FreshServerEvents::kMsgEnded);
}

TEST_F(FreshServerEventsServerTest, TheSurpriseFeedbackIsClaimedAfterTodaysRechargeAndRefreshed) {
  server.setClockMillis(kT0 + 7 * kDay);  // server day 8
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  const int64_t type = MT::MODULE_TYPE_SURPRISE_FEEDBACK, ev = FreshServerEvents::kSurpriseEvent;
  EXPECT_EQ(key(alice, type, 1), 1);
  EXPECT_EQ(key(alice, type, 2), 1);
  EXPECT_EQ(special(p, type, ev, 1, 1), FreshServerEvents::kMsgNotReached) << "nothing recharged today";
  EXPECT_EQ(special(p, type, ev, 2, 1), 0);
  EXPECT_EQ(key(alice, type, 2), 2) << "another offer of the stage";
  ASSERT_NO_FATAL_FAILURE(credit(p, alice, "o1", 2, 30));
  EXPECT_EQ(special(p, type, ev, 1, 1), 0);
  EXPECT_EQ(key(alice, type, 3), 1);
  EXPECT_EQ(bag.countOf(alice, 4190003), 1);
  EXPECT_EQ(special(p, type, ev, 1, 1), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(special(p, type, ev, 2, 1), FreshServerEvents::kMsgTaken);
}

}  // namespace

namespace {

TEST_F(FreshServerEventsServerTest, GiftPacksSellOnceAtTheirPriceAndTheBigGiftWaitsForTheWholeRecharge) {
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  const int64_t ss = MT::MODULE_TYPE_START_SERVER, ev = FreshServerEvents::kOpenServerEvent;
  // Pack 1 costs 100 ingots, bound ones first.
  server.withWorld([&](gameserver::World& w) {
    purse.setIngots(w, alice, 60);
    purse.setBoundIngots(w, alice, 30);
  });
  EXPECT_EQ(special(p, ss, ev, 2, 1), FreshServerEvents::kMsgNoIngots);
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 250); });
  EXPECT_EQ(special(p, ss, ev, 2, 1), 0);
  EXPECT_EQ(purse.boundIngots(alice), 0);
  EXPECT_EQ(purse.ingots(alice), 180);
  EXPECT_EQ(special(p, ss, ev, 2, 1), FreshServerEvents::kMsgTaken) << "each pack once";
  EXPECT_EQ(special(p, ss, ev, 2, 3), FreshServerEvents::kMsgNoIngots) << "pack 3 costs 300";
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 1000); });
  EXPECT_EQ(special(p, ss, ev, 2, 3), 0) << "any pack, not in order";
  EXPECT_EQ(key(alice, ss, FreshServerEvents::kGiftPacks), 0b101);
  EXPECT_EQ(special(p, ss, ev, 2, 9), FreshServerEvents::kMsgNotReached) << "no such pack";
  // The big gift: 98 yuan in all.
  EXPECT_EQ(special(p, ss, ev, 6, 1), FreshServerEvents::kMsgNotReached);
  ASSERT_NO_FATAL_FAILURE(credit(p, alice, "o1", 3, 98));
  EXPECT_EQ(special(p, ss, ev, 6, 2), FreshServerEvents::kMsgNotReached) << "the gift's own row only";
  EXPECT_EQ(special(p, ss, ev, 6, 1), 0);
  EXPECT_EQ(special(p, ss, ev, 6, 1), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(key(alice, ss, FreshServerEvents::kBigGift), 1);
  // The best gifts by the whole recharge (100, 300 and 20000 yuan), each once, by its row id.
  EXPECT_EQ(special(p, ss, ev, 15, 1), FreshServerEvents::kMsgNotReached) << "98 yuan in all, short of 100";
  ASSERT_NO_FATAL_FAILURE(credit(p, alice, "o2", 1, 6));
  EXPECT_EQ(special(p, ss, ev, 15, 1), 0);
  EXPECT_EQ(special(p, ss, ev, 15, 1), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(special(p, ss, ev, 15, 2), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(special(p, ss, ev, 15, 4), FreshServerEvents::kMsgNotReached) << "no such gift";
  EXPECT_EQ(key(alice, ss, FreshServerEvents::kBestGifts), 0b1);
}

TEST_F(FreshServerEventsServerTest, TheSecondWeeksGroupPurchaseDailyGoalsAndGrowthFeedback) {
  server.setClockMillis(kT0 + 7 * kDay);  // day 8
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  const int64_t nw = MT::MODULE_TYPE_NEXT_WEEK_EVENT, ev = FreshServerEvents::kSecondWeekEvent;
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 150); });
  EXPECT_EQ(special(p, nw, ev, 3, 1), 0);
  EXPECT_EQ(special(p, nw, ev, 3, 2), FreshServerEvents::kMsgNoIngots) << "pack 2 costs 200";
  EXPECT_EQ(key(alice, nw, 3), 0b1);
  // Daily goals: goal 3 is today's recharge (6 yuan on day 8), each goal once a day.
  EXPECT_EQ(special(p, nw, ev, 6, 3), FreshServerEvents::kMsgNotReached);
  ASSERT_NO_FATAL_FAILURE(credit(p, alice, "o1", 2, 30));
  EXPECT_EQ(special(p, nw, ev, 6, 3), 0);
  EXPECT_EQ(special(p, nw, ev, 6, 3), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(special(p, nw, ev, 6, 1), FreshServerEvents::kMsgNotReached) << "no kills counted";
  EXPECT_EQ(special(p, nw, ev, 6, 4), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(key(alice, nw, FreshServerEvents::kDailyGoalClaims), 0b100);
  // The growth feedback: track 1 opens on day 8, track 3 on day 9; the value a feature or a GM tells.
  EXPECT_EQ(answer(p, nw, "take_nextweek_compition_prize", {L(1), L(1)}), FreshServerEvents::kMsgNotReached);
  events.setWeekGrowth(alice, 1, 1);
  events.setWeekGrowth(alice, 3, 5);
  EXPECT_EQ(answer(p, nw, "take_nextweek_compition_prize", {L(1), L(1)}), 0);
  EXPECT_EQ(answer(p, nw, "take_nextweek_compition_prize", {L(1), L(1)}), FreshServerEvents::kMsgTaken);
  EXPECT_EQ(answer(p, nw, "take_nextweek_compition_prize", {L(3), L(1)}), FreshServerEvents::kMsgNotReached) << "before its day";
  EXPECT_EQ(answer(p, nw, "take_nextweek_compition_prize", {L(8), L(1)}), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(key(alice, nw, 8), 0b1) << "track 1's flags at key 8";
  // Outside the second week nothing is paid.
  server.setClockMillis(kT0 + 14 * kDay);
  EXPECT_EQ(special(p, nw, ev, 6, 2), FreshServerEvents::kMsgEnded);
}

TEST_F(FreshServerEventsServerTest, TheDaysRankingNamesTheRoleWithTheBestValueAtOrAboveItsEntry) {
  std::map<int64_t, int64_t> wing = {{alice, 15}, {bob, 30}};
  events.rankValueOf = [&](int64_t role, int page) -> std::optional<int64_t> {
    if (page != 3) return std::nullopt;
    return wing[role];
  };
  ASSERT_NO_FATAL_FAILURE(enter(p, "alice", alice));
  auto first = [&] {
    int64_t id = 0;
    server.withWorld([&](gameserver::World&) { id = server.lockedSystemInt(FreshServerEvents::kRaceRankRecord, 1); });
    return id;
  };
  EXPECT_EQ(first(), alice) << "day 1 ranks page 3; 15 reaches its entry of 11";
  ASSERT_NO_FATAL_FAILURE(enter(q, "bob", bob));
  EXPECT_EQ(first(), bob);
  // Alice rises, but not above bob: the first place stays.
  wing[alice] = 30;
  EXPECT_EQ(special(p, MT::MODULE_TYPE_START_COMPETITION, FreshServerEvents::kRaceEvent, 10, 9), FreshServerEvents::kMsgNotReached);
  EXPECT_EQ(first(), bob);
  wing[alice] = 31;
  special(p, MT::MODULE_TYPE_START_COMPETITION, FreshServerEvents::kRaceEvent, 10, 9);
  EXPECT_EQ(first(), alice);
}

}  // namespace
