// What the looks tell the features that keep or show another player's looks,
// filled by each feature in its own hook block (see qvgame/mvc/Hooks.h).
#pragma once

#include <cstdint>

#include "qvgame/mvc/Hooks.h"
#include "qvgame/zhuangban/model/SkinModel.h"

namespace game::ZhuangbanHooks {

// The looks another player shows arrived.
HookList<void(int64_t roleId, const SkinSlots& slots)>& otherLooksArrived();

}  // namespace game::ZhuangbanHooks
