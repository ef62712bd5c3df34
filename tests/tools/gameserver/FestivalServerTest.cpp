// The stand-in's holiday events: an event starts and ends on the server's
// calendar and every player hears festival_info with the step records; each
// claim, exchange and purchase is judged by the server: the event and the
// module open, the cost held, both purchase limits, today's recharge, the
// server's own price from the recharge tiers, and each prize once.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Festival.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Recharge.h"

namespace {

using core::Value;
using gameserver::Festival;
namespace MT = GameConsts::MODULE_TYPE;
// int64_t is long on some platforms and long long on others; the cast hands Value the same type on
// both.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Milliseconds, as schedule and setClockMillis take them. The times in festival_info are in
// seconds, which is why the tests divide by 1000.
constexpr int64_t kNoon = 1'767'240'000'000;  // 2026-01-01 12:00 UTC+8
constexpr int64_t kHour = 3600LL * 1000;
// The fireworks are the cost in both the exchange and the recipe tests; the gift is what the daily
// login claim pays.
constexpr int64_t kFirework = 5022005, kGift = 3190002;

// Runs a real server with its shop features and one connected client. Tests act through the
// client's messages or set state directly on the server, then compare the client's received
// messages with the server's own records.
class FestivalServerTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, so the features go before the server
  // that calls them. Stopping here keeps the running server from reaching a feature that is
  // already gone.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    // recharge is declared after festival, so it can't be a constructor argument and is joined
    // here, before the server starts to serve claims.
    festival.useRecharge(recharge);
    // Event windows and day stamps are judged by this clock, so the tests give the same result on
    // whatever date they run.
    server.setClockMillis(kNoon);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  // A fatal assertion leaves only the function it stands in, so callers wrap this in
  // ASSERT_NO_FATAL_FAILURE. On return a festival_info has arrived, which lets tests dereference
  // last("festival_info").
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return count("festival_info") > 0; }));
  }
  // Counts everything received since the connection began. To wait for something new, take the
  // count before sending and wait for it to be exceeded.
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  // Points into p.got and is null when no such message came. Call it again after pumping, as the
  // older pointer doesn't follow newer messages.
  const core::NetMessage* last(const std::string& name) const {
    const core::NetMessage* found = nullptr;
    for (const auto& g : p.got)
      if (g.name() == name) found = &g;
    return found;
  }
  // Reads the server's record, not what the client was sent. A missing record and a missing key
  // both read as 0, so an expected 0 doesn't show that the key exists.
  int64_t key(int64_t type, int64_t k) {
    auto rec = server.module(alice, type);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // Waits until what the server sent before now has arrived: its answer to a
  // heartbeat comes after every earlier push (a login's records, the tail of
  // an earlier claim's answer), so none of them is read as the next claim's.
  void settle() {
    const size_t beats = count("heart_beat");
    p.send("heart_beat", {L(0)});
    ASSERT_TRUE(p.pumpUntil([&] { return count("heart_beat") > beats; }));
  }
  // The server's word on a claim: a system message's id, or 0 once a module record came.
  int64_t claim(int64_t act, int64_t module, int64_t index) {
    settle();
    // Counted after settle and before the send: counted earlier, a late push would pass for the
    // answer; counted later, the answer itself could be missed.
    size_t msgs = count("system_msg"), mods = count("module_info");
    p.send("executeHoliydayEvent", {L(act), L(module), L(index)});
    // Stays -1 if no answer comes, which matches neither success nor a message id, so the caller's
    // check fails.
    int64_t said = -1;
    p.pumpUntil([&] {
      // A module_info of whatever type counts as success, which is why settle has to clear earlier
      // pushes. It is tested before the system messages, so a record wins if both have arrived.
      if (count("module_info") > mods) return said = 0, true;
      size_t k = 0;
      for (const auto& g : p.got)
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
      return said >= 0;
    });
    return said;
  }
  // Writes the deposit record directly instead of crediting an order. The sum is stamped with
  // kNoon's day, so it stands for today only while the clock is on that day. A push this may cause
  // is drained by the next claim's settle.
  void rechargedToday(int64_t yuan) {
    gameserver::ModuleRecord dep;
    dep.ints = {{gameserver::Recharge::kDate, gameserver::dayStamp(kNoon)}, {gameserver::Recharge::kTodayYuan, yuan}};
    server.setModule(alice, MT::MODULE_TYPE_DEPOSIT, dep);
  }
  // Declared first because the features below are built on it, and each of those on the ones
  // before it; the order can't be changed freely.
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  Festival festival{server, bag, shop};
  gameserver::Recharge recharge{server, bag, shop};
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(FestivalServerTest, EveryPlayerHearsAnEventStartAndEndWithItsSteps) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(last("festival_info")->get("ids").size(), 0u);
  EXPECT_FALSE(festival.schedule(99, kNoon, kNoon + kHour)) << "no such event";
  // The end has to lie after the start; equal times are refused.
  EXPECT_FALSE(festival.schedule(1, kNoon, kNoon)) << "an empty window";
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + kHour));
  ASSERT_TRUE(p.pumpUntil([&] { return count("festival_info") >= 2; }));
  const auto* info = last("festival_info");
  ASSERT_EQ(info->get("ids").size(), 1u);
  EXPECT_EQ(info->get("ids").get(int64_t{1}).asInt(), 1);
  EXPECT_EQ(info->get("start_times").get(int64_t{1}).asInt(), (kNoon - kHour) / 1000);
  bool steps = false;
  // Nothing is awaited here: the step records and the boss states below must be in by the time the
  // second festival_info is seen.
  for (const auto& g : p.got) steps |= g.name() == "systemdata_info" && g.get("type").asInt() == Festival::kStepRecordBase + 1;
  EXPECT_TRUE(steps) << "no step record of event 1";
  EXPECT_GT(count("battle_boss_flush"), 0u) << "the holiday bosses' states";
  ASSERT_TRUE(festival.endNow(1));
  ASSERT_TRUE(p.pumpUntil([&] { return count("festival_info") >= 3; }));
  // Ending early moves the end from an hour ahead to the current clock, and the event stays in the
  // list with that time.
  EXPECT_EQ(last("festival_info")->get("end_times").get(int64_t{1}).asInt(), kNoon / 1000);
  EXPECT_EQ(claim(1, 1, 1), Festival::kMsgNotOpen) << "an ended event takes no claim";
}

