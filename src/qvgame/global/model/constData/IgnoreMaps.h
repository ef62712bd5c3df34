// The game constants' lookup of instance maps from which activity teleports
// are refused (the starter instance, the arena, the material and experience
// instances). Map ids agree with the map table.
#pragma once

#include <cstdint>
#include <set>

namespace GameConsts {

inline bool IGNORE_MAP(int64_t mapId) {
  static const std::set<int64_t> maps = {201, 505, 1951, 1952, 1953, 1954, 1955, 1956, 1961};
  return maps.count(mapId) > 0;
}

}  // namespace GameConsts
