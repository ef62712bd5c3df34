// The map of several bosses on the stand-in game server: the bosses its
// markers name stand there, each at its marker; a boss killed stays down
// until a role is taken onto the map again, which starts a new run with all
// of them standing. A role is taken there by the operator (the GM command
// "xsboss"); leave_map on the map, or its portal, takes it back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/MapReturn.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class ScriptedBossMap {
 public:
  static constexpr int kMap = 42000;
  explicit ScriptedBossMap(GameServer& server);
  ScriptedBossMap(const ScriptedBossMap&) = delete;
  ScriptedBossMap& operator=(const ScriptedBossMap&) = delete;
  void installGmCommand(const std::shared_ptr<Gm>& gm);

  // With the server's lock held: a new run for the role, all bosses standing.
  Refusal lockedEnter(World& w, int64_t roleId);
  // The boss types standing now.
  std::vector<int64_t> lockedStanding(World& w) const;

 private:
  std::vector<int64_t> actors_;
  MapReturn back_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
