// The stand-in's side of the draw, sacrifice and rename pages: every draw is
// the server's (an unwon wheel slot, an egg's prize, the vault's slot told
// before its record, a ten-draw as ten records), refreshes are charged the
// price the page shows, each claim is refused as the real server refuses it
// (no draw left, too little luck, claimed already, short of ingots), and a
// free rename takes only a name carrying "!" and a name the rule allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DrawPages.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/MergedServerEvents.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::ActivityModules;
using gameserver::DrawPages;
using gameserver::ServerCalendar;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kNoon = 1773547200000;  // 2026-03-15 12:00 UTC+8
// Which of these events runs depends on the merge date given to merge(): kHfhd is claimed on the
// merge day, kHfhd4 seven days after it and kHfhd5 fifteen days after it. kSecond belongs to the
// second merge and is refused during a third.
constexpr int64_t kHfhd = 900000128, kHfhd4 = 900000116, kHfhd5 = 900000117, kSecond = 900000109;

// One role, one client connection and the real feature objects on a running server. A test sets
// the calendar, enters, writes counters straight into the role's module records and then claims
// over the connection as a client would.
class DrawPagesServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before the calendar and the events are built, so the relative dates of the
    // tests belong to a known day.
    server.setClockMillis(kNoon);
    calendar = std::make_unique<ServerCalendar>(server);
    // The construction order follows the references: the modules need the calendar, the event
    // features need the modules, and the draws need the guilds before useGuilds dereferences them.
    // All of it is in place before the server starts.
    modules = std::make_unique<ActivityModules>(server, *calendar);
    families = std::make_unique<gameserver::EventFamilies>(server, *modules, bag, shop);
    fresh = std::make_unique<gameserver::FreshServerEvents>(server, *modules, bag, shop);
    merged = std::make_unique<gameserver::MergedServerEvents>(server, *modules, bag, shop, records);
    draws = std::make_unique<DrawPages>(server, *modules, bag, shop);
    guilds = std::make_unique<gameserver::Guilds>(server, bag);
    draws->useGuilds(*guilds);
    server.start();
    // The account is alice but the role's name is "a!ice": its exclamation mark is what entitles
    // it to the free rename.
    server.addRole("alice", {0, "a!ice", 11, 100, 1});
    alice = server.roles("alice").at(0).id;
  }
  // The server stops while the features it calls still exist; the members are destroyed after
  // this.
  void TearDown() override { server.stop(); }
  void merge(int64_t count, const char* date) {
    ServerCalendar::Settings s;
    // Opened 90 days ago, so that merge dates as far back as today-15 still fall after the
    // opening.
    s.openDate = "today-90";
    s.mergeDate = date;
    s.mergeCount = count;
    std::string error;
    ASSERT_TRUE(calendar->apply(s, error)) << error;
  }
  void enter() { ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice)); }
  // Changes one key in a copy of the record and puts the whole record back, so the other counters
  // keep their values.
  void set(int64_t type, int64_t key, int64_t v) {
    auto rec = server.module(alice, type).value_or(gameserver::ModuleRecord{});
    rec.ints[key] = v;
    server.setModule(alice, type, rec);
  }
  // A missing record and a missing key both read as 0, so this cannot tell either from a stored 0.
  int64_t get(int64_t type, int64_t key) {
    auto rec = server.module(alice, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  // Waits for the answer to a heart beat of its own. Answers to earlier requests come in before
  // it, so counts taken afterwards include them and only newer messages stand out.
  void settle() {
    auto beats = [&] { return std::count_if(p.got.begin(), p.got.end(), [](const auto& g) { return g.name() == "heart_beat"; }); };
    // Counted before sending, because p.got keeps earlier beats too and any of those would end the
    // wait at once.
    const auto before = beats();
    p.send("heart_beat", {L(0)});
    ASSERT_TRUE(p.pumpUntil([&] { return beats() > before; }));
  }
  // 0 when the claim's record came back, the refusal's text id otherwise, -1 for no answer.
  int64_t answer(const std::string& name, std::vector<Value> args) {
    // Without this a record still on its way from an earlier claim would be taken for the answer
    // to this one.
    settle();
    size_t msgs = 0, infos = 0;
    // The numbers of refusals and records seen so far; the scan below skips that many of each.
    for (const auto& g : p.got) msgs += g.name() == "system_msg", infos += g.name() == "module_info";
    p.send(name, std::move(args));
    int64_t out = -1;
    // The scan starts from the front on each pump, with m and i counting anew. When a refusal and
    // a record arrive together, the one later in p.got decides.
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
  // The four arguments of the event request: the event, its module, the index within the module,
  // and a text that the renames use for the new name.
  int64_t claim(int64_t event, int64_t moduleId, int64_t index, const std::string& text = "") {
    return answer("executeSpecialEvent", {L(event), L(moduleId), L(index), Value(text)});
  }
  int count(const std::string& name) {
    return static_cast<int>(std::count_if(p.got.begin(), p.got.end(), [&](const auto& g) { return g.name() == name; }));
  }
  // The position of the latest message of that name, or -1 when there is none. Positions of
  // different names can be compared to learn which arrived first.
  int lastAt(const std::string& name) {
    int at = -1;
    for (size_t i = 0; i < p.got.size(); ++i)
      if (p.got[i].name() == name) at = static_cast<int>(i);
    return at;
  }
  int64_t ingots() {
    int64_t n = 0;
    // The purse is read inside withWorld because the server is running at the same time.
    server.withWorld([&](gameserver::World&) { n = shop.money(alice, gameserver::Purse::kIngots); });
    return n;
  }

  // Members are destroyed in reverse order, so the server, declared first, outlives the bag, the
  // shop and the features that refer to it.
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  std::unique_ptr<ServerCalendar> calendar;
  std::unique_ptr<ActivityModules> modules;
  std::unique_ptr<gameserver::EventFamilies> families;
  std::unique_ptr<gameserver::FreshServerEvents> fresh;
  std::unique_ptr<gameserver::MergedServerEvents> merged;
  std::unique_ptr<DrawPages> draws;
  std::unique_ptr<gameserver::Guilds> guilds;
  nettest::Probe p;
  int64_t alice = 0;
};

// Key 10 of the record counts the recharge days and keys 1 to 7 are the wheel's slots, non-zero
// once won. Index 1 draws, index 2 takes the grand prize.
TEST_F(DrawPagesServerTest, TheRechargeWheelDrawsUnwonSlotsPerRechargeDayAndTheGrandPrizeAtSeven) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE;
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(claim(kHfhd, 703, 1), ActivityModules::kMsgShort) << "no recharge day yet";
  set(T, 10, 2);
  EXPECT_EQ(claim(kHfhd, 703, 1), 0);
  EXPECT_EQ(claim(kHfhd, 703, 1), 0);
  EXPECT_EQ(claim(kHfhd, 703, 1), ActivityModules::kMsgShort) << "two days, two draws";
  // Which slots win is random, so the test checks that two different ones are marked, not which
  // ones they are.
  std::set<int64_t> won;
  for (int64_t s = 1; s <= 7; ++s)
    if (get(T, s) != 0) won.insert(s);
  EXPECT_EQ(won.size(), 2u) << "each draw wins a slot not won before";
  EXPECT_EQ(claim(kHfhd, 703, 2), ActivityModules::kMsgShort) << "the grand prize wants seven days";
  set(T, 10, 7);
  EXPECT_EQ(claim(kHfhd, 703, 2), 0);
  EXPECT_EQ(claim(kHfhd, 703, 2), ActivityModules::kMsgTaken);
}

// Key 1 is the number of the current reward and key 10 the yuan recharged.
TEST_F(DrawPagesServerTest, ARefreshIsChargedTheShownPriceAndTheFreeRewardIsTheCurrentOneOnce) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE;
  ASSERT_NO_FATAL_FAILURE(enter());
  // 30 ingots pay for one refresh at 20 and leave 10, too few for a second.
  shop.setMoney(alice, gameserver::Purse::kIngots, 30);
  set(T, 1, 2);
  EXPECT_EQ(claim(kHfhd, 706, DrawPages::kRefresh), 0);
  EXPECT_EQ(ingots(), 10) << "the row's 20 ingots";
  EXPECT_NE(get(T, 1), 2) << "a refresh changes the current reward";
  EXPECT_EQ(claim(kHfhd, 706, DrawPages::kRefresh), ActivityModules::kMsgShort) << "10 ingots do not pay 20";
  EXPECT_EQ(ingots(), 10);
  EXPECT_EQ(claim(kHfhd, 706, DrawPages::kTakeRebate), ActivityModules::kMsgShort) << "300 yuan first";
  set(T, 10, 300);
  // Read after the refresh, which picks the reward at random; the item to look for has to follow
  // from it.
  const int64_t current = get(T, 1);
  const int64_t item = current == 1 ? 4190004 : current == 2 ? 4190003 : current == 3 ? 3190002 : current == 4 ? 3190001 : current == 5 ? 5010001 : 5071003;
  // The role may hold some of the item already, so the count before the claim is the baseline.
  const int64_t held = bag.countOf(alice, item);
  EXPECT_EQ(claim(kHfhd, 706, DrawPages::kTakeRebate), 0);
  EXPECT_GT(bag.countOf(alice, item), held) << "the current reward is the one handed over";
  EXPECT_EQ(claim(kHfhd, 706, DrawPages::kTakeRebate), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(kHfhd, 706, DrawPages::kRefresh), ActivityModules::kMsgTaken) << "no refresh once taken";
}

