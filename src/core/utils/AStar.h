// AStar: the game's thin layer over the native grid path search. It owns the
// one point list that the native searches fill and copies the points out, so
// the result of one call is never changed by the next.
#pragma once

#include <utility>
#include <vector>

#include "core/utils/Math.h"
#include "platform/native/GridPathSearch.h"

namespace AStar {

using core::Point;

bool isValid(const cc::MapData* mapFindPathData, int gridX, int gridY);
// Cells from the start cell to the last cell of the path, or false and none.
std::pair<bool, std::vector<Point>> pathFind(const cc::MapData* mapFindPathData, int startGridX, int startGridY,
                                             int targetGridX, int targetGridY, int targetGridRange, bool isOptimize);
// The straight walk between pixels: whether it got through, and where it ended.
std::pair<bool, Point> pathFindDirection(const cc::MapData* mapFindPathData, double startX, double startY,
                                         double endX, double endY, double endRange, double stepDis);
// The first walkable point from the start towards the end.
std::pair<bool, Point> firstPoint(const cc::MapData* mapFindPathData, double startX, double startY, double endX,
                                  double endY, double stepDis);

// The shared native list (exposed for tests).
cc::MapPointList& pointList();

}  // namespace AStar