TEST_F(FestivalServerTest, TheLoginGiftIsGivenOnceADay) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(claim(1, 1, 1), Festival::kMsgNotOpen);
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + 24 * kHour));
  EXPECT_EQ(claim(1, 1, 1), 0);
  EXPECT_EQ(bag.countOf(alice, kGift), 1);
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_1, 2), 1);
  EXPECT_EQ(claim(1, 1, 1), Festival::kMsgClaimed);
  // The module is checked against the event named in the claim, and a foreign module gets the same
  // answer as a closed event.
  EXPECT_EQ(claim(1, 12, 1), Festival::kMsgNotOpen) << "module 12 is not event 1's";
  EXPECT_EQ(claim(1, 9, 1), Festival::kMsgNotOpen) << "the boss takes no claim";
}

TEST_F(FestivalServerTest, AnExchangeTakesItsCostAndStopsAtEitherLimit) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + 24 * kHour));
  EXPECT_EQ(claim(1, 2, 1), Festival::kMsgNoItems);
  bag.put(alice, 1, 1, kFirework, 100);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(claim(1, 2, 1), 0) << i;
  // 50 fireworks are still held and one exchange costs 10, so this refusal comes from the limit
  // and not from the cost.
  EXPECT_EQ(claim(1, 2, 1), Festival::kMsgLimit) << "person_limit 5 a day";
  EXPECT_EQ(bag.countOf(alice, kFirework), 50);
  EXPECT_EQ(bag.countOf(alice, 4190001), 5);
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_2, 1), 5);
  // Each exchange of row 1 raises two counters, at key 1 and at key 101.
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_2, 101), 5);
  EXPECT_EQ(claim(1, 2, 2), 0);
  // Row 2 took 30 of the 50 fireworks, leaving 20, too few for another. The answer is still the
  // limit, so the limit is judged before the cost.
  EXPECT_EQ(claim(1, 2, 2), Festival::kMsgLimit) << "person_limit 1";
  EXPECT_EQ(claim(1, 2, 4), Festival::kMsgNoSuchPrize);
  EXPECT_EQ(claim(1, 2, 0), Festival::kMsgNoSuchPrize);
  EXPECT_EQ(bag.countOf(alice, kFirework), 20);
}

