/*
 * Pins the geometry, distance and rounding helpers of Math and the whole-degree tables of
 * CosSinUtil, largely with inputs at or close to the border where an answer flips. The tests pass
 * literals and share no fixture, so they run in any order. Exact comparisons stand beside tolerant
 * ones: where a literal is compared exactly, even a change in the last bit of the arithmetic fails
 * the test.
 */
#include "core/utils/Math.h"

#include <gtest/gtest.h>

#include "core/utils/CosSinUtil.h"
#include "platform/base/Error.h"
#include "qvgame/scene/model/consts/BattleConsts.h"

namespace {

using namespace BattleConsts;
using core::Point;

TEST(MathTest, DirectionsFollowTheSectorRules) {
  struct Case {
    Point target;
    // One target has three expected answers because the helpers split the plane differently. The
    // eight-way sectors switch between slopes 0.4 and 0.5, the monster variant is straight only
    // with one offset exactly zero, and the four-way one knows only diagonals, counting a zero x
    // offset as left and a zero y offset as down.
    int eight, monster, four;
  };
  const Case cases[] = {
      {{0, 0}, DIRECTION_NIL, DIRECTION_NIL, DIRECTION_NIL},
      {{5, 0}, DIRECTION_RIGHT, DIRECTION_RIGHT, DIRECTION_RIGHT_DOWN},
      {{-7, 0}, DIRECTION_LEFT, DIRECTION_LEFT, DIRECTION_LEFT_DOWN},
      {{0, -3}, DIRECTION_DOWN, DIRECTION_DOWN, DIRECTION_LEFT_DOWN},
      {{0, 7}, DIRECTION_UP, DIRECTION_UP, DIRECTION_LEFT_UP},
      {{10, 4}, DIRECTION_RIGHT, DIRECTION_RIGHT_UP, DIRECTION_RIGHT_UP},
      {{10, 5}, DIRECTION_RIGHT_UP, DIRECTION_RIGHT_UP, DIRECTION_RIGHT_UP},
      {{-10, -10}, DIRECTION_LEFT_DOWN, DIRECTION_LEFT_DOWN, DIRECTION_LEFT_DOWN},
      {{1, 100}, DIRECTION_UP, DIRECTION_RIGHT_UP, DIRECTION_RIGHT_UP},
      {{0, 100}, DIRECTION_UP, DIRECTION_UP, DIRECTION_LEFT_UP},
      {{10, -10}, DIRECTION_RIGHT_DOWN, DIRECTION_RIGHT_DOWN, DIRECTION_RIGHT_DOWN},
      {{-10, 10}, DIRECTION_LEFT_UP, DIRECTION_LEFT_UP, DIRECTION_LEFT_UP},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Math::getDirectionByPoint({0, 0}, c.target), c.eight) << c.target.x << "," << c.target.y;
    EXPECT_EQ(Math::getDirectionByPointForMonster({0, 0}, c.target), c.monster) << c.target.x << "," << c.target.y;
    EXPECT_EQ(Math::getFourDirectionByPoint({0, 0}, c.target), c.four) << c.target.x << "," << c.target.y;
  }
  EXPECT_TRUE(Math::getIsXisNear(Point{0, 0}, Point{10, 4}));
  EXPECT_FALSE(Math::getIsXisNear(Point{0, 0}, Point{10, 5}));
  EXPECT_FALSE(Math::getIsXisNear(std::nullopt, Point{1, 1}));
}

