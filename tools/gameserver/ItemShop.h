// The game server's side of the personal shop: each role's money by
// currency and the shop's rows. It answers buy_personal_shop_item the way
// the real server does: a role must be in the world, a purchase must name a
// row and slot of the shop, buy exactly the lot of that slot, be covered by
// the money of the lot's currency and fit into the bag. The goods go into
// the role's bag through the inventory (Bag), which reports them to the
// client; the money is taken only when they did. It also sells warehouse
// grids for diamonds (add_package_capacity): each grid beyond the open ones
// costs its price of the grid price table, never beyond the warehouse's
// largest size. Refusals are system_failed with the message id and an error.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;
class GameServer;

class ItemShop {
 public:
  enum Error : int64_t {
    kNotInWorld = 1, kNoSuchGoods = 3, kWrongCount = 4, kNotEnoughMoney = 5, kBagFull = 6, kBeyondMaximum = 7
  };
  // The currency of warehouse grids: diamonds.
  static constexpr int64_t kGridCurrency = 0;
  struct Lot {
    int64_t itemType = 0;
    int64_t count = 0;  // units of one purchase
    int64_t price = 0;  // per unit
    int64_t currency = 0;
  };
  // Row index -> its lots, slot 1 first.
  using Rows = std::map<int64_t, std::vector<Lot>>;

  // The bag the goods go into; it must outlive the shop.
  explicit ItemShop(Bag& bag) : bag_(bag) {}

  void setRows(Rows rows);
  // The rows of the shop table (config/ShopData.txt under `resRoot`, the
  // client's resources when empty) and the warehouse grid prices
  // (config/StorageOpenGoldData.txt), as both sides ship them; false and no
  // rows when the shop table cannot be read.
  bool loadRows(const std::string& resRoot = "");
  // Grid number -> its price in diamonds.
  void setGridPrices(std::map<int64_t, int64_t> prices);
  void setMoney(int64_t roleId, int64_t currency, int64_t amount);
  int64_t money(int64_t roleId, int64_t currency) const;

  // Ingots spent on goods (a purchase, a pack, a draw, a fee; not ingots handed
  // to another player): each watcher hears the role and the amount, under the
  // world's lock. Watchers are added while the server is set up.
  using SpendWatcher = std::function<void(World& w, int64_t roleId, int64_t ingots)>;
  void watchSpending(SpendWatcher f);
  void tellSpent(World& w, int64_t roleId, int64_t ingots) const;

  // Registers the purchase message on the server; the shop must outlive it.
  void install(GameServer& server);

 private:
  Bag& bag_;
  mutable std::mutex mu_;
  Rows rows_;
  std::map<int64_t, int64_t> gridPrices_;
  std::map<int64_t, std::map<int64_t, int64_t>> money_;  // role -> currency -> balance
  std::vector<SpendWatcher> spendWatchers_;
  // Last: the handlers go before anything they use.
  std::unique_ptr<FeatureRegistrations> regs_;
};

}  // namespace gameserver
