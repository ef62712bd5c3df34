// The stand-in's ranking arena judges what a client asks as a real server
// does: a player enters the ladder at the bottom and is offered the five
// places above (at the top: the first six but its own); a challenge off the
// arena's map, of no place, of its own, outside the list or past the day's
// five is refused; the stronger wins and a win swaps the places; the day's
// challenges start over the next day. The three rewards are paid by their
// conditions and once each: the first win once a day after a win, the daily
// reward by the place's band, the career reward again only for a better band.
#include <gtest/gtest.h>

#include <vector>

#include "support/Probe.h"
#include "tools/gameserver/ArenaLadder.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::ArenaLadder;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class ArenaLadderServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 85, 1});
    hero = server.roles("hero").at(0).id;
  }
  int64_t key(int64_t k) { return server.module(hero, ArenaLadder::kRecord).value_or(gameserver::ModuleRecord{}).ints[k]; }
  // The places of the challenge list the hero was sent last.
  static std::vector<int64_t> lastList(const nettest::Probe& p) {
    for (auto it = p.got.rbegin(); it != p.got.rend(); ++it) {
      if (it->name() != "arena_ladder") continue;
      std::vector<int64_t> out;
      const Value ranks = it->values.at(1);
      for (size_t i = 1; i <= ranks.size(); ++i) out.push_back(ranks.get(static_cast<int64_t>(i)).asInt());
      return out;
    }
    return {};
  }
  void toTheArena(nettest::Probe& p, int64_t role = 0) {
    if (role == 0) role = hero;
    p.send("teleport_event", {L(2016)});
    ASSERT_TRUE(p.pumpUntil([&] { return server.placeOf(role) && server.placeOf(role)->mapId == ArenaLadder::kMap; }, 10))
        << "not taken to the arena";
  }
  // The place the last arena record a probe was sent names (-1: none sent).
  static int64_t toldPlace(const nettest::Probe& p) {
    for (auto it = p.got.rbegin(); it != p.got.rend(); ++it) {
      if (it->name() != "module_info" || it->get("type").asInt() != ArenaLadder::kRecord) continue;
      const Value keys = it->get("data_keys"), values = it->get("datas");
      for (size_t i = 1; i <= keys.size() && i <= values.size(); ++i)
        if (keys.get(static_cast<int64_t>(i)).asInt() == ArenaLadder::kRankKey) return values.get(static_cast<int64_t>(i)).asInt();
      return 0;
    }
    return -1;
  }
  // A won challenge of `place`, once the hero's record naming the new place
  // has arrived (after the outcome and the new list).
  void win(nettest::Probe& p, int64_t place) {
    EXPECT_EQ(p.ask("arena_challenge", {L(place)}, [&] { return toldPlace(p) == place; }), 0) << "place " << place;
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  ArenaLadder ladder{server, bag};
  int64_t hero = 0;
};

