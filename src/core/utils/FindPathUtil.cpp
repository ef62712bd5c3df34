/*
 * Answers movement requests given in pixels by turning them into cells, asking the grid search or
 * the map's walkability data, and giving pixels back. areaFindPath is the full route search: it
 * takes key points from FindPath when start and goal lie in different areas, and otherwise
 * searches the connected ground. tryMovePath tests one step and falls back on areaFindPath when
 * that step is closed. Everything works on the map FindPath currently holds, so initMap has to
 * come first; without a map the queries return a failed result and a tap is dropped.
 */
#include "core/utils/FindPathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/base/Runtime.h"
#include "platform/native/GridPathSearch.h"
#include "core/utils/GridConsts.h"

namespace FindPathUtil {

namespace {

struct State {
  std::function<void(double, double)> clickMove;
};
State& state() { return core::Runtime::current().get<State>(); }

// The pointer is borrowed: the shared_ptr it comes from is gone when this returns. Use it within
// one call and do not keep it across initMap.
core::PathMap* map() { return FindPath::currentMap().get(); }

// Negative ranges count as 0 and part cells round up, so a converted range of 1.2 cells becomes 2.
int cellRange(core::PathMap& m, double range) {
  return std::max(0, int(std::ceil(m.getGridRangeByPixelRange(std::max(range, 0.0)))));
}

// A grid search inside the connected ground, as one-cell steps at cell centres.
bool walkCells(core::PathMap& m, core::GridPos from, core::GridPos to, int range, FindPath::Path& out) {
  cc::MapData* data = m.mapFindpathData();
  if (!data) return false;
  static std::vector<cc::GridCell> cells;
  if (!cc::GridPathSearch::shared().find(*data, {from.x, from.y}, {to.x, to.y}, range, true, cells)) return false;
  // A non-empty out already ends on the from cell, so the first found cell is skipped to keep that
  // cell from appearing twice. On failure out is left as it was.
  for (size_t i = out.empty() ? 0 : 1; i < cells.size(); ++i)
    out.push_back({m.getPixelByGrid(cells[i].x, cells[i].y), false});
  return true;
}

Path makePath(FindPath::Path steps, double tx, double ty, double range) { return Path{std::move(steps), tx, ty, range}; }

}  // namespace

void initMap(std::shared_ptr<core::PathMap> m) { FindPath::initMap(std::move(m)); }
std::shared_ptr<core::PathMap> currentMap() { return FindPath::currentMap(); }

FindResult areaFindPath(double startX, double startY, double targetX, double targetY, double range) {
  core::PathMap* m = map();
  if (!m) return {};
  // The range is a square: with r = 1 a goal one column and one row away already counts as
  // reached. That case returns ok = false with atGoal set, so callers must look at atGoal before
  // treating the result as a failure.
  const int r = cellRange(*m, range);
  const core::GridPos sc = m->getGridByPixel(startX, startY), tc = m->getGridByPixel(targetX, targetY);
  // In 64 bits: either end may be a cell far off the map.
  if (std::abs(int64_t(sc.x) - tc.x) <= r && std::abs(int64_t(sc.y) - tc.y) <= r) return {false, {}, true};

  FindPath::Path steps;
  const std::optional<int> sg = m->getGridGroup(sc.x, sc.y), tg = m->getGridGroup(tc.x, tc.y);
  // Both cells need a known area above 0. A cell off the map or in area 0 goes to the plain search
  // below.
  const bool otherArea = m->maxGroup() > 0 && sg && tg && *sg > 0 && *tg > 0 && *sg != *tg;
  if (otherArea) {
    auto [found, keys] = FindPath::findKeyPointBySite(startX, startY, targetX, targetY);
    if (found) {
      // Walk each stretch cell by cell; the crossings are single jump steps.
      core::GridPos at = sc;
      // The start cell goes in first, so each stretch can append without repeating its first cell
      // and steps.back() is valid in the loop. Key 0 is not visited for the same reason.
      steps.push_back({m->getPixelByGrid(sc.x, sc.y), false});
      for (size_t i = 1; i < keys.size(); ++i) {
        const core::GridPos kc = m->getGridByPixel(keys[i].point.x, keys[i].point.y);
        if (keys[i].isJump) {
          steps.push_back({m->getPixelByGrid(kc.x, kc.y), true});
        } else if (!(kc == at) || i + 1 == keys.size()) {
          // Only the last stretch may stop within the goal range. Earlier ones use range 0,
          // because the next jump has to leave from exactly that cell. A stretch that cannot be
          // walked fails the whole search instead of trying the connected ground.
          const bool last = i + 1 == keys.size();
          if (!walkCells(*m, at, kc, last ? r : 0, steps)) return {};
        }
        at = m->getGridByPixel(steps.back().point.x, steps.back().point.y);
      }
      return {true, makePath(std::move(steps), targetX, targetY, range), false};
    }
    // No road between the two areas: fall back to the connected ground.
  }
  if (!walkCells(*m, sc, tc, r, steps)) return {};
  return {true, makePath(std::move(steps), targetX, targetY, range), false};
}

TryMoveResult tryMovePath(double nextX, double nextY, double goalX, double goalY, double selfX, double selfY,
                          double range) {
  core::PathMap* m = map();
  if (!m || !m->mapFindpathData()) return {};
  const core::GridPos from = m->getGridByPixel(selfX, selfY), to = m->getGridByPixel(nextX, nextY);
  const cc::MapData& data = *m->mapFindpathData();
  // Staying in the same cell crosses no border, so it is allowed without asking the search. In the
  // replanned result canMove stays false, and ok tells whether the new path can be used.
  if (from == to || cc::GridPathSearch::stepAllowed(data, {from.x, from.y}, {to.x, to.y})) return {true, false, {}};
  FindResult again = areaFindPath(selfX, selfY, goalX, goalY, range);
  return {false, again.ok, std::move(again.path)};
}

// Unlike areaFindPath, this does not test whether the start is already in range; the search alone
// decides.
std::pair<bool, Path> otherAreaFindPath(double x, double y, double targetX, double targetY, double range) {
  core::PathMap* m = map();
  if (!m) return {false, {}};
  const core::GridPos sc = m->getGridByPixel(x, y), tc = m->getGridByPixel(targetX, targetY);
  FindPath::Path steps;
  if (!walkCells(*m, sc, tc, cellRange(*m, range), steps)) return {false, {}};
  return {true, makePath(std::move(steps), targetX, targetY, range)};
}

void setClickMoveHandler(std::function<void(double, double)> handler) { state().clickMove = std::move(handler); }

void ClickmapMoveToPos(double x, double y) {
  if (!map() || !state().clickMove) return;
  std::optional<Point> p = FindPath::findNearestVilidPoint(x, y);
  if (p) state().clickMove(p->x, p->y);
}

DirStepResult findMovePosByDir(double x, double y, int direction) {
  core::PathMap* m = map();
  // The bounds protect the DIR_DELTA lookup; DIRECTION_NIL (-1) ends here with the point
  // unchanged.
  if (!m || !m->mapFindpathData() || direction < 0 || direction > 7) return {false, direction, {x, y}};
  const cc::MapData& data = *m->mapFindpathData();
  const core::GridPos from = m->getGridByPixel(x, y);
  auto tryDir = [&](int dx, int dy, DirStepResult& out) {
    // Pixel y grows upwards, rows downwards.
    const core::GridPos to{from.x + dx, from.y - dy};
    // The point moves by one whole tile and keeps its offset inside the cell, unlike path steps,
    // which sit on cell centres. It is set even when the step is refused, so a failed result still
    // names the blocked spot.
    out.point = {x + dx * data.tileWidth(), y + dy * data.tileHeight()};
    return cc::GridPathSearch::stepAllowed(data, {from.x, from.y}, {to.x, to.y});
  };
  const auto [dx, dy] = core::grid::DIR_DELTA[direction];
  DirStepResult out{false, direction, {}};
  if (tryDir(dx, dy, out)) {
    out.ok = true;
    return out;
  }
  // For example, a blocked facing 5 (right-up) tries 6 (right), then 4 (up), and the result
  // carries the facing really taken.
  if (dx != 0 && dy != 0) {
    // A blocked diagonal slides along its horizontal part, else its vertical one.
    for (int d : {dx > 0 ? core::grid::DIRECTION_RIGHT : core::grid::DIRECTION_LEFT,
                  dy > 0 ? core::grid::DIRECTION_UP : core::grid::DIRECTION_DOWN}) {
      const auto [ax, ay] = core::grid::DIR_DELTA[d];
      DirStepResult slide{true, d, {}};
      if (tryDir(ax, ay, slide)) return slide;
    }
  }
  tryDir(dx, dy, out);
  return out;
}

std::pair<bool, Point> findDirFirstCanMove(double x, double y, int direction) {
  core::PathMap* m = map();
  if (!m || !m->mapFindpathData() || direction < 0 || direction > 7) return {false, {x, y}};
  const cc::MapData& data = *m->mapFindpathData();
  const core::GridPos from = m->getGridByPixel(x, y);
  const auto [dx, dy] = core::grid::DIR_DELTA[direction];
  const auto& comp = data.components();
  const bool fromOpen = data.isTileCanWalk(from.x, from.y);
  for (int k = 1; k <= 10; ++k) {
    const core::GridPos c{from.x + dx * k, from.y - dy * k};
    if (!data.isTileCanWalk(c.x, c.y)) continue;
    // Components are compared only if the start cell is itself walkable; from a blocked start the
    // first walkable cell wins.
    if (fromOpen && comp[data.index(c.x, c.y)] != comp[data.index(from.x, from.y)]) continue;
    return {true, m->getPixelByGrid(c.x, c.y)};
  }
  return {false, {x, y}};
}

NearPosResult findNearestVilidPos(double x, double y, int rings) {
  core::PathMap* m = map();
  if (!m || !m->mapFindpathData()) return {};
  const cc::MapData& data = *m->mapFindpathData();
  const core::GridPos c = m->getGridByPixel(x, y);
  // Each ring tests just these eight directions, diagonals first: ring 2 looks at (2, 2) and (2,
  // 0) but not (2, 1). A smaller ring always wins, and connection to the start is not checked.
  static const int offsets[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int r = 1; r <= std::max(rings, 1); ++r)
    for (auto& o : offsets)
      if (data.isTileCanWalk(c.x + o[0] * r, c.y + o[1] * r)) {
        Point p = m->getPixelByGrid(c.x + o[0] * r, c.y + o[1] * r);
        return {true, p.x, p.y};
      }
  return {};
}

std::pair<bool, Point> findLastValidPoint(double startX, double startY, double targetX, double targetY) {
  // With no map the result is false, so getExtendPt leaves its point uncut.
  if (!map()) return {false, {startX, startY}};
  return FindPath::findLastValidPoint(startX, startY, targetX, targetY);
}

}  // namespace FindPathUtil
