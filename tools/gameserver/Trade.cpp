/*
 * Keeps one shared Deal per trading pair, found from either role's id, and moves goods only when
 * it closes. onCreate or a scripted player's instant agreement leads to open; onItem and onMoney
 * then edit an Offer, which merely names goods that stay with their owner. onOperator carries the
 * lock and confirm steps, and the confirmation that completes the pair runs exchange, whose result
 * end reports to both sides. A scripted side has no connection, so botActs plays its part and its
 * goods live in stocks_ instead of the bag and purse.
 */
#include "tools/gameserver/Trade.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kApply = 0, kAgree = 1, kRefuse = 2;
constexpr int64_t kLock = 0, kUnlock = 1, kConfirm = 2;
constexpr int64_t kUp = 0;
// Either flag is enough to keep an item out of a trade, because callers test flag & kKept for any
// set bit.
constexpr int64_t kKept = game::BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE |
                          game::BagConst::ITEM_FLAG::ITEMFLAG_CIRCULATE_DISABLE;
Value L(int64_t v) { return Value(v); }
// A value that is not a number becomes -1, which onCreate and onOperator refuse as an unknown kind
// and onMoney refuses as a negative amount.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
}  // namespace

Trade::Trade(GameServer& server, Bag& bag, ItemShop& shop) : server_(server), bag_(bag), purse_(shop) {
  auto on = [this, &server](const char* name, std::function<void(FeatureContext&, const core::NetMessage&)> f) {
    // The wrapper drops messages from a connection that has no role yet, so the handlers below can
    // use ctx.roleId as a key without checking it.
    registrations_.addHandler(server, name, [f](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId != 0) f(ctx, m);
    });
  };
  on("trade_create", [this](FeatureContext& ctx, const core::NetMessage& m) { onCreate(ctx, arg(m, 0), arg(m, 1)); });
  on("trade_operator", [this](FeatureContext& ctx, const core::NetMessage& m) { onOperator(ctx, arg(m, 0)); });
  on("trade_set_money", [this](FeatureContext& ctx, const core::NetMessage& m) { onMoney(ctx, arg(m, 0), arg(m, 1)); });
  on("trade_set_item", [this](FeatureContext& ctx, const core::NetMessage& m) { onItem(ctx, arg(m, 0), arg(m, 1)); });
  // Either side may break off at any stage, even after locking. Nothing has left its owner before
  // exchange, so there is nothing to hand back.
  on("trade_end", [this](FeatureContext& ctx, const core::NetMessage&) {
    auto it = deals_.find(ctx.roleId);
    if (it != deals_.end()) end(ctx.world, it->second, false);
  });
}

// ---------------------------------------------------------------- helpers

void Trade::tell(World& w, int64_t role, const std::string& name, const std::vector<Value>& args) const {
  // Silently does nothing for a role that is absent, scripted or without a send function, so
  // callers address both sides alike without asking which is a bot.
  const World::Player* p = w.playerByRole(role);
  if (p && !p->scripted && p->send) p->send(name, args);
}

// Any numbered notice goes out this way, not just refusals: onCreate also uses it to confirm an
// application.
void Trade::refuse(const FeatureContext& ctx, int64_t msg) const { ctx.send("system_msg", {L(msg), Value::array()}); }

bool Trade::isBot(const World& w, int64_t role) const {
  const World::Player* p = w.playerByRole(role);
  return p && p->scripted;
}

// exchange changes both bags but is called with the context of one role only. The other's context
// is built from its own connection, with the same time and world; a role with no connection gives
// nullopt, which makes exchange fail.
std::optional<FeatureContext> Trade::contextOf(FeatureContext& ctx, int64_t role) const {
  if (role == ctx.roleId) return ctx;
  for (auto& [conn, p] : ctx.world.players()) {
    if (p.roleId != role || p.scripted) continue;
    FeatureContext other{conn, role, ctx.nowMs, ctx.world, p.send};
    return other;
  }
  return std::nullopt;
}

// A stock is filled only on first use and lives on across trades, so what a bot gave away stays
// gone and what it received can be offered next.
Trade::Stock& Trade::stockOf(int64_t bot) {
  auto [it, fresh] = stocks_.try_emplace(bot);
  if (fresh) {
    // The item id is derived from the bot's id: bot 1234 gives 800000000 + 234 * 100 + 1 =
    // 800023401.
    it->second.items.push_back(Bag::Item{800000000 + bot % 1000 * 100 + 1, kBotItem, kBotItemCount, 0, {}, {}});
    it->second.coins = kBotCoins * 10;
  }
  return it->second;
}