// Key 1 counts login days and key 100 the luck. Module 23 pays luck for a task's tier, module 22
// spends it on an egg. Egg 4 leaves its prize in key 24 and its mark in key 34.
TEST_F(DrawPagesServerTest, EggsCostLuckThatTasksPayTierByTier) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG;
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(get(T, 1), 1) << "entering counts a login day";
  EXPECT_EQ(claim(kHfhd, 22, 1), ActivityModules::kMsgShort) << "no luck";
  EXPECT_EQ(claim(kHfhd, 23, 2), ActivityModules::kMsgShort) << "the recharge task wants 98 yuan";
  EXPECT_EQ(claim(kHfhd, 23, 1), 0) << "one login day: the first tier";
  EXPECT_EQ(get(T, 100), 10);
  EXPECT_EQ(claim(kHfhd, 23, 1), ActivityModules::kMsgShort) << "the next tier wants three days";
  EXPECT_EQ(claim(kHfhd, 22, 9), ActivityModules::kMsgBadReward) << "eight eggs";
  // The 10 luck of the first login tier pay for exactly one egg, which brings key 100 back to 0.
  EXPECT_EQ(claim(kHfhd, 22, 4), 0);
  EXPECT_GE(get(T, 24), 1);
  EXPECT_EQ(get(T, 34), 1);
  EXPECT_EQ(get(T, 100), 0);
  set(T, 100, 50);
  // The luck was raised to 50 first, so this refusal is due to the egg being smashed and not to
  // its cost.
  EXPECT_EQ(claim(kHfhd, 22, 4), ActivityModules::kMsgTaken) << "smashed already";
}

