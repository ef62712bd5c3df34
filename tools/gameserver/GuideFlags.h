// The new-player guide's flags of a role the stand-in keeps from before: a
// role that already stands above a feature's open level has passed that
// feature's forced or soft opening (and, from the divine weapon's level, its
// invitation), as a real server's record of such a player holds.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace gameserver {

// Guide id -> 1 for every opening of OpenSystemNotice (forced or soft) whose
// feature opens at or below `level` (the role was made past it), read from the
// tables under `resRoot`.
std::map<int64_t, int64_t> passedGuideFlags(const std::string& resRoot, int64_t level);

}  // namespace gameserver
