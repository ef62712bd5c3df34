#include "qvgame/ThirdWeekAct/constData/ThirdWeekActConst.h"

namespace game::ThirdWeekActConst {

namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

// The weeks after a merge: days 8-14 the second merge's second week (tabs
// 3-7), days 15-21 the third week (tabs 8-16, 26), days 22-28 the fourth week
// of the second merge (18-21) or of the first (27-30), days 29-35 the second
// merge's fifth week (22-25). The recharge wheel and the first merge's puzzle
// run from day 8 to day 35; the three continuous recharges follow their own records.
const std::vector<TabRow>& THIRD_SECOND_WEEK_TYPE() {
  static const std::vector<TabRow> t = {
      {"连充豪礼", "ActTypeLCHL", 1, 99999, 1, 2, RED_BASE + 1},
      {"豪华连充", "ActTypeLCHL", 1, 99999, 1, 2, RED_BASE + 2},
      {"每日礼包", "ActTypeTTHL", 8, 14, 1, 2, RED_BASE + 3},
      {"充值豪礼", "ActTypeMRCZ", 8, 14, 1, 2, RED_BASE + 4},
      {"折扣礼包", "ActTypeMRLB", 8, 14, 1, 2, 0},
      {"寻宝有礼", "ActTypeMRCZ", 8, 14, 1, 2, RED_BASE + 6},
      {"限购有礼", "ActTypeMRCZ", 8, 14, 1, 2, RED_BASE + 7},
      {"活跃有礼", "ActTypeMRCZ", 15, 21, 1, 2, RED_BASE + 8},
      {"累天充值", "ActTypeMRCZ", 15, 21, 1, 2, RED_BASE + 9},
      {"超值礼包", "ActTypeCZLB", 15, 21, 1, 2, RED_BASE + 10},
      {"寻宝好礼", "ActTypeMRCZ", 15, 21, 1, 2, RED_BASE + 11},
      {"魔晶轮盘", "ActTypeMJLP", 15, 21, 1, 2, RED_BASE + 12},
      {"天天富翁", "ActTypeTTFW", 15, 21, 1, 2, RED_BASE + 13},
      {"天天寻宝", "ActTypeTTXB", 15, 21, 1, 2, 0},
      {"天天寻宝", "ActTypeTTXB", 15, 21, 1, 2, 0},
      {"多倍充值", "ActTypeCZDB", 15, 21, 1, 2, RED_BASE + 16},
      {"幸运连充", "ActTypeXYLC", 1, 99999, 1, 2, RED_BASE + 17},
      {"每日礼包", "ActTypeTTHL", 22, 28, 2, 2, RED_BASE + 18},
      {"充值转盘", "ActTypeCZDZP", 8, 35, 1, 2, RED_BASE + 19},
      {"折扣礼包", "ActTypeMRLB", 22, 28, 2, 2, RED_BASE + 20},
      {"寻宝有礼", "ActTypeMRCZ", 22, 28, 2, 2, RED_BASE + 21},
      {"活跃有礼", "ActTypeMRCZ", 29, 35, 2, 2, RED_BASE + 22},
      {"点亮拼图", "ActTypeHLPT", 29, 35, 2, 2, RED_BASE + 23},
      {"超值礼包", "ActTypeCZLB", 29, 35, 2, 2, RED_BASE + 24},
      {"寻宝有礼", "ActTypeMRCZ", 29, 35, 2, 2, RED_BASE + 25},
      {"龙魂奖励", "ActTypeMRCZ", 15, 21, 1, 2, RED_BASE + 26},
      {"活跃有礼", "ActTypeMRCZ", 22, 28, 1, 1, RED_BASE + 27},
      {"点亮拼图", "ActTypeHLPT", 8, 35, 1, 1, RED_BASE + 28},
      {"超值礼包", "ActTypeCZLB", 22, 28, 1, 1, RED_BASE + 29},
      {"寻宝有礼", "ActTypeMRCZ", 22, 28, 1, 1, RED_BASE + 30},
  };
  return t;
}

const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX() {
  static const std::map<int64_t, std::vector<int>> t = {
      {MT::MODULE_TYPE_SECOND_MERGE_EVENT, {1, 2, 3, 4, 5, 6, 7}},
      {MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26}},
      {MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, {18, 19, 20, 21}},
      {MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK, {22, 23, 24, 25}},
      {MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, {27, 28, 29, 30}},
      {MT::MODULE_TYPE_DEPOSIT, {8, 17, 22, 27}},
      {MT::MODULE_TYPE_LIVENESS, {8, 22, 27}},
  };
  return t;
}

int64_t claimIdOf(int tab) {
  switch (tab) {
    case 2: return AC::HHLC_ACT_TYPE_MODULE_TYPE;
    case 3: case 4: case 5: case 6: case 7: case 12: return AC::HFCZ_ACT_TYPE_MODULE_TYPE;
    case 9: case 11: case 26: return AC::HEFU_TWHD_ACT_TYPE_MODULE_TYPE;
    case 18: case 19: case 20: case 21: return AC::HFHD_ACT_TYPE_MODULE_TYPE1;
    case 22: case 23: case 24: case 25: return AC::HFHD_ACT_TYPE_MODULE_TYPE2;
    case 27: case 28: case 29: case 30: return AC::HFHD_ACT_TYPE_MODULE_TYPE3;
    // The continuous recharge, the liveness gifts, the value packs, the rich man
    // and the multiple recharge are claimed by their pages under the family's id.
    default: return AC::THIRD_WEEK_EVENT;
  }
}

}  // namespace game::ThirdWeekActConst
