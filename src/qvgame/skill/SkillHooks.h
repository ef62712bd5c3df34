// What the skills tell the features that show them, filled by each feature in
// its own hook block (see qvgame/mvc/Hooks.h).
#pragma once

#include "qvgame/mvc/Hooks.h"

namespace game::SkillHooks {

// The breakthroughs of the main player's skills changed (and the awakenings they open).
HookList<void()>& breaksChanged();

}  // namespace game::SkillHooks
