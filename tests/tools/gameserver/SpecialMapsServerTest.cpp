// The stand-in's special maps judge what a client asks as a real server
// does. The mine: a start on a taken spot, from too far, with an unknown
// grade, while a mining goes on or its reward waits is refused; the quick
// finish charges the ingots of the time left and frees the spot; the reward
// is paid once. The mine's miners stand on their spots as map objects of
// their grade, owner and end; a robbery is refused on one's own miner, from
// afar, twice on one owner and past the day's three, and takes a share of
// the miner's reward. The imperial town: a portion soon after arrival and one every ten
// seconds, every fifth critical, the state's end stamp under the role's own
// id; leaving stops the portions; the day's portions run out. The prison
// takes only a red name, keeps it at PK 1000 or more whatever it asks, and
// its potions lower the PK value to 0 and no further.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mining.h"
#include "tools/gameserver/Prison.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/TownEvent.h"

namespace {

using core::Value;
using gameserver::Mining;
using gameserver::Refusal;
using gameserver::TownEvent;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class SpecialMapsServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 85, 1});
    hero = server.roles("hero").at(0).id;
  }
  int64_t mapOfHero() { return server.placeOf(hero) ? server.placeOf(hero)->mapId : 0; }
  // Talks to a town NPC beside (x, y) and takes its way in.
  void goIn(nettest::Probe& p, int64_t npc, int x, int y, int map) {
    ASSERT_TRUE(server.placeRole(hero, x, y));
    const size_t before = p.seen("task_talk");
    p.send("trigger_npc", {L(npc)});
    ASSERT_TRUE(p.pumpUntil([&] { return p.seen("task_talk") > before; }, 10)) << "the NPC did not talk";
    p.send("task_event", {L(1)});
    ASSERT_TRUE(p.pumpUntil([&] { return mapOfHero() == map; }, 10)) << "not taken to map " << map;
  }
  int64_t mineKey(int64_t k) { return server.module(hero, Mining::kRecord).value_or(gameserver::ModuleRecord{}).ints[k]; }
  // The town's values the role was told last, by type.
  static std::map<int64_t, int64_t> lastTownValues(const nettest::Probe& p, size_t skip = 0) {
    for (auto it = p.got.rbegin(); it != p.got.rend(); ++it) {
      if (it->name() != "map_param" || it->values.at(0).asInt() != TownEvent::kMap) continue;
      if (skip-- > 0) continue;
      std::map<int64_t, int64_t> out;
      const Value types = it->values.at(1), values = it->values.at(2);
      for (size_t i = 1; i <= types.size() && i <= values.size(); ++i)
        out[types.get(static_cast<int64_t>(i)).asInt()] = values.get(static_cast<int64_t>(i)).asInt();
      return out;
    }
    return {};
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  Mining mining{server, bag, shop};
  TownEvent town{server};
  gameserver::Prison prison{server, bag};
  int64_t hero = 0;
};

