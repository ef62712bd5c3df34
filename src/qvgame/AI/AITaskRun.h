// The first step of automatic play's task run: with the step TASK_STATA_KEJIE
// the player walks to the task's giving NPC; a finished task of the two daily
// kinds teleports, any other finished task walks to its taking NPC; a task in
// progress walks to its talk or interaction target. Arriving at an NPC talks
// to it. Fighting for a task's monsters comes with the rest of automatic play.
#pragma once

#include "core/base/Value.h"

namespace game::AITaskRun {

// Runs the step for a task run's data {task_id[, step]}.
void runOnce(const core::Value& data);

}  // namespace game::AITaskRun
