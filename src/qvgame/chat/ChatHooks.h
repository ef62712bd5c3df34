// What the chat asks of the features whose standing its lines and its
// speaking rules read, set by each feature in its own hook block (see
// qvgame/mvc/Hooks.h).
#pragma once

#include <cstdint>

#include "qvgame/mvc/Hooks.h"

namespace game::ChatHooks {

// Whether the speaker of a guild line leads the guild (`mine`: the player's own line).
HookSlot<bool(int64_t speakerId, bool mine)>& leadsGuild();
// Whether the player is in a guild, and in a team.
HookSlot<bool()>& inGuild();
HookSlot<bool()>& inTeam();

}  // namespace game::ChatHooks
