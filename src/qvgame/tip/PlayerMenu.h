// The player menu's entries (the actions on another player) and its menu
// sets: the entries a caller's set number offers, in order. Set 1 is the
// head of another player on the main screen, 2 a friend, 3 an enemy, 4 a
// black-listed player, 5 a guild member, 6 a leaderboard row, 7 the head of
// another player on a battle map that allows only looking, whispering and
// copying. An entry whose feature is not in the client yet is left out of
// the menu.
#pragma once

#include <cstdint>
#include <vector>

namespace game::PlayerMenuUI {

enum Entry { CheckInfo = 1, AddFriend, PrivateChat, InviteGuild, CopyName, BlackName, PresentFlower, Trade };

inline constexpr int kHeadSet = 1, kFriendSet = 2, kEnemySet = 3, kBlackSet = 4, kGuildSet = 5, kRankSet = 6,
                     kBattleHeadSet = 7;

// The entries of a menu set (set 1 for an unknown number).
const std::vector<Entry>& entries(int btnList);
// The set the head of another player opens on the current map: the short
// battle list on team-dungeon, 1v1, city-battle and cross-boss maps, none
// (0) on the cross-server PvP and HuaShan maps, else the head set.
int headSet();
int headSetOn(int64_t mapType);
const char* entryName(Entry e);
// Whether the client can act on the entry.
bool available(Entry e);

}  // namespace game::PlayerMenuUI
