/*
 * Answers cell and pixel questions from the scene model's current map, and reads exits and other
 * maps' layouts from configuration. The current-map functions go through one lookup that yields
 * nothing unless the asked map is the loaded one, so callers get an empty result or false rather
 * than another map's geometry. Reachability is settled first by the areas of the two cells and
 * only then by a grid search.
 */
#include "qvgame/scene/MapUtil.h"

#include "config/WorldData.h"
#include "core/utils/AStar.h"
#include "platform/base/Log.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace MapUtil {

namespace {
const SceneInfoVo* currentInfo(int mapId) {
  SceneModel* model = SceneModel::current();
  if (!model || !model->getSceneInfo()) return nullptr;
  const SceneInfoVo* info = model->getSceneInfo().get();
  if (info->getMapId().asInt() != mapId) return nullptr;
  return info;
}
}  // namespace

bool isGridAttainableFrom(const core::PathMap& map, core::GridPos from, int gx, int gy) {
  cc::MapData* data = map.mapFindpathData();
  if (!data || !AStar::isValid(data, gx, gy)) return false;
  // Checked after validity, so standing on the target counts as reached only if the cell is valid.
  if (from.x == gx && from.y == gy) return true;
  // A cell may have no group; then, as with two cells of the same group, the grid search below
  // decides.
  const std::optional<int> start = map.getGridGroup(from.x, from.y), target = map.getGridGroup(gx, gy);
  if (start && target && *start != *target) {
    // Another area: reachable when the area graph has a road there.
    const FindPath::Graph& graph = FindPath::groupGraph();
    return !FindPath::dijkstra(graph, *start, *target, map.maxGroup()).empty();
  }
  return AStar::pathFind(data, from.x, from.y, gx, gy, 0, true).first;
}

bool isGridAttainable(int mapId, int gx, int gy) {
  const SceneInfoVo* info = currentInfo(mapId);
  if (!info) return false;
  auto me = SceneModel::current()->getMainPlayer();
  if (!me) return false;
  const core::Point p = me->getPosition();
  return isGridAttainableFrom(*info, info->getGridByPixel(p.x, p.y), gx, gy);
}

std::optional<core::Point> getPixelByGrid(int mapId, int gx, int gy) {
  const SceneInfoVo* info = currentInfo(mapId);
  if (!info) return std::nullopt;
  return info->getPixelByGrid(gx, gy);
}

std::optional<core::Point> getPixelFromTopByGrid(int mapId, int gx, int gy) {
  const SceneInfoVo* info = currentInfo(mapId);
  if (!info) return std::nullopt;
  const core::Point p = info->getPixelByGrid(gx, gy);
  // Flips y against the map height: on a map 2000 pixels high, a cell centre at y 300 becomes
  // 1700.
  return core::Point{p.x, info->getMapSize().second - p.y};
}

// A block of a map's own ground picture, which comes with the map's data (the
// interface art draws none).
std::string getMapResUrl(const std::string& mapResId, const std::string& key) {
  std::string url = "map/";
  url.append(mapResId).append("/front/").append(key).append(".jpg");
  return url;
}

std::optional<core::GridPos> getGridByPixel(int mapId, double x, double y) {
  const SceneInfoVo* info = currentInfo(mapId);
  if (!info) return std::nullopt;
  return info->getGridByPixel(x, y);
}

std::optional<core::Point> cellCentreOnMap(int mapId, int gx, int gy) {
  if (const SceneInfoVo* info = currentInfo(mapId)) return info->getPixelByGrid(gx, gy);
  // Building the layout can throw; that is logged as a warning and the caller gets nothing, as for
  // a map without a layout.
  try {
    if (auto info = SceneInfoVo::create(mapId)) return info->getPixelByGrid(gx, gy);
  } catch (const std::exception& e) {
    platform::log::write(platform::log::Level::Warn,
                         "map " + std::to_string(mapId) + " has no layout: " + e.what());
  }
  return std::nullopt;
}

core::Value routeExits(int mapId) {
  const core::Value row = ConfigManager::getMapExit(core::Value(static_cast<int64_t>(mapId)));
  core::Value out = core::Value::array({});
  if (!row.isTable()) return out;
  auto add = [&](const core::Value& e) {
    // An entry without a target map leads nowhere, so the route search never sees it.
    if (!e.isTable() || e.get("to_map").isNil()) return;
    out.push(core::Value::table({{"map_id", static_cast<int64_t>(mapId)},
                                 {"posx", e.get("posx")},
                                 {"posy", e.get("posy")},
                                 {"target_map_id", e.get("to_map")},
                                 {"name", e.get("name")}}));
  };
  // The row comes in two shapes: one exit with its own posx, or a list of exits. Both end up as a
  // list.
  if (!row.get("posx").isNil()) {
    add(row);
  } else {
    // List entries are numbered from 1, so the loop includes size().
    for (size_t i = 1; i <= row.size(); ++i) add(row.get(static_cast<int64_t>(i)));
  }
  return out;
}

}  // namespace MapUtil
