/*
 * Sells goods by two routes, shop rows and quick offers, which share one sequence: find the row,
 * check it, price it, check the balance, hand over the items, then take the money and count the
 * purchase. The client's numbers choose a row and a quantity, while price and currency come from
 * the tables read at construction. Both routes write to the purchase-count record, and they fetch
 * it through counts(), which first clears out the previous day.
 */
#include "tools/gameserver/Mall.h"

#include <limits>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Investment.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
// An argument that is no number reads as 0, which as a count is refused by both purchase routes.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
int64_t field(const Value& row, const char* name) { return row.get(name).asInt(); }
}  // namespace

Mall::Mall(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  rows_ = tables::read(cfg + "MallItemData.txt", "MallItemData");
  quickBuys_ = tables::read(cfg + "QuickBuyData.txt", "QuickBuyData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    purse_.tellIngots(ctx.world, ctx.roleId);
    purse_.setBoundIngots(ctx.world, ctx.roleId, purse_.boundIngots(ctx.roleId));
    // Called for their effect on the records: the day change and the starting balances must be in
    // place before the records are sent below.
    counts(ctx);
    scores(ctx);
    ctx.sendModule(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT);
    ctx.sendModule(MT::MODULE_TYPE_SCORE_CURRENCY);
    ctx.sendModule(MT::MODULE_TYPE_Mall_VIP);
  });
  registrations_.addHandler(server, "buy_mall_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onBuy(ctx, arg(m, 0), arg(m, 1), arg(m, 2));
  });
  registrations_.addHandler(server, "quick_buy", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onQuickBuy(ctx, arg(m, 0), arg(m, 1));
  });
}

// Tests by division before multiplying, because signed overflow is undefined in C++. At a unit
// price of 10 the largest count that passes is 922337203685477580. A price of 0 skips the
// division, and negative input gives nothing.
std::optional<int64_t> Mall::cost(int64_t unitPrice, int64_t units) {
  if (unitPrice < 0 || units < 0) return std::nullopt;
  if (unitPrice != 0 && units > std::numeric_limits<int64_t>::max() / unitPrice) return std::nullopt;
  return unitPrice * units;
}

void Mall::newDay(ModuleRecord& rec, const Value& rows, int64_t today) {
  std::map<int64_t, int64_t> kept;
  for (const auto& [k, v] : rec.ints) {
    if (k == 1) {
      kept[k] = v;
      continue;
    }
    // Splits a key back into page and row, so 305 is row 5 of page 3; this works for row ids below
    // 100. An item type such as 4190002 splits into page 41900, row 2, and its count goes unless
    // the table has such a once-per-person row.
    const Value row = rows.get(k / 100).get(k % 100);
    if (k >= 100 && row.isTable() && field(row, "rich_item") > 0) kept[k] = v;
  }
  // Key 0 holds the day the counts belong to, which counts() compares with today.
  kept[0] = today;
  rec.ints = std::move(kept);
}

// Every use of the purchase counts should come through here, or yesterday's numbers would weigh on
// today's limits. A record without a day yet reads 0 there and is normally set up by the same
// path.
ModuleRecord& Mall::counts(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT);
  const int64_t today = dayStamp(ctx.nowMs);
  if (rec.ints[0] != today) newDay(rec, rows_, today);
  return rec;
}

ModuleRecord& Mall::scores(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_SCORE_CURRENCY);
  // Tests whether the key exists and not whether it is 0, so a role that has spent everything is
  // not given the starting amount again.
  if (!rec.ints.count(kScoreKey)) rec.ints[kScoreKey] = startScore;
  if (!rec.ints.count(kPrestigeKey)) rec.ints[kPrestigeKey] = startPrestige;
  return rec;
}

