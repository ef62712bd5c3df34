// What the office feature tells others: each growth it hears of (a task kind
// of GuanZhiConst), once the new value is stored, so the events that race on
// those values recheck their badges.
#pragma once

#include "qvgame/mvc/Hooks.h"

namespace game::GuanZhiHooks {

HookList<void(int kind)>& growthReported();

}  // namespace game::GuanZhiHooks