TEST_F(FestivalServerTest, RechargeTiersAndPacksFollowTodaysRechargeAndTheServersPrice) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + 24 * kHour));
  // Both events run at once: module 5 is claimed from event 1, modules 12 and 27 from event 2.
  ASSERT_TRUE(festival.schedule(2, kNoon - kHour, kNoon + 24 * kHour));
  EXPECT_EQ(claim(1, 5, 1), Festival::kMsgNotReached);
  rechargedToday(30);
  EXPECT_EQ(claim(1, 5, 1), 0);
  EXPECT_EQ(claim(1, 5, 2), 0);
  EXPECT_EQ(claim(1, 5, 2), Festival::kMsgClaimed);
  // Pack 1: 200 at 80 %, less the 30-yuan tier's 10: 140 ingots.
  shop.setMoney(alice, gameserver::Purse::kIngots, 139);
  // The tier's 10 comes off the percentage: 200 at 70 % is 140, whereas 160 less 10 would be 150.
  // 139 is one ingot short.
  EXPECT_EQ(claim(2, 12, 1), Festival::kMsgNoIngots);
  shop.setMoney(alice, gameserver::Purse::kIngots, 1000);
  EXPECT_EQ(claim(2, 27, 1), Festival::kMsgNotReached) << "nothing spent yet";
  EXPECT_EQ(claim(2, 12, 1), 0);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 860);
  // Key 1 adds up the ingots spent on packs, and module 27's prizes are judged by it.
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_27, 1), 140);
  EXPECT_EQ(claim(2, 12, 1), 0);
  EXPECT_EQ(claim(2, 12, 1), Festival::kMsgLimit) << "times_limit 2";
  // Two packs make 280 ingots spent, enough for the first prize but not for the second, refused
  // below.
  EXPECT_EQ(claim(2, 27, 1), 0);
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_27, 2), 1);
  EXPECT_EQ(claim(2, 27, 1), Festival::kMsgClaimed);
  EXPECT_EQ(claim(2, 27, 2), Festival::kMsgNotReached);
  EXPECT_EQ(claim(2, 12, 3), Festival::kMsgNoSuchPrize);
}

TEST_F(FestivalServerTest, GoalsAreJudgedByTodaysRechargeLivenessAndTheEventsBossKills) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + 24 * kHour));
  EXPECT_EQ(claim(1, 4, 1), Festival::kMsgNotReached) << "nothing recharged today";
  EXPECT_EQ(claim(1, 6, 1), Festival::kMsgNotReached) << "no boss killed";
  gameserver::ModuleRecord dep;
  // This goal reads kToday, a different key from the kTodayYuan that rechargedToday fills for the
  // recharge tiers.
  dep.ints = {{gameserver::Recharge::kDate, gameserver::dayStamp(kNoon)}, {gameserver::Recharge::kToday, 300}};
  server.setModule(alice, MT::MODULE_TYPE_DEPOSIT, dep);
  EXPECT_EQ(claim(1, 4, 1), 0);
  EXPECT_EQ(claim(1, 4, 1), Festival::kMsgClaimed);
  EXPECT_EQ(claim(1, 4, 2), Festival::kMsgNotReached) << "liveness below 50";
  gameserver::ModuleRecord kills;
  // Key 101 holds the event's boss kills; one kill reaches row 1, while row 2 needs three.
  kills.ints = {{101, 1}};
  server.setModule(alice, MT::MODULE_TYPE_FESTIVAL_6, kills);
  EXPECT_EQ(claim(1, 6, 1), 0);
  EXPECT_EQ(claim(1, 6, 2), Festival::kMsgNotReached) << "three kills needed";
  EXPECT_EQ(claim(1, 6, 1), Festival::kMsgClaimed);
  EXPECT_EQ(claim(1, 6, 3), Festival::kMsgNoSuchPrize);
}

