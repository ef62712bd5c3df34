// The stand-in's rules of the first event families: each claim judged by the
// server's calendar, records and tables, paid once, and refused early, late,
// unreached or repeated.
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

using core::Value;
using gameserver::ActivityModules;
using gameserver::EventFamilies;
using gameserver::ServerCalendar;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kNoon = 1773547200000;  // 2026-03-15 12:00 UTC+8
constexpr int64_t kDay = 86400000;

class EventFamiliesServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClockMillis(kNoon);
    calendar = std::make_unique<ServerCalendar>(server);
    modules = std::make_unique<ActivityModules>(server, *calendar);
    families = std::make_unique<EventFamilies>(server, *modules, bag, shop);
    server.start();
    server.addRole("alice", {0, "alice", 11, 100, 1});
    alice = server.roles("alice").at(0).id;
  }
  void TearDown() override { server.stop(); }
  void dates(const char* open, const char* merge = nullptr) {
    ServerCalendar::Settings s;
    s.openDate = open;
    if (merge) s.mergeDate = merge;
    std::string error;
    ASSERT_TRUE(calendar->apply(s, error)) << error;
  }
  void set(int64_t type, int64_t key, int64_t v) {
    auto rec = server.module(alice, type).value_or(gameserver::ModuleRecord{});
    rec.ints[key] = v;
    server.setModule(alice, type, rec);
  }
  int64_t get(int64_t type, int64_t key) {
    auto rec = server.module(alice, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  // Waits until what the server sent before now has arrived: its answer to a
  // heartbeat comes after every earlier push (a login's records, the tail of
  // an earlier claim's answer), so none of them is read as the next claim's.
  void settle() {
    auto beats = [&] { return std::count_if(p.got.begin(), p.got.end(), [](const auto& g) { return g.name() == "heart_beat"; }); };
    const auto before = beats();
    p.send("heart_beat", {L(0)});
    ASSERT_TRUE(p.pumpUntil([&] { return beats() > before; }));
  }
  // 0 when the claim's record came back, else the refusal's text id.
  int64_t claim(int64_t event, int64_t moduleId, int64_t index) {
    settle();
    size_t msgs = 0, infos = 0;
    for (const auto& g : p.got) msgs += g.name() == "system_msg", infos += g.name() == "module_info";
    p.send("executeSpecialEvent", {L(event), L(moduleId), L(index), Value("")});
    int64_t out = -1;
    p.pumpUntil([&] {
      size_t m = 0, i = 0;
      for (const auto& g : p.got) {
        if (g.name() == "system_msg" && ++m > msgs) out = g.values.at(0).asInt();
        if (g.name() == "module_info" && ++i > infos) out = 0;
      }
      return out >= 0;
    });
    return out;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  std::unique_ptr<ServerCalendar> calendar;
  std::unique_ptr<ActivityModules> modules;
  std::unique_ptr<EventFamilies> families;
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(EventFamiliesServerTest, TheTreasureHuntGiftPaysReachedRowsOfTheDaysStageOnce) {
  ASSERT_NO_FATAL_FAILURE(dates("today-2"));
  set(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1, 20);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  const struct {
    int64_t index, said;
  } cases[] = {{1, 0}, {1, ActivityModules::kMsgTaken}, {2, 0}, {3, ActivityModules::kMsgShort},
               {21, ActivityModules::kMsgBadReward}, {99, ActivityModules::kMsgBadReward}};
  for (const auto& c : cases) EXPECT_EQ(claim(EventFamilies::kJrmbEvent, 103, c.index), c.said) << c.index;
  EXPECT_EQ(get(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 2), 3);
  EXPECT_GT(bag.countOf(alice, 3190001), 0) << "the rows' rewards were paid";
  // Another family's module id or an unknown event.
  EXPECT_EQ(claim(EventFamilies::kJrmbEvent, 999, 1), ActivityModules::kMsgBadReward);
  EXPECT_EQ(claim(1, 103, 1), ActivityModules::kMsgNoEvent);
  // Day 8: no stage, and the daily goal is not yet on its treasure-hunt days.
  server.setClockMillis(kNoon + 5 * kDay);
  EXPECT_EQ(claim(EventFamilies::kJrmbEvent, 103, 4), ActivityModules::kMsgNotOpen);
  EXPECT_EQ(claim(EventFamilies::kMrmbEvent, 805, 21), ActivityModules::kMsgNotOpen);
  // Day 10, stage 2: the daily goal's rows 21-35 are claimed by their place 1-15 in the block.
  server.setClockMillis(kNoon + 7 * kDay);
  set(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 0, 2);
  set(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1, 15);
  set(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 2, 0);
  const struct {
    int64_t index, said;
  } stage2[] = {{21, ActivityModules::kMsgBadReward}, {16, ActivityModules::kMsgBadReward}, {0, ActivityModules::kMsgBadReward},
                {1, 0}, {1, ActivityModules::kMsgTaken}, {2, ActivityModules::kMsgShort}};
  for (const auto& c : stage2) EXPECT_EQ(claim(EventFamilies::kMrmbEvent, 805, c.index), c.said) << c.index;
  EXPECT_EQ(get(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 2), 1) << "the first place's flag";
}

// The daily goal's hunt stages are claimed in order as "the next one": the
// server picks the stage from its own count, pays it once the hunts reach it
// and refuses any other index, an unreached stage and a claim past the last.
TEST_F(EventFamiliesServerTest, TheDailyGoalsHuntStagesArePaidInOrderFromTheServersCount) {
  ASSERT_NO_FATAL_FAILURE(dates("today-9"));  // server day 10
  // Yesterday's counts are not today's.
  set(MT::MODULE_TYPE_DAILY_TARGET_RANK, 0, ServerCalendar::dateOf(kNoon - kDay));
  set(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, 500);
  set(MT::MODULE_TYPE_DAILY_TARGET_RANK, 2, 1);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(EventFamilies::kMrmbEvent, 804, 1), ActivityModules::kMsgShort);
  EXPECT_EQ(get(MT::MODULE_TYPE_DAILY_TARGET_RANK, 0), ServerCalendar::dateOf(kNoon));
  set(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, 120);
  const struct {
    int64_t index, said, claimedAfter;
  } cases[] = {{2, ActivityModules::kMsgBadReward, 0}, {0, ActivityModules::kMsgBadReward, 0},
               {1, 0, 1},                                   // stage 1 (50 hunts)
               {1, 0, 2},                                   // stage 2 (100 hunts)
               {1, ActivityModules::kMsgShort, 2}};         // stage 3 needs 200
  for (const auto& c : cases) {
    EXPECT_EQ(claim(EventFamilies::kMrmbEvent, 804, c.index), c.said) << c.index;
    EXPECT_EQ(get(MT::MODULE_TYPE_DAILY_TARGET_RANK, 2), c.claimedAfter);
  }
  set(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, 200);
  EXPECT_EQ(claim(EventFamilies::kMrmbEvent, 804, 1), 0);
  EXPECT_EQ(claim(EventFamilies::kMrmbEvent, 804, 1), ActivityModules::kMsgTaken) << "every stage claimed";
  EXPECT_EQ(get(MT::MODULE_TYPE_DAILY_TARGET_RANK, 2), 3);
  EXPECT_GT(bag.countOf(alice, 4190004), 0) << "the last stage was paid";
  // A hunt counted by the server reaches the stage record too.
  auto g = gameserver::Gm::install(server);
  families->installGmCommand(g);
  g->grant(alice);
  settle();
  p.send("talk", {L(gameserver::Gm::kChannel), Value(""), Value("@jrmb hunts 77"), L(0)});
  ASSERT_TRUE(p.pumpUntil([&] { return get(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3) == 77; }));
}

TEST_F(EventFamiliesServerTest, TheFirstMergePaysItsLoginGiftOnceADayAndItsLadders) {
  ASSERT_NO_FATAL_FAILURE(dates("today-40"));
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), ActivityModules::kMsgNotOpen) << "never merged";
  ASSERT_NO_FATAL_FAILURE(dates("today-40", "today"));
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), 0);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), ActivityModules::kMsgTaken);
  // The cumulative recharge claims by module_type_id mod 6; 100 yuan reach row 1 only.
  set(MT::MODULE_TYPE_MERGE_SRV_ALL, 9, 100);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 205, 2), ActivityModules::kMsgShort);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 205, 1), 0);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 10), 2) << "row 1 is bit 1";
  // The next day the login gift waits again; merge day 8 closes it.
  server.setClockMillis(kNoon + kDay);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 2), ActivityModules::kMsgBadReward) << "today's gift is claimed as row 1";
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), 0);
  server.setClockMillis(kNoon + 7 * kDay);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), ActivityModules::kMsgNotOpen);
}

