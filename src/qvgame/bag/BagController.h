// The inventory's controller, as far as other features use it so far: the
// main player's own piece of an equipment item, item kinds, the equipment
// prefix and the normal bag's room. The bag's room is fed by the inventory
// once it keeps the bag; until the first report it is unknown (no free slot,
// and not counted as full).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace game {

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

  // The bag's count of an item type, as the inventory reports it (0 until then).
  static int64_t getItemNumByType(int64_t itemType) {
    auto it = counts().find(itemType);
    return it == counts().end() ? 0 : it->second;
  }
  static void setItemNumByType(int64_t itemType, int64_t count) { counts()[itemType] = count; }
  // Uses some record of an item type. The two teleport stones are held to
  // one use per 0.8 s ("操作太频繁了") and stop the player's walk first; the
  // record's use itself waits for the inventory's item records.
  static void userItemById(int64_t itemType);
  static constexpr double kStoneUseSeconds = 0.8;

  // Free slots of the normal bag, not below 0.
  static int getBagLimit() { return room().capacity > room().used ? room().capacity - room().used : 0; }
  static bool pakageIsFull() { return room().capacity > 0 && room().used >= room().capacity; }
  // The inventory's report of the normal bag.
  static void setBagRoom(int capacity, int used) { room() = {capacity, used}; }

 private:
  struct Room {
    int capacity = 0;
    int used = 0;
  };
  static std::map<int64_t, int64_t>& counts() {
    static std::map<int64_t, int64_t> c;
    return c;
  }
  static Room& room() {
    static Room r;
    return r;
  }
};

}  // namespace game
