// The dragon hill on the stand-in game server: the hill's own map with its
// characters, and four lands, each with the guardian the hill's table names
// for it (the fourth also with the dragon), standing from the start and
// standing again after their respawn time, so the dungeons' boss watch
// reports their states like any boss's. The hill has a home form and a
// cross-server form of its lands with guardians of their own; all of them
// stand in this world, and the cross-server lands are the ones the hill's
// guides lead to while cross-server play runs.
//
// A role of the hill's level reaches the hill's map by enterDragonHill; the
// same request on a land takes it back to the hill's map. On the hill's map
// the four guides (within talking reach) each offer one event that leads to
// their land. The hill's way home (leave_cross_server, which the home
// character sends) takes the role back where it came from.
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
  static constexpr int kHill = 43000;
  static constexpr int kFirstLand = 801, kFirstCrossLand = 1201, kLands = 4;
  static constexpr int64_t kFirstGuide = 120006;  // the guides of lands 1..4 follow it
  static constexpr int64_t kLandEvent = 1;
  static constexpr int64_t kLevel = 30;  // the hill's opening level
  static constexpr int64_t kEnter = 42500;
  static bool isLand(int mapId) {
    return (mapId >= kFirstLand && mapId < kFirstLand + kLands) ||
           (mapId >= kFirstCrossLand && mapId < kFirstCrossLand + kLands);
  }
  static bool onHill(int mapId) { return mapId == kHill || isLand(mapId); }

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
  Refusal goHome(FeatureContext& ctx);
  Refusal toLand(FeatureContext& ctx, int64_t guide);
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  std::map<int64_t, Back> back_;       // role -> where it came from
  std::map<int64_t, int64_t> talking_; // role -> the guide whose dialogue is open
  GameServer::FeatureHandler nextTalk_, nextEvent_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