TEST(MathTest, HitTestBorders) {
  // The limit is radius plus volume, 10 + 5, and reaching it exactly is a miss, unlike the
  // rectangle and sector borders below.
  EXPECT_FALSE(Math::isInCircle({0, 0}, {15, 0}, 10, 5));
  EXPECT_TRUE(Math::isInCircle({0, 0}, {14.9, 0}, 10, 5));
  // Side centres 100 apart on a vertical line, width 40.
  EXPECT_TRUE(Math::isInRectangle({0, 0}, {0, 100}, {0, 50}, 40, 0));
  EXPECT_FALSE(Math::isInRectangle({0, 0}, {0, 100}, {0, 160}, 40, 0));
  EXPECT_TRUE(Math::isInRectangle({0, 0}, {0, 100}, {30, 50}, 40, 10));  // gap exactly the volume
  EXPECT_TRUE(Math::isInSector({0, 0}, {100, 0}, {0, 0}, 50, 1, 0));     // on the apex
  EXPECT_FALSE(Math::isInSector({0, 0}, {0, 0}, {10, 10}, 50, 179, 0));  // zero-length axis
  EXPECT_TRUE(Math::isInSector({0, 0}, {0, 0}, {10, 10}, 50, 180, 0));
  EXPECT_TRUE(Math::isInSector({0, 0}, {100, 0}, {50, 0}, 50, 60, 0));  // radius + volume passes
  // Half opening 30: cosine 0.87 is in, 0.86 out.
  EXPECT_TRUE(Math::isInSector({0, 0}, {100, 0}, {87, 49.3}, 200, 60, 0));
  // Both points lie about 100 from the apex, so x / 100 is the cosine; the border is cos 30, about
  // 0.866.
  EXPECT_FALSE(Math::isInSector({0, 0}, {100, 0}, {86, 51.0}, 200, 60, 0));
}

TEST(MathTest, CellTests) {
  // Reach counts per axis: offsets of 3 and 3 fit a reach of 3, although their sum is 6.
  auto r = Math::isInDistance(0, 0, 3, -3, 3);
  EXPECT_TRUE(r.inReach);
  EXPECT_FALSE(r.overlap);
  EXPECT_FALSE(Math::isInDistance(0, 0, 4, 0, 3).inReach);
  r = Math::isInDistance(5, 5, 40, 30, 0, true);  // one cell of 48 x 32 pixels
  EXPECT_TRUE(r.inReach);
  EXPECT_TRUE(r.overlap);
  auto l = Math::isInLine(0, 0, 2 * GRID_LENGTH_W, 1 * GRID_LENGTH_H);
  EXPECT_FALSE(l.inLine);
  EXPECT_EQ(l.code, -1);
  // One pixel short of three rows still counts as three, which keeps the diagonal; cutting the
  // fraction towards zero would give two rows and lose it.
  EXPECT_TRUE(Math::isInLine(0, 0, 3 * GRID_LENGTH_W, -3 * GRID_LENGTH_H + 1).inLine);
  EXPECT_TRUE(Math::isOneGrid(0, 0, GRID_LENGTH_W, GRID_LENGTH_H));
  EXPECT_FALSE(Math::isOneGrid(0, 0, 2 * GRID_LENGTH_W, 0));
}

