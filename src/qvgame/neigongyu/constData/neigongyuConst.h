// Item types of the inner-power jades.
#pragma once

#include <cstdint>
#include <set>

namespace game::neigongyuConst {

inline const std::set<int64_t> NGY_Items{5044001, 5044002, 5044003, 5044004, 5044005};

}  // namespace game::neigongyuConst
