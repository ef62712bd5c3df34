// A role's unbound money on the stand-in game server: coins kept by the
// world's player record, ingots by the shop's balances (the currency it
// sells warehouse grids for). Changes are told to the role's client.
#pragma once

#include <cstdint>

#include "config/AttributeConsts.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Purse {
 public:
  static constexpr int64_t kIngots = ItemShop::kGridCurrency;
  explicit Purse(ItemShop& shop) : shop_(shop) {}

  static int64_t coins(const World& w, int64_t roleId) {
    const World::Player* p = w.playerByRole(roleId);
    return p ? p->money : 0;
  }
  static void setCoins(World& w, int64_t roleId, int64_t coins) {
    World::Player* p = w.mutablePlayerByRole(roleId);
    if (!p) return;
    p->money = coins;
    if (p->send) p->send("role_attribute", {core::Value(roleId), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_MONEY}), core::Value(coins)});
  }
  int64_t ingots(int64_t roleId) const { return shop_.money(roleId, kIngots); }
  // A lower balance is ingots spent, which the shop's spending watchers hear.
  void setIngots(World& w, int64_t roleId, int64_t ingots) {
    const int64_t before = this->ingots(roleId);
    handIngots(w, roleId, ingots);
    if (ingots < before) shop_.tellSpent(w, roleId, before - ingots);
  }
  // The balance changed by ingots handed to or from another player (a trade,
  // an auction's price): no spending.
  void handIngots(World& w, int64_t roleId, int64_t ingots) {
    shop_.setMoney(roleId, kIngots, ingots);
    tellIngots(w, roleId);
  }
  // Bound diamonds: rewards only, never bought.
  static constexpr int64_t kBoundIngots = 4;
  int64_t boundIngots(int64_t roleId) const { return shop_.money(roleId, kBoundIngots); }
  void setBoundIngots(World& w, int64_t roleId, int64_t bound) {
    shop_.setMoney(roleId, kBoundIngots, bound);
    World::Player* p = w.mutablePlayerByRole(roleId);
    if (p && p->send)
      p->send("role_attribute", {core::Value(roleId), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_GOLD_BIND}), core::Value(bound)});
  }
  void tellIngots(World& w, int64_t roleId) const {
    World::Player* p = w.mutablePlayerByRole(roleId);
    if (p && p->send)
      p->send("role_attribute", {core::Value(roleId), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_GOLD}), core::Value(ingots(roleId))});
  }

 private:
  ItemShop& shop_;
};

}  // namespace gameserver
