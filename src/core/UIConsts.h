// Values the kernel's UI helpers and the game's constants share; the game's
// constants name them under their own names.
#pragma once

#include <string_view>

namespace core {

// The tile background a reset item tile shows when the caller names none.
inline constexpr std::string_view DEFAULT_ITEM_BG = "images/common/item_bg.png";

// Award kinds of items that only some players can use (ascending).
inline constexpr int AWARD_ITEM_FOR_JOB = 3;
inline constexpr int AWARD_ITEM_FOR_SEX = 4;
inline constexpr int AWARD_ITEM_FOR_JOB_AND_SEX = 5;

}  // namespace core
