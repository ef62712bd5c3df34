// Treasure digging: digs per day, and the legend treasure map that has no
// daily limit.
#pragma once

#include <cstdint>

namespace game::DigTreasureConst {

inline constexpr int64_t useMaxCnt = 10;
inline constexpr int64_t Legent_Treasure_id = 5025105;

}  // namespace game::DigTreasureConst
