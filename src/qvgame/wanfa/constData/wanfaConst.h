// The play-feature constants, as far as the scene asks them so far.
#pragma once

#include <cstdint>
#include <set>

namespace game::wanfaConst {

// Maps where every player is drawn in full, whatever the display settings
// and the quick hide say (none is listed yet).
inline const std::set<int64_t>& JINJI_MAP() {
  static const std::set<int64_t> maps;
  return maps;
}

}  // namespace game::wanfaConst