TEST(MathTest, Points) {
  auto p = Math::getDistantPoint({0, 0}, {30, 40}, 10);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->x, 6, 1e-9);
  EXPECT_NEAR(p->y, 8, 1e-9);
  // The target is exactly 5 away, so no point is left between the ends.
  EXPECT_FALSE(Math::getDistantPoint({0, 0}, {3, 4}, 5).has_value());
  Point q = Math::getDistantPoint2({10, 10}, {10, 0}, 4);
  EXPECT_EQ(q, (Point{10, 6}));
  auto e = Math::getExtendPt({0, 0}, {10, 0}, 5, true, true);
  EXPECT_EQ(e.point, (Point{15, 0}));
  EXPECT_FALSE(e.meetBlock);
  EXPECT_EQ(Math::getExtendPt({3, 3}, {3, 3}, 5, true).point, (Point{3, 3}));
  auto [rx, ry] = Math::rotationVecter2(1, 0, 90);
  EXPECT_NEAR(rx, 0, 1e-12);
  EXPECT_NEAR(ry, 1, 1e-12);
  // The direction (0, 2) is scaled to unit length first: y becomes 1 + 3, not 1 + 6.
  EXPECT_EQ(Math::getTargetPtByDir({0, 2}, {1, 1}, 3), (Point{1, 4}));

  struct Facing : core::DirectedObject {
    int dir;
    explicit Facing(int d) : dir(d) {}
    Point getPosition() const override { return {100, 100}; }
    int getDirStateConst() const override { return dir; }
    double getMountStandHeight() const override { return 20; }
  };
  EXPECT_EQ(Math::getSoDirPt(Facing(DIRECTION_UP), 10), (Point{100, 110}));
  EXPECT_EQ(Math::getSoDirPt(Facing(DIRECTION_LEFT), 10, true), (Point{-10, 0}));
  // Ten down from 100, then raised by the stand height of 20, gives 110.
  EXPECT_EQ(Math::getSoDirPt(Facing(DIRECTION_DOWN), 10, false, true), (Point{100, 110}));
  Point d = Math::getSoDirPt(Facing(DIRECTION_LEFT_UP), 10);
  // Diagonals are not at 45 degrees: the offsets are 10 times the cosine and sine of 26 degrees.
  EXPECT_NEAR(d.x, 100 - 8.98794, 1e-4);
  EXPECT_NEAR(d.y, 100 + 4.38371, 1e-4);
  EXPECT_THROW(Math::getSoDirPt(Facing(DIRECTION_NIL), 10), platform::Error);
}

TEST(MathTest, Numbers) {
  // Halves go up, towards positive infinity, so -1.5 becomes -1.
  EXPECT_EQ(Math::round(-1.5, 0), -1);
  EXPECT_DOUBLE_EQ(Math::round(1.04), 1.0);
  EXPECT_EQ(Math::round(2.25), 2.3000000000000003);
  EXPECT_TRUE(Math::isNumEqual(1, 1.009));
  EXPECT_FALSE(Math::isNumEqual(1, 1.01));
  EXPECT_EQ(Math::getFloorDecimal(0, 0).asNumber(), 0);
  // In tenths, 12.3 goes up to 13, while 12.05 below drops its small remainder and stays 12.
  EXPECT_NEAR(Math::getFloorDecimal(1.23, 1).asNumber(), 1.3, 1e-9);
  EXPECT_NEAR(Math::getFloorDecimal(1.205, 1).asNumber(), 1.2, 1e-9);
  EXPECT_NEAR(Math::getFloorDecimal(-1.23, 1).asNumber(), -1.2, 1e-9);
  EXPECT_EQ(Math::getFloorDecimal(7.77).asNumber(), 7.77);
  EXPECT_EQ(Math::getFloorDecimal("abc", 2).asString(), "abc");
  // With the bounds reversed the upper one wins; they are not swapped, which would leave 5.
  EXPECT_EQ(Math::clamp(5, 10, 1), 1);
  EXPECT_EQ(Math::clamp(-5, 0, 10), 0);
}

TEST(CosSinUtilTest, TableLookups) {
  // The angle is rounded to a whole degree before it wraps: -0.6 becomes -1, then 359.
  EXPECT_EQ(CosSinUtil::cos(-0.6), CosSinUtil::COS_VALUE[359]);
  EXPECT_EQ(CosSinUtil::cos(359.5), CosSinUtil::COS_VALUE[0]);
  EXPECT_EQ(CosSinUtil::sin(90.4), CosSinUtil::SIN_VALUE[90]);
  EXPECT_EQ(CosSinUtil::sin(0.5), CosSinUtil::SIN_VALUE[1]);
  EXPECT_EQ(CosSinUtil::sin(-0.5), CosSinUtil::SIN_VALUE[0]);
  EXPECT_EQ(CosSinUtil::cos(-361), CosSinUtil::COS_VALUE[359]);
  EXPECT_EQ(CosSinUtil::cos(60), 0.5000000000000001);
  // The entry for 90 degrees is a tiny positive number, so comparing it with zero does not match.
  EXPECT_GT(CosSinUtil::cos(90), 0);
  EXPECT_LT(CosSinUtil::cos(90), 1e-16);
}

}  // namespace
