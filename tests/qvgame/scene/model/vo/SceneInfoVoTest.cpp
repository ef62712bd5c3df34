#include "qvgame/scene/model/vo/SceneInfoVo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/Error.h"
#include "qvgame/scene/SceneMapFixture.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"

namespace {

using ObjectConsts::ObjectType::Monster;
using ObjectConsts::ObjectType::Npc;
using ObjectConsts::ObjectType::Player;
using namespace SceneConsts::MAPFLAG;

std::vector<std::string> rowsOf(int width, int height, char c = '.') {
  return std::vector<std::string>(size_t(height), std::string(size_t(width), c));
}

TEST(SceneInfoVoTest, WorkedExampleOfTheConversions) {
  SceneMapFixture f(rowsOf(3, 100));  // cells of 48 x 32 pixels, 100 rows
  const SceneInfoVo& s = *f.info;
  EXPECT_EQ(s.getPixelByGrid(0, 0), (core::Point{24, 3184}));
  EXPECT_EQ(s.getPixelByGrid(0, 99), (core::Point{24, 16}));
  EXPECT_EQ(s.getGridByPixel(24, 0), (core::GridPos{0, 99}));
  EXPECT_EQ(s.getGridByPixel(24, 31), (core::GridPos{0, 99}));
  EXPECT_EQ(s.getGridByPixel(24, 32), (core::GridPos{0, 98}));
  for (int gy = 0; gy < 100; ++gy)
    for (int gx = 0; gx < 3; ++gx) {
      core::Point p = s.getPixelByGrid(gx, gy);
      ASSERT_EQ(s.getGridByPixel(p.x, p.y), (core::GridPos{gx, gy}));
    }
  // Off the map: a negative column, a row of 100 or more, and no group there.
  core::GridPos left = s.getGridByPixel(-1, 10), below = s.getGridByPixel(10, -1);
  EXPECT_LT(left.x, 0);
  EXPECT_GE(below.y, 100);
  EXPECT_FALSE(s.getGridGroup(left.x, left.y).has_value());
  EXPECT_FALSE(s.getGridGroup(below.x, below.y).has_value());
  EXPECT_EQ(s.getMapSize(), (std::pair<double, double>{144, 3200}));
  EXPECT_EQ(s.getMapConfig().get("width").asNumber(), 144);
  EXPECT_EQ(s.getMapConfig().get("titleHeight").asNumber(), 32);
}

TEST(SceneInfoVoTest, PixelsFallInTheCellTheirFloorNames) {
  SceneMapFixture f(rowsOf(3, 100));  // cells of 48 x 32 pixels, 100 rows
  const SceneInfoVo& s = *f.info;
  // Far pixels stop at 2^29 cells either way, so that the arithmetic after cannot overflow.
  auto plain = [](double pixel, double tile) {
    const double c = std::floor(pixel / tile), far = double(1 << 29);
    return c != c ? 0 : int(std::clamp(c, -far, far));
  };
  const double pixels[] = {-1e300, -1e12, -25769803776.5, -96, -95.5, -48, -47.999, -1, -0.5, -0.0, 0, 0.5, 31.999,
                           32, 47.999, 48, 48.001, 3199.5, 3200, 25769803776.0, 25769803800.5, 1e12, 1e300,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double px : pixels)
    for (double py : {0.0, 16.0, px}) {
      const core::GridPos c = s.getGridByPixel(px, py);
      EXPECT_EQ(c.x, plain(px, 48)) << "x " << px;
      EXPECT_EQ(c.y, 100 - (plain(py, 32) + 1)) << "y " << py;
    }
}

TEST(SceneInfoVoTest, MasksAndRanges) {
  SceneMapFixture f({"2..", ".3.", "..."});
  const SceneInfoVo& s = *f.info;
  EXPECT_EQ(s.getGridGroup(0, 0), 2);
  core::Point topLeft = s.getPixelByGrid(0, 0), middle = s.getPixelByGrid(1, 1);
  EXPECT_FALSE(s.getGridMaskData(topLeft.x, topLeft.y).has_value());  // column 0 / row 0 count as outside
  EXPECT_EQ(s.getGridMaskData(middle.x, middle.y), 3);
  EXPECT_EQ(s.getGridRangeByPixelRange(29), 29);
  EXPECT_EQ(s.getGridRangeByPixelRange(30), 1);
  EXPECT_EQ(s.getGridRangeByPixelRange(97), 3);
  EXPECT_EQ(s.maxGroup(), 0);
  EXPECT_TRUE(s.groupJumpData().empty());
}

TEST(SceneInfoVoTest, BlocksCountPerCellAndSpareSafeCells) {
  SceneMapFixture f({"..4", "6..", "..."}, core::Value(), MAPFLAG_COLLISION1 | MAPFLAG_COLLISION2);
  SceneInfoVo& s = *f.info;
  const cc::MapData& grid = *f.map.grid;
  core::Point p = f.at(1, 1);
  s.setBlock(Monster, p.x, p.y);
  s.setBlock(Monster, p.x, p.y);
  s.removeBlock(Monster, p.x, p.y);
  EXPECT_FALSE(grid.isTileCanWalk(1, 1));  // one still stands there
  s.removeBlock(Monster, p.x, p.y);
  EXPECT_EQ(grid.getData(1, 1), 1);  // its mask value is back
  // A player in a safe cell marks its position and leaves the path data alone.
  core::Point safe = f.at(2, 0);
  s.setBlock(Player, safe.x, safe.y);
  EXPECT_TRUE(grid.isTileCanWalk(2, 0));
  EXPECT_TRUE(s.isPlayerBlock(safe.x, safe.y));
  s.removeBlock(Player, safe.x, safe.y);
  EXPECT_FALSE(s.isPlayerBlock(safe.x, safe.y));
  // 6 is no safe value.
  core::Point six = f.at(0, 1);
  s.setBlock(Monster, six.x, six.y);
  EXPECT_FALSE(grid.isTileCanWalk(0, 1));
  s.removeBlock(Monster, six.x, six.y);
  EXPECT_EQ(grid.getData(0, 1), 6);
  // NPCs do not block on this map; blocks off the map are ignored.
  s.setBlock(Npc, p.x, p.y);
  EXPECT_TRUE(grid.isTileCanWalk(1, 1));
  s.setBlock(Monster, -100, -100);
  s.removeBlock(Monster, -100, -100);
}

TEST(SceneInfoVoTest, PlayersBlockOnlyWhereTheMapSaysSo) {
  SceneMapFixture f({"...", "..."}, core::Value(), MAPFLAG_COLLISION1);
  core::Point p = f.at(1, 1);
  f.info->setBlock(Player, p.x, p.y);
  EXPECT_TRUE(f.map.grid->isTileCanWalk(1, 1));
  EXPECT_FALSE(f.info->isPlayerBlock(p.x, p.y));
}

TEST(SceneInfoVoTest, JumpCrossingsLinkBothWays) {
  std::vector<std::string> rows = {"11#22", "11#22", "11#33"};
  SceneMapFixture probe(rows);
  core::Value cross = core::Value::table({{"a", crossing(probe, 1, 0, 3, 0)}, {"b", crossing(probe, 3, 1, 4, 2)}});
  SceneMapFixture f(rows, cross);
  EXPECT_EQ(f.info->maxGroup(), 3);
  const auto& links = f.info->groupJumpData();
  ASSERT_EQ(links.at(1).size(), 1u);
  EXPECT_EQ(links.at(1)[0].group, 2);
  EXPECT_EQ(links.at(1)[0].from, f.at(1, 0));
  ASSERT_EQ(links.at(2).size(), 2u);
  ASSERT_EQ(links.at(3).size(), 1u);
  EXPECT_EQ(links.at(3)[0].to, f.at(3, 1));

  core::Value bad = core::Value::table({{"far", core::Value::table({{"x1", 24}, {"y1", 16}, {"x2", 5000}, {"y2", 16}})}});
  try {
    SceneMapFixture broken(rows, bad);
    ADD_FAILURE();
  } catch (const platform::Error& e) {
    EXPECT_EQ(std::string(e.what()), "far group is nil! (5000/16)");
  }
}

TEST(SceneInfoVoTest, RefusesMissingRecords) {
  auto grid = mapconv::compileAsciiMap({".."});
  EXPECT_THROW(SceneInfoVo(1, core::Value(), core::Value(), grid.layout, grid.grid.get()), platform::Error);
  EXPECT_THROW(SceneInfoVo(1, core::Value::table({{"mapdoc", "x"}}), core::Value(), core::Value(), grid.grid.get()),
               platform::Error);
}

}  // namespace

