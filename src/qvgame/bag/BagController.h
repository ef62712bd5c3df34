// The inventory's controller, as far as other features use it so far: the
// main player's own piece of an equipment item, item kinds, the equipment
// prefix and the normal bag's room. The bag's room is fed by the inventory
// once it keeps the bag; until the first report it is unknown (no free slot,
// and not counted as full).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

// Bag constants other features read.
namespace BagConst {
// The field of a record's `exdata` that holds its pile count (1 when absent).
inline constexpr int64_t ITEM_FIELD_DATA_PILE_NUM = 1;
// Colour index (1 white .. 6 red) -> its name.
inline constexpr const char* ITEM_COLOR_NAME[] = {"", "白", "绿", "蓝", "紫", "橙", "红"};
}  // namespace BagConst

class BagController {
 public:
  // The item type of the same piece for the main player's profession (and,
  // for slot 2 pieces with a sex requirement, the player's sex); the item
  // type unchanged for items without a profession requirement and where the
  // table has no such piece.
  static int64_t getMainPlayerEquip(int64_t itemType);
  // The same for a given profession (1, 2, 4) and sex (1, 2).
  static int64_t equipFor(int64_t itemType, int64_t profession, int64_t sex);
  // The animation of the legend piece worn at a position; 0 while none is kept.
  static int64_t getLegendEquipLook(int /*position*/) { return 0; }
  // Major kind (id / 1000000) and minor kind (id / 10000 mod 100).
  static std::pair<int64_t, int64_t> getItemType(int64_t itemType) {
    return {itemType / 1000000, itemType / 10000 % 100};
  }
  static std::string setEquipPrefix(const std::string& name, int64_t level) {
    return level > 0 ? name + "+" + std::to_string(level) + "S" : name;
  }

  // Free slots of the normal bag, not below 0.
  static int getBagLimit() { return room().capacity > room().used ? room().capacity - room().used : 0; }
  static bool pakageIsFull() { return room().capacity > 0 && room().used >= room().capacity; }
  // The inventory's report of the normal bag.
  static void setBagRoom(int capacity, int used) { room() = {capacity, used}; }

  // --- the main player's item records, as the inventory reports them ---
  // A record is {package_type, type (ITEM_INFO_*), item_id, item_type,
  // exdata}. The inventory hands every changed record here: a deleted one
  // leaves, any other replaces the record of its item id or joins; then the
  // change is announced as the event UpdateItem with the record.
  static void updateItem(const core::Value& record);
  // The count of an item type in a package (the normal bag by default), piles summed.
  static int64_t getItemCount(int64_t itemType, int packageType = kNormalPackage);
  // The item ids of the normal bag's records of an item type, in arrival order.
  static std::vector<int64_t> getItemsById(int64_t itemType);

  // The personal-shop row (table ShopData) valid for the server day (on a
  // cross server the open day of that server) and the rebirth level, with
  // its index; nil and 0 when no row fits. Cached per rebirth level.
  static std::pair<core::Value, int64_t> getShopConfig();

  static constexpr int kNormalPackage = GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL;

 private:
  struct Room {
    int capacity = 0;
    int used = 0;
  };
  static Room& room() {
    static Room r;
    return r;
  }
};

}  // namespace game