// The partner's item as the client keeps it: a trade record of its owner.
void Trade::tellItem(World& w, int64_t to, int64_t owner, int64_t slot, const Bag::Item& item, bool gone) const {
  if (gone) return;
  // The data is one flat list of keys and values, opening with the pile size. A pile of 5 with one
  // further field k = v becomes [pile key, 5, k, v].
  Value data = Value::array({L(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM), L(item.count)});
  for (const auto& [k, v] : item.data) {
    data.push(L(k));
    data.push(L(v));
  }
  tell(w, to, "synchro_item_info", {L(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_TRADE), L(owner), L(PT::PACKAGE_TYPE_NORMAL),
                                    L(slot), L(item.id), L(item.type), L(item.flag), data, Value::array()});
}

// ---------------------------------------------------------------- applying

void Trade::onCreate(FeatureContext& ctx, int64_t kind, int64_t target) {
  // Tested before the kind, so on such a server applying, agreeing and refusing are all turned
  // down: id 10001 is refused, 10000 is not.
  if (server_.serverId() > 10000) return refuse(ctx, kMsgCross);
  World& w = ctx.world;
  const int64_t me = ctx.roleId;
  if (kind == kApply) {
    const World::Player* p = w.playerByRole(target);
    if (!p || target == me) return refuse(ctx, kMsgNoPlayer);
    // A role can be in one deal at a time, since deals_ has a single entry per role. open relies
    // on its callers for this check and would otherwise overwrite a running deal.
    if (deals_.count(me) || deals_.count(target)) return refuse(ctx, kMsgBusy);
    if (p->scripted) return open(w, me, target);  // a scripted player agrees at once
    auto& list = applies_[target];
    // Applying again does not add a second entry, so one answer settles it, though the target is
    // notified each time.
    if (std::find(list.begin(), list.end(), me) == list.end()) list.push_back(me);
    const World::Player* self = w.playerByRole(me);
    tell(w, target, "trade_apply", {L(me), Value(self ? self->name : std::string())});
    return refuse(ctx, kMsgApplied);  // the applicant hears it went out
  }
  if (kind != kAgree && kind != kRefuse) return refuse(ctx, kMsgNoApply);
  auto& list = applies_[me];
  auto it = std::find(list.begin(), list.end(), target);
  if (it == list.end()) return refuse(ctx, kMsgNoApply);
  // The application is used up before the checks below. If the applicant has left or is busy by
  // now, he must apply again.
  list.erase(it);
  if (kind == kRefuse) return;
  if (!w.playerByRole(target)) return refuse(ctx, kMsgNoPlayer);
  if (deals_.count(me) || deals_.count(target)) return refuse(ctx, kMsgBusy);
  // The applicant becomes side a here, as he does when a scripted player agrees at once.
  open(w, target, me);
}

void Trade::botApplies(int64_t botId, int64_t roleId) {
  server_.withWorld([&](World& w) {
    const World::Player* bot = w.playerByRole(botId);
    if (!bot || !bot->scripted || !w.playerByRole(roleId)) return;
    applies_[roleId].push_back(botId);
    tell(w, roleId, "trade_apply", {L(botId), Value(bot->name)});
  });
}

// A role that starts a trade is no longer free to trade with those he
// applied to, nor they with him: their applications are withdrawn.
void Trade::withdraw(World& w, int64_t applicant) {
  // Only applications the role sent are removed; those waiting for his own answer stay in his list
  // and meet the busy check if he agrees to one. A client hears of it only if its list really
  // changed.
  for (auto& [role, list] : applies_) {
    const auto before = list.size();
    std::erase(list, applicant);
    if (list.size() != before) tell(w, role, "del_trade_apply", {L(applicant)});
  }
}

void Trade::open(World& w, int64_t a, int64_t b) {
  withdraw(w, a);
  withdraw(w, b);
  auto d = std::make_shared<Deal>();
  d->a = a;
  d->b = b;
  // Both keys share one Deal, so a change made through one role is seen through the other, and end
  // must erase both entries.
  deals_[a] = deals_[b] = d;
  for (auto [to, who] : {std::pair{a, b}, std::pair{b, a}}) {
    const World::Player* p = w.playerByRole(who);
    tell(w, to, "trade_create", {L(who), Value(p ? p->name : std::string()), L(p ? p->level : 0)});
  }
  // Scripted sides act only after both trade_create messages, so that their offer reaches a client
  // that already has the trade open.
  for (int64_t side : {a, b})
    if (isBot(w, side)) botActs(w, *d, side);
}

