// The dragon seals on the stand-in game server: the worn seals lie in the
// dragon-seal package by position, sent with the rest at entry, and a seal
// from the bag is worn at its own position (wear_equip of the dragon-seal
// package), the seal worn there going back into the bag. The seal offers
// are answered by the formula table (item_formula) and their decomposition
// by the recycling table (equipment_recycling of the bag); other wear
// requests go on to the bag.
#pragma once

#include <string>

#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class DragonSeals {
 public:
  DragonSeals(GameServer& server, Bag& bag);

 private:
  void onWear(FeatureContext& ctx, const core::NetMessage& m);
  Bag& bag_;
  GameServer::FeatureHandler nextWear_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
