/*
 * Answers the auction messages from one map of listings and moves items and ingots between the
 * sellers' and buyers' bags and purses. A listed item leaves its owner's bag and lives in the
 * listing until it is withdrawn or sold, so it is held in one place at a time. Handlers check a
 * request completely, then move the goods, then push the change to the players. The map has no
 * lock of its own: calls from outside a handler go through withWorld. Scripted players have no
 * purse here, and their ingots are kept in botIngots_.
 */
#include "tools/gameserver/Auction.h"

#include "core/net/NetMessage.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(v); }
// An argument that is not a number becomes -1, which the handlers then turn down: no listing has
// that id, and a price or an amount below 1 is refused.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
constexpr int64_t kFirstBot = 900000001;
}  // namespace

Auction::Auction(GameServer& server, Bag& bag, ItemShop& shop) : server_(server), bag_(bag), purse_(shop) {
  registrations_.addHandler(server, "auction_query_info", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    for (const auto& [id, l] : listings_) sendListing(ctx.send, l);
  });
  registrations_.addHandler(server, "auction_add_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId != 0) onAdd(ctx, arg(m, 0), arg(m, 1), arg(m, 2));
  });
  registrations_.addHandler(server, "auction_del_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId != 0) onDel(ctx, arg(m, 0));
  });
  registrations_.addHandler(server, "auction_buy_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId != 0) onBuy(ctx, arg(m, 0));
  });
  // The role's ingots, which the auction house and the trade spend.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { purse_.tellIngots(ctx.world, ctx.roleId); });
}

void Auction::refuse(FeatureContext& ctx, int64_t msg) const { ctx.send("system_msg", {L(msg), Value::array()}); }

// The pile count leads the data list and the item's own key and value pairs follow, so a plain
// stack of 10 travels as just the pile key and 10.
void Auction::sendListing(const World::Send& to, const Listing& l) const {
  if (!to) return;
  Value data = Value::array({L(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM), L(l.item.count)});
  for (const auto& [k, v] : l.item.data) {
    data.push(L(k));
    data.push(L(v));
  }
  to("auction_item_info", {L(l.item.type), L(l.id), L(l.item.flag), data, L(l.price), L(l.owner)});
}

void Auction::pushAll(World& w, const Listing& l) const {
  for (const auto& [conn, p] : w.players())
    if (!p.scripted) sendListing(p.send, l);
}

void Auction::pushGone(World& w, int64_t listingId) const {
  for (const auto& [conn, p] : w.players())
    if (!p.scripted && p.send) p.send("auction_del_item", {L(listingId)});
}

// A seller in the scripted id range who is absent from the world, or scripted in it, is paid in
// botIngots_. Another seller gets a new purse total, the old ingots plus the payment.
void Auction::pay(World& w, int64_t role, int64_t ingots) {
  const World::Player* p = w.playerByRole(role);
  if (role >= kFirstBot && (!p || p->scripted)) {
    botIngots_[role] += ingots;
    return;
  }
  purse_.handIngots(w, role, purse_.ingots(role) + ingots);
}

void Auction::seed(const std::vector<std::pair<int64_t, Listing>>& listings) {
  server_.withWorld([&](World& w) {
    // Each pair is copied because its ids and owner are overwritten; the first number of the pair
    // becomes the owner.
    for (auto [bot, l] : listings) {
      l.id = nextId_++;
      l.item.id = l.id;
      l.owner = bot;
      listings_[l.id] = l;
      pushAll(w, l);
    }
  });
}

void Auction::seedDefault() {
  auto listing = [](int64_t type, int64_t count, int64_t price) {
    Listing l;
    l.item.type = type;
    l.item.count = count;
    l.price = price;
    return l;
  };
  seed({{kFirstBot, listing(4010001, 10, 30)}, {kFirstBot + 1, listing(1001011, 1, 12)},
        {kFirstBot + 1, listing(4190002, 2, 8)}});
}

