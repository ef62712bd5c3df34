// The escort, as far as the scene's carts ask it so far.
#pragma once

#include "core/base/Value.h"

namespace game {

namespace yabiaoConst {
// Key of the accepted escort level in the escort's module data.
inline constexpr int Module_Key_AcceptLevel = 1;
}  // namespace yabiaoConst

struct yabiaoController {
  // A value of the escort's module data; nil while none is kept.
  static core::Value getModuleData(int /*key*/) { return {}; }
};

}  // namespace game
