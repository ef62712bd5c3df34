// The artifacts' fixed numbers: the feature, the draw's key item and gold
// thresholds, the milestones and their bar segments, and the effects.
#pragma once

#include <array>
#include <cstdint>

namespace game::shenqiConst {

inline constexpr int64_t kFeature = 7200;
inline constexpr int64_t kKeyItem = 5021004;
inline constexpr int64_t kMultiDraw = 10;
inline constexpr int64_t kOneDrawGold = 300, kTenDrawGold = 2888;
inline constexpr int64_t kSlots = 20, kRecordsShown = 50;
inline constexpr std::array<int64_t, 5> kMilestones = {20, 50, 100, 150, 200};
inline constexpr std::array<int64_t, 5> kSegments = {20, 30, 50, 50, 50};
inline constexpr int64_t kTrackLevel = 1, kTrackStep = 2;
inline constexpr int64_t kListed = 5, kListedMerged = 7;
inline constexpr int64_t kPageBadge = 1100, kDrawBadge = 1200;
inline constexpr double kLockSeconds = 2.0;
// The get-way row of the upgrade materials, and the activity whose teleport the page's link takes.
inline constexpr int64_t kGetWayRow = 18, kMaterialActivity = 33;
// The artifact's display effect by type.
inline int64_t effectId(int64_t type) { return 30000 + type; }

}  // namespace game::shenqiConst