// A scripted player puts up its item and coins once, and locks whenever it is unlocked.
void Trade::botActs(World& w, Deal& d, int64_t bot) {
  Offer& o = d.of(bot);
  const int64_t player = d.other(bot);
  Stock& s = stockOf(bot);
  // An offer already made is left alone, so calls after each change do not add the item again.
  // With no items left the bot offers no coins either, and just locks.
  if (o.items.empty() && o.coins == 0 && !s.items.empty()) {
    o.items.push_back(s.items.front().id);
    tellItem(w, player, bot, s.items.front().id, s.items.front(), false);
    tell(w, player, "trade_set_item", {L(kUp), L(s.items.front().id)});
    // The stock opens with 500000 coins and 50000 go into each offer; when fewer remain, say
    // 20000, the bot offers those 20000.
    o.coins = std::min(kBotCoins, s.coins);
    tell(w, player, "trade_set_money", {L(o.coins), L(o.gold)});
  }
  // The lock is sent after the offer it covers, and only when the flag really changes, so the
  // player gets no repeated lock messages.
  if (!o.locked) {
    o.locked = true;
    tell(w, player, "trade_operator", {L(kLock)});
  }
}

// ---------------------------------------------------------------- the offers

void Trade::unlockBoth(World& w, Deal& d) {
  // A lock or confirmation given for the old offers must not count for the new ones; without this
  // a side could change its goods after the partner had agreed. A scripted side locks again right
  // away, leaving only the player to do so.
  d.offerA.locked = d.offerA.confirmed = false;
  d.offerB.locked = d.offerB.confirmed = false;
  for (int64_t side : {d.a, d.b})
    if (isBot(w, side)) botActs(w, d, side);
}

void Trade::onItem(FeatureContext& ctx, int64_t kind, int64_t itemId) {
  auto it = deals_.find(ctx.roleId);
  if (it == deals_.end()) return refuse(ctx, kMsgNoApply);
  Deal& d = *it->second;
  Offer& o = d.of(ctx.roleId);
  // Goods can change only while the role's own side is unlocked, so a locked role has to unlock
  // first.
  if (o.locked || o.confirmed) return refuse(ctx, kMsgLocked);
  const int64_t other = d.other(ctx.roleId);
  auto at = std::find(o.items.begin(), o.items.end(), itemId);
  if (kind == kUp) {
    // The item stays in the bag and the offer records just its id, so it may be used up or altered
    // before the end; exchange looks it up again for that reason.
    const auto held = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, itemId);
    if (!held) return refuse(ctx, kMsgNoItem);
    if (held->second.flag & kKept) return refuse(ctx, kMsgBound);
    // The same item twice would be counted as two pieces in exchange, so a repeated id is refused.
    if (at != o.items.end()) return refuse(ctx, kMsgNoItem);
    if (o.items.size() >= static_cast<size_t>(kSlots)) return refuse(ctx, kMsgFull);
    o.items.push_back(itemId);
    // The partner's client gets the item's details before trade_set_item names it by id.
    tellItem(ctx.world, other, ctx.roleId, itemId, held->second, false);
  } else {
    if (at == o.items.end()) return refuse(ctx, kMsgNoItem);
    o.items.erase(at);
  }
  ctx.send("trade_own_item", {L(kind == kUp ? 0 : 1), L(itemId)});
  tell(ctx.world, other, "trade_set_item", {L(kind == kUp ? 0 : 1), L(itemId)});
  unlockBoth(ctx.world, d);
}

void Trade::onMoney(FeatureContext& ctx, int64_t coins, int64_t gold) {
  auto it = deals_.find(ctx.roleId);
  if (it == deals_.end()) return refuse(ctx, kMsgNoApply);
  Deal& d = *it->second;
  Offer& o = d.of(ctx.roleId);
  if (o.locked || o.confirmed) return refuse(ctx, kMsgLocked);
  // The amounts replace the earlier offer and do not add to it. With 100 coins held, 100 is
  // accepted and 101 refused, and a later 30 leaves an offer of 30. Nothing is deducted until
  // exchange.
  if (coins < 0 || coins > Purse::coins(ctx.world, ctx.roleId)) return refuse(ctx, kMsgCoins);
  if (gold < 0 || gold > purse_.ingots(ctx.roleId)) return refuse(ctx, kMsgIngots);
  o.coins = coins;
  o.gold = gold;
  ctx.send("trade_own_money", {L(coins), L(gold)});
  tell(ctx.world, d.other(ctx.roleId), "trade_set_money", {L(coins), L(gold)});
  unlockBoth(ctx.world, d);
}

