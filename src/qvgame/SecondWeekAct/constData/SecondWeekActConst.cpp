/*
 * Holds two fixed tables, each built on its function's first call and returned by reference: one
 * gives a tab its title and page, the other leads from a module type to tab numbers.
 */
#include "qvgame/SecondWeekAct/constData/SecondWeekActConst.h"

#include "qvgame/global/model/constData/GameConsts.h"

namespace game::SecondWeekActConst {

// Order matters: tab n is entry n - 1, so 魔晶罗盘, tab 15, sits at index 14.
const std::vector<std::pair<std::string, std::string>>& ACT_SECOND_WEEK_TYPE() {
  static const std::vector<std::pair<std::string, std::string>> t = {
      {"连充豪礼", "ActTypeLCHL"}, {"寻宝好礼", "ActTypeXBSL"}, {"超级团购", "ActTypeKFLB"}, {"成长回馈", "ActTypeKFJJ"},
      {"超值好礼", "ActTypeCZLB"}, {"每日目标", "ActTypeCZHL"}, {"每日好礼", "ActTypeTTHL"}, {"累充天数", "ActTypeMRCZ"},
      {"寻宝积分", "ActTypeMRCZ"}, {"每日礼包", "ActTypeMRLB"}, {"击杀首领", "ActTypeMRCZ"}, {"豪华连充", "ActTypeLCHL"},
      {"幸运连充", "ActTypeXYLC"},
      // The daily race of days 8 to 16 and the two boards of the two weeks.
      {"每日竞技", "ActTypeMRJJ"}, {"魔晶罗盘", "ActTypeMJLP"}, {"天天富翁", "ActTypeTTFW"},
      {"寻宝有礼", "ActTypeTTXB"}};
  return t;
}

// A tab may stand under several types: tab 6 follows three of them, tab 1 two. Tabs 10 and 13 are
// in no list.
const std::map<int, std::vector<int>>& MOUDLE_TYPE_TO_INDEX() {
  namespace MT = GameConsts::MODULE_TYPE;
  static const std::map<int, std::vector<int>> t = {
      {MT::MODULE_TYPE_NEXT_WEEK_EVENT, {2, 3, 4, 5, 6}},
      {MT::MODULE_TYPE_THIRD_WEEK_EVENT, {7, 8, 9, 11}},
      {MT::MODULE_TYPE_START_SERVER, {1}},
      {MT::MODULE_TYPE_DEPOSIT, {1, 6}},
      {MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, {12}},
      {MT::MODULE_TYPE_LIVENESS, {6}},
      {MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, {16}},
  };
  return t;
}

}  // namespace game::SecondWeekActConst
