#include "core/utils/AStar.h"

namespace AStar {

cc::MapPointList& pointList() {
  static cc::MapPointList list;
  return list;
}

namespace {
Point firstOf(const cc::MapPointList& list) {
  cc::MapPoint p = list.getPoint(0);
  return {p.x, p.y};
}
}  // namespace

bool isValid(const cc::MapData* data, int gridX, int gridY) { return data && data->isTileCanWalk(gridX, gridY); }

std::pair<bool, std::vector<Point>> pathFind(const cc::MapData* data, int startGridX, int startGridY, int targetGridX,
                                             int targetGridY, int targetGridRange, bool isOptimize) {
  cc::MapPointList& list = pointList();
  if (!cc::MapAStar::pathFind(data, startGridX, startGridY, targetGridX, targetGridY, targetGridRange, isOptimize,
                              &list))
    return {false, {}};
  std::vector<Point> out;
  const int count = list.getPointCount();
  out.reserve(size_t(count));
  for (int i = 0; i < count; ++i) out.push_back({list.getPoint(i).x, list.getPoint(i).y});
  return {true, std::move(out)};
}

std::pair<bool, Point> pathFindDirection(const cc::MapData* data, double startX, double startY, double endX,
                                         double endY, double endRange, double stepDis) {
  cc::MapPointList& list = pointList();
  bool ok = cc::MapAStar::directWalk(data, startX, startY, endX, endY, endRange, stepDis, &list);
  return {ok, firstOf(list)};
}

std::pair<bool, Point> firstPoint(const cc::MapData* data, double startX, double startY, double endX, double endY,
                                  double stepDis) {
  cc::MapPointList& list = pointList();
  bool ok = cc::MapAStar::firstPoint(data, startX, startY, endX, endY, stepDis, &list);
  return {ok, firstOf(list)};
}

}  // namespace AStar