TEST_F(SpecialMapsServerTest, TheMineRefusesWhatItsSpotsAndTheRecordForbidAndPaysOnce) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(goIn(h, Mining::kNpc, 30, 26, Mining::kMap));
  mining.occupy(1, 9999);
  shop.setMoney(hero, gameserver::Purse::kIngots, 40);
  ASSERT_TRUE(server.placeRole(hero, 6, 7));  // beside spot 1
  struct Case {
    const char* what;
    int64_t spot, grade;
    Refusal why;
  };
  for (const Case& c : {Case{"a taken spot", 1, 1, Refusal::MineSpotTaken}, Case{"a spot out of reach", 2, 1, Refusal::TooFar},
                        Case{"an unknown grade", 1, 9, Refusal::BadCount}, Case{"no such spot", 7, 1, Refusal::BadCount}})
    EXPECT_EQ(h.ask("start_mine", {L(c.spot), L(c.grade)}, [] { return false; }), gameserver::errorNo(c.why)) << c.what;
  EXPECT_EQ(h.ask("take_mine_award", {}, [] { return false; }), gameserver::errorNo(Refusal::NoMineAward));

  ASSERT_TRUE(server.placeRole(hero, 14, 7));  // beside spot 2
  EXPECT_EQ(h.ask("start_mine", {L(2), L(2)}, [&] { return mining.minerOn(2) == hero; }), 0);
  EXPECT_EQ(mineKey(Mining::kGradeKey), 2);
  EXPECT_EQ(mineKey(Mining::kEndKey), kNow / 1000 + 900) << "the grade's whole mining";
  EXPECT_EQ(h.ask("start_mine", {L(2), L(1)}, [] { return false; }), gameserver::errorNo(Refusal::MiningGoing));
  EXPECT_EQ(h.ask("take_mine_award", {}, [] { return false; }), gameserver::errorNo(Refusal::MiningGoing));
  // 900 seconds of a grade whose whole mining costs 100: more than the 40 ingots held.
  EXPECT_EQ(h.ask("quick_finish_mine", {}, [] { return false; }), gameserver::errorNo(Refusal::NotEnoughMoney));

  // 300 of the 900 seconds are left: a third of 100 ingots, rounded down.
  server.setClockMillis(kNow + 600'000);
  EXPECT_EQ(h.ask("quick_finish_mine", {}, [&] { return mining.minerOn(2) == 0; }), 0);
  EXPECT_EQ(shop.money(hero, gameserver::Purse::kIngots), 40 - 33);
  EXPECT_EQ(mineKey(Mining::kEndKey), (kNow + 600'000) / 1000) << "the reward waits";
  EXPECT_EQ(h.ask("start_mine", {L(2), L(1)}, [] { return false; }), gameserver::errorNo(Refusal::MineAwardWaiting));
  EXPECT_EQ(h.ask("take_mine_award", {}, [&] { return mining.awardsTaken() == 1; }), 0);
  EXPECT_EQ(bag.countOf(hero, 4190002), 2) << "grade 2's rewards";
  EXPECT_EQ(mineKey(Mining::kEndKey), 0);
  EXPECT_EQ(h.ask("take_mine_award", {}, [] { return false; }), gameserver::errorNo(Refusal::NoMineAward)) << "paid once";
}

TEST_F(SpecialMapsServerTest, TheMinersShowAsMapObjectsAndARobberyKeepsTheDaysRules) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(goIn(h, Mining::kNpc, 30, 26, Mining::kMap));
  // The last object message about a miner's id, and its values.
  const auto lastAbout = [&](int64_t id) -> const core::NetMessage* {
    for (auto it = h.got.rbegin(); it != h.got.rend(); ++it)
      if ((it->name() == "mapinteractive_in_view" || it->name() == "mapinteractive_disappear") && it->values.at(0).asInt() == id)
        return &*it;
    return nullptr;
  };
  for (int64_t owner = 1; owner <= 5; ++owner) mining.occupy(owner, 9000 + owner, owner == 5 ? 4 : 3, "矿主" + std::to_string(owner));
  ASSERT_TRUE(h.pumpUntil([&] { return lastAbout(Mining::kMinerObject + 5) != nullptr; }, 10)) << "the miners were not shown";
  const core::NetMessage* shown = lastAbout(Mining::kMinerObject + 5);
  ASSERT_EQ(shown->name(), "mapinteractive_in_view");
  EXPECT_EQ(shown->values.at(1).asInt(), Mining::kMinerType + 4) << "the grade is the type's last digit";
  EXPECT_EQ(shown->values.at(2).asInt(), 22);
  EXPECT_EQ(shown->values.at(3).asInt(), 14) << "on its spot";
  EXPECT_EQ(shown->values.at(4).asInt(), kNow / 1000 + 1800) << "the grade's whole mining from now";
  EXPECT_EQ(shown->values.at(6).asInt(), 9005);
  EXPECT_EQ(shown->values.at(7).toText(), "矿主5");
  const size_t shownOnce = h.seen("mapinteractive_in_view");
  mining.occupy(5, 0);
  ASSERT_TRUE(h.pumpUntil([&] { return lastAbout(Mining::kMinerObject + 5)->name() == "mapinteractive_disappear"; }, 10))
      << "a freed spot kept its miner";
  EXPECT_EQ(h.seen("mapinteractive_in_view"), shownOnce) << "the miners still there are not shown again";

  // The hero's own miner on spot 6, then robberies by its reach and the day's rules.
  ASSERT_TRUE(server.placeRole(hero, 14, 23));
  EXPECT_EQ(h.ask("start_mine", {L(6), L(1)}, [&] { return mining.minerOn(6) == hero; }), 0);
  struct Case {
    const char* what;
    int x, y;
    int64_t object;
    Refusal why;
  };
  for (const Case& c : {Case{"one's own miner", 14, 23, Mining::kMinerObject + 6, Refusal::MinerOwn},
                        Case{"a freed spot", 22, 13, Mining::kMinerObject + 5, Refusal::MinerGone},
                        Case{"no such spot", 14, 23, Mining::kMinerObject + 7, Refusal::MinerGone},
                        Case{"four cells off", 6, 10, Mining::kMinerObject + 1, Refusal::TooFar}})
  {
    ASSERT_TRUE(server.placeRole(hero, c.x, c.y));
    EXPECT_EQ(h.ask("rob_mine", {L(c.object)}, [] { return false; }), gameserver::errorNo(c.why)) << c.what;
  }
  EXPECT_EQ(bag.countOf(hero, 4190002), 0) << "a refused robbery takes nothing";

  // Three robberies a day, one per owner; grade 3's rewards are 4 and 2: 30% of each, at least one.
  const std::vector<std::pair<int, int>> beside = {{6, 7}, {14, 7}, {22, 7}, {6, 13}};
  for (int64_t spot = 1; spot <= 3; ++spot) {
    ASSERT_TRUE(server.placeRole(hero, beside[spot - 1].first, beside[spot - 1].second));
    EXPECT_EQ(h.ask("rob_mine", {L(Mining::kMinerObject + spot)}, [&] { return mineKey(Mining::kRobbedKey) == spot; }), 0)
        << "robbery " << spot;
    EXPECT_EQ(h.ask("rob_mine", {L(Mining::kMinerObject + spot)}, [] { return false; }), gameserver::errorNo(Refusal::MinerRobbed))
        << "the same owner twice";
  }
  EXPECT_EQ(bag.countOf(hero, 4190002), 3 * 1);
  EXPECT_EQ(bag.countOf(hero, 5190001), 3 * 1);
  EXPECT_EQ(mineKey(Mining::kRobOwnersKey + 2), 9003);
  ASSERT_TRUE(server.placeRole(hero, 6, 13));
  EXPECT_EQ(h.ask("rob_mine", {L(Mining::kMinerObject + 4)}, [] { return false; }), gameserver::errorNo(Refusal::NoRobsLeft));

  // The next day the robberies start over, the owners robbed yesterday too.
  server.setClockMillis(kNow + 86'400'000);
  EXPECT_EQ(h.ask("rob_mine", {L(Mining::kMinerObject + 4)}, [&] { return mineKey(Mining::kRobbedKey) == 1; }), 0);
  ASSERT_TRUE(server.placeRole(hero, 6, 7));
  EXPECT_EQ(h.ask("rob_mine", {L(Mining::kMinerObject + 1)}, [&] { return mineKey(Mining::kRobbedKey) == 2; }), 0);
}

TEST_F(SpecialMapsServerTest, TheImperialTownsPortionsComeWhileTheRoleStaysAndRunOutForTheDay) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(goIn(h, TownEvent::kNpc, 22, 26, TownEvent::kMap));
  EXPECT_FALSE(h.pumpUntil([&] { return town.portionsToday(hero) > 0; }, 0.3)) << "a portion before the arrival settled";
  server.setClockMillis(kNow + TownEvent::kArrivalMs);
  ASSERT_TRUE(h.pumpUntil([&] { return town.portionsToday(hero) == 1; }, 10)) << "no portion after arrival";
  const int64_t ordinary = TownEvent::portionExp(85);
  ASSERT_TRUE(h.pumpUntil([&] { return !lastTownValues(h, 1).empty(); }, 10));
  auto first = lastTownValues(h, 1);
  EXPECT_EQ(first[1], ordinary);
  EXPECT_EQ(first[3], TownEvent::kInnerPerPortion);
  const int64_t start = kNow + TownEvent::kArrivalMs;
  const int64_t end = (start + (TownEvent::kPortionsPerDay - 1) * TownEvent::kPortionMs) / 1000;
  EXPECT_EQ(first[hero], end) << "the state lasts while the day's portions do";
  EXPECT_EQ(lastTownValues(h), (std::map<int64_t, int64_t>{{hero, end}})) << "the stamp alone starts the bar";

  // Every ten seconds one more; the fifth is critical, twice as much.
  for (int64_t n = 2; n <= 5; ++n) {
    server.setClockMillis(start + (n - 1) * TownEvent::kPortionMs);
    ASSERT_TRUE(h.pumpUntil([&] { return town.portionsToday(hero) == n; }, 10)) << "portion " << n;
  }
  ASSERT_TRUE(h.pumpUntil([&] { return lastTownValues(h, 1).count(2) > 0; }, 10));
  EXPECT_EQ(lastTownValues(h, 1)[2], 2 * ordinary);
  EXPECT_EQ(town.experienceGiven(hero), 6 * ordinary);

  // Away from the town nothing more comes; back in it the rest of the day's portions do.
  h.send("teleport_event", {L(2001)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 10));
  server.setClockMillis(kNow + 60 * TownEvent::kPortionMs);
  EXPECT_FALSE(h.pumpUntil([&] { return town.portionsToday(hero) > 5; }, 0.5));
  ASSERT_NO_FATAL_FAILURE(goIn(h, TownEvent::kNpc, 22, 26, TownEvent::kMap));
  EXPECT_FALSE(h.pumpUntil([&] { return town.portionsToday(hero) > 5; }, 0.3)) << "a portion before the arrival settled";
  server.setClockMillis(kNow + 60 * TownEvent::kPortionMs + TownEvent::kArrivalMs);
  ASSERT_TRUE(h.pumpUntil([&] { return town.portionsToday(hero) == 6; }, 10));
  for (int64_t n = 7; n <= TownEvent::kPortionsPerDay + 2; ++n) {
    server.setClockMillis(kNow + (60 + n) * TownEvent::kPortionMs + TownEvent::kArrivalMs);
    h.pumpUntil([&] { return town.portionsToday(hero) >= std::min(n, TownEvent::kPortionsPerDay); }, 10);
  }
  ASSERT_TRUE(h.pumpUntil([&] { return town.portionsToday(hero) == TownEvent::kPortionsPerDay; }, 10));
  EXPECT_FALSE(h.pumpUntil([&] { return town.portionsToday(hero) > TownEvent::kPortionsPerDay; }, 0.5)) << "the day's portions are spent";
}

}  // namespace

