// The way out of the guild boss map on the stand-in game server: a role
// that enters the map for its guild's boss fight is remembered where it came
// from, and leave_map on the map takes it back there (to the town when it
// came from nowhere known). Other leave_map requests go on down the chain.
#pragma once

#include <cstdint>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/MapReturn.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class GuildBossMap {
 public:
  static constexpr int kMap = 1301, kTown = 101;
  // Made after the guild activities, whose entry request it extends.
  explicit GuildBossMap(GameServer& server);
  GuildBossMap(const GuildBossMap&) = delete;
  GuildBossMap& operator=(const GuildBossMap&) = delete;

 private:
  GameServer::FeatureHandler nextEnter_;
  MapReturn back_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
