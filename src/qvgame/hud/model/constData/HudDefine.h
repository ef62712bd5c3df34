// The main screen's constants and tables: task states, flags and kinds, the
// task tracker's labels and sort ranks, shortcut slots, the feature buttons of
// the map corner and the system menu, the main tip icons, NPC functions, PK
// modes and the task link kinds. Read-only, except that the map corner empties
// RightTopMenu_TWO in the store-review mode.
//
// Values the server sends or expects (task flags, PK mode values, link kinds,
// the combo buff's status id) must agree with the game server.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qvgame/global/model/constData/TaskKinds.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace game::HudDefine {

// --- task states (the NPC marks index their tables by 0, 1 and 2) ---
inline constexpr int TASKSTATE_KEJIE = 0;      // can be accepted
inline constexpr int TASKSTATE_ING = 1;        // in progress
inline constexpr int TASKSTATE_WANCHENG = 2;   // target reached, to hand in
inline constexpr int TASKSTATE_BUY = 3;        // can be bought (instance rows)
inline constexpr int TASKSTATE_REACHE = 4;     // reached; a new record rebuilds the entry
inline constexpr int TASKSTATE_CANGET = 5;     // a client row with a reward to claim
inline constexpr int TASKSTATE_ING2 = 6;       // a client row under way

// --- task flags (bits of task_info's flag) ---
inline constexpr int64_t TASKFLAG_FINISHED = 1;
inline constexpr int64_t TASKFLAG_REACH_TARGET = 2;

// --- task kinds: floor(task id / 100000) ---
inline constexpr int TASK_TYPE_ZX = 1;      // main line (ids below 200000)
inline constexpr int TASK_TYPE_RC = 2;      // daily
inline constexpr int TASK_TYPE_FB = 3;      // instance
inline constexpr int TASK_TYPE_MIJIN = 4;   // secret-realm instance
inline constexpr int TASK_TYPE_JINGY = TaskKinds::kExperience;  // experience
inline constexpr int TASK_TYPE_GX = TaskKinds::kSecondDaily;    // second daily kind
inline constexpr int TASK_TYPE_SUPER = 7;   // always points to its giving NPC
inline constexpr int TaskKind(int64_t taskId) { return static_cast<int>(taskId / 100000); }

// --- tracker tables ---
const std::map<int, int>& TaskSortState();          // state -> rank, higher first
const std::map<int, int>& TaskSortType();           // kind -> rank, higher first
const std::map<int, std::string>& TaskDest();       // requirement type -> text with one %s/%d
const std::map<int, std::string>& TaskStateDest();  // state -> label (missing: none)
const std::map<int, bool>& TaskStateNpc();          // states pointing to the giving NPC
struct TypeBg {
  std::string picture;
  int colour = 1;  // 1 to 3
};
const std::map<int, TypeBg>& TaskTypeBg();
const std::map<int, std::string>& TaskTypeDest();  // kind -> label

// --- task link kinds (first number of a task link list) ---
namespace TaskLinkType = ::game::TaskLinkType;

// --- events dispatched on the tracker model itself ---
namespace Events {
inline constexpr const char* UpdataRenWu = "UpdataRenWu";
inline constexpr const char* UpdataRenWuDilog = "UpdataRenWuDilog";
}  // namespace Events

// --- timing and levels ---
inline constexpr double AutoCommitTime = 5;       // seconds until the main-line dialogue acts itself
inline constexpr int64_t AutoRun_MainTask_Level = TaskKinds::kMainTaskAutoRunLevel;

// --- shortcut slots ---
inline constexpr int ROLE_SHORTCUST_NUM = 8;  // 1-5 skills, 6 on quick use (6 and 7: scrolls)
inline constexpr int PRO_SKILL_POS = 5;

// --- view modes ---
// The model holds 2 after every reset, and the screen is built in its normal
// layout, so 2 is the normal layout and 1 the PK layout.
inline constexpr int NORMAL_VIEW_SHOW_TYPE = 2;
inline constexpr int PK_VIEW_SHOW_TYPE = 1;