// A removal that repeats (or one in a safe cell, whose blocks are never
// counted) never drives a cell's count below zero, so a later pair of
// blockers still keeps the cell blocked until both have left.
TEST(SceneInfoVoTest, BlockCountsNeverFallBelowZero) {
  SceneMapFixture f({"..4", "...", "..."}, core::Value(), MAPFLAG_COLLISION1);
  SceneInfoVo& s = *f.info;
  const cc::MapData& grid = *f.map.grid;
  core::Point safe = f.at(2, 0), p = f.at(1, 1);
  s.removeBlock(Monster, safe.x, safe.y);
  s.removeBlock(Monster, safe.x, safe.y);
  EXPECT_EQ(s.blockCount(2, 0), 0);
  s.setBlock(Monster, p.x, p.y);
  s.removeBlock(Monster, p.x, p.y);
  s.removeBlock(Monster, p.x, p.y);  // a second removal of the same block
  EXPECT_EQ(s.blockCount(1, 1), 0);
  s.setBlock(Monster, p.x, p.y);
  s.setBlock(Monster, p.x, p.y);
  s.removeBlock(Monster, p.x, p.y);
  EXPECT_FALSE(grid.isTileCanWalk(1, 1));
  EXPECT_EQ(s.blockCount(1, 1), 1);
  s.removeBlock(Monster, p.x, p.y);
  EXPECT_TRUE(grid.isTileCanWalk(1, 1));
}

