// What the chat asks of the features whose standing its lines and its
// speaking rules read, set by each feature in its own hook block (see
// qvgame/mvc/Hooks.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"

#include "qvgame/mvc/Hooks.h"

namespace game::ChatHooks {

// Whether the speaker of a guild line leads the guild (`mine`: the player's own line).
HookSlot<bool(int64_t speakerId, bool mine)>& leadsGuild();
// Whether the player is in a guild, and in a team.
HookSlot<bool()>& inGuild();
HookSlot<bool()>& inTeam();

// The friend feature's part in the private lines: whether a speaker is on the
// player's black list (their lines are dropped whole), whether the friends'
// private page stands open (a line shown there needs no badge), the copy of a
// private line the friends count first (it may drop the brackets for its
// page), and the text the phrase menu picks for the friends' edit box.
HookSlot<bool(int64_t speakerId)>& blackListed();
HookSlot<bool()>& friendsPageOpen();
HookSlot<void(core::Value& line, int64_t partner)>& privateLineStored();
HookSlot<void(const std::string& text)>& friendsPick();

}  // namespace game::ChatHooks
