// MapConsts: the pictures a map is drawn from.
#pragma once

namespace MapConsts {

// Pixel size of one map block picture.
inline constexpr double BlockWidth = 256;
inline constexpr double BlockHeight = 256;
// Scale at which the whole-map background picture is drawn.
inline constexpr double EntireScale = 0.1;
// Texture group of the map blocks.
inline constexpr const char* MapTextureGroupName = "mapBlock";

}  // namespace MapConsts
