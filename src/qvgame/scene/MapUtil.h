// Cell questions about the map the player stands in: whether a cell can be
// walked to from where the main player stands, and the conversions between
// cells and pixels. Across the map's areas the answer comes from the area
// graph of the path finder (areas joined by jump crossings); inside one area
// from the grid search.
#pragma once

#include <optional>
#include <string>

#include "core/base/Value.h"
#include "core/utils/FindPath.h"

namespace MapUtil {

// Whether cell (gx, gy) can be reached from cell `from` on `map`.
bool isGridAttainableFrom(const core::PathMap& map, core::GridPos from, int gx, int gy);
// Whether cell (gx, gy) of map `mapId` can be walked to by the main player;
// false for a map other than the current one or without the main player.
bool isGridAttainable(int mapId, int gx, int gy);
// The pixel centre of a cell of the current map; nothing on another map.
std::optional<core::Point> getPixelByGrid(int mapId, int gx, int gy);
// The cell of a pixel of the current map; nothing on another map.
std::optional<core::GridPos> getGridByPixel(int mapId, double x, double y);

// The pixel centre of a cell of the current map counted from the map's top
// edge, as the block images are laid out; nothing on another map.
std::optional<core::Point> getPixelFromTopByGrid(int mapId, int gx, int gy);
// The block image of a map resource id under a block key "<row>_<column>"
// (row from the top, both from 0).
std::string getMapResUrl(const std::string& mapResId, const std::string& key);

// The pixel centre of a cell of any map: the current map's own geometry, for
// another map the geometry of its layout; nothing for a map without one.
std::optional<core::Point> cellCentreOnMap(int mapId, int gx, int gy);
// The exits of a map as the route search reads them: a list of records
// {map_id, posx, posy, target_map_id, name} made from the map's exit row.
core::Value routeExits(int mapId);

}  // namespace MapUtil
