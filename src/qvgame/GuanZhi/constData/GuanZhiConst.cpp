/*
 * Holds the rank's fixed lookup tables as function-local statics. A table is built on the first
 * call of its function and handed out by const reference afterwards, so callers share one copy and
 * can use it during start-up without depending on the initialization order of globals.
 */
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"

namespace game::GuanZhiConst {

// Keys run from 1 to 22, the same span as GUANYIN_STAGE. Level 18 is stage 4, for example, and
// reads 正八品.
const std::map<int64_t, std::string>& GZ_NAME() {
  static const std::map<int64_t, std::string> t = {
      {1, "从九品"},  {2, "正九品"},  {3, "从八品"},  {4, "正八品"},  {5, "从七品"},  {6, "正七品"},
      {7, "从六品"},  {8, "正六品"},  {9, "从五品"},  {10, "正五品"}, {11, "从四品"}, {12, "正四品"},
      {13, "从三品"}, {14, "正三品"}, {15, "从二品"}, {16, "正二品"}, {17, "从一品"}, {18, "正一品"},
      {19, "镇北王"}, {20, "镇西王"}, {21, "镇南王"}, {22, "镇东王"}};
  return t;
}

// The lookup goes through find because the table is const, and so stage 0 or stage 23 gives an
// empty string instead of a new entry.
std::string titleOf(int64_t stage) {
  auto it = GZ_NAME().find(stage);
  return it == GZ_NAME().end() ? std::string() : it->second;
}

const std::map<int64_t, std::string>& TYPE_TO_STR() {
  static const std::map<int64_t, std::string> t = {
      {1, "角色等级达到%s级  "}, {2, "转生等级达到%s级"}, {3, "强化总等级达到%s级"}, {4, "战宠等级达到%s级"},
      {5, "血玉等级达到%s级"},   {6, "龙魂等级达到%s级"}, {7, "勋章等级达到%s级"},   {8, "坐骑等级达到%s级"},
      {9, "翅膀等级达到%s级"},   {10, "法宝等级达到%s级"}, {11, "累计登陆%s天"},     {12, "累计击杀BOSS%s只"},
      {13, "霸体等级达到%s级"}};
  return t;
}

const std::set<int>& TURN_POS_DATA_TAB() {
  static const std::set<int> t = {GZ_TASK_TYPE_ZC,   GZ_TASK_TYPE_ZQ,   GZ_TASK_TYPE_XZ,   GZ_TASK_TYPE_LH,
                                  GZ_TASK_TYPE_JW,   GZ_TASK_TYPE_TTT,  GZ_TASK_TYPE_HSDJ, GZ_TASK_TYPE_CBDJ,
                                  GZ_TASK_TYPE_JNDJ, GZ_TASK_TYPE_GZDJ, GZ_TASK_TYPE_SHASHEN_STAMP};
  return t;
}

// The keys are growth kinds and the value is the activity page to re-check; a kind that is absent
// concerns no page.
const std::map<int, int>& OPEN_SERVER_DATA_TAB() {
  static const std::map<int, int> t = {{GZ_TASK_TYPE_ZC, 4},   {GZ_TASK_TYPE_ZQ, 4},   {GZ_TASK_TYPE_XZ, 4},
                                       {GZ_TASK_TYPE_LH, 4},   {GZ_TASK_TYPE_HSDJ, 4}, {GZ_TASK_TYPE_CBDJ, 4},
                                       {GZ_TASK_TYPE_GZDJ, 4}};
  return t;
}

const std::map<int, int>& SECOND_WEEK_ACT_DATA_TAB() {
  static const std::map<int, int> t = {{GZ_TASK_TYPE_XZ, 4}, {GZ_TASK_TYPE_LGF, 4},     {GZ_TASK_TYPE_TTT, 4},
                                       {GZ_TASK_TYPE_ZZ, 4}, {GZ_TASK_TYPE_SH, 4},      {GZ_TASK_TYPE_XZEQUIP, 4},
                                       {GZ_TASK_TYPE_SHASHEN, 4}};
  return t;
}

}  // namespace game::GuanZhiConst
