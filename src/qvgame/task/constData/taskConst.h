// The daily tasks' constants: task states, the placeholder rows of the two
// daily tasks in the tracker, gates and prices of the task panels and
// windows, the bounty task list with its score ladder, and the sky book's
// runs and awards.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"

namespace game::taskConst {

// Daily-task states (the panels and windows show one page per value).
inline constexpr int RC_TASK_STATE_NONE = 0;
inline constexpr int RC_TASK_STATE_ACPET = 1;  // can be accepted
inline constexpr int RC_TASK_STATE_YIJIE = 2;  // accepted and running
inline constexpr int RC_TASK_STATE_GET = 3;    // reward can be taken
inline constexpr int RC_TASK_STATE_BUY = 4;    // attempts can be bought

// The experience task's free attempts a day (besides the day's allowance).
inline constexpr int64_t EXP_TASK_MAX_COUNT = RiChangFuBenConst::EXP_TASK_MAX_COUNT;
// The default task of a record that names none.
inline constexpr int64_t DEFAULT_TASK = 300101;

// Module type -> the can-accept placeholder row (and the panels' default task).
const std::map<int64_t, int64_t>& DEF_TASK_ID();
// Task type (task id / 100000) -> placeholder row of that type.
const std::map<int64_t, int64_t>& DEF_TYPE_ID();
// Row ids the tracker stores exactly as built.
const std::set<int64_t>& DEF_TASK_MAP();
// Row id -> player level below which the tracker holds the row back.
const std::map<int64_t, int64_t>& DEF_TASK_ID_LEVEL();
// Task type -> module type: 3 experience, 4 prestige.
const std::map<int64_t, int64_t>& TASK_TYPE_KEY();
// Entries 3 and 4: the stage-table types of the two daily tasks.
const std::map<int64_t, int64_t>& TASK_UTYPE_ID();
// NPC id -> module type of the panel that NPC opens.
const std::map<int64_t, int64_t>& NPC_TAKS_KEY();
// NPC id -> dragon-hill task id (1800001 to 1800006).
const std::map<int64_t, int64_t>& DragonTaskType();

// Sky-book tasks a day.
inline constexpr int64_t TSTASKCOUNT = 10;

// Gates (VIP level, reincarnation level) and ingots per attempt of the panels.
inline constexpr int64_t EXP_TASK_NEED_VIP = 3;
inline constexpr int64_t EXP_TASK_NEED_LEVEL = 2;
inline constexpr int64_t EXP_ONCE_NEED_MONEY = 20;
inline constexpr int64_t PRESTIGE_TASK_NEED_VIP = 4;
inline constexpr int64_t PRESTIGE_TASK_NEED_LEVEL = 3;
inline constexpr int64_t PRESTIGE_ONCE_NEED_MONEY = 30;

// Prices of the task windows: module type -> (currency code, price of one time).
const std::map<int64_t, std::pair<int64_t, int64_t>>& RC_BUY_PRICE();
// Quick finish of the information window: bound ingots (experience) and diamonds (other daily types).
inline constexpr int64_t RC_FINISH_COUNT = 20;
inline constexpr int64_t RC_FINISH_COUNT2 = 30;

// One bounty task. `condition` is kept only by task 2: reincarnation level ->
// (description suffix, equipment level).
struct RewardTaskRow {
  int64_t id = 0;
  int64_t target = 1;
  int64_t score = 0;
  std::string dest;
  int64_t jumpId = 0;
  std::vector<int64_t> item_types;
  std::vector<int64_t> nums;
  std::map<int64_t, std::pair<std::string, int64_t>> condition;
};
const std::vector<RewardTaskRow>& RewardTask();
// One tier of the bounty score ladder.
struct RwardProbRow {
  int64_t prize = 0;
  int64_t num = 0;
  int64_t score = 0;
};
const std::vector<RwardProbRow>& RwardProb();
// The bounty tasks counted on the tracker row.
inline constexpr int64_t kBountyRowTotal = 10;

// The sky book's awards (item type, count); the second is the run's experience.
const std::vector<std::pair<int64_t, int64_t>>& _awards();

}  // namespace game::taskConst
