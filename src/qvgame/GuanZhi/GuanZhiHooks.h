// What the office feature tells others: each growth it hears of (a task kind
// of GuanZhiConst), once the new value is stored and before the office
// recounts its tasks, so the events that race on those values recheck their
// badges. The job-change row listens at order 1, the open-server pages at 2,
// the second week's at 3.
#pragma once

#include "qvgame/mvc/Hooks.h"

namespace game::GuanZhiHooks {

HookList<void(int kind)>& growthReported();

// What the office asks of others: the player's statistic of a kind (with its
// parameters) that the office tasks the client counts itself read; 0 until
// the activity manager answers.
HookSlot<int64_t(int64_t stat, int64_t param, int64_t second)>& statistic();

}  // namespace game::GuanZhiHooks
