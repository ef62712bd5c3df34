/*
 * Looks depth first for a chain of map exits leading to another map and returns it as steps to
 * walk. spanMapMoveTarget deals with the same-map case and adds the destination, while spanMapMove
 * recurses over one shared route and one shared set of maps. Exit rows and cell centres come
 * through two replaceable functions; the second starts empty, so it must be installed before a
 * search takes an exit.
 */
#include "qvgame/scene/model/vo/SceneGraphVo.h"

#include "core/managers/ConfigManager.h"
#include "platform/base/Error.h"

namespace {

SceneGraphVo::ExitSource& exitSource() {
  static SceneGraphVo::ExitSource source = [](int mapId) {
    return ConfigManager::getConfig("PortalData", core::Value(mapId));
  };
  return source;
}

SceneGraphVo::CellCentre& cellCentre() {
  static SceneGraphVo::CellCentre centre;
  return centre;
}

// The exit records of a row; a bare record counts as a list of one.
std::vector<core::Value> exitsOf(const core::Value& row) {
  std::vector<core::Value> out;
  if (!row.isTable()) return out;
  // Only a bare record has its own map_id, which tells it from a list; list entries count from 1.
  if (!row.get("map_id").isNil()) {
    out.push_back(row);
    return out;
  }
  for (size_t i = 1; i <= row.size(); ++i) out.push_back(row.get(int64_t(i)));
  return out;
}

}  // namespace

void SceneGraphVo::setExitSource(ExitSource source) { exitSource() = std::move(source); }
void SceneGraphVo::setCellCentre(CellCentre centre) { cellCentre() = std::move(centre); }

std::vector<SceneGraphVo::RouteStep> SceneGraphVo::spanMapMoveTarget(int startMapId, int targetMapId, double startX,
                                                                     double startY, double targetX, double targetY,
                                                                     double targetRadius) const {
  if (startMapId == targetMapId) return {{targetMapId, targetX, targetY, targetRadius}};
  std::vector<RouteStep> route;
  std::set<int> marks;
  spanMapMove(startMapId, targetMapId, startX, startY, route, marks);
  // An empty result means no exit chain reaches the target map.
  if (route.empty()) return {};
  route.push_back({targetMapId, targetX, targetY, targetRadius});
  return route;
}

bool SceneGraphVo::spanMapMove(int startMapId, int targetMapId, double startX, double startY,
                               std::vector<RouteStep>& routList, std::set<int>& inRout) {
  // An empty exit source reads as a map without exits, which ends this branch.
  const std::vector<core::Value> exits = exitsOf(exitSource() ? exitSource()(startMapId) : core::Value());
  if (exits.empty()) return false;
  for (const core::Value& e : exits) {
    const int target = int(e.get("target_map_id").asInt());
    if (inRout.count(target)) continue;
    const int mapId = int(e.get("map_id").asInt());
    if (!cellCentre()) platform::raise("SceneGraphVo: no map geometry installed");
    const core::Point p = cellCentre()(mapId, int(e.get("posx").asInt()), int(e.get("posy").asInt()));
    routList.push_back({mapId, p.x, p.y, std::nullopt});
    inRout.insert(mapId);
    if (target == targetMapId) return true;
    if (spanMapMove(target, targetMapId, startX, startY, routList, inRout)) return true;
    // Undoes a failed branch before the next exit is tried. With goal 4, map 1 leading to 2 and 3,
    // and 2 only back to 1, the step towards 2 is dropped and 3 follows.
    routList.pop_back();
    inRout.erase(mapId);
  }
  return false;
}
