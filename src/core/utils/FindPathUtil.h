// FindPathUtil: the path-finding service of the world scene. Paths handed to
// movers are one-cell steps in the eight directions (a move message carries
// one direction per step), each step the pixel centre of its cell; routes
// through other areas of the map carry their jumps as steps marked isJump.
// Goal ranges are squares of cells around the goal, as the arrival checks
// are; a range below 30 counts cells, a larger one pixels.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/utils/FindPath.h"

namespace FindPathUtil {

using core::Point;

struct Path {
  FindPath::Path steps;
  double endX = 0;
  double endY = 0;
  double range = 0;
  bool empty() const { return steps.empty(); }
  size_t size() const { return steps.size(); }
};

struct FindResult {
  bool ok = false;
  Path path;
  bool atGoal = false;  // when not ok: the start already stands at the goal
};
struct TryMoveResult {
  bool canMove = false;
  bool ok = false;
  Path path;
};
struct DirStepResult {
  bool ok = false;
  int direction = -1;
  Point point;
};
struct NearPosResult {
  bool ok = false;
  double x = 0;
  double y = 0;
};

// The map just entered; before the area-of-interest grid is set up.
void initMap(std::shared_ptr<core::PathMap> map);
std::shared_ptr<core::PathMap> currentMap();

FindResult areaFindPath(double startX, double startY, double targetX, double targetY, double range);
// Before each step of a path: whether the next step is open, else a new path
// from where the actor stands to the same goal.
TryMoveResult tryMovePath(double nextX, double nextY, double goalX, double goalY, double selfX, double selfY,
                          double range);
// A walk inside the connected ground only (no jumps), for the escort cart.
std::pair<bool, Path> otherAreaFindPath(double x, double y, double targetX, double targetY, double range);
// A tap on the map: walks the main player to the nearest open point there
// through the handler the scene view installs.
void ClickmapMoveToPos(double x, double y);
void setClickMoveHandler(std::function<void(double x, double y)> handler);
// One cell step in a facing; a blocked diagonal slides along an open axis.
DirStepResult findMovePosByDir(double x, double y, int direction);
// The first open cell beyond a block in a facing (within ten cells), on ground
// connected to the start.
std::pair<bool, Point> findDirFirstCanMove(double x, double y, int direction);
// An open cell next to the target's cell (within `rings` cells), not the cell itself.
NearPosResult findNearestVilidPos(double x, double y, int rings = 1);
std::pair<bool, Point> findLastValidPoint(double startX, double startY, double targetX, double targetY);

}  // namespace FindPathUtil
