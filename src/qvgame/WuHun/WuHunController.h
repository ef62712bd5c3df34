// The martial souls, as far as the inventory asks them so far: while the
// souls' slots are not kept here, no kind has a free unlocked slot, so a
// soul is never offered for wearing, and a request to wear one is refused
// as a full kind is.
#pragma once

#include <cstdint>

#include "core/base/Value.h"

namespace game {

struct WuHunController {
  // Whether some unlocked slot of the soul kind (floor(item type / 10000) % 10) holds no soul.
  static bool hasEmptypePos(int64_t kind) {
    (void)kind;
    return false;
  }
  // Wears a soul in the first free unlocked slot of its kind, or tells the
  // player the kind is full.
  static void puOnWuhun(const core::Value& record);
  // Whether a soul is worth wearing: its kind has a free unlocked slot, or
  // its quality beats the lowest worn in that kind (no soul is kept as worn
  // yet); false without a record.
  static bool isBetterWuHun(const core::Value& record) {
    if (!record.isTable()) return false;
    return hasEmptypePos(record.get("item_type").asInt() / 10000 % 10);
  }
};

}  // namespace game
