// The special instances' rules: the tower lottery's cycles and the draws it
// finds in its record (the prize named is that of the draw made, also after
// a cycle's tenth draw; a record emptied for a new cycle is no draw), the
// wheel's spin and the tower's stage column; the ring dungeon's throw rules
// and prices on the client and the stand-in alike; the chicken event's
// portions adding up to their sum; the wave dungeon's rating; the mine's
// quick-finish price on the client and the stand-in alike and the spot the
// start button walks to.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainFMLPanel.h"
#include "qvgame/fuben/view/mainWKPanel.h"
#include "qvgame/ringfuben/RingRules.h"
#include "qvgame/tower/TowerRules.h"
#include "qvgame/townevent/RollUp.h"
#include "qvgame/townevent/view/mainTTCJ.h"
#include "qvgame/yabiao/view/mainYaBiaoPanel.h"
#include "tools/gameserver/Mining.h"
#include "tools/gameserver/RingDungeon.h"

namespace {

using namespace game;

TEST(TowerLotteryTest, CyclesDrawsAndFloorNames) {
  struct Case {
    int64_t used, cycle;
  } cycles[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {95, 10}, {200, 10}};
  for (const Case& c : cycles) EXPECT_EQ(tower::cycleOf(c.used), c.cycle) << c.used;
  EXPECT_EQ(tower::drawsLeft(25, 1), 1);
  EXPECT_EQ(tower::drawsLeft(9, 0), 0);
  EXPECT_EQ(tower::floorText(10), "1重天10层");
  EXPECT_EQ(tower::floorText(11), "2重天1层");
  EXPECT_EQ(tower::convertTheShow(0).heaven, 0);
  EXPECT_EQ(tower::nextFloor(12, 12), 12) << "the top floor stays the next one";
  EXPECT_EQ(tower::stageLayers(1), (std::vector<int64_t>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(tower::stageLayers(7), (std::vector<int64_t>{10, 9, 8, 7, 6, 5}));
  EXPECT_DOUBLE_EQ(tower::spinTurn(300, 3), 492);
  EXPECT_DOUBLE_EQ(tower::spinTurn(0, 1), 360);
}

TEST(TowerLotteryTest, ADrawNamesItsOwnCyclesPrizeAndAResetIsNoDraw) {
  const auto first = tower::cyclePrizes(1), second = tower::cyclePrizes(2);
  ASSERT_EQ(first.size(), 10u);
  ASSERT_EQ(second.size(), 10u);
  tower::Lottery lottery;
  tower::Record r{};
  // Nine draws of cycle 1, then its tenth: slot 7 of cycle 1, though the wheel now shows cycle 2.
  for (int64_t k = 0; k < 9; ++k) r[static_cast<size_t>(k)] = k + 1;
  lottery.snapshot(r);
  r[9] = 10;
  auto tenth = lottery.detect(r, 10);
  ASSERT_TRUE(tenth.has_value());
  EXPECT_EQ(tenth->slot, 10);
  EXPECT_EQ(tenth->prize.item, first.at(10).item);
  EXPECT_NE(first.at(10).item, second.at(10).item) << "the fixture's cycles differ in that slot";
  // The next draw starts cycle 2: the record is emptied but for its first key.
  tower::Record next{};
  next[0] = 4;
  auto eleventh = lottery.detect(next, 11);
  ASSERT_TRUE(eleventh.has_value());
  EXPECT_EQ(eleventh->slot, 4);
  EXPECT_EQ(eleventh->prize.item, second.at(4).item);
  // A reset alone finds nothing.
  lottery.snapshot(r);
  EXPECT_FALSE(lottery.detect(tower::Record{}, 10).has_value());
}

TEST(RingDiceTest, ThrowsAreRefusedInOrderOnTheClientAndTheStandIn) {
  gameserver::RingDungeon::Rules server;
  server.maxFloor = 30;
  struct Case {
    int64_t floor, boxes;
    bool boss;
    const char* tip;  // nullptr: the throw goes
  } cases[] = {
      {30, 14, true, "已达最顶层"},          {20, 2, false, nullptr},
      {20, 12, true, "请先领取免费宝箱好礼"}, {21, 0, false, "请先击杀BOSS"},
      {21, 0, true, nullptr},               {1, 0, false, "请先击杀BOSS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    const auto tip = ring::throwRefusal(c.floor, 30, ring::boxBits(c.boxes), c.boss);
    EXPECT_EQ(tip.has_value(), c.tip != nullptr);
    if (c.tip && tip) {
      EXPECT_EQ(*tip, c.tip);
    }
    EXPECT_EQ(server.throwRefusal(c.floor, c.boxes, c.boss) == gameserver::Refusal::None, c.tip == nullptr);
  }
}

TEST(RingDiceTest, PricesAndBoxes) {
  core::Value high = core::Value::array();
  for (auto [mn, mx, cost] : {std::tuple{1, 2, 50}, std::tuple{3, 5, 100}}) {
    high.push(core::Value::table({{"min", core::Value(static_cast<long long>(mn))},
                                  {"max", core::Value(static_cast<long long>(mx))},
                                  {"cost", core::Value(static_cast<long long>(cost))}}));
  }
  EXPECT_EQ(ring::goldPrice(high, 3), 100) << "two golden throws used: the row holding 3";
  EXPECT_FALSE(ring::goldPrice(high, 6).has_value());
  EXPECT_EQ(ring::normalPrice(3, 20, 1).label, "免费(2次)");
  EXPECT_EQ(ring::normalPrice(3, 20, 3).price, 20);
  EXPECT_EQ(ring::normalPrice(3, 20, 3).label, "20元宝");
  EXPECT_EQ(ring::boxBits(2), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(ring::boxBits(1), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(ring::boxBits(14), (std::array<bool, 3>{true, true, true}));
  core::Value award = core::Value::table();
  core::Value ten = core::Value::array();
  ten.push(core::Value::table({{"item_type", core::Value(7LL)}, {"item_num", core::Value(1LL)}, {"cost", core::Value(0LL)}}));
  award.set(10, ten);
  ASSERT_EQ(ring::boxesOf(award, 23).size(), 1u) << "a floor without boxes of its own has floor 10's";
  EXPECT_EQ(ring::boxesOf(award, 23)[0].item, 7);
  EXPECT_EQ(ring::costText(0), "免费领取");
  EXPECT_EQ(ring::costText(50), "50元宝");
}

TEST(ChickenPortionTest, PortionsRollUpToTheirSum) {
  townevent::RollUp a;
  a.add(600);
  EXPECT_EQ(a.step(), 10);
  townevent::RollUp b;
  b.add(100);
  EXPECT_EQ(b.step(), 2);
  while (b.tick()) {
  }
  EXPECT_EQ(b.total(), 100) << "the last step is shortened";
  // A second portion while 300 of the first wait: both are shown in full.
  for (int i = 0; i < 30; ++i) a.tick();
  ASSERT_EQ(a.left(), 300);
  a.add(600);
  while (a.tick()) {
  }
  EXPECT_EQ(a.total(), 1200);
}

// A player on the event's spot steps a whole number of cells off it, never
// beyond 8 cells across or 6 up or down, and every cell of that reach occurs.
TEST(ChickenSpotTest, TheStepOffTheSpotStaysInItsReachOfWholeCells) {
  using game::mainTTCJ;
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 20000; ++i) {
    const auto [x, y] = mainTTCJ::stepOffSpot();
    const double dx = (x - mainTTCJ::kSpotX) / mainTTCJ::kCell, dy = (y - mainTTCJ::kSpotY) / mainTTCJ::kCell;
    ASSERT_EQ(dx, std::floor(dx)) << x;
    ASSERT_EQ(dy, std::floor(dy)) << y;
    ASSERT_LE(std::abs(dx), mainTTCJ::kStepX);
    ASSERT_LE(std::abs(dy), mainTTCJ::kStepY);
    seen.insert({static_cast<int>(dx), static_cast<int>(dy)});
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>((2 * mainTTCJ::kStepX + 1) * (2 * mainTTCJ::kStepY + 1)));
}

TEST(EscortPanelTest, TheCartLineNamesTheGradeInItsColourAndTheInsurance) {
  EXPECT_EQ(mainYaBiaoPanel::cartLine(0, false),
            "<font color = #ffffff>一级镖车</font><font color = '#ff0000'>(未购买保险)</font>");
  EXPECT_EQ(mainYaBiaoPanel::cartLine(4, true),
            "<font color = #aa00ff>四级镖车</font><font color = '#00ff00'>(已购买保险)</font>");
}

}  // namespace

TEST(WaveRatingTest, TheStepFollowsTheShareOfWavesStrictlyAboveEachThreshold) {
  struct Case {
    int64_t wave, kills;
    int step;
  };
  // Ten waves: 0.3 is not above 0.3, the perfect step needs the last wave's 32 kills.
  for (const Case& c : std::vector<Case>{{0, 0, 1}, {3, 0, 1}, {4, 0, 2}, {6, 0, 2}, {7, 0, 3}, {8, 0, 3},
                                         {9, 0, 4}, {9, 32, 4}, {10, 31, 5}, {10, 32, 6}})
    EXPECT_EQ(mainFMLPanel::ratingStep(c.wave, 10, c.kills), c.step) << "wave " << c.wave << ", kills " << c.kills;
  EXPECT_EQ(mainFMLPanel::ratingStep(3, 0, 0), 1) << "a difficulty without waves";
  EXPECT_EQ(mainFMLPanel::waveText(12, 10), "10/10");
  EXPECT_EQ(mainFMLPanel::waveText(0, 15), "0/15");
}

TEST(MiningRulesTest, TheQuickFinishCostsTheTimeLeftInProportionOnBothSides) {
  struct Case {
    int64_t left, gold, time, cost;
  };
  for (const Case& c : std::vector<Case>{{1800, 100, 3600, 50}, {1799, 100, 3600, 49}, {3600, 100, 3600, 100},
                                         {1, 400, 1800, 0}, {0, 100, 3600, 0}, {-5, 100, 3600, 0}, {600, 50, 0, 0}}) {
    EXPECT_EQ(mainWKPanel::quickFinishCost(c.left, c.gold, c.time), c.cost) << c.left << " of " << c.time;
    gameserver::Mining::Grade g{c.gold, c.time, {}};
    EXPECT_EQ(gameserver::Mining::quickFinishCost(c.left, g), c.cost) << "the stand-in asks the same";
  }
}

TEST(MiningRulesTest, TheStartButtonTakesTheNearestFreeSpotTiesToTheLowerOne) {
  const std::vector<mainWKPanel::Spot> spots = {{6, 6}, {14, 6}, {22, 6}, {6, 14}, {22, 14}, {14, 24}};
  const std::vector<bool> all(6, true);
  EXPECT_EQ(mainWKPanel::targetSpot(spots, all, 14, 20), 6);
  EXPECT_EQ(mainWKPanel::targetSpot(spots, all, 14, 15), 4) << "spots 4 and 5 are as near: the lower wins";
  std::vector<bool> some = all;
  some[5] = some[3] = false;
  EXPECT_EQ(mainWKPanel::targetSpot(spots, some, 14, 20), 5);
  EXPECT_EQ(mainWKPanel::targetSpot(spots, std::vector<bool>(6, false), 22, 14), 1) << "every spot taken: spot 1";
  EXPECT_EQ(mainWKPanel::targetSpot({}, {}, 0, 0), 1);
}
