/*
 * Runs a shop whose goods are drawn at random for each role and sold at drawn discounts. The state
 * lies in the role's module record, a map of numbers: key 0 holds the day, a slot's own number its
 * goods index, slot + 6 the bought mark, slot + 20 the discount and 99 the time of the draw.
 * Entry, redraw and purchase go through current() first, which renews day and goods when due.
 * Prices come from the server's tables, while Mall handles the money and Bag the items.
 */
#include "tools/gameserver/MysteryShop.h"

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "core/utils/Calendar.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Investment.h"
#include "tools/gameserver/Mall.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
// An argument that is not a number reads as 0, which as a slot means buying everything left.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
int64_t field(const Value& row, const char* name) { return row.get(name).asInt(); }
// The key of the moment (server seconds) of the last draw.
constexpr int64_t kDrawnAtKey = 99;
// Percent of the full price still to pay. 100 stands twice, so two of the six entries give no
// discount.
constexpr int64_t kDiscounts[] = {30, 50, 70, 80, 100, 100};
}  // namespace

// At 19:00 the loop passes 12:00 and 18:00 while 21:00 lies ahead, so it returns 18:00. The last
// match wins, which needs refreshTimes() in ascending order.
int64_t MysteryShop::lastRefresh(int64_t nowS) {
  core::calendar::Fields f = core::calendar::localFields(static_cast<double>(nowS));
  int64_t best = 0;
  for (int64_t hms : MysteryShop::refreshTimes()) {
    // Times are written as hhmmss: 183045 splits into 18, 30 and 45.
    f.hour = static_cast<int>(hms / 10000);
    f.min = static_cast<int>(hms / 100 % 100);
    f.sec = static_cast<int>(hms % 100);
    const int64_t at = core::calendar::localEpoch(f);
    if (at <= nowS) best = at;
  }
  if (best) return best;
  // Before the first refresh time the answer is today's midnight, so goods drawn yesterday are
  // outdated as soon as the day changes.
  f.hour = f.min = f.sec = 0;
  return core::calendar::localEpoch(f);
}

const std::vector<int64_t>& MysteryShop::refreshTimes() {
  static const std::vector<int64_t> t = {120000, 180000, 210000};
  return t;
}

MysteryShop::MysteryShop(GameServer& server, Bag& bag, Mall& mall, const std::string& resRoot)
    : server_(server), bag_(bag), mall_(mall) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  stages_ = tables::read(cfg + "MeteryShopData.txt", "MeteryShopData");
  goods_ = tables::read(cfg + "MeteryShopItemData.txt", "MeteryShopItemData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    // Brings the record up to date before it is sent, so the client does not see outdated goods.
    current(ctx);
    ctx.sendModule(MT::MODULE_TYPE_MYSTERY_SHOP);
  });
  registrations_.addHandler(server, "handflushMyteryShop", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onRedraw(ctx);
  });
  registrations_.addHandler(server, "buyMyteryShop", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onBuy(ctx, arg(m, 0), arg(m, 1), arg(m, 2));
  });
}

// Goes by days since opening or, once merges is above 0, by merge count and days since the merge.
// The first matching row visited wins, and without one the stage is 1.
int64_t MysteryShop::stageOf(int64_t openDay, int64_t merges, int64_t mergeDay) const {
  int64_t found = 1;
  bool done = false;
  tables::eachRow(stages_, [&](const core::Key& k, const Value& row) {
    if (done) return;
    const bool match = merges > 0 ? field(row, "merge_times_begin") <= merges && merges <= field(row, "merge_times_end") &&
                                        field(row, "begin_day") <= mergeDay && mergeDay <= field(row, "end_day")
                                  : field(row, "begin_day") <= openDay && openDay <= field(row, "end_day");
    if (match) {
      found = k.isInt() ? k.asInt() : 1;
      done = true;
    }
  });
  return found;
}

int64_t MysteryShop::stageNow(FeatureContext& ctx) const {
  const int64_t today = dayStamp(ctx.nowMs);
  // Counts as 0 or 1 only, by whether a merge date is set. The + 1 below makes the opening or
  // merge day itself day 1.
  const int64_t merges = server_.mergeDate() > 0 ? 1 : 0;
  return stageOf(Investment::daysBetween(server_.startDate(), today) + 1, merges,
                 merges ? Investment::daysBetween(server_.mergeDate(), today) + 1 : 0);
}

// The record keeps just the index, which is looked up in the stage given. An empty slot or an
// index absent there yields an empty Value.
Value MysteryShop::goodsOf(const ModuleRecord& rec, int64_t slot, int64_t stage) const {
  auto it = rec.ints.find(slot);
  if (it == rec.ints.end() || it->second <= 0) return Value();
  Value found;
  const Value list = goods_.get(stage);
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value row = list.get(static_cast<int64_t>(i));
    if (field(row, "group") == slot && field(row, "index") == it->second) found = row;
  }
  return found;
}

int64_t MysteryShop::priceOf(const Value& goods, int64_t discount) const {
  const Value item = items_.get(field(goods, "itemtype"));
  const int64_t code = field(goods, "price_type");
  const int64_t unit = code == 0 ? field(item, "price_gold") : code == 3 ? field(item, "price_money") : 0;
  const int64_t full = *Mall::cost(unit, std::max<int64_t>(1, field(goods, "item_num")));
  // Integer division rounds down: a full price of 15 at 30 percent costs 4.
  return full * discount / 100;
}

