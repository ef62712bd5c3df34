// Questions on the kind of map the main player stands in, by the `type` of
// the map's row: the cross-server and battle maps where the play limits what
// a player may do to another.
#pragma once

#include <cstdint>

namespace game::MapTypeUtil {

// Map kinds (the `type` of a MapData row) beyond the ordinary field (1),
// dungeon (2) and town (3).
inline constexpr int64_t kCrossMulPvp = 10;
inline constexpr int64_t kHuaShan = 11;
inline constexpr int64_t kMulDup = 12;
inline constexpr int64_t kSyn1v1 = 13;
inline constexpr int64_t kCityBattle = 14;
inline constexpr int64_t kCrossBoss = 15;

// The kind of the main player's current map; 0 without a row.
int64_t currentMapType();
inline bool isInCrossMulPvp() { return currentMapType() == kCrossMulPvp; }
inline bool isInHuaShan() { return currentMapType() == kHuaShan; }
inline bool isInMulDup() { return currentMapType() == kMulDup; }
inline bool isInSyn1v1() { return currentMapType() == kSyn1v1; }
inline bool isInCityBattle() { return currentMapType() == kCityBattle; }
inline bool isInCrossBoss() { return currentMapType() == kCrossBoss; }

}  // namespace game::MapTypeUtil
