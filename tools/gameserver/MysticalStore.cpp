/*
 * Keeps each role's four discounted offers in a module record and sells from it. Entering,
 * redrawing and buying all go through current(), which first rolls the record over to the present
 * day and refresh moment. The tick does the same draw for roles that are online when a moment
 * strikes, so their page changes without a request. Both draws stamp the record with their time,
 * which keeps one moment from drawing twice.
 */
#include "tools/gameserver/MysticalStore.h"

#include <algorithm>
#include <vector>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/MysteryShop.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
// Percent of the full price still to be paid: 30 means the goods cost 30 of every 100.
constexpr int64_t kDiscounts[] = {30, 50, 60, 70, 80, 90};
}  // namespace

MysticalStore::MysticalStore(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  goods_ = tables::read(cfg + "MysticalStoreData.txt", "MysticalStoreData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  // The record is brought up to date before it is sent, so that the client does not open on a
  // stale offer.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    current(ctx);
    ctx.sendModule(kType);
  });
  registrations_.addHandler(server, "mystical_store_flush", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onRedraw(ctx);
  });
  registrations_.addHandler(server, "mystical_store_buy", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    // An argument that is no number becomes slot 0, which onBuy refuses.
    onBuy(ctx, m.at(0).isNumber() ? m.at(0).asInt() : 0);
  });
  server.withWorld([this](World& w) {
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
  });
}

// Record keys for slot s: s the item type, 10 + s the discount, 20 + s the bought flag, 30 + s the
// goods row's id.
void MysticalStore::draw(ModuleRecord& rec, int64_t nowMs) {
  std::vector<Value> rows;
  tables::eachRow(goods_, [&](const core::Key&, const Value& row) { rows.push_back(row); });
  for (int64_t slot = 1; slot <= kSlots; ++slot) {
    if (rows.empty()) {
      // With the goods used up, only the item key is removed; onBuy reads a missing item as no
      // goods, whatever the slot's other keys still hold.
      rec.ints.erase(slot);
      continue;
    }
    const size_t pick = (draws_ * 3 + static_cast<uint64_t>(slot) * 5) % rows.size();
    const Value& row = rows[pick];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(pick));
    rec.ints[slot] = row.get("itemtype").asInt();
    // From a counter of 0, slots 1 to 4 get 50, 60, 70 and 80 percent; the next draw gives 60, 70,
    // 80 and 90. The counter is shared by all roles.
    rec.ints[10 + slot] = kDiscounts[(draws_ + static_cast<uint64_t>(slot)) % std::size(kDiscounts)];
    rec.ints[20 + slot] = 0;
    rec.ints[30 + slot] = row.get("id").asInt();
  }
  ++draws_;
  rec.ints[kDrawnAt] = nowMs / 1000;
}

// The record as of now: a new day forgets the free redraws used, and a
// refresh moment passed since the last draw draws anew.
ModuleRecord& MysticalStore::current(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(kType);
  const int64_t today = dayStamp(ctx.nowMs);
  // The new day draws nothing by itself. The last refresh is never earlier than today's midnight,
  // so a record drawn yesterday falls to the check below, as does a new one with draw time 0.
  if (rec.ints[0] != today) {
    rec.ints[0] = today;
    rec.ints[kFreeUsed] = 0;
  }
  if (rec.ints[kDrawnAt] < MysteryShop::lastRefresh(ctx.nowMs / 1000)) draw(rec, ctx.nowMs);
  return rec;
}

