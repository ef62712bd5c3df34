// The equipment's spirit injection as the other features ask it. The
// injection screens are not part of this client: no piece is injected, so
// the total level is 0.
#pragma once

#include <cstdint>

namespace game {

struct zhulingController {
  static int64_t getTotalLevel() { return 0; }
};

}  // namespace game