TEST_F(SpecialMapsServerTest, ThePrisonHoldsARedNameUntilItsPotionsLowerThePk) {
  using gameserver::Prison;
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  prison.setPk(hero, 999);
  EXPECT_FALSE(prison.imprison(hero)) << "below 1000 is no red name";
  prison.setPk(hero, 1000);
  ASSERT_TRUE(prison.imprison(hero));
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == Prison::kMap; }, 10));
  ASSERT_TRUE(server.placeRole(hero, 14, 7));
  auto talk = [&] {
    const size_t before = h.seen("task_talk");
    h.send("trigger_npc", {L(Prison::kKeeper)});
    return h.pumpUntil([&] { return h.seen("task_talk") > before; }, 10);
  };
  ASSERT_TRUE(talk());
  EXPECT_EQ(h.ask("task_event", {L(Prison::kLeaveEvent)}, [] { return false; }), gameserver::errorNo(Refusal::PkTooHighToLeave));
  EXPECT_EQ(h.ask("leave_map", {}, [] { return false; }), gameserver::errorNo(Refusal::PkTooHighToLeave));
  EXPECT_EQ(mapOfHero(), Prison::kMap);

  // Each potion takes 100 off, never below 0; at 0 the use is refused and the potion kept.
  const int64_t potion = bag.put(hero, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 20, Prison::kPotion, 3);
  ASSERT_GT(potion, 0);
  const int64_t potions = potion;
  EXPECT_EQ(h.ask("use_item", {L(potions), L(0), L(0)}, [&] { return prison.pk(hero) == 900; }), 0);
  prison.setPk(hero, 50);
  EXPECT_EQ(h.ask("use_item", {L(potions), L(0), L(0)}, [&] { return prison.pk(hero) == 0; }), 0);
  EXPECT_EQ(h.ask("use_item", {L(potions), L(0), L(0)}, [] { return false; }), gameserver::errorNo(Refusal::PkAlreadyZero));
  EXPECT_EQ(bag.itemOf(hero, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, potions)->second.count, 1);

  // Below 1000 the keeper lets the role out to where the sentence found it.
  ASSERT_TRUE(talk());
  EXPECT_EQ(h.ask("task_event", {L(Prison::kLeaveEvent)}, [&] { return mapOfHero() != Prison::kMap; }), 0);
  EXPECT_NE(mapOfHero(), Prison::kMap);
}
