// Sex codes: the last digit of a role's look.
#pragma once

namespace game::LoginDefine {
inline constexpr int SEX_MAN = 1;
inline constexpr int SEX_WOMAN = 2;
}  // namespace game::LoginDefine
