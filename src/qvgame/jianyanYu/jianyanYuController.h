// The experience jades, as far as the inventory asks them: today's uses
// left and the uses per day (none is known until the feature's own message
// reports them), and the jade window of an item type.
#pragma once

#include <cstdint>
#include <utility>

#include "core/UI.h"
#include "core/base/Value.h"

namespace game {

struct jianyanYuController {
  // Set by the feature's daily-use information.
  static inline int64_t usesLeft = 0;
  static inline int64_t usesPerDay = 0;
  static std::pair<int64_t, int64_t> getItemUseCnt() { return {usesLeft, usesPerDay}; }
  static void openJYYView(int64_t itemType) {
    core::UI::instance().open("jianyanYuView", nullptr, {core::Value(itemType)});
  }
};

}  // namespace game