void MysticalStore::onTick(World& w, int64_t nowMs) {
  // The server's own redraw goes out in the very second of its moment.
  const int64_t nowS = nowMs / 1000;
  // Several ticks can fall in one second; the first does the work.
  if (nowS == lastTickS_) return;
  lastTickS_ = nowS;
  // If no tick lands in the moment's second, current() makes up the draw at the role's next
  // request.
  if (MysteryShop::lastRefresh(nowS) != nowS) return;
  for (auto& [connection, p] : w.players()) {
    if (p.scripted || p.roleId == 0) continue;
    ModuleRecord& rec = server_.lockedModule(p.roleId, kType);
    // A role that already drew in this second keeps that draw.
    if (rec.ints[kDrawnAt] >= nowS) continue;
    draw(rec, nowMs);
    server_.lockedSendModule(p.roleId, kType);
  }
}

void MysticalStore::onRedraw(FeatureContext& ctx) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  ModuleRecord& rec = current(ctx);
  const ModuleRecord& deposit = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  const auto get = [&](int64_t k) {
    auto it = deposit.ints.find(k);
    return it == deposit.ints.end() ? int64_t{0} : it->second;
  };
  const int64_t today = get(Recharge::kDate) == dayStamp(ctx.nowMs) ? get(Recharge::kToday) : 0;
  // A recharge of 5000 today earns 2 free redraws; 25000 would earn 12 and is capped at 10.
  const int64_t earned = std::min(kFreeCap, std::max<int64_t>(0, today) / kFreePer);
  // Free redraws go first; diamonds are touched once they are used up.
  if (rec.ints[kFreeUsed] < earned) {
    rec.ints[kFreeUsed] += 1;
  } else {
    const int64_t held = purse_.ingots(ctx.roleId);
    if (held < kPaidRedraw) return refuse(kMsgDiamonds);
    purse_.setIngots(ctx.world, ctx.roleId, held - kPaidRedraw);
  }
  // Drawing also clears the bought flags, so a refilled slot can be bought from again.
  draw(rec, ctx.nowMs);
  ctx.sendModule(kType);
}

int64_t MysticalStore::priceOf(int64_t slot, const ModuleRecord& rec) const {
  const auto get = [&](int64_t k) {
    auto it = rec.ints.find(k);
    return it == rec.ints.end() ? int64_t{0} : it->second;
  };
  const Value row = goods_.get(get(30 + slot));
  const Value item = items_.get(get(slot));
  const int64_t full = item.get(row.get("price_type").asInt() == 0 ? "price_gold" : "price_gold_bind").asInt();
  // Rounding comes before the count: a full price of 55 at 30 percent is 16, and three of them
  // cost 48, not 49.
  return full * get(10 + slot) / 100 * row.get("num").asInt();
}

void MysticalStore::onBuy(FeatureContext& ctx, int64_t slot) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if (slot < 1 || slot > kSlots) return refuse(kMsgNoSuchGoods);
  ModuleRecord& rec = current(ctx);
  const Value row = goods_.get(rec.ints[30 + slot]);
  // The stored item must still match its goods row, or nothing is sold.
  if (rec.ints[slot] == 0 || !row.isTable() || row.get("itemtype").asInt() != rec.ints[slot]) return refuse(kMsgNoSuchGoods);
  if (rec.ints[20 + slot] != 0) return refuse(kMsgBought);
  if (row.get("unsaleable").asInt() == 1) return refuse(kMsgNotForSale);
  const int64_t price = priceOf(slot, rec);
  const bool bound = row.get("price_type").asInt() != 0;
  const int64_t held = bound ? purse_.boundIngots(ctx.roleId) : purse_.ingots(ctx.roleId);
  if (held < price) return refuse(kMsgDiamonds);
  // The goods go into the bag before the purse is charged, so a full bag costs the role nothing.
  if (bag_.giveItem(ctx, rec.ints[slot], std::max<int64_t>(1, row.get("num").asInt()))) return refuse(Recharge::kMsgBagFull);
  if (bound)
    purse_.setBoundIngots(ctx.world, ctx.roleId, held - price);
  else
    purse_.setIngots(ctx.world, ctx.roleId, held - price);
  rec.ints[20 + slot] = 1;
  ctx.sendModule(kType);
}

}  // namespace gameserver
