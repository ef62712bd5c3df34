// BattleConsts: the battle and movement constants that path finding, the
// plane geometry and the map information share. The grid's own values live
// with the kernel's path finding (core/utils/GridConsts.h); the game reads
// them under this name.
#pragma once

#include "core/utils/GridConsts.h"

namespace BattleConsts {

using namespace core::grid;

}  // namespace BattleConsts
