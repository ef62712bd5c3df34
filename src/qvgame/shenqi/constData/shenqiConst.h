// The artifacts' fixed numbers: the feature, the draw's key item and gold
// thresholds, the milestones and their bar segments, and the effects.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qvgame/shenqi/shenqiRules.h"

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

// The upgrade page's attribute table by profession: the four plain rows, the
// special rows from the fifth on (the fifth in hundredths of a percent). The
// artifacts grant the same attributes to every profession.
inline const std::vector<shenqiRules::AttrDefRow>& AttrDef(int64_t /*profession*/) {
  static const std::vector<shenqiRules::AttrDefRow> rows = {
      {"生    命", "max_hp"},        {"暴    击", "critical"},    {"会心伤害", "heart_beat_damage"}, {"格挡免伤", "block"},
      {"会心一击", "heart_beat_prob"}, {"金攻击", "metal_atk"},     {"木攻击", "wood_atk"},            {"水攻击", "water_atk"},
      {"火攻击", "fire_atk"},          {"土攻击", "earth_atk"},
  };
  return rows;
}

}  // namespace game::shenqiConst
