// What the tip controller's windows ask of the features, without including
// them (see qvgame/mvc/Hooks.h): the lines a feature adds to an item's tip,
// the open kill notice, a player's name, and the player menu's entries.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/mvc/Hooks.h"

namespace game::TipHooks {

// Lines after an item tip's levels: (the item type, the lines so far).
HookList<void(int64_t itemType, std::vector<std::string>& lines)>& itemTipLines();
// Shows a new kill time (and the revenge power) in the open kill notice;
// false when none is open.
HookSlot<bool(double killTime, std::optional<double> power)>& updateOpenKillNotice();
// A mount or wing skill book as a player holds it: (the book's item type, the
// player's id, 0 for the own player) -> {its level, 0 when not held; the skill
// it gives at that level (at level 1 when not held), 0 when unknown}.
HookSlot<std::pair<int64_t, int64_t>(int64_t itemType, int64_t roleId)>& heldBook();
// A player's name as the scene knows it ("" when unknown).
HookSlot<std::string(int64_t playerId)>& playerName();
// The combo strike's suit text for its tips panel ("" without the feature).
HookSlot<std::string()>& comboSuitText();

// The player menu's entries (PlayerMenuUI::Entry) by the feature that acts on
// them: (the menu's player, his name).
using MenuAction = std::function<void(int64_t playerId, const std::string& name)>;
std::map<int, MenuAction>& playerMenuActions();

}  // namespace game::TipHooks
