// Skill lists of the legend-skill feature that other features read: the
// legend skills, and per job the skills that may be placed on the skill bar.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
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

// Job, then number of job changes -> the job title (the legend-skill
// feature's titles are not shipped yet).
inline const std::map<int64_t, std::map<int64_t, std::string>>& ZZ_JOB_NAME() {
  static const std::map<int64_t, std::map<int64_t, std::string>> t;
  return t;
}
// The title for a job and a number of job changes; "" when there is none.
inline std::string jobTitle(int64_t job, int64_t changes) {
  auto j = ZZ_JOB_NAME().find(job);
  if (j == ZZ_JOB_NAME().end()) return {};
  auto c = j->second.find(changes);
  return c == j->second.end() ? std::string() : c->second;
}

}  // namespace game::LegendSkillConst