TEST_F(EventFamiliesServerTest, TheDragonBoatPaysReachedLivenessRowsOnItsDatesOnly) {
  set(MT::MODULE_TYPE_LIVENESS, 100, 60);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 1), ActivityModules::kMsgNotOpen) << "out of season";
  server.setClockMillis(ServerCalendar::midnightOf(20180619) + 3600000);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 1), 0);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 3), ActivityModules::kMsgShort);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 0, 2), ActivityModules::kMsgBadReward) << "a showcase tab's module id";
  server.setClockMillis(ServerCalendar::midnightOf(20180620));
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 2), ActivityModules::kMsgNotOpen);
}

}  // namespace

namespace {

TEST_F(EventFamiliesServerTest, TheCrossServerLoginGiftOnceADayAndTheDailyRechargeDraws) {
  ServerCalendar::Settings s;
  s.crossDate = "today-1";
  std::string error;
  ASSERT_TRUE(calendar->apply(s, error)) << error;
  set(MT::MODULE_TYPE_DEPOSIT, 2, 2500);  // today: two draws
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 303, 2), ActivityModules::kMsgBadReward) << "the login gift is claimed as row 1";
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 303, 1), 0);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 303, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 306, 2), 0);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 306, 2), 0);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 306, 2), ActivityModules::kMsgShort) << "a third draw from 25 yuan";
  EXPECT_EQ(get(MT::MODULE_TYPE_CROSS_EVENT_2, 6), 2);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 302, 1), ActivityModules::kMsgBadReward) << "the wheel draws with its own message";
  // A week after the start the event is over.
  server.setClockMillis(kNoon + 7 * kDay);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 303, 1), ActivityModules::kMsgNotOpen);
}

}  // namespace

