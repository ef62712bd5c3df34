/*
 * Serves the daily-task lookup tables as function-local statics: a table is built on the first
 * call to its function and then handed out by const reference, so callers share one read-only
 * instance and nothing depends on initialisation order between translation units. The controller
 * reaches a module type from a task type and from there the placeholder row, so 3 leads to the
 * experience module and then to 300101. Bounty tasks and score tiers are matched to claim bits and
 * record keys by their numbers.
 */
#include "qvgame/task/constData/taskConst.h"

#include "qvgame/global/model/constData/GameConsts.h"

namespace game::taskConst {

namespace {
namespace MT = GameConsts::MODULE_TYPE;
}

const std::map<int64_t, int64_t>& DEF_TASK_ID() {
  // These ids must agree with DEF_TYPE_ID and DEF_TASK_ID_LEVEL. The leading digit is the task
  // type: 300101 / 100000 = 3, 400101 / 100000 = 4.
  static const std::map<int64_t, int64_t> t = {{MT::MODULE_TYPE_EXP_TASK, 300101}, {MT::MODULE_TYPE_MASTER_TASK, 400101}};
  return t;
}

const std::map<int64_t, int64_t>& DEF_TYPE_ID() {
  static const std::map<int64_t, int64_t> t = {{3, 300101}, {4, 400101}};
  return t;
}

const std::set<int64_t>& DEF_TASK_MAP() {
  static const std::set<int64_t> s = {1100000, 1200000, 1300000, 1400000, 1500000, 1700000, 1800001,
                                      1800002, 1800003, 1800004, 1800005, 1800006, 1900000};
  return s;
}

const std::map<int64_t, int64_t>& DEF_TASK_ID_LEVEL() {
  static const std::map<int64_t, int64_t> t = {{300101, 30}, {400101, 40}};
  return t;
}

const std::map<int64_t, int64_t>& TASK_TYPE_KEY() {
  static const std::map<int64_t, int64_t> t = {{3, MT::MODULE_TYPE_EXP_TASK}, {4, MT::MODULE_TYPE_MASTER_TASK}};
  return t;
}

const std::map<int64_t, int64_t>& TASK_UTYPE_ID() {
  static const std::map<int64_t, int64_t> t = {{3, 3}, {4, 4}};
  return t;
}

const std::map<int64_t, int64_t>& NPC_TAKS_KEY() {
  static const std::map<int64_t, int64_t> t = {
      {10230, MT::MODULE_TYPE_EXP_TASK}, {10231, MT::MODULE_TYPE_MASTER_TASK}, {10233, MT::MODULE_TYPE_EXP_TASK}};
  return t;
}

const std::map<int64_t, int64_t>& DragonTaskType() {
  // Several NPCs can lead to one task (10244 and 120003 both give 1800004), so the map cannot be
  // inverted.
  static const std::map<int64_t, int64_t> t = {{10241, 1800001}, {10242, 1800002}, {10243, 1800003},
                                               {10244, 1800004}, {10245, 1800005}, {10246, 1800006},
                                               {120003, 1800004}, {120004, 1800005}, {120005, 1800006}};
  return t;
}

const std::map<int64_t, std::pair<int64_t, int64_t>>& RC_BUY_PRICE() {
  static const std::map<int64_t, std::pair<int64_t, int64_t>> t = {{MT::MODULE_TYPE_EXP_TASK, {3, 20000}},
                                                                    {MT::MODULE_TYPE_MASTER_TASK, {0, 20}}};
  return t;
}

// The stand-in game server keeps the same ids, targets and scores (its
// DailyTasks feature); a test holds the two lists together.
const std::vector<RewardTaskRow>& RewardTask() {
  // Ids double as record keys for progress and as claim bits, so they must stay unique and within
  // 1 to 32. Task 2 must stay second, because getEquipShowZs reads its condition by position. The
  // row count must equal kBountyRowTotal, or the tracker row goes away at the wrong number of
  // claims.
  static const std::vector<RewardTaskRow> t = {
      {1, 5, 10, "击杀任意怪物", 104, {4190002, 7}, {1, 2}, {}},
      {2, 3, 10, "背包中拥有可熔炼的装备", 103, {4190002}, {2}, {{2, {"(1转以上)", 1000}}, {4, {"(3转以上)", 3000}}, {6, {"(5转以上)", 5000}}, {9, {"(8转以上)", 8000}}}},
      {3, 20, 20, "击杀任意怪物", 104, {4190002, 7}, {2, 3}, {}},
      {4, 40, 20, "击杀任意怪物", 104, {4190002, 7}, {3, 4}, {}},
      {5, 60, 30, "击杀任意怪物", 104, {4190002, 7}, {4, 5}, {}},
      {6, 5, 20, "采集草药", 12, {4190002}, {2}, {}},
      {7, 5, 20, "采集矿石", 13, {4190002}, {2}, {}},
      {8, 80, 30, "击杀任意怪物", 104, {4190002, 7}, {5, 6}, {}},
      {9, 100, 40, "击杀任意怪物", 104, {4190002, 7}, {6, 8}, {}},
      {10, 150, 50, "击杀任意怪物", 104, {4190002, 7}, {8, 10}, {}},
  };
  return t;
}

const std::vector<RwardProbRow>& RwardProb() {
  // A tier's position, counted from 1, is its claim bit, so reordering would move claims to other
  // tiers. The ten task scores add up to 250, exactly the last tier.
  static const std::vector<RwardProbRow> t = {{4190002, 1, 50}, {4190002, 2, 100}, {4190002, 3, 150}, {4190002, 5, 250}};
  return t;
}

const std::vector<std::pair<int64_t, int64_t>>& _awards() {
  static const std::vector<std::pair<int64_t, int64_t>> t = {{4190002, 1}, {7, 2}};
  return t;
}

}  // namespace game::taskConst
