/*
 * Keeps the main player's listings and everybody else's in two lists, with a set of the ids held
 * in either, so one id is stored at most once. Adding picks the list by owner, removing takes the
 * id out of the set and the lists, and filtering refills a third list that is handed out by
 * reference. The set and the lists must change together, or a listing sent again would be taken
 * for a known one.
 */
#include "qvgame/paimai/model/paimaiModel.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/paimai/constData/paimaiConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.paimai.model.paimaiModel", paimaiModel);

// The owner is left out. The numeric gold field matters beyond display: the listing dialog takes a
// record that has it for an own listing to withdraw.
core::Value Listing::record() const {
  return core::Value::table({{"item_type", core::Value(item_type)},
                             {"item_id", core::Value(item_id)},
                             {"flag", core::Value(flag)},
                             {"data", data},
                             {"exdata", exdata},
                             {"gold", core::Value(gold)},
                             {"price", core::Value(price)}});
}

void paimaiModel::dtor() {
  auction_item_info.clear();
  my_auction.clear();
  cur_aution.clear();
  isIn.clear();
}

bool paimaiModel::add(const Listing& l, int64_t me) {
  if (isIn.count(l.item_id)) return false;
  const bool mine = l.ownerId == me;
  if ((mine ? my_auction.size() >= kMaxOwnListings : auction_item_info.size() >= kMaxListings)) {
    core::log_refused("auction: listing beyond the limit", "auction: refused listing " + std::to_string(l.item_id) + " beyond the " +
                    std::to_string(mine ? kMaxOwnListings : kMaxListings) + " kept");
    return false;
  }
  // Entered only after the limit check, so a refused listing stays unknown and can still be taken
  // if it is pushed again once there is room.
  isIn.insert(l.item_id);
  if (mine) {
    my_auction.push_back(l);
    return true;
  }
  // After every listing of the same price or cheaper: the list is kept in order.
  auto at = std::upper_bound(auction_item_info.begin(), auction_item_info.end(), l.price,
                             [](int64_t price, const Listing& x) { return price < x.price; });
  // With prices 5, 8, 8, 12 a new 8 goes in at index 3, behind both equal ones.
  auction_item_info.insert(at, l);
  return true;
}

void paimaiModel::remove(int64_t itemId) {
  isIn.erase(itemId);
  auto byId = [&](const Listing& x) { return x.item_id == itemId; };
  if (auto it = std::find_if(my_auction.begin(), my_auction.end(), byId); it != my_auction.end()) {
    my_auction.erase(it);
    return;
  }
  if (auto it = std::find_if(auction_item_info.begin(), auction_item_info.end(), byId); it != auction_item_info.end())
    auction_item_info.erase(it);
  if (auto it = std::find_if(cur_aution.begin(), cur_aution.end(), byId); it != cur_aution.end()) cur_aution.erase(it);
}

const std::vector<Listing>& paimaiModel::filter(int64_t type, int64_t job, std::pair<int64_t, int64_t> level,
                                               ItemFacts (*facts)(int64_t)) {
  // The same list serves each call, so a caller that needs the result beyond the next filter or
  // removal must copy it.
  cur_aution.clear();
  if (type == paimaiConst::ItemType::All) {
    cur_aution = auction_item_info;
    return cur_aution;
  }
  for (const Listing& l : auction_item_info) {
    const ItemFacts f = facts(l.item_type);
    if (type == paimaiConst::ItemType::Equip) {
      if (f.equip && f.level >= level.first && f.level <= level.second && (job == 0 || f.prof == job)) cur_aution.push_back(l);
    } else if (!f.equip) {
      cur_aution.push_back(l);
    }
  }
  return cur_aution;
}

}  // namespace game
