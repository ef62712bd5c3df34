// BlockCell: the cell of one map's information that a block mark fell on, as
// the map information found it. The marking object keeps it, so that lifting
// the mark again reads the cell instead of searching for it.
#pragma once

#include <cstdint>

struct BlockCell {
  int64_t at = -1;  // place among the map's cells; -1 off the map
  int gx = 0, gy = 0;
  bool centre = false;  // the mark stands exactly on the cell's centre
  bool known = false;   // found at all (kinds that never block skip the search)
};