TEST_F(FestivalServerTest, AShelfSellsItsDaysChainInTurnAtTheTablesPrice) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + 24 * kHour));
  // The first pack costs 60, leaving 199, one short of the second's 200.
  shop.setMoney(alice, gameserver::Purse::kIngots, 259);
  EXPECT_EQ(claim(1, 7, 1), 0);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 199);
  EXPECT_EQ(claim(1, 7, 1), Festival::kMsgNoIngots) << "the second pack costs 200";
  shop.setMoney(alice, gameserver::Purse::kIngots, 500);
  // The index names the shelf, not the pack. The same claim buys the next pack in the chain,
  // chosen by the count the server keeps at key 1.
  EXPECT_EQ(claim(1, 7, 1), 0);
  EXPECT_EQ(claim(1, 7, 1), Festival::kMsgLimit) << "the chain of two is sold out";
  EXPECT_EQ(claim(1, 7, 3), Festival::kMsgNoSuchPrize);
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_7, 1), 2);
  EXPECT_EQ(bag.countOf(alice, 5010003), 70);
}

TEST_F(FestivalServerTest, RechargesInTheEventCountTodayAndTheDaysOfEachContinuousGoal) {
  ASSERT_NO_FATAL_FAILURE(enter());
  // The window is 72 hours so that the second day below still falls inside the event.
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + 72 * kHour));
  EXPECT_EQ(claim(1, 10, 1), Festival::kMsgNotReached);
  ASSERT_TRUE(recharge.credit(alice, "order-1", 1, 6));
  // The order reaches the festival through the link made in SetUp. Key 2 holds today's yuan, key
  // 11 the days counted for the first continuous goal.
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_10, 2), 6);
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_10, 11), 1);
  ASSERT_TRUE(recharge.credit(alice, "order-2", 2, 30));
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_10, 2), 36);
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_10, 11), 1) << "one day counts once";
  EXPECT_EQ(claim(1, 10, 1), 0);
  EXPECT_EQ(claim(1, 10, 2), 0);
  EXPECT_EQ(claim(1, 10, 2), Festival::kMsgClaimed);
  // One bit for each claimed prize: prizes 1 and 2 give 0b11, which is 3.
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_10, 3), 3);
  EXPECT_EQ(claim(1, 10, 3), Festival::kMsgNotReached) << "the third daily tier needs 98";
  EXPECT_EQ(claim(1, 10, 4), Festival::kMsgNotReached) << "continuous goal 1 (after the three daily tiers) needs two days";
  // The next day: today's count starts again and a second day is counted.
  server.setClockMillis(kNoon + 24 * kHour);
  ASSERT_TRUE(recharge.credit(alice, "order-3", 1, 6));
  // 6 and not 42: the new day drops the 36 yuan of the day before, while the day count at key 11
  // goes on.
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_10, 2), 6);
  EXPECT_EQ(key(MT::MODULE_TYPE_FESTIVAL_10, 11), 2);
  EXPECT_EQ(claim(1, 10, 4), 0);
  EXPECT_EQ(claim(1, 10, 4), Festival::kMsgClaimed);
  EXPECT_EQ(claim(1, 10, 9), Festival::kMsgNoSuchPrize);
}

TEST_F(FestivalServerTest, ARecipeTakesEveryMaterialAtMostItsDailyLimit) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + 24 * kHour));
  bag.put(alice, 1, 1, kFirework, 20);
  EXPECT_EQ(claim(1, 8, 1), Festival::kMsgNoItems) << "no potions";
  // The fireworks alone would have sufficed, so all materials are checked before the first is
  // taken.
  EXPECT_EQ(bag.countOf(alice, kFirework), 20) << "nothing taken";
  bag.put(alice, 1, 2, 5010001, 10);
  for (int n = 0; n < 3; ++n) ASSERT_EQ(claim(1, 8, 1), 0) << n;
  // Each run takes 5 fireworks and 2 potions. After three, 5 and 4 are left, enough for a fourth,
  // so only the limit can refuse it.
  EXPECT_EQ(claim(1, 8, 1), Festival::kMsgLimit) << "three a day";
  EXPECT_EQ(bag.countOf(alice, kFirework), 5);
  EXPECT_EQ(bag.countOf(alice, 5010001), 4);
  EXPECT_EQ(bag.countOf(alice, 4190004), 3);
  EXPECT_EQ(claim(1, 8, 3), Festival::kMsgNoSuchPrize);
}

