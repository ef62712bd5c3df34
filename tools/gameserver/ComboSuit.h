// The combo suit on the stand-in game server: the ten pieces worn in their
// own package (sent at entry), a piece raised a tier (item_upgrade of that
// package) when the role's combo stage reaches the tier's and the bag holds
// the fragments the tier takes, which the server counts and takes itself;
// taking a piece off is the bag's. Upgrades of other packages are handed on.
// The combo pages' crystal offers are quick buys, which the mall answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;

class ComboSuit {
 public:
  ComboSuit(GameServer& server, Bag& bag, const std::string& resRoot = "");
  // The role's combo level (the legend-skill feature keeps it).
  std::function<int64_t(int64_t roleId)> comboLevelOf;

 private:
  void onUpgrade(FeatureContext& ctx, const core::NetMessage& m);

  Bag& bag_;
  core::Value upgrades_;
  GameServer::FeatureHandler next_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
