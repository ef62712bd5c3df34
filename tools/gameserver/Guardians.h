// The guardians on the stand-in game server: each role's guardian levels,
// pushed at world entry (defend_info) and raised one level by
// up_defend_level when the server has merged, the role has made its third
// rebirth, the guardian is below its own last level row and the bag holds
// the row's item, which is taken. The guardian pieces lie in the guardian
// package, sent with the rest at entry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;

class Guardians {
 public:
  Guardians(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // The rebirths of a role (its combined level is rebirths * 1000 + level); none without it.
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  void setLevel(int64_t roleId, int64_t type, int64_t level);
  int64_t level(int64_t roleId, int64_t type) const;

 private:
  void onLevelUp(FeatureContext& ctx, const core::NetMessage& m);
  void sendLevels(FeatureContext& ctx, const std::vector<int64_t>& types);

  GameServer& server_;
  Bag& bag_;
  core::Value levels_;  // DefData: type -> level rows
  std::map<int64_t, std::map<int64_t, int64_t>> roles_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
