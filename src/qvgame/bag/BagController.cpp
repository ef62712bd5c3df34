#include "qvgame/bag/BagController.h"

#include <algorithm>
#include <map>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/GameData.h"
#include "config/ItemData.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

namespace {
// The profession-and-sex digit of equipment ids: 1, 4, 7 for professions
// 1, 2, 4 worn by either sex, the next two digits for a male or female piece.
int64_t professionDigit(int64_t profession) {
  switch (profession) {
    case 1: return 1;
    case 2: return 4;
    case 4: return 7;
    default: return 0;
  }
}
}  // namespace

int64_t BagController::equipFor(int64_t itemType, int64_t profession, int64_t sex) {
  core::Value item = ConfigManager::getItemData(itemType);
  if (!item.isTable() || item.get("prof_require").asInt() == 0) return itemType;
  const int64_t digit = professionDigit(profession);
  if (digit == 0) return itemType;
  const config::ItemTypeId id{itemType};
  int64_t tail = digit;
  if (id.equipSlot() == 2 && item.get("gender_require").asInt() != 0 && (sex == 1 || sex == 2)) tail = digit + sex;
  const int64_t variant = itemType / 100000 * 100000 + id.equipSlot() * 1000 + id.equipLevel() * 10 + tail;
  return ConfigManager::getItemData(variant).isTable() ? variant : itemType;
}

int64_t BagController::getMainPlayerEquip(int64_t itemType) {
  const MainPlayData& me = MainPlayData::instance();
  return equipFor(itemType, me.job, me.sex);
}

}  // namespace game

// --- item records and the personal shop ---

namespace game {

namespace {

struct ItemStore {
  std::vector<core::Value> records;  // arrival order
  std::map<int64_t, std::pair<core::Value, int64_t>> shopByRebirth;
};
ItemStore& store() { return core::Runtime::current().get<ItemStore>(); }

int64_t pileOf(const core::Value& record) {
  const core::Value pile = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_PILE_NUM);
  return pile.isNil() ? 1 : pile.asInt();
}

bool within(const core::Value& row, const char* low, const char* high, int64_t v) {
  const core::Value lo = row.get(low), hi = row.get(high);
  return (lo.isNil() || v >= lo.asInt()) && (hi.isNil() || v <= hi.asInt());
}

}  // namespace

void BagController::updateItem(const core::Value& record) {
  auto& list = store().records;
  const int64_t id = record.get("item_id").asInt();
  auto it = std::find_if(list.begin(), list.end(), [&](const core::Value& r) { return r.get("item_id").asInt() == id; });
  if (record.get("type").asInt() == GameConsts::ITEM_INFO_TYPE::ITEM_INFO_DEL) {
    if (it != list.end()) list.erase(it);
  } else if (it != list.end()) {
    *it = record;
  } else {
    list.push_back(record);
  }
  core::EventBus::instance().dispatchEvent(core::Event::UpdateItem, record);
}

int64_t BagController::getItemCount(int64_t itemType, int packageType) {
  int64_t n = 0;
  for (const core::Value& r : store().records) {
    if (r.get("item_type").asInt() == itemType && r.get("package_type").asInt() == packageType) n += pileOf(r);
  }
  return n;
}

std::vector<int64_t> BagController::getItemsById(int64_t itemType) {
  std::vector<int64_t> ids;
  for (const core::Value& r : store().records) {
    if (r.get("item_type").asInt() == itemType && r.get("package_type").asInt() == kNormalPackage)
      ids.push_back(r.get("item_id").asInt());
  }
  return ids;
}

std::pair<core::Value, int64_t> BagController::getShopConfig() {
  const int64_t rebirth = MainPlayData::instance().getmetemLevel();
  auto& cache = store().shopByRebirth;
  if (auto it = cache.find(rebirth); it != cache.end() && !it->second.first.isNil()) return it->second;
  GameData& gd = GameData::instance();
  const int64_t day = gd.isKuaFu() ? gd.getServerKuaFuDay() : gd.getServerStartDay();
  std::pair<core::Value, int64_t> found{core::Value(), 0};
  const core::Value table = ConfigManager::getConfig("ShopData");
  for (int64_t i = 1; !table.get(i).isNil(); ++i) {
    const core::Value row = table.get(i);
    if (within(row, "open_day_min", "open_day_max", day) && within(row, "zs_level_min", "zs_level_max", rebirth)) {
      found = {row, i};
      break;
    }
  }
  if (!found.first.isNil()) cache[rebirth] = found;
  return found;
}

}  // namespace game
