// The holiday draws' rules: the wheel's travel and rest, the spin's end on
// the frame clock, draws and rolls left, the dice board's spiral and walks,
// the wishes' tiles, the egg floors, the spree's prices, the lucky number's
// states and the jigsaw's one announcement per lit piece.
#include "qvgame/Festival/FestivalDrawRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
namespace R = game::FestivalDrawRules;

TEST(FestivalDrawRulesTest, TheWheelTurnsForwardAtLeastOnceAndRestsOnTheWonSlot) {
  struct Case {
    int64_t slots, from, to, travel;
    double rest;
  } cases[] = {{8, 5, 3, 14, 90}, {8, 3, 3, 8, 90}, {8, 1, 8, 15, 315}, {6, 2, 1, 11, 0}, {0, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(R::wheelTravel(c.slots, c.from, c.to), c.travel) << c.slots << " " << c.from << "->" << c.to;
    EXPECT_DOUBLE_EQ(R::wheelRest(c.slots, c.to), c.rest);
  }
  // 14 slots of 45° are 630°.
  EXPECT_DOUBLE_EQ(R::wheelTravel(8, 5, 3) * 360.0 / 8, 630);
}

TEST(FestivalDrawRulesTest, ThePrizeWheelTurnsOnceOrTwiceOntoItsPrize) {
  EXPECT_DOUBLE_EQ(R::prizeAngle(6, 0), 0) << "no draw yet stands at 0";
  EXPECT_DOUBLE_EQ(R::prizeAngle(6, 1), 30);
  EXPECT_DOUBLE_EQ(R::prizeAngle(6, 6), 330);
  EXPECT_DOUBLE_EQ(R::prizeAngle(7, 0), 0);
  EXPECT_NEAR(R::prizeAngle(7, 3), 720.0 / 7, 1e-9);
  EXPECT_DOUBLE_EQ(R::prizeTurn(0, 30), 390) << "the first win at prize 1 of six";
  EXPECT_DOUBLE_EQ(R::prizeTurn(90, 90), 360);
  EXPECT_DOUBLE_EQ(R::prizeTurn(150, 30), 600);
}

TEST(FestivalDrawRulesTest, TheSpinEndsAboutASecondOfFrameTimeLater) {
  EXPECT_DOUBLE_EQ(R::wheelProgress(0), 0);
  EXPECT_LT(R::wheelProgress(0.5), 0.5);
  EXPECT_LT(R::wheelProgress(1.0), 1);
  EXPECT_GE(R::wheelProgress(1.1), 1);
  // A clock that went backwards never turns the arrow back past its start.
  EXPECT_DOUBLE_EQ(R::wheelProgress(-3), 0);
}

TEST(FestivalDrawRulesTest, DrawsAndRollsLeftNeverGoNegativeNorDivideByZero) {
  EXPECT_EQ(R::drawsLeft(250, 100, 1), 1);
  EXPECT_EQ(R::drawsLeft(250, 100, 3), 0);
  EXPECT_EQ(R::drawsLeft(250, 0, 0), 0);
  EXPECT_EQ(R::diceRollsLeft(250, 100, 3, 1, 2), (std::pair<int64_t, int64_t>{2, 5}));
  EXPECT_EQ(R::diceRollsLeft(250, 100, 3, 2, 2), (std::pair<int64_t, int64_t>{2, 4}));
  EXPECT_EQ(R::diceRollsLeft(250, 100, 3, 9, 2), (std::pair<int64_t, int64_t>{0, 0}));
  EXPECT_EQ(R::diceRollsLeft(250, 0, 3, 0, 0), (std::pair<int64_t, int64_t>{0, 0}));
  EXPECT_EQ(R::diceRollsLeft(30, 6, 3, 0, 0), (std::pair<int64_t, int64_t>{15, 15})) << "a cost of 0 reads as 1";
}

TEST(FestivalDrawRulesTest, TheBoardFollowsItsSpiralAndAWalkStopsAtTheLastCell) {
  struct Case {
    int64_t p;
    int col, row;
  } cases[] = {{0, 0, 0}, {8, 8, 0}, {9, 8, 1}, {13, 8, 5}, {14, 7, 5}, {21, 0, 5}, {22, 0, 4}, {24, 0, 2}, {25, 1, 2}, {30, 6, 2}, {31, 0, 0}};
  for (const Case& c : cases) {
    const R::Cell cell = R::diceCell(c.p);
    EXPECT_EQ(cell.col, c.col) << c.p;
    EXPECT_EQ(cell.row, c.row) << c.p;
  }
  EXPECT_EQ(R::diceWalk(28, 5, 30), (std::vector<int64_t>{29, 30}));
  EXPECT_EQ(R::diceWalk(0, 4, 30), (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_TRUE(R::diceWalk(30, 3, 30).empty());
  EXPECT_TRUE(R::diceWalk(INT64_MAX, 6, 30).empty()) << "a cell at the top of the range walks nowhere";
  EXPECT_TRUE(R::diceWalk(31, 6, 30).empty());
}

TEST(FestivalDrawRulesTest, WishTilesStandInRowsOfFive) {
  EXPECT_EQ(R::wishTile(1, 1), (std::pair<double, double>{0, 0}));
  EXPECT_EQ(R::wishTile(1, 10), (std::pair<double, double>{-200, -43}));
  EXPECT_EQ(R::wishTile(5, 10), (std::pair<double, double>{200, -43}));
  EXPECT_EQ(R::wishTile(6, 10), (std::pair<double, double>{-200, 57}));
  EXPECT_EQ(R::wishPriceIndex(10), 2);
  EXPECT_EQ(R::wishPriceIndex(1), 1);
  EXPECT_EQ(R::wishPriceIndex(3), 1);
}

TEST(FestivalDrawRulesTest, EggsSpreesAndLuckyNumbers) {
  EXPECT_EQ(R::eggsOnFloor(1, 9), 6);
  EXPECT_EQ(R::eggsOnFloor(2, 9), 5);
  EXPECT_EQ(R::eggsOnFloor(3, 9), 4);
  EXPECT_EQ(R::eggsOnFloor(1, 3), 3);
  EXPECT_EQ(R::eggsOnFloor(4, 9), 0);
  EXPECT_EQ(R::spreePrice(99, 35), 35);
  EXPECT_EQ(R::spreePrice(100, 100), 100);
  EXPECT_EQ(R::spreePrice(0, 50), 0);
  EXPECT_EQ(R::spreeIndex(0, 3), 1);
  EXPECT_EQ(R::spreeIndex(5, 3), 3);
  EXPECT_EQ(R::luckyDraw(std::nullopt), R::LuckyDraw::NotDrawn);
  EXPECT_EQ(R::luckyDraw(0), R::LuckyDraw::Failed);
  EXPECT_EQ(R::luckyDraw(107), R::LuckyDraw::Drawn);
}

TEST(FestivalDrawRulesTest, AJigsawPrizeIsAnnouncedOnceWhenItsPieceTurnsLit) {
  // The first redraw after the page is built never pops up.
  EXPECT_EQ(R::jigsawAnnounce({}, {0, 5, 0}, true, 5), std::nullopt);
  // Piece 3 lit with prize 2 since the last redraw.
  EXPECT_EQ(R::jigsawAnnounce({0, 5, 0}, {0, 5, 2}, false, 2), std::optional<int64_t>(2));
  // The chances changed (a recharge), no piece turned: nothing again.
  EXPECT_EQ(R::jigsawAnnounce({0, 5, 2}, {0, 5, 2}, false, 2), std::nullopt);
  EXPECT_EQ(R::jigsawAnnounce({0, 0, 0}, {0, 0, 0}, false, 0), std::nullopt);
}

}  // namespace
