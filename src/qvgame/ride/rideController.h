// The mount, as far as the main player's value object asks it so far.
#pragma once

#include <cstdint>

namespace game {

struct rideController {
  // The main player's mount model; 0 while no mount is known.
  static int64_t getRideModelID() { return 0; }
};

}  // namespace game
