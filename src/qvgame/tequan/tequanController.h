// The privilege window, as far as the inventory asks it so far: its recharge
// and privileges pages, and the request to open it on one (the window is not
// built yet, so the request is only logged).
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Logging.h"

namespace game {

namespace tequanConst {
inline constexpr int64_t PAGECZ = 1;  // recharge
inline constexpr int64_t PAGETQ = 2;  // privileges
inline constexpr int64_t PAGEYK = 3;  // month card
}  // namespace tequanConst

struct tequanController {
  static void openTequanView(int64_t page) { core::log_info("privilege window asked for on page", page); }
  // Boss-corpse digs a day the player's privileges add (none known until the privileges are kept).
  static int64_t getWajueCount() { return 0; }
};

}  // namespace game