// Key 1 holds the recharge in cents, key 3 the draws made and key 4 the mask of stages paid.
// Module 4 draws, module 5 pays a stage.
TEST_F(DrawPagesServerTest, TheVaultTellsItsSlotBeforeTheRecordAndPaysReachedStagesOnce) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today-15"));
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE;
  ASSERT_NO_FATAL_FAILURE(enter());
  set(T, 1, 9999);
  EXPECT_EQ(claim(kHfhd5, 4, 1), 0) << "9999 cents make one crystal";
  ASSERT_GE(lastAt("treasrue_hunt_sw_result"), 0);
  // The record ends the wait in answer(), so the slot message has to be there by then; comparing
  // positions proves the order.
  EXPECT_LT(lastAt("treasrue_hunt_sw_result"), lastAt("module_info"));
  const int64_t slot = p.got[static_cast<size_t>(lastAt("treasrue_hunt_sw_result"))].values.at(0).asInt();
  EXPECT_TRUE(slot >= 1 && slot <= 20) << slot;
  EXPECT_EQ(claim(kHfhd5, 4, 1), ActivityModules::kMsgShort) << "the crystal is spent";
  EXPECT_EQ(claim(kHfhd5, 5, 1), ActivityModules::kMsgShort) << "stage 1 wants five draws";
  set(T, 3, 5);
  // Key 3 was raised to the five draws of stage 1 by hand; the test itself has drawn once.
  EXPECT_EQ(claim(kHfhd5, 5, 1), 0);
  EXPECT_EQ(claim(kHfhd5, 5, 1), ActivityModules::kMsgTaken);
  // Stage 1 is bit 0 of the mask, hence 1.
  EXPECT_EQ(get(T, 4), 1);
  EXPECT_EQ(claim(kHfhd5, 5, 99), ActivityModules::kMsgBadReward);
}