namespace {

// Today's goals: each goal paid once when the server's own count reaches it,
// the completion prize only after all eight, the tier by the recorded VIP level.
class DailyGoalsServerTest : public EventFamiliesServerTest {
 protected:
  // 0 when the goals' record came back, else the refusal's text id.
  int64_t ask(const char* name, std::vector<Value> args) {
    // What the server pushed before (a day change's records) is not the answer.
    EventFamiliesServerTest::settle();
    size_t msgs = 0, infos = 0;
    for (const auto& g : p.got) msgs += g.name() == "system_msg", infos += g.name() == "module_info";
    p.send(name, std::move(args));
    int64_t out = -1;
    p.pumpUntil([&] {
      size_t m = 0, i = 0;
      for (const auto& g : p.got) {
        if (g.name() == "system_msg" && ++m > msgs) out = g.values.at(0).asInt();
        if (g.name() == "module_info" && ++i > infos) out = 0;
      }
      return out >= 0;
    });
    return out;
  }
  // Waits for the families' records that come with the world (the liveness record is the last).
  void settle() {
    ASSERT_TRUE(p.pumpUntil([&] {
      for (const auto& g : p.got)
        if (g.name() == "module_info" && g.values.at(1).asInt() == MT::MODULE_TYPE_LIVENESS) return true;
      return false;
    }));
  }
  int64_t goal(int64_t pos) { return ask("take_MRMB_Gift", {L(pos)}); }
  int64_t all() { return ask("take_MRMB_AllGift", {}); }
  // Day 1's tier-1 goals all reached, but the one only a hook can count (type 29, row 7).
  void reachDayOne() {
    set(185, 1, 1);                                  // type 1: logins (TargetKeyData)
    set(MT::MODULE_TYPE_MONSTER_TOWER, 1, 5);        // type 27: five floors
    set(MT::MODULE_TYPE_SKY_GOD_TOWER, 0, 3);        // type 28: three floors (key 0)
    set(126, 1, 1);                                  // type 2: one daily task
    families->setRebirthsOf([](int64_t) { return int64_t{1}; });  // type 15
    bag.put(alice, GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_lEGEND_EQUIP, 1, 5200101);
    bag.put(alice, GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_lEGEND_EQUIP, 2, 5200102);
    for (int64_t g = 1; g <= 4; ++g) bag.put(alice, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SOUL_EQUIP, g, 6100001);
  }
  int64_t claimed() { return get(MT::MODULE_TYPE_XXX_DALIY_TARGET, 99); }
};

TEST_F(DailyGoalsServerTest, EachGoalIsPaidOnceWhenReachedAndTheCompletionPrizeAfterAllEight) {
  ASSERT_NO_FATAL_FAILURE(dates("today"));
  reachDayOne();
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(goal(1), 0);
  EXPECT_EQ(goal(1), ActivityModules::kMsgTaken);
  for (int64_t bad : {0, 9, 40}) EXPECT_EQ(goal(bad), ActivityModules::kMsgBadReward) << bad;
  for (int64_t pos : {2, 3, 4, 5, 6, 8}) EXPECT_EQ(goal(pos), 0) << pos;
  EXPECT_EQ(goal(7), ActivityModules::kMsgShort) << "a goal the server cannot count is not reached";
  EXPECT_EQ(all(), ActivityModules::kMsgShort) << "seven of eight";
  families->setGoalProgress([](int64_t, int64_t type, int64_t) { return type == 29 ? std::optional<int64_t>(4) : std::nullopt; });
  EXPECT_EQ(goal(7), 0);
  EXPECT_EQ(claimed(), 0xFF);
  EXPECT_EQ(all(), 0);
  EXPECT_EQ(all(), ActivityModules::kMsgTaken);
  EXPECT_EQ(claimed(), 0x1FF);
  EXPECT_GT(bag.countOf(alice, 4190003), 0) << "the completion prize was paid";
  // The next day the flags start again; past day 16 there are no goals.
  server.setClockMillis(kNoon + kDay);
  EXPECT_EQ(goal(1), 0);
  EXPECT_EQ(claimed(), 1);
  server.setClockMillis(kNoon + 16 * kDay);
  EXPECT_EQ(goal(2), ActivityModules::kMsgNotOpen);
  EXPECT_EQ(all(), ActivityModules::kMsgNotOpen);
}

TEST_F(DailyGoalsServerTest, TheTierFollowsTheRecordedVipLevelNotTheCurrentOne) {
  ASSERT_NO_FATAL_FAILURE(dates("today"));
  reachDayOne();  // five floors: tier 1's goal 2 asks five, tier 2's six
  families->setVipOf([](int64_t) { return int64_t{9}; });
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(get(MT::MODULE_TYPE_XXX_DALIY_TARGET, 100), 9) << "recorded on entry";
  EXPECT_EQ(goal(2), ActivityModules::kMsgShort);
  set(MT::MODULE_TYPE_XXX_DALIY_TARGET, 100, 8);  // recorded level 8: tier 1
  EXPECT_EQ(goal(2), 0);
}

}  // namespace

