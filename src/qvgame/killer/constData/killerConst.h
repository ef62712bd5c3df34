// Constants of the kill-god feature that other features read.
#pragma once

#include <cstdint>

namespace game::killerConst {

// The magic type of the kill-god suit skill.
inline constexpr int64_t killerSuitMagicType = 75001;

}  // namespace game::killerConst
