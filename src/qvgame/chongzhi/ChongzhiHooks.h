// What the recharge feature tells or asks of the features around it, filled
// by each feature in its own hook block (see qvgame/mvc/Hooks.h).
#pragma once

#include "qvgame/mvc/Hooks.h"

namespace game::ChongzhiHooks {

// The deposit record changed (a recharge was counted).
HookList<void()>& depositChanged();
// Opens the page where the player recharges.
HookSlot<void()>& openRechargePage();

}  // namespace game::ChongzhiHooks