bool Trade::botOperates(int64_t botId, int64_t kind) {
  bool done = false;
  server_.withWorld([&](World& w) {
    auto it = deals_.find(botId);
    if (it == deals_.end() || !isBot(w, botId)) return;
    Deal& d = *it->second;
    Offer& o = d.of(botId);
    Offer& theirs = d.of(d.other(botId));
    if (kind == kLock) {
      if (o.confirmed) return;
      o.locked = true;
    } else if (kind == kUnlock) {
      if (o.confirmed) return;
      o.locked = false;
      // The role confirmed against a locked offer; once the bot's side is open again that
      // confirmation no longer holds.
      theirs.confirmed = false;
    } else if (kind == kConfirm) {
      // The role's own confirmation ends the deal at once (onOperator), so
      // a scripted player confirms here only while the role has not.
      if (!o.locked || !theirs.locked || theirs.confirmed) return;
      o.confirmed = true;
    } else {
      return;
    }
    tell(w, d.other(botId), "trade_operator", {L(kind)});
    done = true;
  });
  return done;
}

void Trade::onOperator(FeatureContext& ctx, int64_t kind) {
  auto it = deals_.find(ctx.roleId);
  if (it == deals_.end()) return refuse(ctx, kMsgNoApply);
  // This extra reference keeps the Deal alive while end erases both map entries, since d, o and
  // theirs all point into it.
  std::shared_ptr<Deal> keep = it->second;
  Deal& d = *keep;
  Offer& o = d.of(ctx.roleId);
  const int64_t other = d.other(ctx.roleId);
  Offer& theirs = d.of(other);
  if (kind == kLock) {
    o.locked = true;
  } else if (kind == kUnlock) {
    // A confirmed side cannot reopen its offer itself; its confirmation is cleared when the
    // partner unlocks or changes something.
    if (o.confirmed) return refuse(ctx, kMsgLocked);
    o.locked = false;
    theirs.confirmed = false;
  } else if (kind == kConfirm) {
    // Both locks are required, so neither side can confirm goods that may still change.
    if (!o.locked || !theirs.locked) return refuse(ctx, kMsgNotLocked);
    o.confirmed = true;
  } else {
    return refuse(ctx, kMsgNoApply);
  }
  tell(ctx.world, other, "trade_operator", {L(kind)});
  // A scripted partner confirms in answer to the player, which makes the test below succeed within
  // the same message. If it confirmed earlier through botOperates, the player is not told twice.
  if (kind == kConfirm && isBot(ctx.world, other) && !theirs.confirmed) {
    theirs.confirmed = true;
    ctx.send("trade_operator", {L(kConfirm)});
  }
  // exchange runs before end is entered, so the deal is still registered during the swap and
  // trade_end carries its outcome. A failed exchange closes the trade too.
  if (d.offerA.confirmed && d.offerB.confirmed) end(ctx.world, keep, exchange(ctx, d));
}

// ---------------------------------------------------------------- the exchange

