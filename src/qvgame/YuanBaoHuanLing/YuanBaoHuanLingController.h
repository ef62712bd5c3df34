// The ingot companion, as far as the inventory asks it so far: a newly
// gained piggy bank is handed over (the companion's window is not built, so
// nothing opens) and a piggy-bank place is free while none is kept.
#pragma once

#include "core/base/Value.h"

namespace game {

struct YuanBaoHuanLingController {
  static void getNewPiggyBank(const core::Value&) {}
  static bool haveThePiggyPos() { return true; }
};

}  // namespace game
