// FindPath: routes across maps whose walkable areas (groups) are joined only
// by jump crossings. It keeps a graph of the areas, picks the sequence of
// areas with a shortest-path search whose first edges are weighted by how near
// each exit lies, chooses one crossing per border and fills the stretches
// inside each area with the grid search. Beside that: straight walks and
// probes for joystick movement and a walkable point next to a blocked one.
// Pixels unless a name says cells; cells have rows counted from the top.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/Math.h"
#include "platform/native/MapData.h"

namespace core {

// One jump link leaving an area: jump-off point here, landing point there.
struct JumpLink {
  Point from;
  Point to;
  int group = 0;  // the landing area
};

struct GridPos {
  int x = 0;
  int y = 0;
  bool operator==(const GridPos& o) const { return x == o.x && y == o.y; }
};

// What path finding reads of a map (the scene's map information provides it).
class PathMap {
 public:
  virtual ~PathMap() = default;
  virtual const std::map<int, std::vector<JumpLink>>& groupJumpData() const = 0;
  virtual int maxGroup() const = 0;
  virtual cc::MapData* mapFindpathData() const = 0;
  virtual GridPos getGridByPixel(double x, double y) const = 0;
  virtual Point getPixelByGrid(int gx, int gy) const = 0;
  // The area of a cell; nothing outside the map.
  virtual std::optional<int> getGridGroup(int gx, int gy) const = 0;
  virtual bool isPixelAttainable(double x, double y) const = 0;
  // A range below 30 is cells already; a larger one pixels, made cells.
  virtual double getGridRangeByPixelRange(double range) const = 0;
};

}  // namespace core

namespace FindPath {

using core::Point;

struct PathStep {
  Point point;
  bool isJump = false;
  bool operator==(const PathStep& o) const { return point == o.point && isJump == o.isJump; }
};
using Path = std::vector<PathStep>;
// Square matrix indexed 1..maxGroup (row and column 0 unused).
using Graph = std::vector<std::vector<double>>;

void initMap(std::shared_ptr<core::PathMap> map);
std::shared_ptr<core::PathMap> currentMap();
const Graph& groupGraph();

std::pair<bool, Path> areaFindPath(double startX, double startY, double targetX, double targetY,
                                   bool refuseJump = false);
std::pair<bool, Path> findPathByDirction(double startX, double startY, double targetX, double targetY);
Point findValidPointFromTarget2Start(double startX, double startY, double targetX, double targetY);
std::pair<bool, Point> findValidPointToJumpForRocker(double startX, double startY, double targetX, double targetY);
bool findNotValidPoint(double startX, double startY, double targetX, double targetY);
std::pair<bool, Point> findLastValidPoint(double startX, double startY, double targetX, double targetY);
Path findPathInDifGroup(double startX, double startY, double targetX, double targetY);
std::pair<bool, Path> findKeyPointBySite(double startX, double startY, double targetX, double targetY);
std::vector<int> dijkstraFixStartWeight(const Graph& graph, int startGroup, int targetGroup, int maxGroup,
                                        double startX, double startY);
std::vector<int> dijkstra(const Graph& graph, int startGroup, int targetGroup, int maxGroup);
std::pair<bool, Path> areaLineFind(double startX, double startY, double targetX, double targetY);
Path getPathByKeyPoint(const Path& keyPoints);
Path changeToFixelPoint(const std::optional<std::vector<Point>>& gridPath, double startX, double startY,
                        double targetX, double targetY);
std::optional<Point> findNearestVilidPoint(double x, double y);
// The exit weight of the area ranked k (from 1) by nearness: "1." followed by k.
double exitWeight(int rank);

}  // namespace FindPath
