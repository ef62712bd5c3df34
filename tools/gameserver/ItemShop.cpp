#include "tools/gameserver/ItemShop.h"

#include "core/net/ScriptInit.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

void ItemShop::setRows(Rows rows) {
  std::lock_guard<std::mutex> lock(mu_);
  rows_ = std::move(rows);
}

bool ItemShop::loadRows(const std::string& resRoot) {
  const std::string path = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/ShopData.txt";
  Rows rows;
  const core::Value table = tables::read(path, "ShopData");
  const bool ok = !table.isNil();
  for (int64_t i = 1; ok && !table.get(i).isNil(); ++i) {
    const core::Value r = table.get(i);
    for (int64_t s = 1; s <= static_cast<int64_t>(r.get("item_types").size()); ++s)
      rows[i].push_back({r.get("item_types").get(s).asInt(), r.get("buy_num_min").get(s).asInt(),
                         r.get("price_vals").get(s).asInt(), r.get("price_types").get(s).asInt()});
  }
  setRows(std::move(rows));
  return ok;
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

void ItemShop::install(GameServer& server) {
  server.addHandler("buy_personal_shop_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    std::lock_guard<std::mutex> lock(mu_);
    if (ctx.roleId == 0) return ctx.failed(m.id, kNotInWorld);
    auto row = rows_.find(m.get("row").asInt());
    const int64_t slot = m.get("entry").asInt();
    if (row == rows_.end() || slot < 1 || slot > static_cast<int64_t>(row->second.size()))
      return ctx.failed(m.id, kNoSuchGoods);
    const Lot& lot = row->second[static_cast<size_t>(slot - 1)];
    if (m.get("count").asInt() != lot.count) return ctx.failed(m.id, kWrongCount);
    int64_t& balance = money_[ctx.roleId][lot.currency];
    const int64_t cost = lot.price * lot.count;
    if (balance < cost) return ctx.failed(m.id, kNotEnoughMoney);
    // The bag grants all of the lot or nothing.
    if (auto refused = bag_.giveItem(ctx, lot.itemType, lot.count))
      return ctx.failed(m.id, *refused == Bag::kBagFull ? kBagFull : kNoSuchGoods);
    balance -= cost;
  });
}

}  // namespace gameserver
