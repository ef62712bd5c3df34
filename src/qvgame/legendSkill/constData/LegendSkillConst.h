// Skill lists of the legend-skill feature that other features read: the
// legend skills, and per job the skills that may be placed on the skill bar.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace game::LegendSkillConst {

// The magic type of the legend skill.
inline constexpr int64_t LEGNED_SKILL_ID = 60001;

inline const std::set<int64_t>& LEGEND_SKILL_TAB() {
  static const std::set<int64_t> t = {60001};
  return t;
}

// Job -> skills that may be placed on the bar.
inline const std::map<int64_t, std::vector<int64_t>>& SetSkillIDs() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {10001, 10008, 10009, 10012}},
      {2, {20001, 20009, 20011, 20012}},
      {4, {30001, 30009, 30010, 30012}},
  };
  return t;
}

}  // namespace game::LegendSkillConst
