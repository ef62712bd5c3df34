/*
 * Supplies the event's two fixed tables, each built once on first use and returned by reference,
 * so callers share one copy.
 */
#include "qvgame/ThirdMergeAct/constData/ThirdMergeActConst.h"

namespace game::ThirdMergeActConst {

const std::vector<TabRow>& ACT_THIRD_HFHD_TYPE() {
  // A row's position plus one is its tab number, so moving a row also means changing the TAB_
  // constants and the index map below. A red_dot of 0 gives the tab no badge id; the others use
  // RED_BASE plus the tab number.
  static const std::vector<TabRow> t = {
      {"登录有礼", "ActTypeDLYL", RED_BASE + 1},         {"合服豪礼", "THHD_2", RED_BASE + 2},
      {"连充转盘", "ActTypeLCZP", RED_BASE + 3},         {"连充豪礼", "ActTypeHFLC", RED_BASE + 4},
      {"幸运奖池", "ActTypeXYJC", RED_BASE + 5},         {"珍品回馈", "ActTypeZPHK", RED_BASE + 6},
      {"幸运砸蛋", "ActTypeXYZD", RED_BASE + 7},         {"福利BOSS", "ActTypeFLBOSS", RED_BASE + 8},
      {"折扣礼包", "THHD_9", RED_BASE + 9},         {"消费有礼", "ActTypeXFSL", 0},
      {"寻宝有礼", "THHD_11", RED_BASE + 11},       {"合服寻宝", "ActTypeHFXB", 0},
      {"合服BOSS", "ActTypeHFBOSS", RED_BASE + 13}, {"皇城争霸", "THHD_14", 0},
      {"合服改名", "activityRename", 0},
  };
  return t;
}

const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX() {
  namespace MT = GameConsts::MODULE_TYPE;
  // The merge boss, tab 13, has no entry because its badge follows the clock and is recomputed
  // when asked for.
  static const std::map<int64_t, std::vector<int>> t = {
      {MT::MODULE_TYPE_MERGE_SRV_ALL, {2}},
      {MT::MODULE_TYPE_MERGE_SRV_PER_DAY, {1, 11}},
      {MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE, {3}},
      {MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT, {4}},
      {MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, {5}},
      {MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE, {6}},
      {MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG, {7}},
      {MT::MODULE_TYPE_MERGE_THREE_BOSS, {8}},
      {MT::MODULE_TYPE_MERGE_THREE_REBATE_GIFT, {9}},
  };
  return t;
}

}  // namespace game::ThirdMergeActConst
