/*
 * Answers two messages, the purchase of a shop lot and the enlarging of the warehouse, from rows,
 * grid prices and balances kept in memory. Both handlers hold mu_ while they check the request and
 * take the money, then let it go before spending in diamonds is told to the watchers. The money is
 * taken after the last check, so a refusal leaves the balance as it was. The tables and balances
 * are looked up at each message, so they may be set before or after install.
 */
#include "tools/gameserver/ItemShop.h"

#include "config/AttributeConsts.h"
#include "core/net/ScriptInit.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
// The text of a warehouse grown to its last grid.
constexpr int64_t kAtMostText = kRefusalTextBase + 901;
}  // namespace

void ItemShop::setRows(Rows rows) {
  std::lock_guard<std::mutex> lock(mu_);
  rows_ = std::move(rows);
}

bool ItemShop::loadRows(const std::string& resRoot) {
  const std::string path = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/ShopData.txt";
  Rows rows;
  const core::Value table = tables::read(path, "ShopData");
  const bool ok = !table.isNil();
  // Rows count from 1 and the first missing index ends the table, so a gap hides the rows after
  // it. The four lists of a row run in parallel: place s of each makes up slot s.
  for (int64_t i = 1; ok && !table.get(i).isNil(); ++i) {
    const core::Value r = table.get(i);
    for (int64_t s = 1; s <= static_cast<int64_t>(r.get("item_types").size()); ++s)
      rows[i].push_back({r.get("item_types").get(s).asInt(), r.get("buy_num_min").get(s).asInt(),
                         r.get("price_vals").get(s).asInt(), r.get("price_types").get(s).asInt()});
  }
  setRows(std::move(rows));
  std::map<int64_t, int64_t> prices;
  const std::string gold = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/StorageOpenGoldData.txt";
  const core::Value grids = tables::read(gold, "StorageOpenGoldData");
  // A grid without a row gets no price, and the capacity handler refuses to sell it. An unreadable
  // price table therefore stops warehouse sales but leaves the result alone, which speaks for the
  // shop table only.
  if (grids.isTable())
    for (int64_t g = 1; g <= game::BagConst::CAGNKU_GRID_NUM; ++g)
      if (grids.get(g).isTable()) prices[g] = grids.get(g).get("open_gold").asInt();
  setGridPrices(std::move(prices));
  return ok;
}

void ItemShop::setGridPrices(std::map<int64_t, int64_t> prices) {
  std::lock_guard<std::mutex> lock(mu_);
  gridPrices_ = std::move(prices);
}

void ItemShop::setMoney(int64_t roleId, int64_t currency, int64_t amount) {
  std::lock_guard<std::mutex> lock(mu_);
  money_[roleId][currency] = amount;
}

int64_t ItemShop::money(int64_t roleId, int64_t currency) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = money_.find(roleId);
  if (it == money_.end()) return 0;
  auto m = it->second.find(currency);
  return m == it->second.end() ? 0 : m->second;
}

void ItemShop::watchSpending(SpendWatcher f) {
  // An empty function is dropped, since calling it in tellSpent would throw.
  if (f) spendWatchers_.push_back(std::move(f));
}

void ItemShop::tellSpent(World& w, int64_t roleId, int64_t ingots) const {
  if (ingots <= 0) return;
  for (const SpendWatcher& f : spendWatchers_) f(w, roleId, ingots);
}

void ItemShop::install(GameServer& server) {
  regs_ = std::make_unique<FeatureRegistrations>(server);
  regs_->addHandler("buy_personal_shop_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    std::unique_lock<std::mutex> lock(mu_);
    if (ctx.roleId == 0) return ctx.failed(m.id, kNotInWorld);
    auto row = rows_.find(m.get("row").asInt());
    const int64_t slot = m.get("entry").asInt();
    // Slots count from 1 and the vector from 0, so slot 0 or one past the size must be stopped
    // before the index is formed.
    if (row == rows_.end() || slot < 1 || slot > static_cast<int64_t>(row->second.size()))
      return ctx.failed(m.id, kNoSuchGoods);
    const Lot& lot = row->second[static_cast<size_t>(slot - 1)];
    if (m.get("count").asInt() != lot.count) return ctx.refusedWithText(m.id, kWrongCount, refusalText(Refusal::BadCount));
    // A role without money in this currency gets a balance of 0 here. The price is per unit, so a
    // lot of 5 at 20 each costs 100.
    int64_t& balance = money_[ctx.roleId][lot.currency];
    const int64_t cost = lot.price * lot.count;
    if (balance < cost) return ctx.refusedWithText(m.id, kNotEnoughMoney, refusalText(Refusal::NotEnoughMoney));
    // The bag grants all of the lot or nothing.
    if (auto refused = bag_.giveItem(ctx, lot.itemType, lot.count))
      return *refused == Bag::kBagFull ? ctx.refusedWithText(m.id, kBagFull, refusalText(Refusal::BagFull))
                                       : ctx.failed(m.id, kNoSuchGoods);
    // Reached only once the goods are in the bag; charging earlier would call for a refund when
    // the bag is full.
    balance -= cost;
    // A watcher that asks for money() locks mu_ again, and a std::mutex cannot be taken twice by
    // one thread.
    lock.unlock();
    if (lot.currency == kGridCurrency) tellSpent(ctx.world, ctx.roleId, cost);
  });
  regs_->addHandler("add_package_capacity", [this](FeatureContext& ctx, const core::NetMessage& m) {
    std::unique_lock<std::mutex> lock(mu_);
    if (ctx.roleId == 0) return ctx.failed(m.id, kNotInWorld);
    if (m.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_STORAGE)
      return ctx.failed(m.id, kNoSuchGoods);
    const int64_t grids = m.get("grids").asInt();
    if (grids < 1) return ctx.refusedWithText(m.id, kWrongCount, refusalText(Refusal::BadCount));
    const int64_t capacity = bag_.storageCapacity(ctx.roleId);
    if (capacity + grids > game::BagConst::CAGNKU_GRID_NUM) return ctx.refusedWithText(m.id, kBeyondMaximum, kAtMostText);
    int64_t cost = 0;
    // Each new grid has its own price: with 100 open and 3 wanted, the prices of grids 101, 102
    // and 103 are added. One unpriced grid refuses the whole request.
    for (int64_t g = capacity + 1; g <= capacity + grids; ++g) {
      auto price = gridPrices_.find(g);
      if (price == gridPrices_.end()) return ctx.refusedWithText(m.id, kBeyondMaximum, kAtMostText);
      cost += price->second;
    }
    int64_t& balance = money_[ctx.roleId][kGridCurrency];
    if (balance < cost) return ctx.refusedWithText(m.id, kNotEnoughMoney, refusalText(Refusal::NotEnoughMoney));
    balance -= cost;
    ctx.send("role_attribute", {core::Value(ctx.roleId), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_GOLD}),
                                core::Value(balance)});
    lock.unlock();
    tellSpent(ctx.world, ctx.roleId, cost);
    bag_.growStorage(ctx, capacity + grids);
  });
}

}  // namespace gameserver