// Bound coins and plain coins draw on the same balance. An unknown code has a balance of 0, so a
// price above 0 in it is refused as short.
int64_t Mall::balance(FeatureContext& ctx, int64_t code) {
  switch (code) {
    case kDiamondsAny: return purse_.ingots(ctx.roleId) + purse_.boundIngots(ctx.roleId);
    case kBoundDiamonds: return purse_.boundIngots(ctx.roleId);
    case kBoundCoins:
    case kCoinsAny: return Purse::coins(ctx.world, ctx.roleId);
    case kScore: return scores(ctx).ints[kScoreKey];
    case kPrestige: return scores(ctx).ints[kPrestigeKey];
    default: return 0;
  }
}

bool Mall::charge(FeatureContext& ctx, int64_t code, int64_t amount) {
  // A negative amount is refused, as subtracting it would add money.
  if (amount < 0 || balance(ctx, code) < amount) return false;
  switch (code) {
    case kDiamondsAny: {
      const int64_t bound = purse_.boundIngots(ctx.roleId);
      // For 50 diamonds with 30 bound and 100 unbound, 30 come from the bound ones and 20 from the
      // others, leaving 0 and 80.
      const int64_t fromBound = std::min(bound, amount);
      if (fromBound) purse_.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
      if (amount > fromBound) purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - (amount - fromBound));
      return true;
    }
    case kBoundDiamonds: purse_.setBoundIngots(ctx.world, ctx.roleId, purse_.boundIngots(ctx.roleId) - amount); return true;
    case kBoundCoins:
    case kCoinsAny: Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) - amount); return true;
    case kScore:
    case kPrestige:
      scores(ctx).ints[code == kScore ? kScoreKey : kPrestigeKey] -= amount;
      ctx.sendModule(MT::MODULE_TYPE_SCORE_CURRENCY);
      return true;
    default: return false;
  }
}

int64_t Mall::shortMessage(int64_t code) {
  switch (code) {
    case kBoundCoins:
    case kCoinsAny: return kMsgCoins;
    case kScore: return kMsgScore;
    case kPrestige: return kMsgPrestige;
    default: return kMsgDiamonds;
  }
}

void Mall::onBuy(FeatureContext& ctx, int64_t page, int64_t rowId, int64_t units) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  const Value row = rows_.get(page).get(rowId);
  // The row must also carry the id it was asked for, so a table without a matching id field is not
  // sold.
  if (!row.isTable() || field(row, "id") != rowId) return refuse(kMsgNoSuchGoods);
  if (units < 1 || units > kMaxUnits) return refuse(kMsgBadCount);
  // The row must be one the role is offered today.
  const int64_t today = dayStamp(ctx.nowMs);
  const int64_t openDay = Investment::daysBetween(server_.startDate(), today) + 1;
  // At most one merge is known here, so a row asking for two is never offered. A row with
  // merge_times 1 and merge_day 3 opens on the third day after merging, counted from 1, while a
  // merged server passes rows with merge_times 0 whatever their merge_day.
  const int64_t merges = server_.mergeDate() > 0 ? 1 : 0;
  const int64_t mergeDay = merges ? Investment::daysBetween(server_.mergeDate(), today) + 1 : 0;
  // The tens of the look give the profession, so look 21 is profession 2; without role data it is
  // taken as 1.
  const int64_t job = ctx.role ? ctx.role->look / 10 : 1;
  const bool mergeOk = merges > field(row, "merge_times") ||
                       (merges == field(row, "merge_times") && mergeDay >= field(row, "merge_day"));
  if (!mergeOk || (field(row, "prof") != 0 && field(row, "prof") != job) || openDay < field(row, "open_day"))
    return refuse(kMsgNotOffered);
  // While no vipOf is set, a role counts as level 0 and is refused rows that ask for a VIP level.
  if (field(row, "req_vip") > 0 && (vipOf ? vipOf(ctx.roleId) : 0) < field(row, "req_vip")) return refuse(kMsgVip);
  ModuleRecord& rec = counts(ctx);
  const int64_t key = page * 100 + rowId;
  const int64_t bought = rec.ints[key];
  if (field(row, "rich_item") > 0 && bought > 0) return refuse(kMsgLimit);
  const int64_t limit = field(row, "limit_nums");
  // A purchase over the limit is refused whole, not cut down: with a limit of 10 and 8 bought,
  // asking for 3 fails.
  if (limit > 0 && bought + units > limit) return refuse(kMsgLimit);
  int64_t itemType = field(row, "item_type");
  if (itemType == 0) {
    // Profession 4 shares the item of profession 3.
    const int64_t jobClass = job == 4 ? 3 : job;
    itemType = row.get("prof_items").get(jobClass).asInt();
  }
  // A row without a piece count sells one piece per unit. With item_nums 5 and 3 units the role
  // gets 15 pieces but pays for 3 units.
  const int64_t perUnit = std::max<int64_t>(1, field(row, "item_nums"));
  const std::optional<int64_t> price = cost(field(row, "price_nums"), units);
  const std::optional<int64_t> pieces = cost(perUnit, units);
  if (!price || !pieces || itemType <= 0) return refuse(kMsgBadCount);
  const int64_t code = field(row, "price_type");
  if (balance(ctx, code) < *price) return refuse(shortMessage(code));
  // Giving comes before charging, so a full bag ends the purchase with the money untouched. The
  // balance was compared with the price just above.
  if (bag_.giveItem(ctx, itemType, *pieces)) return refuse(kMsgBagFull);
  charge(ctx, code, *price);
  rec.ints[key] = bought + units;
  // The row's key serves the limits checked above; the item type's key gathers the item's units
  // across rows and quick buys.
  rec.ints[itemType] += units;
  ctx.sendModule(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT);
}