// A cell's count stops at its limit: the marks past it are not counted, so
// as many lifts as the limit open the cell again, and the path data, read
// between runs of marks whose writes wait for the reading, follows the count.
TEST(SceneInfoVoTest, BlockCountsStopAtTheirLimit) {
  SceneMapFixture f({"...", "...", "..."}, core::Value(), MAPFLAG_COLLISION1);
  SceneInfoVo& s = *f.info;
  const cc::MapData& grid = *f.map.grid;
  const core::Point p = f.at(1, 1);
  constexpr int kLimit = std::numeric_limits<uint16_t>::max();
  for (int i = 0; i < kLimit + 10; ++i) s.setBlock(Monster, p.x, p.y);
  EXPECT_EQ(s.blockCount(1, 1), kLimit);
  EXPECT_FALSE(grid.isTileCanWalk(1, 1));
  for (int i = 0; i < kLimit - 1; ++i) s.removeBlock(Monster, p.x, p.y);
  EXPECT_EQ(s.blockCount(1, 1), 1);
  EXPECT_FALSE(grid.isTileCanWalk(1, 1));
  s.removeBlock(Monster, p.x, p.y);
  EXPECT_EQ(s.blockCount(1, 1), 0);
  EXPECT_TRUE(grid.isTileCanWalk(1, 1));
  // At the limit, a lift and a mark before the reading leave the cell closed.
  for (int i = 0; i < kLimit + 1; ++i) s.setBlock(Monster, p.x, p.y);
  EXPECT_FALSE(grid.isTileCanWalk(1, 1));
  s.removeBlock(Monster, p.x, p.y);
  s.setBlock(Monster, p.x, p.y);
  EXPECT_EQ(s.blockCount(1, 1), kLimit);
  EXPECT_FALSE(grid.isTileCanWalk(1, 1));
}

namespace {

// Block marks as plain arithmetic: the cell of a pixel by the floor of its
// quotients (NaN reading as zero, as every pixel conversion reads it), a
// count and a tile value per cell, and the player marks by position.
struct PlainMarks {
  int w, h;
  double tw, th;
  bool monster, player, npc;
  std::vector<int> mask, tile, count;
  std::vector<bool> centreMark;
  std::set<std::pair<double, double>> playerMarks;

