// Constants of the legend-skill feature, read by it and by the main screen,
// the skill list, the fight presenter, the bag and the task tracker: the
// legend skills per profession, the job titles, where each job change's
// conditions are counted, the two additions of the legend skill and the
// talent reset's price.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::LegendSkillConst {

// The magic type of the legend skill (the rage skill of the main screen).
inline constexpr int64_t LEGNED_SKILL_ID = 60001;
// The legend skills' feature; the legend skill is learnt at its open level.
inline constexpr int64_t LEGEND_SKILL_SYS = 9500;
// The peak skill: received, it goes to skill-bar slot 5.
inline constexpr int64_t DianFeng_Skill_Id = 60002;
// Extra-attribute slots of one legend skill (one bit each).
inline constexpr int64_t LEGEND_SKILL_ATTR_NUM = 3;
// Ingots a talent reset costs.
inline constexpr int64_t GIFT_RESET_PRICE = 200;
// The rage a rage skill needs.
inline constexpr int64_t CUR_LEGEND_SKILL_USE = 100;

inline const std::set<int64_t>& LEGEND_SKILL_TAB() {
  static const std::set<int64_t> t = {60001};
  return t;
}

// Profession -> its legend skills in display order.
inline const std::map<int64_t, std::vector<int64_t>>& SkillIDs() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {10001, 10008, 10009, 10012}},
      {2, {20001, 20009, 20011, 20012}},
      {4, {30001, 30009, 30010, 30012}},
  };
  return t;
}

// Profession -> skills that may be placed on the bar.
inline const std::map<int64_t, std::vector<int64_t>>& SetSkillIDs() { return SkillIDs(); }

// Profession -> skills the main screen puts on the bar when first learnt.
inline const std::map<int64_t, std::set<int64_t>>& ShortCustSkills() {
  static const std::map<int64_t, std::set<int64_t>> t = {
      {1, {10008, 10009, 10012}},
      {2, {20009, 20011, 20012}},
      {4, {30009, 30010, 30012}},
  };
  return t;
}

// Profession, then number of job changes -> the title held.
inline const std::map<int64_t, std::map<int64_t, std::string>>& ZZ_JOB_NAME() {
  static const std::map<int64_t, std::map<int64_t, std::string>> t = {
      {1, {{0, "战士"}, {1, "狂战士"}, {2, "战神"}, {3, "战圣"}, {4, "战尊"}, {5, "战皇"}}},
      {2, {{0, "法师"}, {1, "魔导师"}, {2, "法神"}, {3, "法圣"}, {4, "法尊"}, {5, "法皇"}}},
      {4, {{0, "道士"}, {1, "天师"}, {2, "道神"}, {3, "道圣"}, {4, "道尊"}, {5, "道皇"}}},
  };
  return t;
}
// The title for a job and a number of job changes; "" when there is none.
inline std::string jobTitle(int64_t job, int64_t changes) {
  auto j = ZZ_JOB_NAME().find(job);
  if (j == ZZ_JOB_NAME().end()) return {};
  auto c = j->second.find(changes);
  return c == j->second.end() ? std::string() : c->second;
}

// Getter types of a job change's four conditions: 0 is the server's count
// of the step's progress (the kill-boss record under the step's number);
// any other type is a player statistic of the activity engine.
inline constexpr int64_t GETTER_SERVER_COUNT = 0;
inline constexpr int64_t GETTER_PLAYER_LEVEL = 7;  // the activity engine's statistic 7, the character level
inline constexpr int64_t GETTER_SIGNETS = 57;
// Job-change number -> the getter type of each of its four conditions.
inline const std::map<int64_t, std::array<int64_t, 4>>& TURN_TIMES_CONDITION() {
  static const std::map<int64_t, std::array<int64_t, 4>> t = {
      {1, {7, 0, 0, 7}}, {2, {7, 0, 0, 7}}, {3, {7, 0, 0, 7}}, {4, {7, 0, 0, 7}}, {5, {7, 0, 0, 7}},
  };
  return t;
}

// The two additions of the legend skill: body picture, price and title picture of their activation tip.
inline const std::map<int64_t, std::string>& PATH_TAB() {
  static const std::map<int64_t, std::string> t = {{1, "pet_model_bg.png"}, {2, "pet_model_bg.png"}};
  return t;
}
inline const std::map<int64_t, int64_t>& MONEY_TAB() {
  static const std::map<int64_t, int64_t> t = {{1, 588}, {2, 888}};
  return t;
}
inline const std::map<int64_t, std::string>& TITLE_TAB() {
  static const std::map<int64_t, std::string> t = {{1, "button_b_16.png"}, {2, "button_b_16.png"}};
  return t;
}

// The talent types and the names the talent page shows.
inline constexpr int64_t TALENT_TYPES = 6;
inline constexpr const char* TalentNames[TALENT_TYPES] = {"战士压制", "战士抗性", "法师压制", "法师抗性", "道士压制", "道士抗性"};

}  // namespace game::LegendSkillConst