TEST_F(ArenaLadderServerTest, AChallengeIsJudgedByTheLadderAndAWinSwapsThePlaces) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  EXPECT_EQ(h.ask("arena_challenge", {L(20)}, [] { return false; }), ArenaLadder::kNotThere)
      << "off the arena's map";
  EXPECT_EQ(ladder.rankOf(hero), 0) << "a refused challenge enters no one";
  ASSERT_NO_FATAL_FAILURE(toTheArena(h));
  const size_t lists = h.seen("arena_ladder");
  h.send("query_arena_ladder", {});
  ASSERT_TRUE(h.pumpUntil([&] { return h.seen("arena_ladder") > lists; }));
  EXPECT_EQ(ladder.rankOf(hero), ArenaLadder::kStandIns + 1) << "a newcomer enters at the bottom";
  EXPECT_EQ(key(ArenaLadder::kRankKey), 21);
  EXPECT_EQ(lastList(h), (std::vector<int64_t>{16, 17, 18, 19, 20}));
  EXPECT_EQ(ladder.nameAt(1), "铁面判官") << "the robots hold their places";

  struct Case {
    const char* what;
    int64_t place;
    int64_t why;
  };
  for (const Case& c : {Case{"no place 0", 0, ArenaLadder::kNoOpponent}, Case{"below the ladder", 22, ArenaLadder::kNoOpponent},
                        Case{"its own place", 21, ArenaLadder::kSelf}, Case{"six places up", 15, ArenaLadder::kOutOfRange},
                        Case{"the top", 1, ArenaLadder::kOutOfRange}})
    EXPECT_EQ(h.ask("arena_challenge", {L(c.place)}, [] { return false; }), c.why) << c.what;
  EXPECT_EQ(key(ArenaLadder::kUsedKey), 0) << "refusals use no challenge";

  // Level 85 against the stand-ins and the weaker robots: wins, each swapping the places.
  ASSERT_NO_FATAL_FAILURE(win(h, 16));
  EXPECT_EQ(ladder.nameAt(21), "演武弟子16") << "the beaten takes the winner's place";
  EXPECT_EQ(lastList(h), (std::vector<int64_t>{11, 12, 13, 14, 15}));
  ASSERT_NO_FATAL_FAILURE(win(h, 11));
  ASSERT_NO_FATAL_FAILURE(win(h, 6 + 4));  // 玄机子, 50000
  EXPECT_EQ(key(ArenaLadder::kBestKey), 10);
  // 紫霞道人 (125000) is stronger: a loss keeps the place.
  EXPECT_EQ(h.ask("arena_challenge", {L(5)}, [&] { return key(ArenaLadder::kUsedKey) == 4; }), 0);
  EXPECT_EQ(ladder.rankOf(hero), 10);
  EXPECT_EQ(ladder.nameAt(5), "紫霞道人");
  EXPECT_EQ(h.ask("arena_challenge", {L(9)}, [&] { return key(ArenaLadder::kUsedKey) == 5; }), 0) << "破军 (65000) is beaten";
  EXPECT_EQ(ladder.rankOf(hero), 9);
  EXPECT_EQ(h.ask("arena_challenge", {L(8)}, [] { return false; }), ArenaLadder::kNoChallenges)
      << "a sixth challenge";

  // The next day the challenges start over; the place stays.
  server.setClockMillis(kNow + 86'400'000);
  EXPECT_EQ(h.ask("arena_challenge", {L(4)}, [&] { return key(ArenaLadder::kUsedKey) == 1; }), 0);
  EXPECT_EQ(ladder.rankOf(hero), 9) << "赤焰狂刀 (140000) is stronger";
}

TEST_F(ArenaLadderServerTest, AtTheTopTheListIsTheFirstSixButOnesOwn) {
  ladder.combatOf = [](int64_t) { return int64_t{1'000'000}; };
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(toTheArena(h));
  for (int64_t place : {16, 11, 6, 1}) ASSERT_NO_FATAL_FAILURE(win(h, place));
  EXPECT_EQ(lastList(h), (std::vector<int64_t>{2, 3, 4, 5, 6}));
  EXPECT_EQ(ladder.nameAt(6), "铁面判官");
  EXPECT_EQ(h.ask("arena_challenge", {L(7)}, [] { return false; }), ArenaLadder::kOutOfRange);
  EXPECT_EQ(h.ask("arena_challenge", {L(1)}, [] { return false; }), ArenaLadder::kSelf);
  // A challenge downwards wins and keeps the top.
  EXPECT_EQ(h.ask("arena_challenge", {L(3)}, [&] { return key(ArenaLadder::kUsedKey) == 5; }), 0);
  EXPECT_EQ(ladder.rankOf(hero), 1) << "a win downwards swaps nothing";
}

