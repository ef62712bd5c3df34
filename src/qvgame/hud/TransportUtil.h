// The main screen's feature-opening test, as far as other features use it so
// far: whether a feature of the feature-open table is open for the own
// character.
#pragma once

#include <cstdint>

namespace game {

class TransportUtil {
 public:
  // True when function_open has the feature and both its level (a combined
  // level) and its server open day are reached.
  static bool is_open_sys(int64_t sysId);
};

}  // namespace game
