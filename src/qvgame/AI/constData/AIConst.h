// Ids of automatic play: its states and the sub-steps of a quest run.
#pragma once

// Automatic play's states, which the scene switches too.
#include "qvgame/scene/model/consts/AutoPlayStates.h"

namespace game {

// Sub-steps of a quest run.
inline constexpr int TASK_STATA_KEJIE = 0;   // walk to the giving NPC
inline constexpr int TASK_STATA_FINISH = 1;  // hand the quest in
inline constexpr int TASK_STATA_ING = 2;     // walk to the quest's target
inline constexpr int TASK_STATA_KILL = 3;    // fight or gather at the target

namespace AIConst {
// The main screen's status effects automatic play puts up.
inline constexpr int EFFECT_AUTO_BATTLE = 99997;
inline constexpr int EFFECT_AUTO_ESCORT = 99983;
// Seconds of idling before the main quest's prompt.
inline constexpr double IDLE_PROMPT_SECONDS = 5;
// Seconds the battle step waits: after starting a walk to a drop, after
// arriving at it, after asking for it itself, and after a dig request.
inline constexpr double PICK_WALK_WAIT = 0.5;
inline constexpr double PICK_ARRIVE_WAIT = 1.0;
inline constexpr double PICK_ASK_WAIT = 0.5;
inline constexpr double DIG_WAIT = 0.2;
// The requirement kind of a gathering quest.
inline constexpr int64_t TASK_REQ_GATHER = 11;
}  // namespace AIConst

}  // namespace game
