// The combo suit on the stand-in game server: the ten pieces worn in their
// own package (sent at entry), a piece raised a tier (item_upgrade of that
// package) when the role's combo stage reaches the tier's and the bag holds
// the fragments the tier takes, which the server counts and takes itself;
// taking a piece off is the bag's. Upgrades of other packages are handed on.
// Quick-buy offers by their quick-buy id (the combo pages' crystals and
// fragments): the server's own price and currency, a daily limit per item
// counted in the quick-buy module; other quick buys go on to the mall.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;
class ItemShop;

class ComboSuit {
 public:
  ComboSuit(GameServer& server, Bag& bag, const std::string& resRoot = "");
  // The role's combo level (the legend-skill feature keeps it).
  std::function<int64_t(int64_t roleId)> comboLevelOf;
  // Takes the quick-buy offers, paid from the shop's purses; made after the
  // mall, whose quick buys by item type it hands on.
  void installQuickBuy(GameServer& server, ItemShop& shop);

 private:
  void onUpgrade(FeatureContext& ctx, const core::NetMessage& m);
  void onQuickBuy(FeatureContext& ctx, const core::NetMessage& m);

  Bag& bag_;
  core::Value upgrades_, quickBuys_;
  GameServer::FeatureHandler next_, nextQuickBuy_;
  ItemShop* shop_ = nullptr;
};

}  // namespace gameserver
