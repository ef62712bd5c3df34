// Fixed numbers and texts of the official rank: the stage names, the
// requirement texts of the tasks, the seal and title counts, the ranking's
// query modes and bonuses, and the growth kinds the task refresh is told.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace game::GuanZhiConst {

inline constexpr int64_t GUANZHI_MAXLEVEL = 100;
inline constexpr int64_t GUANYIN_STAGE = 22;
inline constexpr int64_t GZ_EQUIP_MAX_STAGE = 10;
inline constexpr int64_t GZ_SUIT_MIN = 220001;
// The inspection mode of the official-rank list: this base plus the
// holder's order in the list.
inline constexpr int64_t GZ_REQU_TYPE = 15132;
inline const std::set<int64_t> GZ_REQU_TYPE_TAB = {15133, 15134, 15135};
// Extra damage in per cent of the first three places against players ranked below.
inline const std::map<int64_t, int64_t> RANK_ADD_POWER = {{1, 15}, {2, 12}, {3, 10}};
inline const std::map<int64_t, std::string> RANK_GZ_NAME = {
    {1, "兵马大元帅·印信"}, {2, "威武大将军·印信"}, {3, "宣武大将军·印信"}};
inline constexpr const char* SPECIAL_GY_DES =
    "<font color='#d0904d'>【官威效果】</font><br/><font color='#a775af'>全区官职第%s,攻击全区所有玩家造<br/>"
    "成<font color='#d9cb2f'>%s%%</font>额外伤害!</font>";

// Stage -> its rank name (stage s covers the official levels 5s - 4 to 5s).
const std::map<int64_t, std::string>& GZ_NAME();
// The rank name of a stage; empty for a stage without one.
std::string titleOf(int64_t stage);
// Requirement texts, the required number in place of %s.
const std::map<int64_t, std::string>& TYPE_TO_STR();

// The kinds of growth the task refresh is told about.
enum GZ_TASK_TYPE : int {
  GZ_TASK_TYPE_QH = 1, GZ_TASK_TYPE_ZC, GZ_TASK_TYPE_ZQ, GZ_TASK_TYPE_XZ, GZ_TASK_TYPE_XY, GZ_TASK_TYPE_LH,
  GZ_TASK_TYPE_NG, GZ_TASK_TYPE_JW, GZ_TASK_TYPE_SZ, GZ_TASK_TYPE_ZQZB, GZ_TASK_TYPE_CBZB, GZ_TASK_TYPE_LGF,
  GZ_TASK_TYPE_TTT, GZ_TASK_TYPE_JJC, GZ_TASK_TYPE_ZBJL, GZ_TASK_TYPE_ZBXY, GZ_TASK_TYPE_SJSH, GZ_TASK_TYPE_SJCD,
  GZ_TASK_TYPE_ZCSH, GZ_TASK_TYPE_ZCGS, GZ_TASK_TYPE_ZCMS, GZ_TASK_TYPE_HSDJ, GZ_TASK_TYPE_CBDJ, GZ_TASK_TYPE_JNDJ,
  GZ_TASK_TYPE_GZDJ, GZ_TASK_TYPE_XMZL, GZ_TASK_TYPE_ZZ, GZ_TASK_TYPE_SH, GZ_TASK_TYPE_XZEQUIP, GZ_TASK_TYPE_SHASHEN,
  GZ_TASK_TYPE_SHASHEN_STAMP
};
// Growth kinds that re-check the job-change task, and the activity pages
// (value 4) the open-server and second-week events re-check.
const std::set<int>& TURN_POS_DATA_TAB();
const std::map<int, int>& OPEN_SERVER_DATA_TAB();
const std::map<int, int>& SECOND_WEEK_ACT_DATA_TAB();

// The arena-rank task, where a smaller number is better and 0 is unranked.
inline constexpr int64_t kArenaTask = 23;
// Tasks whose text names an advance stage (its condition indexes the advance
// names) and a sky-god tower chapter (its condition is the chapter's row).
inline constexpr int64_t kAdvanceTask = 20;
inline constexpr int64_t kTowerChapterTask = 21;

}  // namespace game::GuanZhiConst
