// The tip of a mount or wing skill book: the book's item tip, without
// buttons, with the level it is held at (the own player's, or another
// player's by id) and what its skill does at that level.
#pragma once

#include <cstdint>

namespace game {

void showXinFaSkillTip(int64_t itemType, int64_t roleId = 0);

}  // namespace game