void Mall::onQuickBuy(FeatureContext& ctx, int64_t offerId, int64_t count) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  // The argument is an offer id only: an item type is no offer, even where an
  // offer sells that item, so a caller that sends the wrong one buys nothing.
  const Value row = quickBuys_.get(offerId);
  const int64_t item = row.isTable() ? field(row, "itemtype") : 0;
  if (item <= 0) return refuse(kMsgNoSuchGoods);
  if (count < 1 || count > kMaxQuickBuy) return refuse(kMsgBadCount);
  ModuleRecord& bought = ctx.module(MT::MODULE_TYPE_QUICK_NUY_LIMIT);
  // The quick-buy record has its own day under key 0. Unlike newDay, the change of day keeps
  // nothing here.
  if (const int64_t today = dayStamp(ctx.nowMs); bought.ints[0] != today) {
    bought.ints.clear();
    bought.ints[0] = today;
  }
  const int64_t limit = field(row, "buy_limit");
  // The count goes by item type, so two offers of the same item use up one shared count. With a
  // limit of 5 and 3 bought, 3 more make 6 and are refused.
  if (limit > 0 && bought.ints[item] + count > limit) return refuse(kMsgLimit);
  // The offer's price and currency, never the client's.
  const std::optional<int64_t> price = cost(field(row, "price"), count);
  if (!price) return refuse(kMsgBadCount);
  const bool bound = field(row, "money_type") == kOfferBoundIngots;
  // One balance must cover the whole price; bound and unbound ingots are not combined as charge
  // does for kDiamondsAny.
  const int64_t held = bound ? purse_.boundIngots(ctx.roleId) : purse_.ingots(ctx.roleId);
  if (held < *price) return refuse(kMsgDiamonds);
  if (bag_.giveItem(ctx, item, count)) return refuse(kMsgBagFull);
  if (bound)
    purse_.setBoundIngots(ctx.world, ctx.roleId, held - *price);
  else
    purse_.setIngots(ctx.world, ctx.roleId, held - *price);
  bought.ints[item] += count;
  // Goes through counts() so that a quick buy that is the first purchase of a day clears the old
  // counts before adding its own.
  counts(ctx).ints[item] += count;
  ctx.sendModule(MT::MODULE_TYPE_QUICK_NUY_LIMIT);
  ctx.sendModule(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT);
}

}  // namespace gameserver
