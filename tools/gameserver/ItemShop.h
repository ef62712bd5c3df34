// The game server's side of item use and the personal shop: what each role
// holds (items by item id, with counts) and its money by currency, and the
// shop's rows. It answers use_item and buy_personal_shop_item the way the
// real server does: a role must be in the world, an item used must be its
// own and not used up, a purchase must name a row and slot of the shop, buy
// exactly the lot of that slot and be covered by the money of the lot's
// currency. Refusals are system_failed with the message id and an error.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace gameserver {

class GameServer;

class ItemShop {
 public:
  enum Error : int64_t { kNotInWorld = 1, kNoSuchItem = 2, kNoSuchGoods = 3, kWrongCount = 4, kNotEnoughMoney = 5 };
  struct Lot {
    int64_t itemType = 0;
    int64_t count = 0;  // units of one purchase
    int64_t price = 0;  // per unit
    int64_t currency = 0;
  };
  // Row index -> its lots, slot 1 first.
  using Rows = std::map<int64_t, std::vector<Lot>>;

  void setRows(Rows rows);
  void give(int64_t roleId, int64_t itemId, int64_t itemType, int64_t count);
  void setMoney(int64_t roleId, int64_t currency, int64_t amount);
  int64_t count(int64_t roleId, int64_t itemType) const;
  int64_t money(int64_t roleId, int64_t currency) const;
  // Item ids used, in order, per role.
  std::vector<int64_t> used(int64_t roleId) const;

  // Registers the two messages on the server; the shop must outlive it.
  void install(GameServer& server);

 private:
  struct Item {
    int64_t type = 0;
    int64_t count = 0;
  };
  struct Holdings {
    std::map<int64_t, Item> items;  // by item id
    std::map<int64_t, int64_t> money;
    std::vector<int64_t> used;
  };
  mutable std::mutex mu_;
  Rows rows_;
  std::map<int64_t, Holdings> roles_;
  int64_t nextItemId_ = 900000;
};

}  // namespace gameserver