// For the bags, keys 1 to 10 hold the colours, 11 to 20 what was opened and 21 the week's
// recharge. For the cards, key 10 is the recharge and the keys from 1 on hold the ingots each
// drawn card showed.
TEST_F(DrawPagesServerTest, BagsAndCardsOpenWhatTheWeeksRechargeEarned) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today-7"));
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t B = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG;
  // The colours are rolled by the time the role has entered, before any wish is made.
  for (int64_t b = 1; b <= 10; ++b) EXPECT_TRUE(get(B, b) >= 1 && get(B, b) <= 5) << "bag " << b << " has no colour";
  EXPECT_EQ(claim(kHfhd4, 806, 1), ActivityModules::kMsgShort) << "no recharge this week";
  set(B, 21, 100);
  EXPECT_EQ(claim(kHfhd4, 806, 1), 0);
  EXPECT_EQ(claim(kHfhd4, 806, 1), 0);
  EXPECT_EQ(claim(kHfhd4, 806, 1), ActivityModules::kMsgShort) << "100 yuan pay two wishes";
  int opened = 0;
  // The wish picks the bag, so the opened ones are counted over all ten rather than looked up.
  for (int64_t b = 11; b <= 20; ++b) opened += get(B, b) != 0;
  EXPECT_EQ(opened, 2);
  // The ingot cards run in the third week.
  ASSERT_NO_FATAL_FAILURE(merge(3, "today-15"));
  const int64_t C = MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD;
  EXPECT_EQ(claim(kHfhd5, 810, 1), ActivityModules::kMsgShort);
  set(C, 10, 200);
  // Taken after the refused claim and before the two paid ones, so the difference is what the two
  // cards gave.
  const int64_t before = ingots();
  EXPECT_EQ(claim(kHfhd5, 810, 1), 0);
  EXPECT_EQ(claim(kHfhd5, 810, 1), 0);
  EXPECT_EQ(claim(kHfhd5, 810, 1), ActivityModules::kMsgShort) << "two thresholds, two cards";
  EXPECT_GT(get(C, 1), 0);
  EXPECT_EQ(ingots(), before + get(C, 1) + get(C, 2)) << "a card pays the ingots it shows";
}

// A refused name must not use up the free rename: four are refused here and the fifth still goes
// through.
TEST_F(DrawPagesServerTest, AFreeRenameTakesANameWithABangAndANameTheRuleAllows) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(claim(kHfhd, 14, 1, "ab"), DrawPages::kMsgBadName) << "too short";
  EXPECT_EQ(claim(kHfhd, 14, 1, "<b>坏</b>"), DrawPages::kMsgBadName) << "markup";
  EXPECT_EQ(claim(kHfhd, 14, 1, " 新名字 "), DrawPages::kMsgBadName) << "untrimmed";
  EXPECT_EQ(claim(kHfhd, 14, 1, "八个字的名字太长"), DrawPages::kMsgBadName);
  // Lets earlier messages arrive, so that a late role_info is not counted as news of the rename.
  settle();
  const int before = count("role_info");
  // Sent directly and not through claim(), since the sign of success awaited here is role_info,
  // which answer() does not look for.
  p.send("executeSpecialEvent", {L(kHfhd), L(14), L(1), Value("新名字")});
  ASSERT_TRUE(p.pumpUntil([&] { return count("role_info") > before; })) << "the new name was not told";
  std::string name;
  server.withWorld([&](gameserver::World& w) { name = w.playerByRole(alice)->name; });
  EXPECT_EQ(name, "新名字");
  EXPECT_EQ(claim(kHfhd, 14, 1, "又一名字"), DrawPages::kMsgNoFreeName) << "the new name carries no bang";
  // A third merge is set, so the second merge's event is closed and is refused for that before the
  // name matters.
  EXPECT_EQ(claim(kSecond, 14, 1, "又一名字"), ActivityModules::kMsgNotOpen) << "the second merge's rename is not running";
}

