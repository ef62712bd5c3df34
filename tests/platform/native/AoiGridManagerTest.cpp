#include "platform/native/AoiGridManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/base/Guard.h"

namespace {

using cc::AoiGridManager;
using cc::AoiId;
using cc::AoiIdList;

constexpr uint32_t kPlayer = 1, kMonster = 2, kNpc = 4, kAll = 0xffffffffu;

class AoiGridManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { grid.initiailze(20, 20, 48, 32); }
  void TearDown() override { grid.finailize(); }
  AoiGridManager grid;
  std::vector<std::string> log;
  cc::AoiCallback record(const std::string& tag) {
    return [this, tag](const AoiIdList& ids) {
      for (AoiId id : ids) log.push_back(tag + std::to_string(id));
    };
  }
};

TEST_F(AoiGridManagerTest, NoObjectsWithoutAGrid) {
  AoiGridManager fresh;
  EXPECT_EQ(fresh.addObj(10, 10, kPlayer), 0);
  grid.finailize();
  EXPECT_EQ(grid.addObj(10, 10, kPlayer), 0);
  EXPECT_EQ(grid.queryNearestObject(10, 10, 100, kAll), 0);
}

TEST_F(AoiGridManagerTest, WatchersHearEnterAndLeaveInsideTheCall) {
  AoiId w = grid.addWatcher(100, 100, 50, 50, kMonster, record("+"), record("-"));
  ASSERT_NE(w, 0);
  AoiId m = grid.addObj(120, 90, kMonster);
  EXPECT_EQ(log, (std::vector<std::string>{"+" + std::to_string(m)}));
  grid.addObj(120, 90, kPlayer);  // not in the mask
  EXPECT_EQ(log.size(), 1u);
  grid.updateObj(m, 300, 300);
  grid.updateObj(m, 140, 140);
  EXPECT_EQ(grid.queryObjs(w), AoiIdList{m});
  grid.removeObj(m);
  grid.removeObj(m);  // a second removal does nothing
  EXPECT_EQ(log, (std::vector<std::string>{"+" + std::to_string(m), "-" + std::to_string(m), "+" + std::to_string(m),
                                           "-" + std::to_string(m)}));
  // Moving the watcher reports what came in and went out.
  AoiId a = grid.addObj(500, 500, kMonster);
  log.clear();
  grid.updateWatcher(w, 500, 500);
  EXPECT_EQ(log, (std::vector<std::string>{"+" + std::to_string(a)}));
}

TEST_F(AoiGridManagerTest, IdsAreNeverReused) {
  AoiId a = grid.addObj(10, 10, kPlayer);
  grid.removeObj(a);
  AoiId b = grid.addObj(10, 10, kPlayer);
  EXPECT_GT(b, a);
  grid.finailize();
  grid.initiailze(5, 5, 48, 32);
  AoiId c = grid.addObj(10, 10, kPlayer);
  EXPECT_GT(c, b);
  grid.removeObj(a);  // a stale id names nothing
  EXPECT_TRUE(grid.hasObj(c));
}

// An object takes the room a removed one left: its id is still larger than
// every earlier one, and the removed object's id reaches nothing, neither
// the newcomer in that room nor anything else; nor does an id never given.
TEST_F(AoiGridManagerTest, AnIdNamesOnlyItsOwnObjectWhereverItsRoomWasBefore) {
  AoiId kept = grid.addObj(500, 300, kNpc);
  AoiId gone = grid.addObj(100, 100, kPlayer);
  grid.removeObj(gone);
  AoiId next = grid.addObj(100, 100, kMonster);  // in the room `gone` had
  EXPECT_GT(next, gone);
  EXPECT_GT(gone, kept);
  grid.updateObj(gone, 900, 600);
  grid.setObjVolume(gone, 200);
  grid.removeObj(gone);
  EXPECT_FALSE(grid.hasObj(gone));
  EXPECT_EQ(grid.objectCount(), 2u);
  EXPECT_EQ(grid.querObjByRect(90, 90, 20, 20, kAll, 0), AoiIdList{next}) << "the newcomer stays where it came";
  EXPECT_TRUE(grid.querObjByRect(150, 100, 0, 0, kAll, 300).empty()) << "and keeps its own volume";
  EXPECT_TRUE(grid.querObjByRect(880, 580, 40, 40, kAll, 0).empty());
  for (const AoiId never : {AoiId(0), AoiId(-1), -next, next + 1, next - 1, next ^ (AoiId(1) << 62),
                            std::numeric_limits<AoiId>::min(), std::numeric_limits<AoiId>::max()}) {
    EXPECT_FALSE(grid.hasObj(never)) << never;
    grid.updateObj(never, 900, 600);
    grid.removeObj(never);
  }
  EXPECT_EQ(grid.querObjByRect(0, 0, 960, 640, kAll, 0), (AoiIdList{kept, next}));
}