// An item of event 1 whose use leads to the event's window: a use sent while
// the event runs is refused and the item stays; once the event has ended the
// bag uses it up.
TEST_F(FestivalServerTest, AHolidayItemIsUsedUpOnlyAfterItsEventEnds) {
  constexpr int64_t kHolidayItem = 3190006;
  const int64_t id = bag.put(alice, 1, 2, kHolidayItem, 1);
  ASSERT_TRUE(festival.schedule(1, kNoon - kHour, kNoon + kHour));
  ASSERT_NO_FATAL_FAILURE(enter());
  // Clears the login's messages first, so that a system message among them isn't counted as the
  // refusal.
  ASSERT_NO_FATAL_FAILURE(settle());
  const size_t refusals = count("system_msg");
  p.send("use_item", {L(id), L(1), L(0)});
  ASSERT_TRUE(p.pumpUntil([&] { return count("system_msg") > refusals; }));
  EXPECT_EQ(last("system_msg")->values.at(0).asInt(), gameserver::refusalText(gameserver::Refusal::EventItemInEvent));
  EXPECT_EQ(bag.countOf(alice, kHolidayItem), 1);
  ASSERT_TRUE(festival.endNow(1));
  p.send("use_item", {L(id), L(1), L(0)});
  ASSERT_TRUE(p.pumpUntil([&] { return bag.countOf(alice, kHolidayItem) == 0; })) << "the ended event's item was not used up";
}

// The GM's holiday script (the developer panel's preset "@scriptevent 1211
// start 0 0") starts event 1 now for seven days; its two numbers set the days
// it runs and how many days ago it began. A line naming no event, another
// word than "start", or numbers out of bounds starts nothing.
TEST_F(FestivalServerTest, TheGmsHolidayScriptStartsItsEvent) {
  auto gm = gameserver::Gm::install(server);
  festival.installGmCommand(gm);
  gm->grant(alice);
  ASSERT_NO_FATAL_FAILURE(enter());
  // The heartbeat in settle is sent after the talk line, so once it is answered the command has
  // been handled. That makes it sound to check that nothing started.
  auto say = [&](const std::string& words) {
    p.send("talk", {L(gameserver::Gm::kChannel), Value(""), Value(words), L(0)});
    settle();
  };
  constexpr int64_t kDay = 24 * kHour;
  // The script number less 1210 is the event: 1211 is event 1, and 1210 would be event 0. The
  // lowest 64-bit number would overflow in that subtraction, and 99999999999999 days would
  // overflow when turned into milliseconds. The others have a wrong word, an unknown event, a
  // number out of bounds, a missing one or one that isn't a number.
  for (const char* idle : {"@scriptevent 1211 stop 0 0", "@scriptevent 1299 start 0 0", "@scriptevent 1210 start 0 0",
                           "@scriptevent -9223372036854775808 start 0 0", "@scriptevent 1211 start -1 0",
                           "@scriptevent 1211 start 0 400", "@scriptevent 1211 start 99999999999999 0",
                           "@scriptevent 1211 start 0", "@scriptevent 1211 start x 0"}) {
    say(idle);
    EXPECT_EQ(last("festival_info")->get("ids").size(), 0u) << idle;
  }
  say("@scriptevent 1211 start 0 0");
  const auto* info = last("festival_info");
  ASSERT_EQ(info->get("ids").size(), 1u);
  EXPECT_EQ(info->get("ids").get(int64_t{1}).asInt(), 1);
  EXPECT_EQ(info->get("start_times").get(int64_t{1}).asInt(), kNoon / 1000);
  EXPECT_EQ(info->get("end_times").get(int64_t{1}).asInt(), (kNoon + 7 * kDay) / 1000);
  // Three days that began one day ago: the start is a day before now and the end two days after
  // it. Event 1 keeps running beside it.
  say("@scriptevent 1212 start 3 1");
  info = last("festival_info");
  ASSERT_EQ(info->get("ids").size(), 2u);
  EXPECT_EQ(info->get("ids").get(int64_t{2}).asInt(), 2);
  EXPECT_EQ(info->get("start_times").get(int64_t{2}).asInt(), (kNoon - kDay) / 1000);
  EXPECT_EQ(info->get("end_times").get(int64_t{2}).asInt(), (kNoon + 2 * kDay) / 1000);
}

}  // namespace
