// The player menu's entries (the actions on another player) and its menu
// sets: the entries a caller's set number offers, in order. Set 1 is the
// head of another player on the main screen, 2 a friend, 3 an enemy, 4 a
// black-listed player, 5 a guild member, 6 a leaderboard row. An entry
// whose feature is not in the client yet is left out of the menu.
#pragma once

#include <vector>

namespace game::PlayerMenuUI {

enum Entry { CheckInfo = 1, AddFriend, PrivateChat, InviteGuild, CopyName, BlackName, PresentFlower, Trade };

// The entries of a menu set (set 1 for an unknown number).
const std::vector<Entry>& entries(int btnList);
const char* entryName(Entry e);
// Whether the client can act on the entry.
bool available(Entry e);

}  // namespace game::PlayerMenuUI
