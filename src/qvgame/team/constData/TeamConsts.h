// The team constants the main screen and the team windows share: the lowest
// level for teams, the team size, the action numbers of the team buttons
// (1 to 6; the main screen's member menu uses the first five) and the pages
// of the team window.
#pragma once

#include <cstdint>

namespace game::TeamConsts {

inline constexpr int64_t MakeTeam_MinLevel = 20;
inline constexpr int Team_Num_Max = 5;

inline constexpr int BtnIdx_AddFriend = 1;
inline constexpr int BtnIdx_GiveUpCaptin = 2;
inline constexpr int BtnIdx_KickOutTeam = 3;
inline constexpr int BtnIdx_DismissTeam = 4;
inline constexpr int BtnIdx_LeaveTeam = 5;
inline constexpr int BtnIdx_CreateTeam = 6;

// Pages of the window "TeamBaseView", by their position there.
namespace ViewPage {
inline constexpr int MyTeamPage = 1;
inline constexpr int NearbyTeamPage = 2;
inline constexpr int NearbyPlayerPage = 3;
inline constexpr int MakeTeamApplyPage = 4;
}  // namespace ViewPage

}  // namespace game::TeamConsts
