// Constants of the tip service that features hand to one another.
#pragma once

#include <cstdint>

namespace game::TipDefine {

// The recommendation page of ways to grow stronger, offered when a tower
// challenge is lost.
inline constexpr int64_t JumpView_Id_112 = 112;

}  // namespace game::TipDefine