// --- map-corner feature buttons ---
inline constexpr int MOUDLE_SHOUCHONG = 1;
inline constexpr int MOUDLE_MRFL = 2;
inline constexpr int MOUDLE_KFHD = 3;
inline constexpr int MOUDLE_HFGG = 4;
inline constexpr int MOUDLE_CZHD = 5;
inline constexpr int MOUDLE_TEJIE = 6;
inline constexpr int MOUDLE_LBCZ = 7;
inline constexpr int MOUDLE_KUAFU_ALL = 8;
inline constexpr int MOUDLE_FESTIVAL_1 = 9;
inline constexpr int MOUDLE_FESTIVAL_2 = 10;
inline constexpr int MOUDLE_FESTIVAL_3 = 11;
inline constexpr int MOUDLE_DWHD = 12;
inline constexpr int MOUDLE_SCHF = 13;
inline constexpr int MOUDLE_BS_NOTICE = 14;
inline constexpr int MOUDLE_BS_NOTICE_FESTIVAL = 15;
inline constexpr int MOUDLE_VIPSERVICE = 16;
inline constexpr int MOUDLE_MRMB = 17;
inline constexpr int MOUDLE_LZMB = 18;
inline constexpr int MOUDLE_TQXG = 19;
// Panel buttons (found by their index 100 + n, never through MOUDLE_TO_INDEX).
inline constexpr int MOUDLE_CWQH = 101;
inline constexpr int MOUDLE_GXYL = 102;
inline constexpr int MOUDLE_SYB = 103;
inline constexpr int MOUDLE_TYBZ = 104;
inline constexpr int MOUDLE_WFYG = 105;
inline constexpr int MOUDLE_BAOZANG = 107;  // the treasure lottery, its picture by the open lottery
// The activity engine's event windows on the panel.
inline constexpr int MOUDLE_MRMB_PANEL = 110;  // today's goal / the daily goal
inline constexpr int MOUDLE_HFHD = 111;        // the first merge
inline constexpr int MOUDLE_KFHD_ACT = 112;    // the cross-server event
inline constexpr int MOUDLE_XSTQ = 113;   // the limited privilege offer
inline constexpr int MOUDLE_NEICE = 114;  // the closed-beta event
inline constexpr int MOUDLE_JXFK = 115;   // the surprise-feedback offer
inline constexpr int MOUDLE_SFFK = 116;   // the first-recharge feedback
inline constexpr int MOUDLE_KFJS = 117;   // the open-server race window
inline constexpr int MOUDLE_FULI_GROUP = 118;  // the welfare group's merged menu (welfare hall, download gift)
// The merged-server event windows: the third week, the second merge, the third merge, its second week.
inline constexpr int MOUDLE_TWHD = 130;
inline constexpr int MOUDLE_SMHD = 131;
inline constexpr int MOUDLE_THHD = 132;
inline constexpr int MOUDLE_TMSW = 133;
// The gameplay preview (feature 12601): today's new gameplay, or the next announced one.
inline constexpr int MOUDLE_SYS_PREVIEW = 109;

struct MenuEntry {
  int id = 0;
  int sys_id = 0;
  int u_pos = 1;
  std::string icon;
  std::string next_icon;
  std::string viewName;
  int red_id = 0;
  int red_id2 = 0;
  std::vector<int> all_reds;
  std::string checkOpen;  // a test method of the map view
  std::vector<std::string> child;
  std::string openFunc;  // a map-view method run instead of opening
  std::string link;
};
const std::vector<MenuEntry>& RightTopMenu_ONE();
// The panel of further buttons; the map corner empties it in review mode.
std::vector<MenuEntry>& RightTopMenu_TWO();
const std::map<int, int>& MOUDLE_TO_INDEX();  // first-row button id -> index (from 1)

struct MenuChild {
  std::string icon;
  std::string viewName;
  int sys_id = 0;
  int red_id = 0;
};
const std::map<std::string, MenuChild>& RightTopMenuChild();

// --- system menu: rows of entries (id 0: no button) ---
// The feature id of the equipment collection's menu entry, listed only while
// the HUD is told the collection is shown.
inline constexpr int TJ_SYS_ID = 8900;

struct SystemEntry {
  int id = 0;
  int sys_id = 0;
  bool notCheckLv = false;
  std::string icon;
  std::string viewName;
  int red_id = 0;
  int u_pos = 0;  // larger further right
};
const std::vector<std::vector<SystemEntry>>& SystemConfig();

// --- main tip icons (the chat strip acts on ids 7, 8 and 11 itself) ---
struct TipIcon {
  int id = 0;
  std::string viewName;
  std::string icon;
  int eff = 0;
  std::string link_info;
};
const std::map<std::string, TipIcon>& ChatViewTips();

// --- NPC functions: NpcFunc is searched before NpcFuncClient ---
struct NpcFuncData {
  std::string viewName;
  int64_t showLv = 0;
  int64_t day = 0;
  int64_t mergetday = 0;
  std::string link;
  bool client = false;
};
const std::map<int64_t, NpcFuncData>& NpcFunc();
const std::map<int64_t, NpcFuncData>& NpcFuncClient();
// The row of an NPC's function, NpcFunc first.
const NpcFuncData* npcFunction(int64_t npcId);

// --- PK modes ---
const std::map<int, int>& PkMode();           // button index -> mode sent in pk_mode
const std::map<int, std::string>& PkName();   // mode -> head button picture

// --- other members ---
const std::map<int, std::string>& TargetTips();  // 1: no player found, 2: no monster found
inline constexpr int64_t TELESPORT_ITEM_TYPE = FeatureConsts::kTeleportItemKind;  // floor(item type / 1000) of teleport items
inline constexpr int64_t LIANJI_BUFF_ID = FeatureConsts::kComboBuffStatus;  // status id of the combo-strike buff

}  // namespace game::HudDefine
