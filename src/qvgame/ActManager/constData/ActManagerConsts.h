// The activity manager's constants: the registry of activity families, the
// tab-to-slot mappings, the first-login badge tabs, the time types and the
// activity-type ids of the families.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace game::ActManagerConsts {

// One activity type's registration.
struct ActRegistration {
  // One row per tab, in tab order; the manager reads `uiName`, the UI name
  // of the tab's page (further fields belong to the families).
  std::vector<core::Value> tabs;
  // The global name of the family controller that owns the activity type.
  std::string family;
  // The event id that pages send as the first argument of a claim.
  int64_t claimEvent = 0;
  // The family controller's open check of a tab; none: every tab is closed.
  std::string openCheck;
};

// Activity type to its registration. Families add their rows when they are
// initialised (one row each, under their own activity type).
std::map<int, ActRegistration>& ACT_REGESTER_TAB();

// A tab-to-slot mapping: for an activity type with one stage record the
// direct tab -> slot map; for one with variants, variant number -> (tab -> slot).
// A tab missing from a mapping maps to itself.
struct IndexMapping {
  std::map<int, int> direct;
  std::map<int, std::map<int, int>> byVariant;
};
std::map<int, IndexMapping>& ACT_INDEX_TO_MOUDLE_MAPPING();

// Activity type -> (tab -> true) for the tabs that carry a first-login badge.
std::map<int, std::map<int, bool>>& ACT_FIRST_RED_TABS();

// What a stage record's tabs are timed from (`time_type`).
inline constexpr int64_t OPEN_SERVER_TIME = 1;
inline constexpr int64_t MERGE_SERVER_TIME = 2;
inline constexpr int64_t CROSS_SERVER_TIME = 3;

// The activity types of the families (keys of ActivityTypeData).
inline constexpr int JRMB_ACT_TYPE = 10001;            // today's goal, JinRiMuBiao
inline constexpr int HEFU_ACT_TYPE = 10002;            // the first server merge, MergeServerAct
inline constexpr int OPENSERVER_ACT_TYPE = 10003;      // the open-server week, OpenServerAct
inline constexpr int SECOND_WEEK_ACT_TYPE = 10004;     // the second week, SecondWeekAct
inline constexpr int THIRD_WEEK_ACT_TYPE = 10005;      // the third week, ThirdWeekAct
inline constexpr int CROSS_SERVER_ACT_TYPE = 10006;    // the cross-server event, CrossServerAct
inline constexpr int DRAGON_BOAT_ACT_TYPE = 10007;     // the dragon-boat event, DragonBoat
inline constexpr int MRMB_ACT_TYPE = 10008;            // the daily goal, MeiRiMuBiao
inline constexpr int SECOND_MERGE_ACT_TYPE = 10009;    // the second merge, SecondMergeAct
inline constexpr int THIRD_MERGE_ACT_TYPE = 10010;     // the third merge, ThirdMergeAct
inline constexpr int THIRD_MERGE_SECOND_TYPE = 10011;  // the third merge's second week, ThirdMergeSCWeek

// The claim event ids (field 3 of the registration rows) of the families,
// as the server's activity-module service knows them.
inline constexpr int64_t JRMB_EVENT = 900000101;
inline constexpr int64_t HEFU_EVENT = 900000102;
inline constexpr int64_t OPENSERVER_EVENT = 900000103;
inline constexpr int64_t SECOND_WEEK_EVENT = 900000104;
inline constexpr int64_t THIRD_WEEK_EVENT = 900000105;
inline constexpr int64_t CROSS_SERVER_EVENT = 900000106;
inline constexpr int64_t MRMB_EVENT = 900000108;
inline constexpr int64_t SECOND_MERGE_EVENT = 900000109;
inline constexpr int64_t THIRD_MERGE_EVENT = 900000110;
inline constexpr int64_t THIRD_MERGE_SECOND_EVENT = 900000111;
// The dragon-boat liveness rewards.
inline constexpr int64_t DRAGON_BOAT_EVENT = 900000125;

// The name every family gives its open check (field 4).
inline constexpr const char* OPEN_CHECK = "check_need_close";

// The claim event ids of the sub-activities that the families' pages send
// in place of their family's own (the merge windows' weekly sets, the third
// week, the luxury continuous recharge, the crazy-feedback pages).
// (112 is the open-server race's claim on the server.)
inline constexpr int64_t HFHD_ACT_TYPE_MOUDEL_TYPE = 900000128;
inline constexpr int64_t HFHD_ACT_TYPE_MODULE_TYPE = HFHD_ACT_TYPE_MOUDEL_TYPE;
// (113 and 114 are the second week's surprise-feedback claims on the server.)
inline constexpr int64_t HFHD_ACT_TYPE_MODULE_TYPE1 = 900000126;
inline constexpr int64_t HFHD_ACT_TYPE_MODULE_TYPE2 = 900000127;
inline constexpr int64_t HFHD_ACT_TYPE_MODULE_TYPE3 = 900000115;
inline constexpr int64_t HFHD_ACT_TYPE_MODULE_TYPE4 = 900000116;
inline constexpr int64_t HFHD_ACT_TYPE_MODULE_TYPE5 = 900000117;
inline constexpr int64_t HFCZ_ACT_TYPE_MODULE_TYPE = 900000118;
inline constexpr int64_t TWHD_ACT_TYPE_MODULE_TYPE = 900000119;
inline constexpr int64_t HHLC_ACT_TYPE_MODULE_TYPE = 900000120;
inline constexpr int64_t HEFU_TWHD_ACT_TYPE_MODULE_TYPE = 900000121;
inline constexpr int64_t JXFK_ACT_TYPE_MODULE_TYPE = 900000122;
inline constexpr int64_t JXFK_ACT_TYPE_MODULE_TYPE_2 = 900000123;
// The week window's crystal compass and dice board: their own claim events
// (the compass: draw one, draw all, reset; the board: a throw, the plan
// set-up at index TTFW_SETUP) and the compass's records (the board: keys
// 1-14 prize ids, 100 taken bits; the crystals: 1-4 today's tier progress,
// 100 held, 101 resets used).
inline constexpr int64_t MJLP_EVENT = 900000131;
inline constexpr int64_t TTFW_EVENT = 900000132;
inline constexpr int64_t TTFW_SETUP = 6;
inline constexpr int MODULE_TYPE_CRYSTAL_BOARD = 290;
inline constexpr int MODULE_TYPE_CRYSTAL = 291;

// The page frames' valid right-hand layouts (view types 1 to 4): a view
// type is valid when it is a key.
const std::map<int, bool>& ACT_TYPE_TO_VIEW();
inline bool isViewType(int viewType) { return ACT_TYPE_TO_VIEW().count(viewType) != 0; }

// The rank type of an activity type's recharge ranking (0: the activity has none).
const std::map<int, int64_t>& ACT_CZPM_RANK();
int64_t czpmRankOf(int actType);

}  // namespace game::ActManagerConsts

namespace game::MeiRiMuBiaoConst {
// The inspection mode of the activity ranking pages.
inline constexpr int64_t MRMB_REQU_TYPE = 301;
}  // namespace game::MeiRiMuBiaoConst
