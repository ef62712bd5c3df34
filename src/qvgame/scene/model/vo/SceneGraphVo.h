// SceneGraphVo: through which exits, in which maps, the main player must walk
// to reach a point in another map. Every search reads the exit table afresh;
// the first route found in exit order wins (not the shortest), and a route
// never leads back into a map it has already left.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "core/base/Value.h"
#include "core/utils/Math.h"

class SceneGraphVo {
 public:
  struct RouteStep {
    int mapId = 0;
    double x = 0;
    double y = 0;
    std::optional<double> radius;  // last step only
  };
  // A map's exit row: a list of exit records or one bare record (nil: none).
  using ExitSource = std::function<core::Value(int mapId)>;
  // The pixel centre of a cell of any map.
  using CellCentre = std::function<core::Point(int mapId, int gx, int gy)>;

  SceneGraphVo() = default;

  std::vector<RouteStep> spanMapMoveTarget(int startMapId, int targetMapId, double startX, double startY,
                                           double targetX, double targetY, double targetRadius) const;
  static bool spanMapMove(int startMapId, int targetMapId, double startX, double startY,
                          std::vector<RouteStep>& routList, std::set<int>& inRout);

  // Where exits and cell centres come from (the exit table and the map
  // geometry by default, once the scene installs them).
  static void setExitSource(ExitSource source);
  static void setCellCentre(CellCentre centre);
};
