// BlockCell: the cell of one map's information that a block mark fell on, as
// the map information found it. The marking object keeps it, so that lifting
// the mark again reads the cell instead of searching for it. Sixteen bytes:
// it lies beside the rest of the mark in the object's first cache lines.
#pragma once

#include <cstdint>

struct BlockCell {
  int32_t at = -1;  // place among the map's cells; -1 off the map
  int gx = 0, gy = 0;
  bool centre = false;  // the mark stands exactly on the cell's centre
  bool known = false;   // found at all (kinds that never block skip the search)
};
static_assert(sizeof(BlockCell) == 16, "a block cell fits its sixteen bytes");
