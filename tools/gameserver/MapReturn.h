// The way back from maps a role is taken onto: where the role came from is
// remembered when it is taken there, and leave_map on one of those maps takes
// it back (to the town when it came from nowhere known). leave_map on other
// maps goes on down the chain.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class MapReturn {
 public:
  static constexpr int kTown = 101;
  MapReturn(GameServer& server, std::function<bool(int mapId)> isOurs, std::string what);
  MapReturn(const MapReturn&) = delete;
  MapReturn& operator=(const MapReturn&) = delete;
  // With the server's lock held: takes a role onto one of the maps, at its entry.
  Refusal lockedTake(World& w, int64_t roleId, int mapId);
  // Remembers where a role taken onto one of the maps by another way came from.
  void lockedRemember(int64_t roleId, int fromMap, World::Cell fromCell);

 private:
  struct Back {
    int mapId = 0;
    World::Cell cell;
  };
  std::function<bool(int)> isOurs_;
  std::string what_;
  std::map<int64_t, Back> back_;  // by role
  GameServer::FeatureHandler nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
