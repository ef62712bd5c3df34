// What an inspection of another player tells the features that keep their own
// copy of it (the sand city's and the dragon city's members, the first-view
// event, the office, the play pages), filled by each feature in its own hook
// block (see qvgame/mvc/Hooks.h).
#pragma once

#include "qvgame/mvc/Hooks.h"
#include "qvgame/role/other/model/Inspection.h"

namespace game::RoleOtherHooks {

// The character record has begun; each feature picks the modes it asked.
HookList<void(const InspectCharacter& character)>& characterArrived();
// The inspection is whole: the figure (the god gear's weapon and body standing
// in for the worn ones) and the character.
HookList<void(const InspectEquipment& figure, const InspectCharacter& character)>& figureArrived();

// The level of an inspected player's star page (0 until known).
HookSlot<int64_t(int64_t roleId, int64_t page)>& playerStarLevel();

}  // namespace game::RoleOtherHooks