void Auction::onAdd(FeatureContext& ctx, int64_t itemId, int64_t amount, int64_t price) {
  if (price < 1 || price > kMaxPrice) return refuse(ctx, kMsgPrice);
  const auto held = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, itemId);
  if (!held) return refuse(ctx, kMsgNoItem);
  if (held->second.flag & game::BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE) return refuse(ctx, kMsgNoItem);
  if (amount < 1 || amount > held->second.count) return refuse(ctx, kMsgCount);
  int64_t own = 0;
  for (const auto& [id, l] : listings_) own += l.owner == ctx.roleId;
  const int64_t metem = metemLevel ? metemLevel(ctx.roleId) : 0;
  // At level 0 a role has 4 slots, at level 3 it has 7, and from level 4 the cap of 8 holds.
  // Without a metemLevel callback the level counts as 0.
  const int64_t slots = metem < 1 ? kBaseSlots : std::min(kTopSlots, kBaseSlots + metem);
  if (own >= slots) return refuse(ctx, kMsgSlots);
  // A price of 30 ingots costs 6000 coins to list.
  const int64_t fee = price * kFeePerIngot;
  if (Purse::coins(ctx.world, ctx.roleId) < fee) return refuse(ctx, kMsgFee);
  // Taking the item out changes the bag, so it follows the checks; the fee is charged once the
  // item is in hand.
  auto taken = bag_.takeOut(ctx, itemId, amount);
  if (!taken) return refuse(ctx, kMsgCount);
  Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) - fee);
  Listing l;
  l.id = nextId_++;
  l.item = *taken;
  // The listed item takes the listing's id, as part of a stack would otherwise share its id with
  // the rest still in the bag.
  l.item.id = l.id;
  l.price = price;
  l.owner = ctx.roleId;
  listings_[l.id] = l;
  pushAll(ctx.world, l);
}

void Auction::onDel(FeatureContext& ctx, int64_t listingId) {
  auto it = listings_.find(listingId);
  if (it == listings_.end()) return refuse(ctx, kMsgGone);
  // Another role's listing gets the same answer as one that does not exist.
  if (it->second.owner != ctx.roleId) return refuse(ctx, kMsgGone);
  if (bag_.freeGrids(ctx.roleId) < 1) return refuse(ctx, kMsgNoRoom);
  bag_.putIn(ctx, it->second.item);
  listings_.erase(it);
  pushGone(ctx.world, listingId);
}

void Auction::onBuy(FeatureContext& ctx, int64_t listingId) {
  auto it = listings_.find(listingId);
  if (it == listings_.end()) return refuse(ctx, kMsgGone);
  const Listing l = it->second;
  if (l.owner == ctx.roleId) return refuse(ctx, kMsgOwn);
  if (purse_.ingots(ctx.roleId) < l.price) return refuse(ctx, kMsgIngots);
  if (bag_.freeGrids(ctx.roleId) < 1) return refuse(ctx, kMsgNoRoom);
  // The item goes in before any ingots move, so a refusal here costs the buyer nothing and leaves
  // the listing in place.
  if (!bag_.putIn(ctx, l.item)) return refuse(ctx, kMsgNoRoom);
  purse_.handIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - l.price);
  pay(ctx.world, l.owner, l.price);
  listings_.erase(it);
  pushGone(ctx.world, listingId);
}

bool Auction::bid(int64_t botId, int64_t listingId, int64_t ingots) {
  bool done = false;
  server_.withWorld([&](World& w) {
    auto it = listings_.find(listingId);
    if (it == listings_.end() || it->second.owner == botId || ingots < it->second.price) return;
    const int64_t price = it->second.price;
    // The price is what is spent, not the bid: 50 bid on a listing of 30 takes 30. Nothing checks
    // the scripted player's balance, so it may go below zero.
    botIngots_[botId] -= price;
    pay(w, it->second.owner, price);
    listings_.erase(it);
    pushGone(w, listingId);
    done = true;
  });
  return done;
}

std::vector<Auction::Listing> Auction::listings() const {
  std::vector<Listing> out;
  server_.withWorld([&](World&) {
    for (const auto& [id, l] : listings_) out.push_back(l);
  });
  return out;
}

int64_t Auction::botIngots(int64_t botId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = botIngots_.find(botId);
    n = it == botIngots_.end() ? 0 : it->second;
  });
  return n;
}

}  // namespace gameserver