// Everything is checked again on what the roles hold now; then both sides
// change at once, or nothing does.
bool Trade::exchange(FeatureContext& ctx, Deal& d) {
  World& w = ctx.world;
  // One party's goods as found by the checks. The items are copies, so they remain usable after
  // the originals have been taken out; ctx stays empty for a scripted side.
  struct Side {
    int64_t role = 0;
    bool bot = false;
    std::optional<FeatureContext> ctx;
    std::vector<Bag::Item> items;
  };
  Side sides[2];
  for (int i = 0; i < 2; ++i) {
    Side& s = sides[i];
    s.role = i == 0 ? d.a : d.b;
    s.bot = isBot(w, s.role);
    const Offer& o = d.of(s.role);
    if (s.bot) {
      Stock& st = stockOf(s.role);
      for (int64_t id : o.items) {
        auto found = std::find_if(st.items.begin(), st.items.end(), [&](const Bag::Item& x) { return x.id == id; });
        if (found == st.items.end()) return false;
        s.items.push_back(*found);
      }
      // A stock holds coins but no ingots, so a scripted side cannot cover any gold.
      if (st.coins < o.coins || o.gold > 0) return false;
      continue;
    }
    std::optional<FeatureContext> own = contextOf(ctx, s.role);
    if (!own) return false;
    s.ctx.emplace(*own);
    for (int64_t id : o.items) {
      const auto held = bag_.itemOf(s.role, PT::PACKAGE_TYPE_NORMAL, id);
      // The flag is tested again because it may have changed since the item was put up. The
      // message goes to the item's owner, who need not be the one who confirmed last.
      if (!held || (held->second.flag & kKept)) {
        refuse(*s.ctx, kMsgNoItem);
        return false;
      }
      s.items.push_back(held->second);
    }
    // refuse returns nothing, so the comma operator supplies the false that ends the exchange.
    if (Purse::coins(w, s.role) < o.coins) return refuse(*s.ctx, kMsgCoins), false;
    if (purse_.ingots(s.role) < o.gold) return refuse(*s.ctx, kMsgIngots), false;
  }
  // Room: what a side receives must fit once what it gives has left.
  for (int i = 0; i < 2; ++i) {
    const Side& s = sides[i];
    const Side& from = sides[1 - i];
    if (s.bot) continue;
    // With no free grid, giving two and receiving two passes (0 + 2 is not below 2), while giving
    // one and receiving two is refused. Both players are told, since the trade fails for both.
    if (bag_.freeGrids(s.role) + static_cast<int64_t>(s.items.size()) < static_cast<int64_t>(from.items.size())) {
      for (const Side& t : sides)
        if (t.ctx) refuse(*t.ctx, kMsgNoRoom);
      return false;
    }
  }
  // Nothing has changed up to this point, and no step from here on returns early. All goods leave
  // both sides before any arrive, because the room check counts the grids freed by what is given.
  for (Side& s : sides) {
    const Offer& o = d.of(s.role);
    if (s.bot) {
      Stock& st = stockOf(s.role);
      for (const Bag::Item& x : s.items)
        st.items.erase(std::remove_if(st.items.begin(), st.items.end(), [&](const Bag::Item& y) { return y.id == x.id; }),
                       st.items.end());
      st.coins -= o.coins;
    } else {
      for (const Bag::Item& x : s.items) bag_.takeOut(*s.ctx, x.id, x.count);
      Purse::setCoins(w, s.role, Purse::coins(w, s.role) - o.coins);
      purse_.handIngots(w, s.role, purse_.ingots(s.role) - o.gold);
    }
  }
  for (int i = 0; i < 2; ++i) {
    Side& s = sides[i];
    const Side& from = sides[1 - i];
    const Offer& given = d.of(from.role);
    if (s.bot) {
      Stock& st = stockOf(s.role);
      for (const Bag::Item& x : from.items) st.items.push_back(x);
      st.coins += given.coins;
    } else {
      for (const Bag::Item& x : from.items) bag_.putIn(*s.ctx, x);
      // The balance is read again after the deduction. A role with 100 coins giving 30 and
      // receiving 50 goes to 70 above and to 120 here.
      Purse::setCoins(w, s.role, Purse::coins(w, s.role) + given.coins);
      purse_.handIngots(w, s.role, purse_.ingots(s.role) + given.gold);
    }
  }
  // Each player is told what he gave and what he received, piece by piece
  // (the bag's loss and gain lines).
  for (int i = 0; i < 2; ++i) {
    const Side& s = sides[i];
    if (s.bot || !s.ctx) continue;
    // A leading 1 marks a loss and 0 a gain; both lists come from the copies made during the
    // checks.
    for (const Bag::Item& x : s.items) s.ctx->send("synchro_item_num", {L(1), L(x.type), L(x.count), L(0)});
    for (const Bag::Item& x : sides[1 - i].items) s.ctx->send("synchro_item_num", {L(0), L(x.type), L(x.count), L(0)});
  }
  ++exchanges_;
  return true;
}

// The deal is held by value: the caller's may be the map's own entry, which
// the first erase destroys.
void Trade::end(World& w, std::shared_ptr<Deal> d, bool result) {
  // Both entries go before the messages are sent, so each role is free to trade again by the time
  // it hears trade_end.
  deals_.erase(d->a);
  deals_.erase(d->b);
  for (int64_t side : {d->a, d->b}) tell(w, side, "trade_end", {Value(result)});
}

// ---------------------------------------------------------------- for tests

bool Trade::trading(int64_t roleId) const {
  bool in = false;
  server_.withWorld([&](World&) { in = deals_.count(roleId) > 0; });
  return in;
}

// Returns a copy, so later changes to the deal do not show in it; nullopt means the role is not
// trading.
std::optional<Trade::Offer> Trade::offer(int64_t roleId) const {
  std::optional<Offer> o;
  server_.withWorld([&](World&) {
    auto it = deals_.find(roleId);
    if (it != deals_.end()) o = it->second->of(roleId);
  });
  return o;
}

Trade::Stock Trade::stock(int64_t botId) const {
  Stock s;
  server_.withWorld([&](World&) {
    // Uses find rather than stockOf, so asking does not create a stock; a bot that has not traded
    // yet shows an empty one.
    auto it = stocks_.find(botId);
    if (it != stocks_.end()) s = it->second;
  });
  return s;
}

}  // namespace gameserver
