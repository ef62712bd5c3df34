// The badge rows' predicate names that answer with another registered
// predicate: the feature registered its badge under a name of its own, and the
// rows may use either. Each alias asks its target when polled, so the order in
// which features register does not matter.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game::BadgeNames {

struct Alias {
  std::string_view name;    // the name a row may use
  std::string_view target;  // the predicate that answers for it
};
const std::vector<Alias>& aliases();

// The boss window's helper page: open from the open-server day
// `mysticalConst::OpenServerDay_ShowZl` on, for a player reincarnated at least once.
bool checkZhuLiOpen();

}  // namespace game::BadgeNames
