// Constants of the achievements: the requirement types whose progress the
// client computes from its own state (the others show the server's counts),
// and the feature ids of the two pages.
#pragma once

#include <cstdint>
#include <set>

namespace game::achieveConst {

inline constexpr int64_t kAchieveFeature = 701;
inline constexpr int64_t kMedalFeature = 702;
inline constexpr int64_t kAchieveBadge = 200;
inline constexpr int64_t kMedalBadge = 201;
inline constexpr int64_t kPointsIcon = 101;      // the achievement points' reward icon
inline constexpr int64_t kMedalCapType = 5;      // the medal's level cap kind on the main screen
inline constexpr int64_t kMedalGetWay = 6;       // the get-item way of achievement points
inline constexpr int64_t kTierLevels = 10;       // medal levels a tier
inline constexpr int64_t kMaxClaimIds = 10;      // ids in one claim

// Types the client counts itself: friends, guild, strengthening, wings,
// levels, rebirth, the spirit stove, medal level, login days, totems.
inline const std::set<int64_t>& ACHIEVE_CHECK_DATA() {
  static const std::set<int64_t> types = {1, 2, 4, 5, 10, 11, 13, 15, 18, 24};
  return types;
}

}  // namespace game::achieveConst
