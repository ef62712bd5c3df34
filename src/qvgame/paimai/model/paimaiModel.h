// The auction listings the client knows: the main player's own, in order of
// arrival, and everybody else's, cheapest first (equal prices in order of
// arrival), with the filter by item type, profession and level.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct Listing {
  int64_t item_type = 0, item_id = 0, flag = 0, gold = 0, ownerId = 0;
  core::Value data;    // key, value, ...
  core::Value exdata;  // key -> value
  int64_t price = 0;   // the whole listing's price
  // The listing as a bag record (for tiles and the item tip).
  core::Value record() const;
};

class paimaiModel : public BaseModel {
  CLIENT_CLASS(paimaiModel, BaseModel, "qvgame.paimai.model.paimaiModel")

 public:
  void ctor() {}
  void dtor() override;

  // The most listings kept of others and of the player's own; a listing past
  // them is refused with a line.
  static constexpr size_t kMaxListings = 2000;
  static constexpr size_t kMaxOwnListings = 100;
  // False when the listing was known already, or refused.
  bool add(const Listing& l, int64_t me);
  void remove(int64_t itemId);
  // isEquip tells an item type's equipment; levelOf/profOf its required level and profession.
  struct ItemFacts {
    bool equip = false;
    int64_t level = 0, prof = 0;
  };
  const std::vector<Listing>& filter(int64_t type, int64_t job, std::pair<int64_t, int64_t> level,
                                     ItemFacts (*facts)(int64_t itemType));
  const std::vector<Listing>& others() const { return auction_item_info; }
  std::vector<Listing>& mine() { return my_auction; }

 private:
  std::vector<Listing> auction_item_info;
  std::vector<Listing> my_auction;
  std::vector<Listing> cur_aution;
  std::set<int64_t> isIn;
};

}  // namespace game
