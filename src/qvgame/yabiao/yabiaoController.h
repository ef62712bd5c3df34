// The escort, as far as the scene's carts and the cart's automatic route ask
// it so far. The escort feature keeps its module data, the insurance and
// the result view once it is built; until then nothing is kept, no
// insurance is bought and the result view is not shown.
#pragma once

#include <cstdint>

#include "core/base/Value.h"

namespace game {

namespace yabiaoConst {
// Keys of the escort's module data: the accepted escort level, the cart's level.
inline constexpr int Module_Key_AcceptLevel = 1;
inline constexpr int Module_Key_CurCarLevel = 2;
// The NPC that takes the escort in.
inline constexpr int64_t Commit_Miss_NpcId = 10201;
}  // namespace yabiaoConst

struct yabiaoController {
  // A value of the escort's module data; nil while none is kept.
  static core::Value getModuleData(int /*key*/) { return {}; }
  // Whether insurance was bought for the running escort.
  static bool hasBuyInsurance() { return false; }
  // Opens the escort's result view.
  static void showResultView(int64_t /*level*/, bool /*insured*/) {}
};

}  // namespace game