namespace {

// The cross-server boss gift: a boss's kill (the world's or the GM's) opens
// its gift, claimed once with take_cross_kill_boss_prize and marked with the
// claimer's name.
TEST_F(DailyGoalsServerTest, TheBossGiftPaysAKilledBossOnceAndNamesItsClaimer) {
  ServerCalendar::Settings s;
  s.crossDate = "today";
  std::string error;
  ASSERT_TRUE(calendar->apply(s, error)) << error;
  auto g = gameserver::Gm::install(server);
  families->installGmCommand(g);
  g->grant(alice);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(ask("take_cross_kill_boss_prize", {L(9190301)}), ActivityModules::kMsgShort) << "not killed yet";
  EXPECT_EQ(ask("take_cross_kill_boss_prize", {L(5090001)}), ActivityModules::kMsgBadReward) << "no gift boss";
  EXPECT_EQ(ask("talk", {L(gameserver::Gm::kChannel), Value(""), Value("@kfhd kill 9190301"), L(0)}), 0);
  EXPECT_EQ(get(MT::MODULE_TYPE_CROSS_EVENT_1, 9190301), 1);
  EXPECT_EQ(ask("take_cross_kill_boss_prize", {L(9190301)}), 0);
  EXPECT_EQ(server.module(alice, MT::MODULE_TYPE_CROSS_EVENT_1)->strs.at(9190301), "alice");
  EXPECT_EQ(ask("take_cross_kill_boss_prize", {L(9190301)}), ActivityModules::kMsgTaken);
  EXPECT_EQ(ask("take_cross_kill_boss_prize", {L(9190302)}), ActivityModules::kMsgShort);
  // A week on the event is over: no kill counts, no gift is paid.
  server.setClockMillis(kNoon + 7 * kDay);
  EXPECT_EQ(ask("take_cross_kill_boss_prize", {L(9190302)}), ActivityModules::kMsgNotOpen);
}

}  // namespace

