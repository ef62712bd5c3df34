/*
 * Turns a sort id into its state text and a weekday into its Chinese character; a weekday outside
 * 1 to 7 gives empty text.
 */
#include "qvgame/activehall/constData/activehallConst.h"

namespace game::activehallConst {

std::string ActivityStr(int sortId) {
  switch (sortId) {
    case Activity_Status_Begin: return "已开始";
    case Activity_Status_NotBegin: return "未开启";
    case Activity_Status_End: return "已结束";
    default: return "今天不开启";
  }
}

std::string DayStr(int weekday) {
  static const char* names[] = {"一", "二", "三", "四", "五", "六", "日"};
  return weekday >= 1 && weekday <= 7 ? names[weekday - 1] : "";
}

}  // namespace game::activehallConst