TEST_F(DrawPagesServerTest, TheLeaderRenamesAGuildWhoseNameCarriesABang) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  ASSERT_NO_FATAL_FAILURE(enter());
  // Index 2 renames the guild where index 1 renames the role; without a guild there is nothing to
  // rename.
  EXPECT_EQ(claim(kHfhd, 14, 2, "新行会"), gameserver::Guilds::kMsgNoGuild);
  server.withWorld([&](gameserver::World& w) { w.mutablePlayerByRole(alice)->money = 500000; });
  ASSERT_NO_FATAL_FAILURE(settle());
  // The exclamation mark in the founding name gives the guild its free rename, as it does for a
  // role.
  p.send("create_guild", {Value("老!行会")});
  // guildOf gives 0 for a role without a guild, so the wait ends once the founding is done.
  ASSERT_TRUE(p.pumpUntil([&] { return guilds->guildOf(alice) != 0; }));
  const int64_t id = guilds->guildOf(alice);
  EXPECT_EQ(claim(kHfhd, 14, 2, "<b>会"), gameserver::Guilds::kMsgBadName);
  ASSERT_NO_FATAL_FAILURE(settle());
  p.send("executeSpecialEvent", {L(kHfhd), L(14), L(2), Value("新行会")});
  // The guild's own name is watched, because the change is made on the server's side some time
  // after the request.
  ASSERT_TRUE(p.pumpUntil([&] { return guilds->guild(id)->name == "新行会"; })) << "the leader's free rename was not made";
  EXPECT_EQ(claim(kHfhd, 14, 2, "再一个"), gameserver::Guilds::kMsgNoRight) << "the new name carries no bang";
}

// Key 1 is the total that earns draws, one for each 2000, and key 2 the draws made. Index 1 draws
// once, index 2 ten times.
TEST_F(DrawPagesServerTest, TheCrossWheelsTenDrawIsTenRecordsAndWantsTenDraws) {
  ServerCalendar::Settings s;
  s.openDate = "today-60";
  s.crossDate = "today";
  std::string error;
  ASSERT_TRUE(calendar->apply(s, error)) << error;
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t T = MT::MODULE_TYPE_CROSS_EVENT_2;
  set(T, 1, 2000 * 9);
  // 18000 / 2000 = 9: the ten-draw is refused as a whole and does not fall back to nine single
  // ones.
  EXPECT_EQ(answer("cross_event_gambing", {L(2)}), ActivityModules::kMsgShort) << "nine draws do not make ten";
  EXPECT_EQ(answer("cross_event_gambing", {L(1)}), 0);
  set(T, 1, 2000 * 11);
  settle();
  // Counted after settling, so the record of the single draw above is not one of the ten.
  const int infos = count("module_info");
  p.send("cross_event_gambing", {L(2)});
  // 22000 earn eleven draws in total and one is used, which leaves exactly ten; key 2 then stands
  // at 1 + 10 = 11. Both the stored count and the ten messages are awaited, since they need not
  // show at the same moment.
  ASSERT_TRUE(p.pumpUntil([&] { return get(T, 2) == 11 && count("module_info") >= infos + 10; })) << "ten records for ten draws";
  EXPECT_TRUE(get(T, 5) >= 1 && get(T, 5) <= 18);
}

}  // namespace
