// The guardians, as far as the inventory asks them so far.
#pragma once

#include <cstdint>

namespace game {

struct GuardController {
  // The level of a guardian type (1 to 3): 0 while no guardian information is kept.
  static int64_t getGuardInfo(int64_t /*guardType*/) { return 0; }
};

}  // namespace game
