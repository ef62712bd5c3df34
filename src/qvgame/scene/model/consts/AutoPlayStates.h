// The states of automatic play, as the scene starts and stops it (the data
// record each reads is automatic play's own).
#pragma once

namespace game {

inline constexpr int AI_STATA_NONE = 0;          // off; the idle counter runs
inline constexpr int AI_STATA_KILLLMONSTER = 1;  // auto-battle on the current map
inline constexpr int AI_STATA_TASK = 2;          // quest run: {task_id, step}
inline constexpr int AI_STATA_KILLLTARGET = 3;   // keep attacking the current target
inline constexpr int AI_STATA_CAIJI = 4;         // gathering

}  // namespace game