namespace {

// The first merge's money tabs: the special-ring offers come with their
// recharge packages, the gift packs are bought once for ingots from their VIP
// level, the sacrifice takes bag items a few times a day and its points pay
// the mystery gift once a day, and the spending ranks the players.
class MergeMoneyServerTest : public DailyGoalsServerTest {
 protected:
  void SetUp() override {
    DailyGoalsServerTest::SetUp();
    families->watchRecharge(recharge);
    families->setVipOf([this](int64_t) { return vip; });
    ASSERT_NO_FATAL_FAILURE(dates("today-40", "today"));
  }
  int64_t hefu(int64_t moduleId, int64_t index) { return claim(EventFamilies::kHefuEvent, moduleId, index); }
  gameserver::Recharge recharge{server, bag, shop};
  int64_t vip = 0;
  int orders = 0;
  bool pay(int64_t package) { return recharge.credit(alice, "o" + std::to_string(++orders), package, recharge.price(package)); }
};

TEST_F(MergeMoneyServerTest, TheRingOffersComeWithTheirRechargeOnceAndTheWeekCountsItsRecharges) {
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(hefu(202, 1), ActivityModules::kMsgBadReward) << "no claim buys an offer";
  ASSERT_TRUE(pay(71));
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 11), 1);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 12), 0);
  EXPECT_EQ(bag.countOf(alice, 4190003), 1) << "offer 1's reward";
  ASSERT_TRUE(pay(71));
  EXPECT_EQ(bag.countOf(alice, 4190003), 1) << "an offer comes once";
  ASSERT_TRUE(pay(1));
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 9), 68 + 68 + 6) << "the week's recharge total, in yuan";
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 3), 1) << "one recharge day";
  // Merge day 8: the offers are over, the rebate days still count.
  server.setClockMillis(kNoon + 7 * kDay);
  ASSERT_TRUE(pay(72));
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 12), 0);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 3), 2);
}