// Maps entered one after another, larger, smaller and alike: the cells of
// the map left hold nothing of it, and every cell of the new map takes and
// finds its objects (the cells' room is kept across the change).
TEST_F(AoiGridManagerTest, AMapEnteredAfterAnotherStartsEmptyInEveryCell) {
  struct Map {
    int columns, rows;
  };
  for (const Map m : {Map{40, 30}, Map{3, 2}, Map{3, 2}, Map{60, 50}, Map{1, 1}, Map{20, 20}}) {
    // Fill the grid being left, one object per cell.
    for (double y = 16; y < 20 * 32; y += 32)
      for (double x = 24; x < 20 * 48; x += 48) grid.addObj(x, y, kMonster);
    grid.finailize();
    EXPECT_EQ(grid.addObj(10, 10, kPlayer), 0) << "no grid between maps";
    grid.initiailze(m.columns, m.rows, 48, 32);
    const double w = m.columns * 48.0, h = m.rows * 32.0;
    EXPECT_EQ(grid.objectCount(), 0u);
    EXPECT_TRUE(grid.querObjByRect(0, 0, w, h, kAll, 0).empty()) << m.columns << "x" << m.rows;
    std::vector<AoiId> placed;
    for (double y = 16; y < h; y += 32)
      for (double x = 24; x < w; x += 48) placed.push_back(grid.addObj(x, y, kPlayer));
    AoiIdList found = grid.querObjByRect(0, 0, w, h, kAll, 0);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, placed) << m.columns << "x" << m.rows;
    grid.finailize();
    grid.initiailze(20, 20, 48, 32);
  }
}

