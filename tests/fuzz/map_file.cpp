// Fuzz target: a ".m" path grid must either load, with a search that stays on
// the map, or be refused with an error; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/native/GridPathSearch.h"
#include "platform/native/MapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto map = cc::MapData::fromBytes(bytes, "fuzz.m");
    if (size_t(map->width()) * size_t(map->height()) + cc::MapData::kHeaderSize != size) __builtin_trap();
    if (size_t(map->width()) * size_t(map->height()) <= 4096) {
      std::vector<cc::GridCell> path;
      cc::GridPathSearch search;
      if (search.find(*map, {0, 0}, {map->width() - 1, map->height() - 1}, 0, true, path))
        for (const cc::GridCell& c : path)
          if (!map->inside(c.x, c.y)) __builtin_trap();
    }
  } catch (const platform::Error&) {
  }
  return 0;
}
