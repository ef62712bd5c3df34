#include "tools/gameserver/ItemShop.h"

#include "tools/gameserver/GameServer.h"

namespace gameserver {

void ItemShop::setRows(Rows rows) {
  std::lock_guard<std::mutex> lock(mu_);
  rows_ = std::move(rows);
}

void ItemShop::give(int64_t roleId, int64_t itemId, int64_t itemType, int64_t count) {
  std::lock_guard<std::mutex> lock(mu_);
  roles_[roleId].items[itemId] = {itemType, count};
}

void ItemShop::setMoney(int64_t roleId, int64_t currency, int64_t amount) {
  std::lock_guard<std::mutex> lock(mu_);
  roles_[roleId].money[currency] = amount;
}

int64_t ItemShop::count(int64_t roleId, int64_t itemType) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = roles_.find(roleId);
  int64_t n = 0;
  if (it == roles_.end()) return 0;
  for (const auto& [id, item] : it->second.items) {
    if (item.type == itemType) n += item.count;
  }
  return n;
}

int64_t ItemShop::money(int64_t roleId, int64_t currency) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = roles_.find(roleId);
  if (it == roles_.end()) return 0;
  auto m = it->second.money.find(currency);
  return m == it->second.money.end() ? 0 : m->second;
}

std::vector<int64_t> ItemShop::used(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = roles_.find(roleId);
  return it == roles_.end() ? std::vector<int64_t>{} : it->second.used;
}

void ItemShop::install(GameServer& server) {
  server.addHandler("use_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    std::lock_guard<std::mutex> lock(mu_);
    if (ctx.roleId == 0) return ctx.failed(m.id, kNotInWorld);
    Holdings& h = roles_[ctx.roleId];
    const int64_t id = m.get("item_id").asInt();
    auto it = h.items.find(id);
    if (it == h.items.end() || it->second.count <= 0) return ctx.failed(m.id, kNoSuchItem);
    if (--it->second.count == 0) h.items.erase(it);
    h.used.push_back(id);
  });
  server.addHandler("buy_personal_shop_item", [this](FeatureContext& ctx, const core::NetMessage& m) {
    std::lock_guard<std::mutex> lock(mu_);
    if (ctx.roleId == 0) return ctx.failed(m.id, kNotInWorld);
    auto row = rows_.find(m.get("row_index").asInt());
    const int64_t slot = m.get("slot").asInt();
    if (row == rows_.end() || slot < 1 || slot > static_cast<int64_t>(row->second.size()))
      return ctx.failed(m.id, kNoSuchGoods);
    const Lot& lot = row->second[static_cast<size_t>(slot - 1)];
    if (m.get("count").asInt() != lot.count) return ctx.failed(m.id, kWrongCount);
    Holdings& h = roles_[ctx.roleId];
    int64_t& balance = h.money[lot.currency];
    const int64_t cost = lot.price * lot.count;
    if (balance < cost) return ctx.failed(m.id, kNotEnoughMoney);
    balance -= cost;
    h.items[nextItemId_++] = {lot.itemType, lot.count};
  });
}

}  // namespace gameserver
