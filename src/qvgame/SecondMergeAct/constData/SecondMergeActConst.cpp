/*
 * Holds the tab table as one static list, built on the first call and returned by reference.
 */
#include "qvgame/SecondMergeAct/constData/SecondMergeActConst.h"

namespace game::SecondMergeActConst {

// Row order is the tab number: the fifth row must stay TAB_DIAL, whose badge id is 52040 + 5 =
// 52045.
const std::vector<TabRow>& ACT_SECOND_HFHD_TYPE() {
  static const std::vector<TabRow> t = {
      {"登录有礼", "ActTypeDLYL", RED_BASE + 1},   {"特戒特惠", "ActTypeKFTHS", 0},
      {"合服豪礼", "SMHD_3", RED_BASE + 3},   {"连续充值", "SMHD_4", RED_BASE + 4},
      {"幸运转盘", "ActTypeXYLP", RED_BASE + 5},   {"神装献祭", "ActTypeSZJS", RED_BASE + 6},
      {"活跃有礼", "SMHD_7", RED_BASE + 7},   {"消费排行", "ActTypeXFSL", 0},
      {"超值礼包", "SMHD_9", RED_BASE + 9},   {"寻宝有礼", "SMHD_10", RED_BASE + 10},
      {"合服寻宝", "ActTypeHFXB", 0},             {"合服BOSS", "ActTypeHFBOSS", RED_BASE + 12},
      {"皇城争霸", "SMHD_13", 0},             {"合服改名", "activityRename", 0},
  };
  return t;
}

}  // namespace game::SecondMergeActConst