TEST_F(MergeMoneyServerTest, GiftPacksAreBoughtOnceFromTheirVipLevelAndTheSpendingIsRanked) {
  shop.setMoney(alice, gameserver::Purse::kIngots, 500);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(hefu(210, 2), ActivityModules::kMsgShort) << "pack 2 asks VIP 1";
  EXPECT_EQ(hefu(210, 1), 0);
  EXPECT_EQ(hefu(210, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(hefu(210, 9), ActivityModules::kMsgBadReward);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 500 - 98);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 8), 2) << "pack 1 is bit 1";
  vip = 3;
  EXPECT_EQ(hefu(210, 4), ActivityModules::kMsgShort) << "402 ingots do not pay 648";
  EXPECT_EQ(hefu(210, 2), 0);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 7), 98 + 198) << "the week's consumption";
  // The ranking record: rank 1 is alice, under her id her amount and her name.
  ASSERT_TRUE(p.pumpUntil([&] {
    for (const auto& g : p.got)
      if (g.name() == "systemdata_info" && g.values.at(0).asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME)
        return true;
    return false;
  }));
  int64_t first = 0, amount = 0;
  server.withWorld([&](gameserver::World&) {
    first = server.lockedSystemInt(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME, 1);
    amount = server.lockedSystemInt(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME, alice);
  });
  EXPECT_EQ(first, alice);
  EXPECT_EQ(amount, 98 + 198);
}

TEST_F(MergeMoneyServerTest, TheSacrificeTakesItemsUpToTheDailyLimitAndItsPointsPayTheGiftOnceADay) {
  bag.put(alice, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 1, 5025401, 5);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(hefu(206, 1), ActivityModules::kMsgShort) << "no points yet";
  EXPECT_EQ(hefu(206, 3190001), ActivityModules::kMsgBadReward) << "not a sacrificial item";
  for (int n = 0; n < 3; ++n) EXPECT_EQ(hefu(206, 5025401), 0) << n;
  EXPECT_EQ(hefu(206, 5025401), ActivityModules::kMsgLimit) << "three a day";
  EXPECT_EQ(bag.countOf(alice, 5025401), 2);
  // Each submission granted one of the items the sacrifice table shows for it.
  EXPECT_EQ(bag.countOf(alice, 3190001) + bag.countOf(alice, 5071002) + bag.countOf(alice, 4190001), 3);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 6), 3 * EventFamilies::kSacrificePoints);
  EXPECT_EQ(hefu(206, 1), 0);
  EXPECT_EQ(hefu(206, 1), ActivityModules::kMsgTaken) << "once a day";
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 13), ServerCalendar::dateOf(kNoon));
  server.setClockMillis(kNoon + kDay);
  EXPECT_EQ(hefu(206, 1), 0) << "the next day's gift";
  EXPECT_EQ(hefu(206, 5025401), 0) << "the next day's submissions";
}

}  // namespace

namespace {

TEST_F(MergeMoneyServerTest, TheDaysValuePacksAreBoughtInOrderAndTheFourthIsFreeAfterTheThree) {
  shop.setMoney(alice, gameserver::Purse::kIngots, 1000);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(settle());
  // Merge day 1: rows 1-4 and 5-8 (module_type_id as the index).
  EXPECT_EQ(hefu(209, 2), ActivityModules::kMsgShort) << "the first of the group comes first";
  EXPECT_EQ(hefu(209, 4), ActivityModules::kMsgShort) << "the free fourth waits for three";
  EXPECT_EQ(hefu(209, 9), ActivityModules::kMsgBadReward) << "tomorrow's row";
  for (int64_t id : {1, 2, 3, 4}) EXPECT_EQ(hefu(209, id), 0) << id;
  EXPECT_EQ(hefu(209, 3), ActivityModules::kMsgTaken);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 101), 4);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 1000 - 30 - 68 - 128);
  EXPECT_EQ(hefu(209, 5), 0) << "the second group counts apart";
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 102), 1);
  // The next day starts the counts again on that day's rows.
  server.setClockMillis(kNoon + kDay);
  EXPECT_EQ(hefu(209, 1), ActivityModules::kMsgBadReward);
  EXPECT_EQ(hefu(209, 9), 0);
}

}  // namespace