  struct Found {
    int at;
    bool centre;
  };
  Found cellOf(double x, double y) const {
    const double qx = x / tw, qy = y / th;
    const double gx = std::isnan(qx) ? 0 : std::floor(qx);
    const double gy = h - ((std::isnan(qy) ? 0 : std::floor(qy)) + 1);
    if (gx < 0 || gy < 0 || gx >= w || gy >= h) return {-1, false};
    const bool centre = tw * (gx + 0.5) == x && th * (h - gy - 0.5) == y;
    return {int(gy) * w + int(gx), centre};
  }
  bool blocks(uint32_t kind) const {
    return (kind == Monster && monster) || (kind == Player && player) || (kind == Npc && npc);
  }
  void set(uint32_t kind, double x, double y) {
    if (!blocks(kind)) return;
    const Found c = cellOf(x, y);
    if (c.at >= 0 && mask[size_t(c.at)] != 4) {
      tile[size_t(c.at)] = 0;
      ++count[size_t(c.at)];
    }
    if (kind != Player) return;
    if (c.at >= 0 && c.centre)
      centreMark[size_t(c.at)] = true;
    else if (!std::isnan(x) && !std::isnan(y))  // a NaN position is never found again
      playerMarks.insert({x, y});
  }
  void remove(uint32_t kind, double x, double y) {
    if (!blocks(kind)) return;
    const Found c = cellOf(x, y);
    if (c.at >= 0 && mask[size_t(c.at)] != 4) {
      int& n = count[size_t(c.at)];
      n = std::max(n - 1, 0);
      if (n == 0) tile[size_t(c.at)] = mask[size_t(c.at)];
    }
    if (kind != Player) return;
    if (c.at >= 0 && c.centre)
      centreMark[size_t(c.at)] = false;
    else if (!std::isnan(x) && !std::isnan(y))
      playerMarks.erase({x, y});
  }
  bool isPlayerBlock(double x, double y) const {
    const Found c = cellOf(x, y);
    if (c.at >= 0 && c.centre) return centreMark[size_t(c.at)];
    return !std::isnan(x) && !std::isnan(y) && playerMarks.count({x, y}) != 0;
  }
};

}  // namespace

// Random marks, lifts and moves of every kind, on centres, off centres, on
// cell edges and one step either side of them, off the map and at NaN,
// answer as the plain arithmetic does: the path data, the counts and the
// player marks. Cell sizes that are not powers of two have quotients that
// round up onto an edge from a pixel just below it.
TEST(SceneInfoVoTest, BlockMarksAgreeWithPlainArithmetic) {
  const std::vector<std::string> rows = {"..4.#.", ".6..4.", "#.....", "...4..", "..#..."};
  const int w = int(rows[0].size()), h = int(rows.size());
  const int64_t flagSets[] = {MAPFLAG_COLLISION1 | MAPFLAG_COLLISION2, MAPFLAG_COLLISION2 | MAPFLAG_COLLISION3,
                              MAPFLAG_COLLISION1};
  const std::pair<int, int> tiles[] = {{48, 32}, {40, 24}, {3, 7}};
  for (const auto [tileW, tileH] : tiles)
  for (int64_t flags : flagSets) {
    SCOPED_TRACE(std::to_string(tileW) + " x " + std::to_string(tileH));
    const double tw = tileW, th = tileH;
    SceneMapFixture f(rows, core::Value(), flags, tileW, tileH);
    SceneInfoVo& s = *f.info;
    const cc::MapData& grid = *f.map.grid;
    PlainMarks plain{w, h, tw, th, bool(flags & MAPFLAG_COLLISION1), bool(flags & MAPFLAG_COLLISION2),
                     bool(flags & MAPFLAG_COLLISION3), {}, {}, {}, {}, {}};
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) plain.mask.push_back(grid.getData(gx, gy));
    plain.tile = plain.mask;
    plain.count.assign(plain.mask.size(), 0);
    plain.centreMark.assign(plain.mask.size(), false);

    std::vector<core::Point> spots;
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) {
        const core::Point c = f.at(gx, gy);
        spots.push_back(c);
        spots.push_back({c.x + 5, c.y - 3});    // off the centre, same cell
        const double left = gx * tw, top = (h - gy) * th;
        const double inf = std::numeric_limits<double>::infinity();
        spots.push_back({left, c.y});  // on the cell's left edge
        spots.push_back({c.x, top});   // on its top edge
        spots.push_back({std::nextafter(left, -inf), c.y});
        spots.push_back({std::nextafter(left, inf), c.y});
        spots.push_back({c.x, std::nextafter(top, -inf)});
        spots.push_back({c.x, std::nextafter(top, inf)});
      }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (core::Point p : {core::Point{-1, 40}, core::Point{-0.0, 40}, core::Point{w * tw, 16},
                          core::Point{24, h * th}, core::Point{24, -0.5}, core::Point{1e12, 16},
                          core::Point{-1e12, -1e12}, core::Point{nan, 48}, core::Point{24, nan}})
      spots.push_back(p);
    const uint32_t kinds[] = {Monster, Player, Npc, ObjectConsts::ObjectType::Pet};

    // Objects that keep the cell their mark fell on, as value objects do.
    struct Marker {
      uint32_t kind = 0;
      bool placed = false;
      core::Point at;
      BlockCell cell;
    };
    std::vector<Marker> markers;
    for (int i = 0; i < 12; ++i) {
      Marker m;
      m.kind = kinds[size_t(i) % std::size(kinds)];
      markers.push_back(m);
    }

    std::mt19937 rng(11);
    for (int step = 0; step < 6000; ++step) {
      const uint32_t kind = kinds[rng() % std::size(kinds)];
      const core::Point a = spots[rng() % spots.size()], b = spots[rng() % spots.size()];
      Marker& m = markers[rng() % markers.size()];
      switch (rng() % 5) {
        case 0:
          s.setBlock(kind, a.x, a.y);
          plain.set(kind, a.x, a.y);
          break;
        case 1:
          s.removeBlock(kind, a.x, a.y);
          plain.remove(kind, a.x, a.y);
          break;
        case 2:  // a move from a position whose cell is not kept
          s.moveBlock(kind, BlockCell{}, a.x, a.y, b.x, b.y);
          plain.remove(kind, a.x, a.y);
          plain.set(kind, b.x, b.y);
          break;
        case 3:  // a keeper places or moves its mark
          if (m.placed) {
            m.cell = s.moveBlock(m.kind, m.cell, m.at.x, m.at.y, a.x, a.y);
            plain.remove(m.kind, m.at.x, m.at.y);
          } else {
            m.cell = s.setBlockAt(m.kind, a.x, a.y);
          }
          plain.set(m.kind, a.x, a.y);
          m.placed = true;
          m.at = a;
          break;
        default:  // a keeper lifts its mark
          if (!m.placed) break;
          s.removeBlockAt(m.kind, m.cell, m.at.x, m.at.y);
          plain.remove(m.kind, m.at.x, m.at.y);
          m.placed = false;
      }
      for (int gy = 0; gy < h; ++gy)
        for (int gx = 0; gx < w; ++gx) {
          const size_t i = size_t(gy * w + gx);
          ASSERT_EQ(grid.getData(gx, gy), plain.tile[i]) << gx << "," << gy << " step " << step;
          ASSERT_EQ(s.blockCount(gx, gy), plain.count[i]) << gx << "," << gy << " step " << step;
        }
      for (core::Point p : {a, b}) ASSERT_EQ(s.isPlayerBlock(p.x, p.y), plain.isPlayerBlock(p.x, p.y)) << step;
    }
  }
}

