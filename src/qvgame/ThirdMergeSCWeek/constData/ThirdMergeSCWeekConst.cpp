/*
 * Holds the two lookup tables the event family is built from: one lists the tabs with their
 * titles, page names, merge-day windows and badge ids, the other maps a record type to the tabs
 * whose badges depend on it. Both are function-local statics, built on the first call and returned
 * by reference, and both rely on the same tab numbering.
 */
#include "qvgame/ThirdMergeSCWeek/constData/ThirdMergeSCWeekConst.h"

namespace game::ThirdMergeSCWeekConst {

// Tabs 4 to 9 run in the second week after the merge, 10 and 11 in the third.
const std::vector<TabRow>& THIRD_MERGE_SCEOND_TYPE() {
  // A row's place is its tab number counted from 1, and red_dot repeats it as an offset: the
  // fourth row gives 52080 + 4 = 52084. Inserting a row in the middle would shift every later tab.
  static const std::vector<TabRow> t = {
      {"连充豪礼", "TMSW_1", 1, 99999, RED_BASE + 1},       {"豪华连充", "TMSW_2", 1, 99999, RED_BASE + 2},
      {"幸运连充", "TMSW_3", 1, 99999, RED_BASE + 3},       {"充值有礼", "ActTypeCZYL", 8, 14, RED_BASE + 4},
      {"累充豪礼", "ActTypeLCDL", 8, 14, RED_BASE + 5},          {"许愿福袋", "ActTypeXYFD", 8, 14, RED_BASE + 6},
      {"古墓寻宝", "ActTypeGMTB", 8, 14, RED_BASE + 7},     {"福利BOSS", "ActTypeFLBOSS", 8, 14, RED_BASE + 8},
      {"每日累充", "ActTypeHFLC2", 8, 14, RED_BASE + 9},    {"元宝卡牌", "ActTypeYBKP", 15, 21, RED_BASE + 10},
      {"神王宝库", "ActTypeSWBK", 15, 21, RED_BASE + 11},
  };
  return t;
}

const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX() {
  namespace MT = GameConsts::MODULE_TYPE;
  // The numbers are places in the tab list above; tabs 2 and 3 have no entry here.
  static const std::map<int64_t, std::vector<int>> t = {
      {MT::MODULE_TYPE_DEPOSIT, {1}},
      {MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT, {4}},
      {MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL, {5}},
      {MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG, {6}},
      {MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE, {7}},
      {MT::MODULE_TYPE_MERGE_THREE_THIRD_WEEK_BOSS, {8}},
      {MT::MODULE_TYPE_MERGE_THREE_THIRD_CHARGE_GIFT, {9}},
      {MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD, {10}},
      {MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE, {11}},
  };
  return t;
}

}  // namespace game::ThirdMergeSCWeekConst