void MysteryShop::draw(FeatureContext& ctx, ModuleRecord& rec) {
  const Value list = goods_.get(stageNow(ctx));
  for (int64_t slot = 1; slot <= kSlots; ++slot) {
    std::vector<int64_t> indexes;
    for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
      const Value row = list.get(static_cast<int64_t>(i));
      if (field(row, "group") == slot) indexes.push_back(field(row, "index"));
    }
    // A fresh draw makes the slot buyable again. The offset of 6 keeps marks and goods apart only
    // while there are at most 6 slots.
    rec.ints.erase(slot + 6);
    if (indexes.empty()) {
      rec.ints.erase(slot);
      rec.ints.erase(slot + 20);
      continue;
    }
    rec.ints[slot] = indexes[rng_() % indexes.size()];
    const int64_t discount = kDiscounts[rng_() % std::size(kDiscounts)];
    // Full price is stored as no entry, and onBuy reads a missing entry as 100.
    if (discount < 100) rec.ints[slot + 20] = discount;
    else rec.ints.erase(slot + 20);
  }
  // Keeps current() from drawing again until the next refresh time has passed.
  rec.ints[kDrawnAtKey] = ctx.nowMs / 1000;
}

// The record as of now: a new day forgets the redraws, and a refresh moment passed since the last draw draws anew.
ModuleRecord& MysteryShop::current(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_MYSTERY_SHOP);
  const int64_t today = dayStamp(ctx.nowMs);
  if (rec.ints[0] != today) {
    rec.ints[0] = today;
    rec.ints.erase(kRedrawKey);
  }
  // A record never drawn holds 0 here and so gets its first goods.
  if (rec.ints[kDrawnAtKey] < lastRefresh(ctx.nowMs / 1000)) draw(ctx, rec);
  return rec;
}

void MysteryShop::onRedraw(FeatureContext& ctx) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  // Renewing first lets a new day clear the count before it is held against the daily limit.
  ModuleRecord& rec = current(ctx);
  if (rec.ints[kRedrawKey] >= kRedrawsPerDay) return refuse(kMsgNoRedraws);
  // Paid before the draw, so a role short of diamonds keeps its present goods.
  if (!mall_.charge(ctx, Mall::kDiamondsAny, kRedrawPrice)) return refuse(Mall::kMsgDiamonds);
  draw(ctx, rec);
  rec.ints[kRedrawKey] += 1;
  ctx.sendModule(MT::MODULE_TYPE_MYSTERY_SHOP);
}

void MysteryShop::onBuy(FeatureContext& ctx, int64_t slot, int64_t goldQuote, int64_t coinQuote) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if (slot < 0 || slot > kSlots) return refuse(Mall::kMsgNoSuchGoods);
  ModuleRecord& rec = current(ctx);
  const int64_t stage = stageNow(ctx);
  const int64_t vip = mall_.vipOf ? mall_.vipOf(ctx.roleId) : 0;
  struct Pick {
    int64_t slot, code, price, itemType, count;
  };
  std::vector<Pick> picks;
  auto pick = [&](int64_t s, const Value& goods) {
    const int64_t discount = rec.ints.count(s + 20) ? rec.ints[s + 20] : 100;
    picks.push_back({s, field(goods, "price_type"), priceOf(goods, discount), field(goods, "itemtype"),
                     std::max<int64_t>(1, field(goods, "item_num"))});
  };
  // A slot above 0 buys that one and ignores the quotes; slot 0 buys what is left and must match
  // them.
  if (slot > 0) {
    const Value goods = goodsOf(rec, slot, stage);
    if (!goods.isTable()) return refuse(Mall::kMsgNoSuchGoods);
    if (rec.ints[slot + 6] > 0) return refuse(kMsgBought);
    if (vip < field(goods, "req_vip_level")) return refuse(Mall::kMsgVip);
    pick(slot, goods);
  } else {
    bool anyLeft = false;
    for (int64_t s = 1; s <= kSlots; ++s) {
      const Value goods = goodsOf(rec, s, stage);
      if (!goods.isTable()) break;
      if (rec.ints[s + 6] > 0) continue;
      // Set before the VIP check, so goods out of the role's reach do not make the shop look sold
      // out.
      anyLeft = true;
      if (vip >= field(goods, "req_vip_level")) pick(s, goods);
    }
    if (!anyLeft) return refuse(kMsgAllBought);
    int64_t gold = 0, coins = 0;
    for (const Pick& p : picks) (p.code == 0 ? gold : coins) += p.price;
    // The client's sums must equal the server's, so a role does not pay for goods or prices that
    // changed since it looked.
    if (picks.empty() || gold != goldQuote || coins != coinQuote) return refuse(kMsgQuoteChanged);
  }
  int64_t gold = 0, coins = 0;
  for (const Pick& p : picks) (p.code == 0 ? gold : coins) += p.price;
  // Both balances and the room, one grid per pick, are checked for the whole purchase before the
  // first item is handed out.
  if (mall_.balance(ctx, Mall::kDiamondsAny) < gold) return refuse(Mall::kMsgDiamonds);
  if (mall_.balance(ctx, Mall::kCoinsAny) < coins) return refuse(Mall::kMsgCoins);
  if (static_cast<int64_t>(picks.size()) > bag_.freeGrids(ctx.roleId)) return refuse(Mall::kMsgBagFull);
  for (const Pick& p : picks) {
    // The item comes before the charge, so one the bag refuses is neither paid for nor marked as
    // bought.
    if (bag_.giveItem(ctx, p.itemType, p.count)) return refuse(Mall::kMsgBagFull);
    mall_.charge(ctx, p.code == 0 ? Mall::kDiamondsAny : Mall::kCoinsAny, p.price);
    rec.ints[p.slot + 6] = 1;
  }
  ctx.sendModule(MT::MODULE_TYPE_MYSTERY_SHOP);
}

}  // namespace gameserver
