// Fitting a map into the map panel, the panel point of a cell and the cell of
// a tap, on wide and narrow maps and on the map drawn with its own offset.
#include "qvgame/miniMap/view/MiniMapLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::MiniMapLayout;

TEST(MiniMapLayoutTest, WideMapsFillTheWidthNarrowOnesTheHeightBothCentred) {
  struct Case {
    int cellsW, cellsH, mapId;
    double areaW, areaH, offX, offY;
  } cases[] = {
      // 1920 x 960 (2 : 1): the whole 702 pixels of width.
      {40, 30, 101, 702, 351, 0, 70.5},
      // 960 x 960 (1 : 1): the whole 492 pixels of height.
      {20, 30, 101, 492, 492, 105, 0},
      // The map drawn 32 pixels to the right.
      {40, 30, 103, 702, 351, 32, 70.5},
  };
  for (const Case& c : cases) {
    const MiniMapLayout l = MiniMapLayout::fit(702, 492, c.mapId, c.cellsW, c.cellsH, 48, 32);
    EXPECT_DOUBLE_EQ(l.areaW, c.areaW) << c.cellsW << "x" << c.cellsH;
    EXPECT_DOUBLE_EQ(l.areaH, c.areaH) << c.cellsW << "x" << c.cellsH;
    EXPECT_DOUBLE_EQ(l.offsetX, c.offX) << c.mapId;
    EXPECT_DOUBLE_EQ(l.offsetY, c.offY) << c.mapId;
  }
  // A map exactly 1.479 times as wide as high is not wide: it takes the height.
  const MiniMapLayout edge = MiniMapLayout::fit(702, 492, 1, 1479, 1000, 1, 1);
  EXPECT_DOUBLE_EQ(edge.areaH, 492);
  EXPECT_FALSE(MiniMapLayout::fit(702, 492, 1, 0, 0, 48, 32).valid()) << "a map without a size";
}

TEST(MiniMapLayoutTest, ACellMarkedOnThePanelIsTheCellATapThereFinds) {
  for (int mapId : {101, 103}) {
    const MiniMapLayout l = MiniMapLayout::fit(702, 492, mapId, 40, 30, 48, 32);
    const double cellW = l.areaW / 40, cellH = l.areaH / 30;
    for (auto [gx, gy] : {std::pair{0, 0}, {19, 12}, {39, 29}, {5, 28}}) {
      const core::Point p = l.cellToPanel(gx, gy);
      // A marker's point is the cell's top left corner; tap inside the cell,
      // in the area's own space (the panel point less the area's origin).
      const core::Point o = l.areaOrigin();
      const core::GridPos c = l.tapToCell(p.x - o.x + cellW / 2, p.y - o.y - cellH / 2);
      EXPECT_EQ(c.x, gx) << mapId;
      EXPECT_EQ(c.y, gy) << mapId;
    }
  }
  // Map 103's markers sit 32 pixels to the right of map 101's.
  EXPECT_DOUBLE_EQ(MiniMapLayout::fit(702, 492, 103, 40, 30, 48, 32).cellToPanel(3, 4).x,
                   MiniMapLayout::fit(702, 492, 101, 40, 30, 48, 32).cellToPanel(3, 4).x + 32);
}

TEST(MiniMapLayoutTest, TapsOutsideTheAreaAreClampedToItsEdge) {
  const MiniMapLayout l = MiniMapLayout::fit(702, 492, 101, 40, 30, 48, 32);
  struct Case {
    double x, y;
    int gx, gy;
  } cases[] = {
      {-50, -50, 0, 29},     // below and left of the area: the bottom left cell
      {5000, 5000, 39, 0},   // above and right: the top right cell
      {-10, 175.5, 0, 14},   // left of the middle row
  };
  for (const Case& c : cases) {
    const core::GridPos g = l.tapToCell(c.x, c.y);
    EXPECT_EQ(g.x, c.gx) << c.x << "," << c.y;
    EXPECT_EQ(g.y, c.gy) << c.x << "," << c.y;
  }
}

// A pixel far off the map (a player placed at cell 2^31) gives a cell far off
// it, never an overflow.
TEST(MiniMapLayoutTest, PixelsFarOffTheMapGiveCellsFarOffIt) {
  const MiniMapLayout l = MiniMapLayout::fit(702, 492, 101, 40, 30, 48, 32);
  const double far[] = {2147483648.0 * 48, -2147483648.0 * 48, 1e300, -1e300, std::nan("")};
  for (double x : far) {
    const core::GridPos c = l.cellOfPixel(x, x);
    EXPECT_FALSE(c.x >= 0 && c.x < 40 && c.y >= 0 && c.y < 30) << x;
  }
  EXPECT_EQ(l.cellOfPixel(48 * 3 + 1, 32 * 2 + 1).x, 3);
  EXPECT_EQ(l.cellOfPixel(48 * 3 + 1, 32 * 2 + 1).y, 27);
}

}  // namespace