TEST_F(ArenaLadderServerTest, TheThreeRewardsArePaidByTheirConditionsAndOnce) {
  bag.setCapacity(hero, 40);
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(toTheArena(h));
  const auto refused = [&](int64_t index) { return h.ask("take_arena_award", {L(index)}, [] { return false; }); };
  const auto taken = [&](int64_t index, int64_t flagKey, int64_t flag) {
    return h.ask("take_arena_award", {L(index)}, [&] { return key(flagKey) == flag; });
  };
  EXPECT_EQ(refused(ArenaLadder::kFirstWin), ArenaLadder::kAwardUnmet) << "no win yet";
  EXPECT_EQ(refused(ArenaLadder::kDaily), ArenaLadder::kAwardUnmet) << "not on the ladder";
  EXPECT_EQ(refused(ArenaLadder::kCareer), ArenaLadder::kAwardUnmet) << "no best place";
  EXPECT_EQ(refused(4), gameserver::errorNo(Refusal::BadCount));
  const auto coins = [&] {
    int64_t c = 0;
    server.withWorld([&](gameserver::World& w) { c = gameserver::Purse::coins(w, hero); });
    return c;
  };
  const int64_t before = coins();
  for (int64_t place : {16, 11, 10}) ASSERT_NO_FATAL_FAILURE(win(h, place));
  EXPECT_EQ(coins() - before, 3 * 10000) << "each win pays the coins of its band (places 11 to 100)";
  EXPECT_EQ(taken(ArenaLadder::kFirstWin, ArenaLadder::kFirstWinTakenKey, 1), 0);
  EXPECT_EQ(bag.countOf(hero, 3190001), 1);
  EXPECT_EQ(taken(ArenaLadder::kDaily, ArenaLadder::kDailyTakenKey, 1), 0);
  EXPECT_EQ(bag.countOf(hero, 4190001), 2) << "place 10's band";
  EXPECT_EQ(taken(ArenaLadder::kCareer, ArenaLadder::kCareerTakenKey, 4), 0) << "best place 10: band 4";
  EXPECT_EQ(coins() - before, 3 * 10000 + 10000 + 300 + 400) << "the first win's, the band's daily and career coins";
  for (int64_t index : {ArenaLadder::kFirstWin, ArenaLadder::kDaily, ArenaLadder::kCareer})
    EXPECT_EQ(refused(index), gameserver::errorNo(Refusal::AlreadyClaimed)) << "reward " << index << " twice";

  // A better band opens the career reward again; the next day the daily two come back.
  ladder.combatOf = [](int64_t) { return int64_t{1'000'000}; };
  ASSERT_NO_FATAL_FAILURE(win(h, 5));
  ASSERT_NO_FATAL_FAILURE(win(h, 3));
  EXPECT_EQ(taken(ArenaLadder::kCareer, ArenaLadder::kCareerTakenKey, 3), 0) << "place 3: band 3";
  server.setClockMillis(kNow + 86'400'000);
  EXPECT_EQ(refused(ArenaLadder::kFirstWin), ArenaLadder::kAwardUnmet) << "no win today";
  EXPECT_EQ(h.ask("take_arena_award", {L(ArenaLadder::kDaily)}, [&] { return bag.countOf(hero, 4190001) == 4; }), 0)
      << "place 3's band pays again";
}

// A player beaten by another's challenge learns its new place at once, and
// its own next challenge is judged from there.
TEST_F(ArenaLadderServerTest, ABeatenPlayerIsToldItsNewPlace) {
  server.addRole("rival", {0, "rival", 11, 40, 1});
  const int64_t rival = server.roles("rival").at(0).id;
  nettest::Probe r, h;
  ASSERT_NO_FATAL_FAILURE(r.enter(server, "rival", rival));
  ASSERT_NO_FATAL_FAILURE(toTheArena(r, rival));
  r.send("query_arena_ladder", {});
  ASSERT_TRUE(r.pumpUntil([&] { return toldPlace(r) == 21; })) << "the rival enters first";
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(toTheArena(h));
  h.send("query_arena_ladder", {});
  ASSERT_TRUE(h.pumpUntil([&] { return toldPlace(h) == 22; }));
  ASSERT_NO_FATAL_FAILURE(win(h, 21));  // level 85 against level 40
  EXPECT_EQ(ladder.rankOf(rival), 22);
  EXPECT_TRUE(r.pumpUntil([&] { return toldPlace(r) == 22; })) << "the beaten player was not told";
  EXPECT_EQ(r.ask("arena_challenge", {L(22)}, [] { return false; }), ArenaLadder::kSelf) << "its own place now";
}

}  // namespace
