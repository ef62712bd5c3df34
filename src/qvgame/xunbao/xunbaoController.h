// The treasure hunt, as far as the inventory asks it so far: taking an item
// out of its storage. The treasure-hunt feature and its storage window are not
// in this tree; the storage's items are shown and recycled by the inventory.
#pragma once

#include <cstdint>

namespace game {

struct xunbaoController {
  // Takes an item out of the treasure-hunt storage. Its window is the only way
  // to ask, and it is not built, so nothing is sent.
  static void send_treasure_storage_get(int64_t /*itemId*/) {}
};

}  // namespace game
