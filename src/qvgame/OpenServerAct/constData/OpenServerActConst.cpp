/*
 * Builds two lookup tables on first call and returns them by reference; the controller uses one to
 * recheck red slots and the other to register the event's tabs.
 */
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"

namespace game::OpenServerActConst {

const std::map<int, std::vector<int>>& MOUDLE_TYPE_TO_INDEX() {
  namespace MT = GameConsts::MODULE_TYPE;
  // Slots 5 and 6 stand under two records because a change of either can alter them.
  static const std::map<int, std::vector<int>> t = {
      {MT::MODULE_TYPE_START_SERVER, {2, 3, 4, 5, 6, 9, 10}},
      {MT::MODULE_TYPE_DEPOSIT, {5, 6}},
      {MT::MODULE_TYPE_BOSS_TARGET, {7}},
      {MT::MODULE_TYPE_PRIVILEGE, {}},
  };
  return t;
}

const std::vector<std::pair<std::string, std::string>>& ACT_OPEN_SERVER_TYPE() {
  // The order is the tab order. Two titles share ActTypeJJPM, so a page name does not identify a
  // tab.
  static const std::vector<std::pair<std::string, std::string>> t = {
      {"开服特惠", "ActTypeKFTH"}, {"开服礼包", "ActTypeKFLB"}, {"超值礼包", "ActTypeCZLB"}, {"等级竞技", "ActTypeJJPM"},
      {"战力竞技", "ActTypeJJPM"}, {"成长竞赛", "ActTypeKFJJ"}, {"连续充值", "ActTypeLCHL"}, {"开服大礼", "ActTypeKFDL"},
      {"全民BOSS", "ActTypeQMBS"}, {"沙城争霸", "ActTypeSCZB"},
      // The limited-time privilege offered as a tab of the week.
      {"限时特权", "ActTypeXSTQ"}, {"七日累充", "ActTypeLCFB"}, {"累计充值", "ActTypeLJCZ"}, {"消费排行", "ActTypeXFPM"},
      {"极品豪礼", "ActTypeJPHL"}};
  return t;
}

}  // namespace game::OpenServerActConst
