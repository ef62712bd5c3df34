// Cell questions about the map the player stands in: whether a cell can be
// walked to from where the main player stands, and the conversions between
// cells and pixels. Across the map's areas the answer comes from the area
// graph of the path finder (areas joined by jump crossings); inside one area
// from the grid search.
#pragma once

#include <optional>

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

}  // namespace MapUtil