// Thousands of objects coming and going in a mixed order, as a crowded map's
// do: every live id is found at its own place, every removed one is gone,
// across the index's growth and the removals that shift its entries.
TEST_F(AoiGridManagerTest, TheIdIndexKeepsEveryLiveObjectThroughChurn) {
  std::map<AoiId, double> live;  // id -> x
  uint64_t seed = 12345;
  auto next = [&] { return (seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
  for (int round = 0; round < 6000; ++round) {
    if (live.empty() || next() % 3 != 0) {
      const double x = double(next() % 900);
      live[grid.addObj(x, 10, kPlayer)] = x;
    } else {
      auto it = live.begin();
      std::advance(it, long(next() % live.size()));
      grid.removeObj(it->first);
      EXPECT_FALSE(grid.hasObj(it->first));
      live.erase(it);
    }
    if (round % 1000 == 999) {
      ASSERT_EQ(grid.objectCount(), live.size());
      for (const auto& [id, x] : live) {
        ASSERT_TRUE(grid.hasObj(id)) << id;
        grid.updateObj(id, x, 20);  // an update reaches the object of that id
      }
      EXPECT_NE(grid.queryNearestObject(live.begin()->second, 20, 1, kAll), 0);
    }
  }
  grid.clear();
  EXPECT_EQ(grid.objectCount(), 0u);
  for (const auto& [id, x] : live) EXPECT_FALSE(grid.hasObj(id));
}

TEST_F(AoiGridManagerTest, ACallbackThatFailsOrRemovesItsWatcherIsSafe) {
  int failures = 0;
  platform::setFailureHandler([&](std::exception_ptr) { ++failures; });
  AoiId w = 0;
  w = grid.addWatcher(100, 100, 50, 50, kAll, [&](const AoiIdList&) {
    grid.removeWatcher(w);
    throw std::runtime_error("boom");
  }, nullptr);
  EXPECT_NE(grid.addObj(100, 100, kPlayer), 0);
  EXPECT_EQ(failures, 1);
  grid.addObj(100, 100, kPlayer);
  EXPECT_EQ(failures, 1);
  platform::setFailureHandler(nullptr);
}

TEST_F(AoiGridManagerTest, ShapeQueriesCountVolumes) {
  AoiId small = grid.addObj(100, 100, kMonster);
  AoiId big = grid.addObj(200, 100, kMonster);
  grid.setObjVolume(big, 30);
  AoiId npc = grid.addObj(110, 100, kNpc);
  // Circle of radius 80 at (100, 100): the big one reaches in by its volume.
  EXPECT_EQ(grid.querObjByCircle(100, 100, 80, kMonster, 30), (AoiIdList{small, big}));
  EXPECT_EQ(grid.querObjByCircle(100, 100, 70, kMonster, 30), (AoiIdList{small}));  // 70 + 30 not > 100
  EXPECT_EQ(grid.querObjByCircle(100, 100, 80, kMonster | kNpc, 30), (AoiIdList{small, big, npc}));
  // Rectangle from its lower-left corner; the border counts.
  EXPECT_EQ(grid.querObjByRect(100, 100, 60, 10, kMonster, 30), (AoiIdList{small}));
  EXPECT_EQ(grid.querObjByRect(100, 100, 70, 10, kMonster, 30), (AoiIdList{small, big}));
  // Skewed rectangle along the x axis from (0, 100) to (150, 100), width 20.
  EXPECT_EQ(grid.querObjBySkewRect(0, 100, 150, 100, 20, kMonster, 30), (AoiIdList{small}));
  // Sector from (0, 100) towards (120, 100): opening 10 degrees.
  EXPECT_EQ(grid.querObjBySector(0, 100, 120, 100, 10, kMonster, 30), (AoiIdList{small}));
  EXPECT_TRUE(grid.querObjBySector(0, 0, 120, 0, 10, kMonster, 30).empty());
}

// A circle whose reach (radius and largest volume) is below zero covers no
// cell, so it finds nothing even beside objects, and the query returns.
TEST_F(AoiGridManagerTest, ACircleOfNegativeReachFindsNothing) {
  for (double x : {24.0, 30.0, 100.0}) grid.addObj(x, 16, kMonster);
  EXPECT_TRUE(grid.querObjByCircle(30, 16, -100, kAll, 0).empty());
  EXPECT_TRUE(grid.querObjByCircle(30, 16, -100, kAll, 50).empty());
  EXPECT_EQ(grid.querObjByCircle(30, 16, 100, kAll, 0).size(), 3u);
}

TEST_F(AoiGridManagerTest, NearestObjectSearchesCellsAroundThePoint) {
  AoiId near = grid.addObj(60, 40, kMonster);  // cell (1, 1)
  AoiId far = grid.addObj(300, 40, kMonster);  // cell (6, 1)
  EXPECT_EQ(grid.queryNearestObject(70, 50, 1, kMonster), near);  // range 1: own cell only
  EXPECT_EQ(grid.queryNearestObject(250, 50, 1, kMonster), 0);
  EXPECT_EQ(grid.queryNearestObject(250, 50, 48, kMonster), far);
  EXPECT_EQ(grid.queryNearestObject(70, 50, 1000, kPlayer), 0);
  AoiId twin = grid.addObj(80, 40, kMonster);  // as far from (70, 40) as `near`
  EXPECT_EQ(grid.queryNearestObject(70, 40, 100, kMonster), std::min(near, twin));
}

TEST_F(AoiGridManagerTest, RectQueriesFindWhatAPlainListHoldsWhereverObjectsStand) {
  // Positions on cell borders, just inside them, below zero and past the
  // grid's 960 x 640 pixels: the grid files each in a cell and the queries
  // must still find exactly the objects a plain list finds.
  const double xs[] = {-1e300, -500, -48, -0.5, -0.0, 0, 0.25, 47.999, 48, 48.001, 479.5, 959.999, 960, 961, 5000, 1e300};
  const double ys[] = {-1e300, -300, -32, -0.5, 0, 31.999, 32, 32.5, 320, 639.999, 640, 641, 4000, 1e300};
  std::mt19937 rng(40);
  auto pick = [&](const auto& list) { return list[rng() % std::size(list)]; };
  auto coord = [&](const auto& list, double span) {
    return rng() % 2 ? pick(list) : std::uniform_real_distribution<double>(-span * 0.2, span * 1.2)(rng);
  };
  struct At {
    double x, y;
  };
  std::map<AoiId, At> model;
  for (int step = 0; step < 3000; ++step) {
    const int op = int(rng() % 8);
    if (op < 3 || model.empty()) {
      const At a{coord(xs, 960), coord(ys, 640)};
      model[grid.addObj(a.x, a.y, kMonster)] = a;
    } else if (op < 5) {
      auto it = std::next(model.begin(), long(rng() % model.size()));
      it->second = {coord(xs, 960), coord(ys, 640)};
      grid.updateObj(it->first, it->second.x, it->second.y);
    } else if (op < 6) {
      auto it = std::next(model.begin(), long(rng() % model.size()));
      grid.removeObj(it->first);
      model.erase(it);
    } else {
      const double x0 = coord(xs, 960), y0 = coord(ys, 640);
      const double w = rng() % 3 ? std::uniform_real_distribution<double>(0, 200)(rng) : 0;
      const double h = rng() % 3 ? std::uniform_real_distribution<double>(0, 200)(rng) : 0;
      AoiIdList expected;
      for (const auto& [id, a] : model)
        if (a.x >= x0 && a.x <= x0 + w && a.y >= y0 && a.y <= y0 + h) expected.push_back(id);
      ASSERT_EQ(grid.querObjByRect(x0, y0, w, h, kMonster, 0), expected)
          << "rect at (" << x0 << ", " << y0 << ") size " << w << " x " << h << ", step " << step;
    }
  }
}

// Dozens of objects crowded into a few cells, coming, moving within and
// between those cells and going, across a change of map: every cell keeps
// exactly its objects however many it holds, so each query answers what a
// plain list answers.
TEST_F(AoiGridManagerTest, CrowdedCellsAnswerAsAPlainListThroughChurn) {
  struct At {
    double x, y;
  };
  std::map<AoiId, At> model;
  std::mt19937 rng(77);
  // Mostly the 3 x 2 cells at the origin, now and then anywhere on the grid.
  auto spot = [&] {
    if (rng() % 8 == 0) return At{double(rng() % 960), double(rng() % 640)};
    return At{std::uniform_real_distribution<double>(0, 144)(rng), std::uniform_real_distribution<double>(0, 64)(rng)};
  };
  for (int step = 0; step < 4000; ++step) {
    if (step == 2000) {  // another map: nothing of the crowd is left, and it fills again
      grid.finailize();
      grid.initiailze(20, 20, 48, 32);
      model.clear();
      ASSERT_TRUE(grid.querObjByRect(0, 0, 960, 640, kAll, 0).empty());
    }
    const int op = int(rng() % 10);
    if (model.size() < 8 || (op < 4 && model.size() < 70)) {
      const At a = spot();
      model[grid.addObj(a.x, a.y, rng() % 2 ? kMonster : kPlayer)] = a;
    } else if (op < 7) {
      auto it = std::next(model.begin(), long(rng() % model.size()));
      it->second = spot();
      grid.updateObj(it->first, it->second.x, it->second.y);
    } else {
      auto it = std::next(model.begin(), long(rng() % model.size()));
      grid.removeObj(it->first);
      model.erase(it);
    }
    ASSERT_EQ(grid.objectCount(), model.size());
    AoiIdList all;
    for (const auto& [id, a] : model) all.push_back(id);
    ASSERT_EQ(grid.querObjByRect(0, 0, 960, 640, kAll, 0), all) << "step " << step;
    const At c = spot();
    const double r = std::uniform_real_distribution<double>(0, 60)(rng);
    AoiIdList inCircle;
    AoiId nearest = 0;
    double nearestD = 0;
    for (const auto& [id, a] : model) {
      const double d = (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y);
      if (r * r > d) inCircle.push_back(id);
      if (nearest == 0 || d < nearestD) {
        nearest = id;
        nearestD = d;
      }
    }
    ASSERT_EQ(grid.querObjByCircle(c.x, c.y, r, kAll, 0), inCircle) << "step " << step;
    ASSERT_EQ(grid.queryNearestObject(c.x, c.y, 1000, kAll), nearest) << "step " << step;
  }
}

// An add that takes the volume does what an add followed by setting the
// volume does, watchers' view included: a watcher hears of the object before
// it has its volume and may remove it or give it a volume of its own first.
TEST(AoiGridManagerVolumeTest, AnAddWithItsVolumeActsAsTheAddThenTheVolume) {
  AoiGridManager together, after;  // the first takes volumes with the add, the second sets them after it
  AoiGridManager* grids[2] = {&together, &after};
  std::vector<std::string> logs[2];
  struct At {
    double x, y;
  } pending{0, 0};  // where the object being added or moved goes
  enum Reaction { Note, Remove, Resize };
  auto react = [&](int k, Reaction r) -> cc::AoiCallback {
    return [&, k, r](const AoiIdList& ids) {
      AoiGridManager& g = *grids[k];
      for (AoiId id : ids) {
        // Whether the object reaches a point 10 pixels away: it has a volume of 10 or more.
        const AoiIdList near = g.querObjByRect(pending.x + 10, pending.y, 0, 0, kAll, 1000);
        const bool wide = std::find(near.begin(), near.end(), id) != near.end();
        logs[k].push_back("+" + std::to_string(id) + (wide ? " wide" : ""));
        if (r == Remove) g.removeObj(id);
        if (r == Resize) g.setObjVolume(id, 40);
      }
    };
  };
  for (int k = 0; k < 2; ++k) {
    grids[k]->initiailze(20, 20, 48, 32);
    auto leave = [&, k](const AoiIdList& ids) {
      for (AoiId id : ids) logs[k].push_back("-" + std::to_string(id));
    };
    grids[k]->addWatcher(200, 200, 150, 150, kMonster, react(k, Note), leave);
    grids[k]->addWatcher(600, 300, 100, 200, kNpc, react(k, Remove), leave);
    grids[k]->addWatcher(300, 500, 200, 100, kPlayer | kMonster, react(k, Resize), leave);
  }
  const std::optional<double> volumes[] = {std::nullopt, 0.0, 5.0, 12.0, 30.0, -3.0};
  const uint32_t kinds[] = {kPlayer, kMonster, kNpc};
  std::mt19937 rng(8);
  auto spot = [&] { return At{double(rng() % 960), double(rng() % 640)}; };
  std::vector<AoiId> ids;
  for (int step = 0; step < 2000; ++step) {
    const int op = int(rng() % 6);
    if (op < 3 || ids.empty()) {
      pending = spot();
      const uint32_t kind = kinds[rng() % std::size(kinds)];
      const std::optional<double> v = volumes[rng() % std::size(volumes)];
      const AoiId a = together.addObj(pending.x, pending.y, kind, v);
      const AoiId b = after.addObj(pending.x, pending.y, kind);
      if (v) after.setObjVolume(b, *v);
      ASSERT_EQ(a, b);
      ids.push_back(a);
    } else if (op < 5) {
      pending = spot();
      const AoiId id = ids[rng() % ids.size()];
      for (auto* g : grids) g->updateObj(id, pending.x, pending.y);
    } else {
      const size_t i = rng() % ids.size();
      for (auto* g : grids) g->removeObj(ids[i]);
      ids.erase(ids.begin() + long(i));
    }
    ASSERT_EQ(logs[0], logs[1]) << "step " << step;
    ASSERT_EQ(together.objectCount(), after.objectCount()) << "step " << step;
    const At c = spot();
    const double r = double(rng() % 120);
    ASSERT_EQ(together.querObjByCircle(c.x, c.y, r, kAll, 40), after.querObjByCircle(c.x, c.y, r, kAll, 40))
        << "step " << step;
  }
  EXPECT_FALSE(logs[0].empty());
}

}  // namespace

namespace {

// Sides whose inverse is exact (powers of two) and sides whose inverse is
// not, with positions on, just below and just above cell borders: each
// object must be filed in the cell its position divided by the side falls
// in, rounded down, on both axes. The nearest-object search of range 0
// looks at the probe's own cell only, so it shows where the object is filed.
TEST(AoiGridManagerCellTest, APositionFallsInTheCellOfItsQuotientBySide) {
  constexpr int kCells = 40;
  for (double side : {48.0, 32.0, 0.125, 1024.0, 0.1, 3.0, 1.0 / 3.0, 1e-5}) {
    for (bool alongY : {false, true}) {
      AoiGridManager grid;
      if (alongY)
        grid.initiailze(1, kCells, 1, side);
      else
        grid.initiailze(kCells, 1, side, 1);
      for (int k = 1; k < kCells - 1; k += 7) {
        const double border = k * side;
        for (double at : {border, std::nextafter(border, 0.0), std::nextafter(border, 1e300), border - side / 2}) {
          const AoiId id = alongY ? grid.addObj(0.5, at, kNpc) : grid.addObj(at, 0.5, kNpc);
          const int cell = int(at / side);
          const std::string where = "side " + std::to_string(side) + (alongY ? " y " : " x ") + std::to_string(at);
          for (int probe : {cell - 1, cell, cell + 1}) {
            if (probe < 0) continue;  // a probe below zero searches the first cell
            const double p = (probe + 0.5) * side;
            const AoiId found = alongY ? grid.queryNearestObject(0.5, p, 0, kNpc) : grid.queryNearestObject(p, 0.5, 0, kNpc);
            EXPECT_EQ(found, probe == cell ? id : 0) << where << " probe " << probe;
          }
          grid.removeObj(id);
        }
      }
    }
  }
}

}  // namespace
