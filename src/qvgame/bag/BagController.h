// The inventory's controller, as far as other features use it so far: the
// main player's own piece of an equipment item.
#pragma once

#include <cstdint>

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
};

}  // namespace game
