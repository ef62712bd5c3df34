// What the artifact feature tells others: its artifacts' levels or steps
// changed (the state from the server has been stored).
#pragma once

#include "qvgame/mvc/Hooks.h"

namespace game::shenqiHooks {

HookList<void()>& stateChanged();

}  // namespace game::shenqiHooks