namespace {

// Everything a reader of the path data can see.
struct PathView {
  std::vector<int> values;
  std::vector<uint64_t> rowBit, colBit;
  std::vector<int32_t> areas;
  bool operator==(const PathView&) const = default;
};

PathView viewOf(const cc::MapData& m) {
  PathView v;
  auto bit = [](const uint64_t* line, int i) { return (line[i >> 6] >> (i & 63)) & 1; };
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      v.values.push_back(m.getData(x, y));
      v.rowBit.push_back(bit(m.rowBits(y), x + cc::MapData::kBitOffset));
      v.colBit.push_back(bit(m.colBits(x), y + cc::MapData::kBitOffset));
    }
  v.areas = m.components();
  return v;
}

}  // namespace

// The marks' path data writes wait for the next reading of the path data;
// what that reading sees is what it would see had each write been made at
// once: two map informations over one path data, outside writes between
// theirs, values of their own, and cells walkable in the layout but closed
// in the path data, which a lift opens (joining areas) and a later mark
// closes again before anyone reads.
TEST(SceneInfoVoTest, PathDataReadsSeeEveryMarkMadeBefore) {
  const std::vector<std::string> rows = {"..#...", "..#.4.", "######", "..#...", "..#..."};
  const int w = int(rows[0].size()), h = int(rows.size());
  const int64_t flags = MAPFLAG_COLLISION1 | MAPFLAG_COLLISION2;
  const SceneMapFixture layout(rows, core::Value(), flags);
  // The path data closes the middle row and column although the layout
  // opens them (mask 1 there).
  core::Value mask = core::Value::table({});
  std::vector<uint8_t> values;
  for (int gy = 0; gy < h; ++gy) {
    core::Value row = core::Value::table({});
    for (int gx = 0; gx < w; ++gx) {
      row.asTable()->rawset(int64_t(gx + 1), int64_t(layout.map.grid->getData(gx, gy) == 0 ? 1 : layout.map.grid->getData(gx, gy)));
      values.push_back(uint8_t(layout.map.grid->getData(gx, gy)));
    }
    mask.asTable()->rawset(int64_t(gy + 1), row);
  }
  core::Value record = core::Value::table({});
  for (const char* k : {"mapWidth", "mapHeight", "tileWidth", "tileHeight"})
    record.asTable()->rawset(k, layout.map.layout.get(k));
  record.asTable()->rawset("maskData", mask);
  auto scene = [&] {
    return core::Value::table(
        {{"id", 1001}, {"mapdoc", "t1"}, {"type", 1}, {"is_safe", 0}, {"flag", flags}, {"client_flag", 0}});
  };

  // Every operation followed by a reading, and the same with readings only now and then.
  for (const int readEvery : {1, 5, 0}) {
    SCOPED_TRACE("a reading every " + std::to_string(readEvery) + " steps");
    auto eager = std::make_unique<cc::MapData>(w, h, 48, 32, values);
    auto held = std::make_unique<cc::MapData>(w, h, 48, 32, values);
    for (cc::MapData* m : {eager.get(), held.get()}) m->components();
    SceneInfoVo ea(1001, scene(), core::Value(), record, eager.get()), eb(1001, scene(), core::Value(), record, eager.get());
    SceneInfoVo ha(1001, scene(), core::Value(), record, held.get()), hb(1001, scene(), core::Value(), record, held.get());
    std::mt19937 rng(5);
    for (int step = 0; step < 3000; ++step) {
      const bool second = rng() % 3 == 0;
      SceneInfoVo& e = second ? eb : ea;
      SceneInfoVo& hv = second ? hb : ha;
      const int gx = int(rng() % unsigned(w)), gy = int(rng() % unsigned(h));
      const uint32_t kind = rng() % 2 ? Monster : Player;
      const core::Point p = layout.at(gx, gy);
      switch (rng() % 8) {
        case 0:
        case 1:
        case 2:
          e.setBlock(kind, p.x, p.y);
          hv.setBlock(kind, p.x, p.y);
          break;
        case 3:
        case 4:
        case 5:
          e.removeBlock(kind, p.x, p.y);
          hv.removeBlock(kind, p.x, p.y);
          break;
        case 6: {
          const int v = int(rng() % 3);
          e.setBlock(kind, p.x, p.y, v);
          hv.setBlock(kind, p.x, p.y, v);
          break;
        }
        default: {
          const int v = int(rng() % 3);
          eager->setTileIndex(gx, gy, v);
          held->setTileIndex(gx, gy, v);
          break;
        }
      }
      (void)eager->getData(0, 0);
      if (readEvery > 0 && step % readEvery == 0) {
        ASSERT_EQ(viewOf(*held), viewOf(*eager)) << "step " << step;
      }
    }
    EXPECT_EQ(viewOf(*held), viewOf(*eager));
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) ASSERT_EQ(ha.blockCount(gx, gy), ea.blockCount(gx, gy));
  }

  // A lift opens a cell closed in the path data and a mark closes it again
  // before anyone reads: the areas beside it join all the same.
  {
    cc::MapData map(w, h, 48, 32, values);
    SceneInfoVo info(1001, scene(), core::Value(), record, &map);
    const auto& before = map.components();
    EXPECT_NE(before[size_t(map.index(1, 1))], before[size_t(map.index(3, 1))]);
    const core::Point p = layout.at(2, 1);
    info.setBlock(Monster, p.x, p.y);
    info.removeBlock(Monster, p.x, p.y);
    info.setBlock(Monster, p.x, p.y);
    EXPECT_EQ(map.getData(2, 1), 0);
    const auto& after = map.components();
    EXPECT_EQ(after[size_t(map.index(1, 1))], after[size_t(map.index(3, 1))]);
  }

  // Writes still held when the path data goes, and when the map information goes.
  for (const bool mapFirst : {true, false}) {
    auto map = std::make_unique<cc::MapData>(w, h, 48, 32, values);
    auto info = std::make_unique<SceneInfoVo>(1001, scene(), core::Value(), record, map.get());
    const core::Point p = layout.at(2, 1);
    info->setBlock(Monster, p.x, p.y);
    info->removeBlock(Monster, p.x, p.y);
    if (mapFirst) {
      map.reset();
      info.reset();
    } else {
      info.reset();
      EXPECT_EQ(map->getData(2, 1), 1);
      EXPECT_EQ(map->components()[size_t(map->index(1, 1))], map->components()[size_t(map->index(3, 1))]);
    }
  }
}
