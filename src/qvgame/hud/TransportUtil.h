// Feature gate, as far as the scene's players ask it so far: a feature counts
// as open once the feature-open data says so (none is kept yet).
#pragma once

namespace game {

struct TransportUtil {
  static bool is_open_sys(int /*featureId*/) { return false; }
};

}  // namespace game
