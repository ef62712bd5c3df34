// The task kinds and the level that automatic play and the task tracker share.
#pragma once

#include <cstdint>

namespace game::TaskKinds {

inline constexpr int kExperience = 5;   // experience tasks
inline constexpr int kSecondDaily = 6;  // the second daily kind
// Below this level an idle main player is prompted toward the main task.
inline constexpr int64_t kMainTaskAutoRunLevel = 60;

}  // namespace game::TaskKinds
