// The auction house on the stand-in game server. Roles list items of their
// bag for ingots, withdraw their own listings and buy others'. The server
// keeps the listings: a listing names an item the role holds (not bound), a
// count it holds, a whole price of 1 to 9999999 ingots, and a free listing
// slot (4, and one more for each reincarnation level up to 8); the fee of 200
// coins for each ingot of the price is taken at listing. A purchase costs
// the server's price of the listing, never one a client names, and needs
// the ingots and a free grid; the seller is paid. Every change is pushed to
// every role in the world. The scripted players keep listings of their own
// and buy a player's listing when their bid reaches its price.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;
class World;

class Auction {
 public:
  static constexpr int64_t kFeePerIngot = 200;
  static constexpr int64_t kMaxPrice = 9999999;
  static constexpr int64_t kBaseSlots = 4, kTopSlots = 8;
  // Refusals: system message numbers.
  static constexpr int64_t kMsgGone = 18020;
  static constexpr int64_t kMsgOwn = 18021;
  static constexpr int64_t kMsgIngots = 18022;
  static constexpr int64_t kMsgPrice = 18023;
  static constexpr int64_t kMsgSlots = 18024;
  static constexpr int64_t kMsgFee = 18025;
  static constexpr int64_t kMsgCount = 18026;
  static constexpr int64_t kMsgNoItem = 18027;
  static constexpr int64_t kMsgNoRoom = 18028;
  static constexpr int64_t kMsgBidLow = 18029;

  struct Listing {
    int64_t id = 0;
    Bag::Item item;
    int64_t price = 0;
    int64_t owner = 0;
  };

  Auction(GameServer& server, Bag& bag, ItemShop& shop);

  // The scripted players' own listings (item type, count, price), listed once.
  void seed(const std::vector<std::pair<int64_t, Listing>>& listings);
  void seedDefault();
  // A scripted player bids on a listing: it buys it when the bid reaches the
  // price (the seller is paid the price); false when refused.
  bool bid(int64_t botId, int64_t listingId, int64_t ingots);

  std::vector<Listing> listings() const;
  // Ingots a scripted player was paid or spent.
  int64_t botIngots(int64_t botId) const;
  // A role's listing capacity at its reincarnation level.
  std::function<int64_t(int64_t roleId)> metemLevel;

 private:
  void onAdd(FeatureContext& ctx, int64_t itemId, int64_t amount, int64_t price);
  void onDel(FeatureContext& ctx, int64_t listingId);
  void onBuy(FeatureContext& ctx, int64_t listingId);
  void sendListing(const World::Send& to, const Listing& l) const;
  void pushAll(World& w, const Listing& l) const;
  void pushGone(World& w, int64_t listingId) const;
  void pay(World& w, int64_t role, int64_t ingots);
  void refuse(FeatureContext& ctx, int64_t msg) const;

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  std::map<int64_t, Listing> listings_;  // id -> listing, in order of listing ids
  std::map<int64_t, int64_t> botIngots_;
  int64_t nextId_ = 700000001;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
