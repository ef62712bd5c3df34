#include "config/ItemData.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/RuntimeSlot.h"

namespace ConfigManager {

namespace {

// Item type -> bound record, filled on each first successful lookup.
struct ItemMemo : core::RuntimeSlot<ItemMemo> {
  std::unordered_map<int64_t, core::Value> items;
};

// Item type -> the quick-buy row selling it, for every row passed so far;
// and the skill-book recipe list once built.
struct ItemIndexes {
  std::unordered_map<int64_t, core::Value> quickBuy;
  core::Value skillBooks;
};

bool itemKey(const core::Value& v, core::Key& k) { return !v.isNil() && core::keyOf(v, k); }

}  // namespace

core::Value getItemData(const core::Value& itemType) {
  if (itemType.isInt()) {  // the common case, straight from the memo
    auto& items = ItemMemo::instance().items;
    auto it = items.find(itemType.asInt());
    if (it != items.end()) return it->second;
  }
  core::Key key(int64_t(0));
  if (!itemKey(itemType, key)) return core::Value();
  auto& memo = ItemMemo::instance().items;
  if (key.isInt()) {
    auto it = memo.find(key.asInt());
    if (it != memo.end()) return it->second;
  }
  core::Value row = getConfig("ItemTypeData", itemType);
  if (!row.isTable()) return core::Value();
  bindDefaults(row, getConfig("ItemBaseData"));
  if (key.isInt()) memo.emplace(key.asInt(), row);
  return row;
}

double getItemPrice(const core::Value& itemType, int moneyType) {
  core::Value item = getItemData(itemType);
  if (!item.isTable()) return 0;
  const char* field = "price_gold";
  switch (moneyType) {
    case 1: field = "price_money_bind"; break;
    case 3: field = "price_money"; break;
    case 5: field = "price_gold_bind"; break;
    default: break;
  }
  return item[field].asNumber();
}

std::string getItemName(const core::Value& itemType) {
  core::Value name = getItemData(itemType)["name"];
  if (name.isNil()) {
    core::clog("can not find item name", itemType);
    return "找不到";
  }
  return name.toText();
}

std::string getItemIcon(const core::Value& itemType) {
  core::Value icon = getItemData(itemType)["icon"];
  if (icon.isNil()) {
    core::clog("can not find item icon", itemType);
    return "找不到";
  }
  return icon.toText();
}

core::Value getItemColor(const core::Value& itemType) { return getItemData(itemType)["name_color"]; }

std::string getItemDesc(const core::Value& itemType) { return getItemData(itemType)["desc"].toText(); }

core::Value getItemAdditionData(const core::Value& level) { return getConfig("ItemAdditionData", level); }

double getMoneyByType(const core::Value& itemType, int moneyType) { return getItemPrice(itemType, moneyType); }

core::Value getQuickBuyItemData() { return getConfig("QuickBuyData"); }

core::Value getQuickBuyItems(const core::Value& itemType) {
  if (itemType.isNil()) return core::Value();
  core::Value direct = getConfig("QuickBuyData", itemType);
  if (!direct.isNil()) return direct;
  auto& index = core::Runtime::current().get<ItemIndexes>().quickBuy;
  const int64_t wanted = itemType.asInt();
  if (auto it = index.find(wanted); it != index.end()) return it->second;
  core::Value found;
  auto table = getConfig("QuickBuyData").asTable();
  auto visit = [&](const core::Value& row) {
    if (!row.isTable()) return false;
    const int64_t sells = row.get("itemtype").asInt();
    index.emplace(sells, row);
    if (sells != wanted) return false;
    found = row;
    return true;
  };
  for (const core::Value& row : table->items())
    if (visit(row)) return found;
  for (const auto& [key, row] : table->fields())
    if (visit(row)) return found;
  return core::Value();
}

core::Value getGetWayConfig(const core::Value& wayListId) { return getConfig("GetAndBuyTab", wayListId); }

core::Value getEquipmentRecyclingData(const core::Value& itemType) {
  core::Key key(int64_t(0));
  if (!itemKey(itemType, key)) return core::Value();
  return getConfig("EquipmentRecyclingData").get(key);
}

core::Value getRecycleEquipData(const core::Value& itemType) { return getConfig("EquipmentRecyclingData", itemType); }
core::Value getHuiShouExpData() { return getConfig("RecycleExpLimitData"); }
core::Value getUserRecEquipLevelData(const core::Value& index) { return getConfig("UserRecEquipLevelData", index); }
core::Value getRecycleSerDayLimmit(const core::Value&) { return getConfig("RecycleLimitData", 1); }

core::Value getItemFormulaData(const core::Value& formulaId) { return getConfig("ItemFormulaData", formulaId); }
core::Value getScoreExchangeData(const core::Value& formulaId) { return getConfig("ItemFormulaData", formulaId); }

core::Value getItemFormuByType(const core::Value& upgradeType) {
  if (upgradeType.isNil()) return core::Value();
  const ServerDays days = currentServerDays();
  core::Value out = core::Value::array();
  getConfig("ItemFormulaData").asTable()->forEach([&](const core::Key&, const core::Value& row) {
    if (!row.isTable() || row.get("upgrade_type") != upgradeType) return;
    if (row.get("begin_days").asNumber() > static_cast<double>(days.openDay)) return;
    const int64_t mergeTimes = row.get("merge_times").asInt();
    if (days.mergeCount < mergeTimes) return;
    if (days.mergeCount == mergeTimes && static_cast<double>(days.mergeDay) < row.get("req_world_lv").asNumber()) return;
    out.push(row);
  });
  return out;
}

core::Value getCommbindSkillBook() {
  core::Value& books = core::Runtime::current().get<ItemIndexes>().skillBooks;
  if (books.isTable()) return books;
  std::vector<core::Value> rows;
  getConfig("ItemFormulaData").asTable()->forEach([&](const core::Key&, const core::Value& row) {
    if (row.isTable() && row.get("data").asInt() == 6) rows.push_back(row);
  });
  std::stable_sort(rows.begin(), rows.end(), [](const core::Value& a, const core::Value& b) {
    return a.get("itemtype").asInt() < b.get("itemtype").asInt();
  });
  books = core::Value(core::Table::make(std::move(rows)));
  return books;
}

core::Value getItemUpgradeData(const core::Value& itemType) { return getConfig("ItemUpgradeData", itemType); }
core::Value getItemResolveData(const core::Value& key) { return getConfig("ItemResolveData", key); }
core::Value getItemAdditionAttrData(const core::Value& key) { return getConfig("ItemAdditionAttrData", key); }
core::Value getEquipUplevelData(const core::Value& itemType) { return getConfig("EquipUplevelData", itemType); }
core::Value getEquipFusionData(const core::Value& itemType) { return getConfig("EquipMergeData", itemType); }
core::Value getStorageOpenData(const core::Value& cell) { return getConfig("StorageOpenGoldData", cell); }

}  // namespace ConfigManager

namespace config {

int ItemTypeId::tailProfession() const {
  // 1, 4, 7 for either sex; the tails after each (2, 3 for profession 1)
  // mark sex-specific pieces of the same profession.
  int t = tail();
  if (t == 0) return 0;
  if (t <= 3) return 1;
  if (t <= 6) return 2;
  return 4;
}

}  // namespace config
