#include "config/ItemData.h"

#include <unordered_map>

#include "core/base/Logging.h"
#include "core/managers/RuntimeSlot.h"

namespace ConfigManager {

namespace {

// Item type -> bound record, filled on each first successful lookup.
struct ItemMemo : core::RuntimeSlot<ItemMemo> {
  std::unordered_map<int64_t, core::Value> items;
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
