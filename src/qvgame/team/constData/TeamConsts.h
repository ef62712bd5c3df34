// Team numbers shared by the team feature and the features that ask it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game::TeamConsts {

// Lowest player level for teams: friends below it are not offered for
// invitation, the team badge stays off and the main screen's team tab refuses.
inline constexpr int64_t MakeTeam_MinLevel = 10;
// Most members a team holds.
inline constexpr int64_t Team_Num_Max = 5;
// What the client keeps of what the server lists: the nearby teams and
// players shown, and the requests waiting for an answer (the oldest goes
// when another comes to a full list).
inline constexpr size_t Nearby_Teams_Max = 50;
inline constexpr size_t Nearby_Players_Max = 50;
inline constexpr size_t Pending_Requests_Max = 30;

// The six action buttons of the my-team page (skin widgets btn1..btn6); the
// main screen's member menu uses the first five as its action ids.
inline constexpr int BtnIdx_AddFriend = 1;
inline constexpr int BtnIdx_GiveUpCaptin = 2;
inline constexpr int BtnIdx_KickOutTeam = 3;
inline constexpr int BtnIdx_DismissTeam = 4;
inline constexpr int BtnIdx_LeaveTeam = 5;
inline constexpr int BtnIdx_CreateTeam = 6;

// Page numbers of the team window, equal to their positions there.
namespace ViewPage {
inline constexpr int MyTeamPage = 1;
inline constexpr int NearbyTeamPage = 2;
inline constexpr int NearbyPlayerPage = 3;
inline constexpr int MakeTeamApplyPage = 4;
inline constexpr int MyFriendPage = 5;
}  // namespace ViewPage

// Join modes.
inline constexpr int64_t ModeFree = 0;
inline constexpr int64_t ModeManual = 1;
inline constexpr int64_t ModeRefuse = 2;

}  // namespace game::TeamConsts
