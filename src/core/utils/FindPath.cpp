/*
 * Finds walking and jumping routes between pixel positions on a map whose areas are joined by
 * one-way jump links. initMap has to come first: it stores the map and the area graph in the
 * current Runtime, and the searches read both from there. areaFindPath picks the method: a
 * straight walk or a grid search inside one area, findPathInDifGroup across areas. The latter
 * tries a single jump, then key points along a road of areas, then samples along the straight
 * line. In a resulting path, isJump marks a step that is reached by jumping.
 */
#include "core/utils/FindPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/Runtime.h"
#include "core/utils/AStar.h"
#include "core/utils/GridConsts.h"

namespace FindPath {

using core::grid::ROLE_CHECK_STEP_LENGTH;
using core::grid::ROLE_JUMP_LENGTH;

namespace {

// Also caps the cost of a crossing in findKeyPointBySite. Costs there are squared distances, so a
// take-off point 10000 pixels away or farther is not chosen.
constexpr double kUnreached = 100000000;
constexpr double kRouteBound = 99999;

struct State {
  std::shared_ptr<core::PathMap> map;
  Graph graph;
};

State& state() { return core::Runtime::current().get<State>(); }

core::PathMap& map() {
  auto& m = state().map;
  if (!m) throw std::logic_error("FindPath: no map (initMap first)");
  // Everything that needs the map goes through here, so a missing initMap shows up as an exception
  // and not as a null access.
  return *m;
}

cc::MapData* data() { return map().mapFindpathData(); }

std::optional<int> groupAt(double x, double y) {
  core::GridPos c = map().getGridByPixel(x, y);
  return map().getGridGroup(c.x, c.y);
}

// Areas count from 1 and index the graph directly; row 0 is unused and refused here.
bool hasRow(const Graph& g, int area) { return area >= 1 && size_t(area) < g.size(); }

// The labelling search shared by both area searches; `row` holds the start
// area's tentative distances (-1 none yet).
std::vector<int> search(const Graph& graph, std::vector<double> row, int startGroup, int targetGroup, int maxGroup) {
  std::vector<char> labelled(size_t(maxGroup) + 1, 0);
  std::vector<int> order{startGroup};
  labelled[startGroup] = 1;
  for (int round = 1; round <= maxGroup - 1; ++round) {
    int pick = -1;
    double best = kUnreached;
    // The strict comparison gives a tie to the lowest area number.
    for (int a = 1; a <= maxGroup; ++a)
      if (!labelled[a] && row[a] >= 0 && row[a] < best) {
        best = row[a];
        pick = a;
      }
    if (pick < 0) {
      // No reachable area is left. Repeating the last one keeps the order at full length, and the
      // repeat merely rebuilds the same route below.
      order.push_back(order.back());
      continue;
    }
    labelled[pick] = 1;
    order.push_back(pick);
    for (int v = 1; v <= maxGroup; ++v) {
      if (labelled[v] || graph[pick][v] <= 0) continue;
      // Each further border costs 1 whatever its edge holds, so only the start area's own row can
      // carry finer weights.
      const double nd = row[pick] + 1;
      if (row[v] < 0 || nd < row[v]) row[v] = nd;
    }
  }
  // Routes: each area hangs under the lowest-numbered earlier-labelled area
  // with the smallest positive edge in its own row.
  std::map<int, std::vector<int>> route;
  route[startGroup] = {startGroup};
  for (size_t i = 1; i < order.size(); ++i) {
    const int a = order[i];
    int pred = 1;
    double best = kRouteBound;
    for (int b = 1; b <= maxGroup; ++b) {
      if (b == a || std::find(order.begin(), order.begin() + long(i), b) == order.begin() + long(i)) continue;
      if (graph[a][b] > 0 && graph[a][b] < best) {
        best = graph[a][b];
        pred = b;
      }
    }
    // The start can occur again in the order as a repeat; its route must stay the start alone.
    if (a == startGroup) continue;
    std::vector<int> r = route.count(pred) ? route[pred] : std::vector<int>{};
    r.push_back(a);
    route[a] = std::move(r);
  }
  auto it = route.find(targetGroup);
  return it == route.end() ? std::vector<int>{} : it->second;
}

}  // namespace

void initMap(std::shared_ptr<core::PathMap> m) {
  State& s = state();
  s.map = std::move(m);
  const int n = s.map ? s.map->maxGroup() : 0;
  // -1 means no link, 0 the area itself and 1 a direct jump. Links are entered from their own
  // area's side only, so the graph need not be symmetric.
  s.graph.assign(size_t(n) + 1, std::vector<double>(size_t(n) + 1, -1));
  // A null map clears the state: currentMap then gives null, and the searches that need a map
  // throw.
  if (!s.map) return;
  const auto& links = s.map->groupJumpData();
  for (int i = 1; i <= n; ++i) {
    auto it = links.find(i);
    for (int j = 1; j <= n; ++j) {
      if (i == j) {
        s.graph[i][j] = 0;
        continue;
      }
      if (it == links.end()) continue;
      for (const core::JumpLink& l : it->second)
        if (l.group == j) {
          s.graph[i][j] = 1;
          break;
        }
    }
  }
}

std::shared_ptr<core::PathMap> currentMap() { return state().map; }
const Graph& groupGraph() { return state().graph; }

// The second point is where the straight walk ended, so even with a false result the path leads
// towards the target as far as the walk came.
std::pair<bool, Path> findPathByDirction(double startX, double startY, double targetX, double targetY) {
  auto [ok, end] = AStar::pathFindDirection(data(), startX, startY, targetX, targetY, 0, ROLE_CHECK_STEP_LENGTH);
  return {ok, Path{{{startX, startY}, false}, {end, false}}};
}

Point findValidPointFromTarget2Start(double startX, double startY, double targetX, double targetY) {
  // The two ends are exchanged on purpose: the line is tested from the target back towards the
  // start.
  return AStar::firstPoint(data(), targetX, targetY, startX, startY, ROLE_CHECK_STEP_LENGTH).second;
}

std::pair<bool, Point> findValidPointToJumpForRocker(double startX, double startY, double targetX, double targetY) {
  const double d = Math::distance({startX, startY}, {targetX, targetY});
  // Coinciding points give no direction: the far point is the start itself.
  Point far{startX, startY};
  // Stretches or shortens the direction to exactly one jump length from the start. With the target
  // 50 to the right, far lies ROLE_JUMP_LENGTH to the right. The test then runs from the target
  // towards far.
  if (d > 0)
    far = {startX + (targetX - startX) * ROLE_JUMP_LENGTH / d, startY + (targetY - startY) * ROLE_JUMP_LENGTH / d};
  return AStar::firstPoint(data(), targetX, targetY, far.x, far.y, ROLE_CHECK_STEP_LENGTH);
}

bool findNotValidPoint(double startX, double startY, double targetX, double targetY) {
  return !AStar::pathFindDirection(data(), startX, startY, targetX, targetY, 0, ROLE_CHECK_STEP_LENGTH).first;
}

// Uses half the usual step for a finer stop. The result is false when the walk did not leave the
// start at all.
std::pair<bool, Point> findLastValidPoint(double startX, double startY, double targetX, double targetY) {
  Point end =
      AStar::pathFindDirection(data(), startX, startY, targetX, targetY, 0, ROLE_CHECK_STEP_LENGTH / 2).second;
  return {!(end.x == startX && end.y == startY), end};
}

// Turns grid cells into pixels but keeps the exact start and target, so a figure does not jerk to
// a cell's own pixel at either end. A path that ends in another cell than the target's keeps that
// cell's pixel.
Path changeToFixelPoint(const std::optional<std::vector<Point>>& gridPath, double startX, double startY,
                        double targetX, double targetY) {
  Path out;
  if (!gridPath) return out;
  const core::GridPos targetCell = map().getGridByPixel(targetX, targetY);
  const size_t n = gridPath->size();
  for (size_t i = 0; i < n; ++i) {
    const Point& c = (*gridPath)[i];
    // A path of one cell skips this case, so that its cell can become the target below.
    if (i == 0 && n > 1)
      out.push_back({{startX, startY}, false});
    else if (i == n - 1 && int(c.x) == targetCell.x && int(c.y) == targetCell.y)
      out.push_back({{targetX, targetY}, false});
    else
      out.push_back({map().getPixelByGrid(int(c.x), int(c.y)), false});
  }
  return out;
}

std::pair<bool, Path> areaFindPath(double startX, double startY, double targetX, double targetY, bool refuseJump) {
  if (startX == targetX && startY == targetY) return {false, {}};
  const core::GridPos sc = map().getGridByPixel(startX, startY), tc = map().getGridByPixel(targetX, targetY);
  // Within one cell there is nothing to search, so the straight step is returned unchecked.
  if (sc == tc) return {true, Path{{{startX, startY}, false}, {{targetX, targetY}, false}}};
  const std::optional<int> sg = map().getGridGroup(sc.x, sc.y), tg = map().getGridGroup(tc.x, tc.y);
  // A target that cannot be entered gets the straight walk towards it, without a grid search or a
  // jump.
  if (!AStar::isValid(data(), tc.x, tc.y)) return findPathByDirction(startX, startY, targetX, targetY);
  // A start without an area has no jump links to look up, so it is handled as if both points
  // shared an area.
  if (!sg || sg == tg) {
    auto walk = findPathByDirction(startX, startY, targetX, targetY);
    // The straight walk is tried first; the grid search runs only when the line is blocked.
    if (walk.first) return walk;
    auto [ok, cells] = AStar::pathFind(data(), sc.x, sc.y, tc.x, tc.y, 0, true);
    return {ok, changeToFixelPoint(cells, startX, startY, targetX, targetY)};
  }
  if (refuseJump) return findPathByDirction(startX, startY, targetX, targetY);
  // The flag is true for whichever route comes back, including one from areaLineFind that ends
  // before the target.
  return {true, findPathInDifGroup(startX, startY, targetX, targetY)};
}

Path findPathInDifGroup(double startX, double startY, double targetX, double targetY) {
  const Point s{startX, startY}, t{targetX, targetY};
  // Compares squares to save the root: a target within one jump needs no road.
  if (Math::distanceWithNoSqrt(s, t) <= ROLE_JUMP_LENGTH * ROLE_JUMP_LENGTH) return Path{{s, false}, {t, true}};
  auto [found, keys] = findKeyPointBySite(startX, startY, targetX, targetY);
  if (found) return getPathByKeyPoint(keys);
  return areaLineFind(startX, startY, targetX, targetY).second;
}

// Builds the corner points of a route: the start, a take-off and a landing point for each border
// crossed, and the target. Walking between them is filled in later by getPathByKeyPoint.
std::pair<bool, Path> findKeyPointBySite(double startX, double startY, double targetX, double targetY) {
  const Point s{startX, startY}, t{targetX, targetY};
  const std::optional<int> sg = groupAt(startX, startY), tg = groupAt(targetX, targetY);
  if (!sg || !tg) return {false, {}};
  const std::vector<int> road = dijkstraFixStartWeight(groupGraph(), *sg, *tg, map().maxGroup(), startX, startY);
  if (road.empty()) return {false, {}};
  Path keys{{s, false}};
  Point ref = s;
  const auto& links = map().groupJumpData();
  for (size_t i = 0; i + 1 < road.size(); ++i) {
    // On the last border of a road with three or more areas, the way from the landing to the
    // target counts too. For the road 1, 4, 7 that is the crossing from 4 to 7; on a two-area road
    // only the take-off distance counts.
    const bool weighTarget = road.size() >= 3 && i + 2 == road.size();
    auto it = links.find(road[i]);
    if (it == links.end()) continue;
    const core::JumpLink* chosen = nullptr;
    double best = kUnreached;
    for (const core::JumpLink& l : it->second) {
      if (l.group != road[i + 1]) continue;
      double cost = Math::distanceWithNoSqrt(ref, l.from) + (weighTarget ? Math::distanceWithNoSqrt(l.to, t) : 0);
      if (cost < best) {
        best = cost;
        chosen = &l;
      }
    }
    // No crossing near enough: this border gets no key points.
    if (!chosen) continue;
    keys.push_back({chosen->from, false});
    keys.push_back({chosen->to, true});
    // The next crossing is measured from this landing, not from the original start.
    ref = chosen->to;
  }
  keys.push_back({t, false});
  return {true, keys};
}

std::vector<int> dijkstraFixStartWeight(const Graph& graph, int startGroup, int targetGroup, int maxGroup,
                                        double startX, double startY) {
  // A direct link settles the road at once, before any weighting.
  if (hasRow(graph, startGroup) && targetGroup >= 1 && size_t(targetGroup) < graph[startGroup].size() &&
      graph[startGroup][targetGroup] == 1)
    return {startGroup, targetGroup};
  // The weights depend on this start position, so they go into a copy and the shared graph stays
  // unchanged.
  Graph copy = graph;
  if (!hasRow(copy, startGroup) || maxGroup < 1 || copy.size() < size_t(maxGroup) + 1) return {};
  // Weight the start's exits by how near their jump-off points lie.
  std::vector<std::pair<int, double>> exits;  // area, nearest squared distance
  auto map_ = state().map;
  if (map_) {
    auto it = map_->groupJumpData().find(startGroup);
    if (it != map_->groupJumpData().end())
      for (const core::JumpLink& l : it->second) {
        // An area reached by several links gets one entry, holding its nearest take-off point.
        auto e = std::find_if(exits.begin(), exits.end(), [&](const auto& p) { return p.first == l.group; });
        if (e == exits.end()) e = exits.insert(exits.end(), {l.group, kUnreached});
        e->second = std::min(e->second, Math::distanceWithNoSqrt({startX, startY}, l.from));
      }
  }
  std::stable_sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (size_t k = 0; k < exits.size(); ++k) {
    const int area = exits[k].first;
    // Link data may name an area outside the graph, which must not be used as an index.
    if (area < 1 || area > maxGroup) continue;
    // The nearest exit gets 1.1 and the next 1.2, so among roads with equally many borders the
    // nearer exit tends to win.
    copy[startGroup][area] = exitWeight(int(k + 1));
  }
  return search(copy, copy[startGroup], startGroup, targetGroup, maxGroup);
}

std::vector<int> dijkstra(const Graph& graph, int startGroup, int targetGroup, int maxGroup) {
  if (!hasRow(graph, startGroup) || maxGroup < 1 || graph.size() < size_t(maxGroup) + 1) return {};
  return search(graph, graph[startGroup], startGroup, targetGroup, maxGroup);
}

// Rank 3 gives 1.3. Every weight lies above 1 and below 2, so a direct exit stays cheaper than a
// detour over another area, which costs at least 2.1.
double exitWeight(int rank) { return std::stod("1." + std::to_string(rank)); }

// Walks the straight line in fixed steps and jumps over stretches that cannot be entered. It is
// true when the last sample is reached; otherwise the path holds the part up to the last reachable
// sample.
std::pair<bool, Path> areaLineFind(double startX, double startY, double targetX, double targetY) {
  const Point s{startX, startY}, t{targetX, targetY};
  Path path{{s, false}};
  const double d = Math::distance(s, t);
  if (d <= ROLE_JUMP_LENGTH) {
    path.push_back({t, true});
    return {true, path};
  }
  const int n = Math::clampToInt(std::floor(d / ROLE_CHECK_STEP_LENGTH));
  const double dx = targetX - startX, dy = targetY - startY;
  // The angle is taken from absolute lengths and so lies in the first quadrant; the signs are
  // restored below. A vertical line is set apart to avoid dividing by zero.
  const double phi = dx == 0 ? M_PI / 2 : std::atan(std::abs(dy) / std::abs(dx));
  double sx = std::cos(phi) * ROLE_CHECK_STEP_LENGTH, sy = std::sin(phi) * ROLE_CHECK_STEP_LENGTH;
  if (targetX < startX) sx = -sx;
  if (targetY < startY) sy = -sy;
  Point sample = s, lastWalk = s;
  bool gap = false, ok = false;
  for (int k = 1; k <= n; ++k) {
    // Each sample builds on the previous rounded one, not on the start.
    sample = {Math::round(sample.x + sx, 1), Math::round(sample.y + sy, 1)};
    if (!map().isPixelAttainable(sample.x, sample.y)) {
      // Past a jump's reach no later sample can be reached either.
      if (Math::distanceWithNoSqrt(sample, lastWalk) > ROLE_JUMP_LENGTH * ROLE_JUMP_LENGTH) break;
      gap = true;
      continue;
    }
    if (Math::distanceWithNoSqrt(sample, lastWalk) > ROLE_JUMP_LENGTH * ROLE_JUMP_LENGTH) break;
    Point p{std::ceil(sample.x), std::ceil(sample.y)};
    // The whole steps usually end a little before the target, so the last one is replaced by the
    // target itself: a distance of 5.5 steps has five samples, and the fifth becomes the target.
    if (k == n) {
      p = t;
      ok = true;
    }
    // The step is a jump when at least one sample since the last walkable one could not be
    // entered.
    path.push_back({p, gap});
    lastWalk = sample;
    gap = false;
  }
  return {ok, path};
}

Path getPathByKeyPoint(const Path& keyPoints) {
  Path path;
  if (keyPoints.empty()) return path;
  path.push_back(keyPoints[0]);
  for (size_t i = 1; i < keyPoints.size(); ++i) {
    const PathStep& key = keyPoints[i];
    // Taken from the path built so far, which may have ended in another place than the previous
    // key point.
    const Point last = path.back().point;
    const core::GridPos lc = map().getGridByPixel(last.x, last.y), kc = map().getGridByPixel(key.point.x, key.point.y);
    if (key.isJump || lc == kc) {
      path.push_back(key);
      continue;
    }
    auto [ok, cells] = AStar::pathFind(data(), lc.x, lc.y, kc.x, kc.y, 0, true);
    Path steps = changeToFixelPoint(cells, last.x, last.y, key.point.x, key.point.y);
    // The grid search gave no usable way, so the key point is joined by a straight step and the
    // route still continues to it.
    if (steps.size() <= 1) {
      path.push_back(key);
      continue;
    }
    // The first step repeats the point the path already ends with, so it is left out.
    path.insert(path.end(), steps.begin() + 1, steps.end());
  }
  return path;
}

// Returns the position itself when its cell is valid, else the pixel of the first valid neighbour,
// diagonal cells before straight ones. It looks one cell far and gives nothing beyond that.
std::optional<Point> findNearestVilidPoint(double x, double y) {
  const core::GridPos c = map().getGridByPixel(x, y);
  if (AStar::isValid(data(), c.x, c.y)) return Point{x, y};
  static const int offsets[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (auto& o : offsets)
    if (AStar::isValid(data(), c.x + o[0], c.y + o[1])) return map().getPixelByGrid(c.x + o[0], c.y + o[1]);
  return std::nullopt;
}

}  // namespace FindPath
