// The daily dungeons' constants.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace game::RiChangFuBenConst {

// By dungeon type (1 material, 2 resource mystery, 3 treasure hall), the map
// ids of that type's dungeons in page order. The dungeon feature fills it.
std::map<int, std::vector<int64_t>>& FB_MAP_ID();

}  // namespace game::RiChangFuBenConst
