// The dragon hill on the stand-in game server: four lands, each with the
// guardian the hill's table names for it (the fourth also with the dragon),
// standing from the start and standing again after their respawn time, so
// the dungeons' boss watch reports their states like any boss's. The hill
// has a home form and a cross-server form with guardians of their own; the
// cross-server lands stand in this world too, and are the way in while
// cross-server play runs. A role of the hill's level reaches the first land
// by enterDragonHill; the same request on a land takes it back where it
// came from.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class DragonHill {
 public:
  static constexpr int kFirstLand = 801, kFirstCrossLand = 1201, kLands = 4;
  static constexpr int64_t kLevel = 30;  // the hill's opening level
  static constexpr int64_t kEnter = 42500;
  static bool isLand(int mapId) {
    return (mapId >= kFirstLand && mapId < kFirstLand + kLands) ||
           (mapId >= kFirstCrossLand && mapId < kFirstCrossLand + kLands);
  }

  explicit DragonHill(GameServer& server);
  // Whether cross-server play runs (absent: it does not).
  std::function<bool()> crossOpen;
  DragonHill(const DragonHill&) = delete;
  DragonHill& operator=(const DragonHill&) = delete;

 private:
  struct Back {
    int mapId = 0;
    World::Cell cell;
  };
  Refusal enter(FeatureContext& ctx);
  std::map<int64_t, Back> back_;  // role -> where it came from
};

}  // namespace gameserver
