// The mystical store on the stand-in game server: four goods drawn from the
// store's goods table, each at a discount of its own, kept in the store's
// own record. Redraws are free as far as today's recharge allows (one per
// 2000, at most ten a day), otherwise 200 diamonds; the server redraws by
// itself at the day's refresh moments. Purchases are priced, counted and
// paid by the server.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class MysticalStore {
 public:
  static constexpr int64_t kType = 47000;  // the store's module type
  static constexpr int64_t kSlots = 4, kFreeUsed = 100, kDrawnAt = 99;
  static constexpr int64_t kPaidRedraw = 200, kFreePer = 2000, kFreeCap = 10;
  static constexpr int64_t kMsgDiamonds = 47001, kMsgNoSuchGoods = 47002, kMsgBought = 47003, kMsgNotForSale = 47004;
  // The day's refresh moments are the shop's mystery page's (MysteryShop::refreshTimes).

  MysticalStore(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");
  // The draw's rotation start (tests fix it).
  void seed(uint64_t s) { draws_ = s; }
  // A slot's price as the server charges it: the item's full price times the
  // discount, rounded down, times the count.
  int64_t priceOf(int64_t slot, const ModuleRecord& rec) const;

 private:
  ModuleRecord& current(FeatureContext& ctx);
  void draw(ModuleRecord& rec, int64_t nowMs);
  void onRedraw(FeatureContext& ctx);
  void onBuy(FeatureContext& ctx, int64_t slot);
  void onTick(World& w, int64_t nowMs);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value goods_, items_;
  uint64_t draws_ = 0;
  int64_t lastTickS_ = 0;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
