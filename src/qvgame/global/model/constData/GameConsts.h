// The game-wide constants shared with the game server and the web back ends:
// module, system, package and record types, attack modes, item change kinds,
// login and server states and the login-funnel steps. Values agree with the
// game server; a type that is not named here cannot be read or written.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "core/UIConsts.h"

namespace GameConsts {

// Types of the per-character module records.
namespace MODULE_TYPE {
inline constexpr int MDOULE_TYPE_CHARGE_TYPE_INVEST = 100;
inline constexpr int MODULE_TYPE_ARENA = 101;
inline constexpr int MODULE_TYPE_ARTIFACT_GAMBING = 102;
inline constexpr int MODULE_TYPE_BETA_TEST_1 = 8993;
inline constexpr int MODULE_TYPE_BETA_TEST_2 = 8994;
inline constexpr int MODULE_TYPE_BETA_TEST_3 = 8995;
inline constexpr int MODULE_TYPE_BETA_TEST_4 = 8996;
inline constexpr int MODULE_TYPE_BETA_TEST_5 = 8997;
inline constexpr int MODULE_TYPE_BETA_TEST_6 = 8998;
inline constexpr int MODULE_TYPE_BETA_TEST_7 = 8999;
inline constexpr int MODULE_TYPE_BIND_MAP_BOSS = 110;
inline constexpr int MODULE_TYPE_BOSS_NOTICE = 111;
inline constexpr int MODULE_TYPE_BOSS_TARGET = 112;
inline constexpr int MODULE_TYPE_BUY_EXP = 55;
inline constexpr int MODULE_TYPE_CARRIAGE = 113;
inline constexpr int MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES = 114;
inline constexpr int MODULE_TYPE_CHARGE_TYPE_2 = 115;
inline constexpr int MODULE_TYPE_CHARGE_TYPE_4 = 116;
inline constexpr int MODULE_TYPE_CHARGE_TYPE_5 = 117;
inline constexpr int MODULE_TYPE_CHARGE_TYPE_MERGE_GIFT = 118;
inline constexpr int MODULE_TYPE_CONTINUE_CHARGE_REBATE = 119;
inline constexpr int MODULE_TYPE_CROSS_EVENT_1 = 120;
inline constexpr int MODULE_TYPE_CROSS_EVENT_2 = 121;
inline constexpr int MODULE_TYPE_C_DEFINE_HUISHOU = 122;
inline constexpr int MODULE_TYPE_C_DEFINE_SET = 123;
inline constexpr int MODULE_TYPE_C_DEFINE_SKILL_STATUS = 124;
inline constexpr int MODULE_TYPE_DAILY_REBATE = 125;
inline constexpr int MODULE_TYPE_DAILY_TARGET_RANK = 126;
inline constexpr int MODULE_TYPE_DEPOSIT = 24;
inline constexpr int MODULE_TYPE_DOWNLOAD_GIFT = 127;
inline constexpr int MODULE_TYPE_DRAGON_HILL = 128;
inline constexpr int MODULE_TYPE_DUANWU_FESTIVAL = 129;
inline constexpr int MODULE_TYPE_EQUIPMENT_RECYCLING = 130;
inline constexpr int MODULE_TYPE_EQUIP_COLLECT = 131;
inline constexpr int MODULE_TYPE_EVIL_BOSS = 132;
inline constexpr int MODULE_TYPE_EXP_BOSS = 133;
inline constexpr int MODULE_TYPE_EXP_COPY = 134;
inline constexpr int MODULE_TYPE_EXP_ITME = 135;
inline constexpr int MODULE_TYPE_EXP_TASK = 0;
inline constexpr int MODULE_TYPE_FESIVAL_2_SET = 136;
inline constexpr int MODULE_TYPE_FESIVAL_8_SET = 137;
inline constexpr int MODULE_TYPE_FESTIVAL_1 = 138;
inline constexpr int MODULE_TYPE_FESTIVAL_10 = 139;
inline constexpr int MODULE_TYPE_FESTIVAL_11 = 140;
inline constexpr int MODULE_TYPE_FESTIVAL_12 = 141;
inline constexpr int MODULE_TYPE_FESTIVAL_13 = 142;
inline constexpr int MODULE_TYPE_FESTIVAL_14 = 143;
inline constexpr int MODULE_TYPE_FESTIVAL_17 = 144;
inline constexpr int MODULE_TYPE_FESTIVAL_18 = 145;
inline constexpr int MODULE_TYPE_FESTIVAL_19 = 146;
inline constexpr int MODULE_TYPE_FESTIVAL_2 = 147;
inline constexpr int MODULE_TYPE_FESTIVAL_20 = 148;
inline constexpr int MODULE_TYPE_FESTIVAL_21 = 149;
inline constexpr int MODULE_TYPE_FESTIVAL_24 = 150;
inline constexpr int MODULE_TYPE_FESTIVAL_25 = 151;
inline constexpr int MODULE_TYPE_FESTIVAL_26 = 152;
inline constexpr int MODULE_TYPE_FESTIVAL_27 = 153;
inline constexpr int MODULE_TYPE_FESTIVAL_28 = 154;
inline constexpr int MODULE_TYPE_FESTIVAL_29 = 155;
inline constexpr int MODULE_TYPE_FESTIVAL_3 = 156;
inline constexpr int MODULE_TYPE_FESTIVAL_30 = 157;
inline constexpr int MODULE_TYPE_FESTIVAL_4 = 158;
inline constexpr int MODULE_TYPE_FESTIVAL_5 = 159;
inline constexpr int MODULE_TYPE_FESTIVAL_6 = 160;
inline constexpr int MODULE_TYPE_FESTIVAL_7 = 161;
inline constexpr int MODULE_TYPE_FESTIVAL_8 = 162;
inline constexpr int MODULE_TYPE_FIND_RESOURCE_CTL = 163;
inline constexpr int MODULE_TYPE_FIRSRT_SKILL = 164;
inline constexpr int MODULE_TYPE_FIRST_MERGE_FOUR_WEEK = 165;
inline constexpr int MODULE_TYPE_FIX_VIP_MES = 166;
inline constexpr int MODULE_TYPE_FREE_ALL_GIFT = 167;
inline constexpr int MODULE_TYPE_GHOST_INFO = 168;
inline constexpr int MODULE_TYPE_GOD_TEMPLE_BOSS = 169;
inline constexpr int MODULE_TYPE_GOLD_GOST_INFO = 170;
inline constexpr int MODULE_TYPE_GOLD_INVESTMENT = 171;
inline constexpr int MODULE_TYPE_GRUB_MONSTER = 172;
inline constexpr int MODULE_TYPE_GRUB_MONSTER_GAMBING = 173;
inline constexpr int MODULE_TYPE_GUIDE_GIFT = 174;
inline constexpr int MODULE_TYPE_GUIDE_TAG = 175;
inline constexpr int MODULE_TYPE_GUILD_BOSS_DATA = 176;
inline constexpr int MODULE_TYPE_HUISHOU_AUTO = 177;
inline constexpr int MODULE_TYPE_INVITE_CODE_DATA = 178;
inline constexpr int MODULE_TYPE_KILL_GOD_EXP_TURN = 179;
inline constexpr int MODULE_TYPE_LEGEND_BOSS = 180;
inline constexpr int MODULE_TYPE_LEGEND_MAGIC = 181;
inline constexpr int MODULE_TYPE_LIVENESS = 182;
inline constexpr int MODULE_TYPE_LIVENESS_CTL = 183;
inline constexpr int MODULE_TYPE_LOGIN_CHARGE = 184;
inline constexpr int MODULE_TYPE_LOGIN_DAYS = 185;
inline constexpr int MODULE_TYPE_LUXURY_PLATE = 186;
inline constexpr int MODULE_TYPE_MARKEXPTASKTAG = 187;
inline constexpr int MODULE_TYPE_MARKTAG = 188;
inline constexpr int MODULE_TYPE_MASTER_TASK = 189;
inline constexpr int MODULE_TYPE_MEIRICHARGETIP = 190;
inline constexpr int MODULE_TYPE_MERGE_CONTINUE_CHARGE = 191;
inline constexpr int MODULE_TYPE_MERGE_SRV_ALL = 192;
inline constexpr int MODULE_TYPE_MERGE_SRV_PER_DAY = 193;
inline constexpr int MODULE_TYPE_MERGE_SURPRISE_FEEDBACK = 194;
inline constexpr int MODULE_TYPE_MERGE_THIRD_WEEK_EVENT = 195;
inline constexpr int MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN = 196;
inline constexpr int MODULE_TYPE_MERGE_THREE_BOSS = 197;
inline constexpr int MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT = 198;
inline constexpr int MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE = 199;
inline constexpr int MODULE_TYPE_MERGE_THREE_LUCKY_EGG = 200;
inline constexpr int MODULE_TYPE_MERGE_THREE_LUCKY_POOL = 201;
inline constexpr int MODULE_TYPE_MERGE_THREE_RARE_REBATE = 202;
inline constexpr int MODULE_TYPE_MERGE_THREE_REBATE_GIFT = 203;
inline constexpr int MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG = 204;
inline constexpr int MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT = 205;
inline constexpr int MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL = 206;
inline constexpr int MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE = 207;
inline constexpr int MODULE_TYPE_MERGE_THREE_THIRD_CHARGE_GIFT = 208;
inline constexpr int MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD = 209;
inline constexpr int MODULE_TYPE_MERGE_THREE_THIRD_TREASURE = 210;
inline constexpr int MODULE_TYPE_MERGE_THREE_THIRD_WEEK_BOSS = 211;
inline constexpr int MODULE_TYPE_METEMPSYCHOSIS = 212;
inline constexpr int MODULE_TYPE_METEM_TASK = 213;
inline constexpr int MODULE_TYPE_MINE_INFO = 214;
inline constexpr int MODULE_TYPE_MONSTER_TOWER = 215;
inline constexpr int MODULE_TYPE_MYSTERY_SHOP = 216;
inline constexpr int MODULE_TYPE_Mall_VIP = 217;
inline constexpr int MODULE_TYPE_NEXT_WEEK_EVENT = 218;
inline constexpr int MODULE_TYPE_OFFICIAL_LEVEL_PRIZE = 219;
inline constexpr int MODULE_TYPE_OFFICIAL_TASK = 220;
inline constexpr int MODULE_TYPE_OFFICIAL_TASK_FLAG = 221;
inline constexpr int MODULE_TYPE_OFFLINE_ONHOOK = 222;
inline constexpr int MODULE_TYPE_ONLINE_TIME = 32;
inline constexpr int MODULE_TYPE_OVERBALANCE_GIFG = 223;
inline constexpr int MODULE_TYPE_PERSSON_BOSS = 224;
inline constexpr int MODULE_TYPE_PF_GAMEID = 225;
inline constexpr int MODULE_TYPE_PLAYER_SET = 226;
inline constexpr int MODULE_TYPE_PRAY_EVENT = 53;
inline constexpr int MODULE_TYPE_PRAYlUCKY = 227;
inline constexpr int MODULE_TYPE_PRIVILEGE = 228;
inline constexpr int MODULE_TYPE_QUICK_NUY_LIMIT = 229;
inline constexpr int MODULE_TYPE_RED_PACKET = 54;
inline constexpr int MODULE_TYPE_RESOURCE_SECRET = 230;
inline constexpr int MODULE_TYPE_RING_INVESTMENT = 70;
inline constexpr int MODULE_TYPE_SAO_DANG = 231;
inline constexpr int MODULE_TYPE_SCENESET = 232;
inline constexpr int MODULE_TYPE_SCORE_CURRENCY = 233;
inline constexpr int MODULE_TYPE_SECOND_MERGE_EVENT = 234;
inline constexpr int MODULE_TYPE_SECOND_MERGE_FINE_WEEK = 235;
inline constexpr int MODULE_TYPE_SECOND_MERGE_FOUR_WEEK = 236;
inline constexpr int MODULE_TYPE_SECOND_MERGE_MJ = 237;
inline constexpr int MODULE_TYPE_SECOND_MERGE_MJ_TREASURE = 238;
inline constexpr int MODULE_TYPE_SEND_LEGED_INFO = 239;
inline constexpr int MODULE_TYPE_SIGN_IN = 240;
inline constexpr int MODULE_TYPE_SKY_BLESSING = 241;
inline constexpr int MODULE_TYPE_SKY_BOOK = 242;
inline constexpr int MODULE_TYPE_SKY_GOD_TOWER = 243;
inline constexpr int MODULE_TYPE_SOUL_EXP = 244;
inline constexpr int MODULE_TYPE_SPECIAL_RING_FB = 245;
inline constexpr int MODULE_TYPE_STARS = 246;
inline constexpr int MODULE_TYPE_START_COMPETITION = 247;
inline constexpr int MODULE_TYPE_START_SERVER = 248;
inline constexpr int MODULE_TYPE_START_SERVER_DAILY_CHARGE = 249;
inline constexpr int MODULE_TYPE_START_SERVER_LUXURY_GIFT = 250;
inline constexpr int MODULE_TYPE_START_SERVER_ORDER = 251;
inline constexpr int MODULE_TYPE_SUOL_SCORE = 252;
inline constexpr int MODULE_TYPE_SURPRISE_FEEDBACK = 253;
inline constexpr int MODULE_TYPE_SYSPUSHTAG = 254;
inline constexpr int MODULE_TYPE_SZJJ_STATE = 255;
inline constexpr int MODULE_TYPE_TAKE_ACTIVE_CODE = 256;
inline constexpr int MODULE_TYPE_TASK_TARGET = 257;
inline constexpr int MODULE_TYPE_THIRD_WEEK_EVENT = 258;
inline constexpr int MODULE_TYPE_TMP_PICK_UP_ITEM_INFO = 259;
inline constexpr int MODULE_TYPE_TOTAL_FIRST_CHARGE = 260;
inline constexpr int MODULE_TYPE_TOTEM_CTL = 261;
inline constexpr int MODULE_TYPE_TRANS_RING_TIMES = 262;
inline constexpr int MODULE_TYPE_TREASURE_CTL = 263;
inline constexpr int MODULE_TYPE_TREASURE_MAP_INFO = 264;
inline constexpr int MODULE_TYPE_TTTTurntable = 265;
inline constexpr int MODULE_TYPE_TURNPOST_KILL_BOSS_INFO = 266;
inline constexpr int MODULE_TYPE_UNKNOWN_MAP = 267;
inline constexpr int MODULE_TYPE_USER_MALL_BUY_LIMIT = 268;
inline constexpr int MODULE_TYPE_VALUE_TYPE = 269;
inline constexpr int MODULE_TYPE_VERSION = 270;
inline constexpr int MODULE_TYPE_VIP_BOSS = 271;
inline constexpr int MODULE_TYPE_VIP_PRIVILEGE = 272;
inline constexpr int MODULE_TYPE_WORLD_BOSS = 273;
inline constexpr int MODULE_TYPE_WORSHIP = 274;
inline constexpr int MODULE_TYPE_XXX_DALIY_TARGET = 275;
inline constexpr int MODULE_TYPE_ZS_BOSS = 276;
// The treasure lottery's openings and claimed stages (the artifact draw keeps MODULE_TYPE_ARTIFACT_GAMBING).
inline constexpr int MODULE_TYPE_GENERAL_TREASURE = 39500;
}  // namespace MODULE_TYPE

// Types of the server-wide system records.
namespace SYSTEM_TYPE {
inline constexpr int SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL = 5001;
inline constexpr int SYSTEMDATA_TYPE_BETA_TEST_FIRST_GUILD = 5002;
inline constexpr int SYSTEMDATA_TYPE_BETA_TES_SPIRITSTONE_CTL = 5003;
inline constexpr int SYSTEMDATA_TYPE_CRAZY_BUY = 5004;
inline constexpr int SYSTEMDATA_TYPE_CROSS_BATTLE_BOSS = 5005;
inline constexpr int SYSTEMDATA_TYPE_CROSS_DRAGON_CITY = 5018;
inline constexpr int SYSTEMDATA_TYPE_CROSS_INFO = 5006;
inline constexpr int SYSTEMDATA_TYPE_EVIL_BOSS_CTL = 5007;
inline constexpr int SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME = 5008;
inline constexpr int SYSTEMDATA_TYPE_FESTIVE_RANK_TREASURE_28 = 5009;
inline constexpr int SYSTEMDATA_TYPE_HOLYSPIRIT = 5010;
inline constexpr int SYSTEMDATA_TYPE_KING_WORLD = 5011;
inline constexpr int SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11 = 5012;
inline constexpr int SYSTEMDATA_TYPE_MERGE_CONUT = 5013;
inline constexpr int SYSTEMDATA_TYPE_MERGE_GOLD_POOL = 5014;
inline constexpr int SYSTEMDATA_TYPE_RED_PACKET = 5015;
inline constexpr int SYSTEMDATA_TYPE_SET_TALK = 5016;
inline constexpr int SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL = 5017;
inline constexpr int SYSTEMDATA_TYPE_START_COMPETITION_RANK = 5019;
inline constexpr int SYSTEMDATA_TYPE_WORSHIP = 5020;
}  // namespace SYSTEM_TYPE

// Item packages; the bag makes one store per value. The numbers are the
// server's: several windows compare them literally (2 the worn gear, 9 the
// war-soul bag, 10 the wing gear, 12 the slaughter suit, 13 the legend gear,
// 14 the mount gear, 15 the signets, 20 the dragon seals, 28 the holy armour).
// War souls and star fate are kept in packages of their own.
namespace PACKAGE_TYPE {
inline constexpr int PACKAGE_TYPE_NORMAL = 1;
inline constexpr int PACKAGE_TYPE_EQUIP_NORMAL = 2;
inline constexpr int PACKAGE_TYPE_STORAGE = 3;
inline constexpr int PACKAGE_TYPE_GUILD_STORAGE = 4;
inline constexpr int PACKAGE_TYPE_TREASURE = 5;
inline constexpr int PACKAGE_TYPE_AMULET_STONE = 6;
inline constexpr int PACKAGE_TYPE_AMULET_STONE_EQUIP = 7;
// Worn war souls (grid = slot) and the war-soul bag.
inline constexpr int PACKAGE_TYPE_SOUL_EQUIP = 8;
inline constexpr int PACKAGE_TYPE_SOUL = 9;
inline constexpr int PACKAGE_TYPE_WING_EQUIP = 10;
inline constexpr int PACKEGE_TYPE_DEF_EQUIP = 11;
inline constexpr int PACKEGE_TYPE_MASSACRE_EQUIP = 12;
inline constexpr int PACKEGE_TYPE_lEGEND_EQUIP = 13;
inline constexpr int PACKEGE_TYPE_HORSE_EQUIP = 14;
inline constexpr int PACKEGE_TYPE_STAMP_EQUIP = 15;
inline constexpr int PACKEGE_TYPE_TEXTURE = 16;
inline constexpr int PACKEGE_TYPE_TEXTURE_STORAGE = 17;
inline constexpr int PACKEGE_TYPE_SARMA_EQUIP = 18;
inline constexpr int PACKAGE_TYPE_OFFICIAL = 19;
inline constexpr int PACKAGE_TYPE_DRAGON_STAMP = 20;
inline constexpr int PACKAGE_TYPE_DOUBLEHIT_NORMAL = 21;
inline constexpr int PACKAGE_TYPE_GOD_STARS = 22;
inline constexpr int PACKAGE_TYPE_STARS = 23;
// The god-soul packages run from SH_QL to SJ_HH, one per god-soul type.
inline constexpr int PACKAGE_TYPE_SH_QL = 24;
inline constexpr int PACKAGE_TYPE_SJ_HH = 27;
inline constexpr int PACKAGE_TYPE_SJ_QL = 28;
inline constexpr int PACKAGE_TYPE_ATK_WUHUN = 29;
inline constexpr int PACKAGE_TYPE_DEF_WUHUN = 30;
// Star fate: the bag of star-fate pieces and the worn ones (grid = slot).
inline constexpr int PACKAGE_TYPE_XINGMING = 31;
inline constexpr int PACKAGE_TYPE_XINGMING_EQUIP = 32;
// Packages are numbered 1 to this one without gaps that matter: a new one goes
// after it and moves it.
inline constexpr int PACKAGE_TYPE_LAST = PACKAGE_TYPE_XINGMING_EQUIP;
}  // namespace PACKAGE_TYPE

// Server-kept event logs.
namespace RECORD_TYPE {
inline constexpr int RECORD_TYPE_ARTIFACT_TREASURE = 1;
inline constexpr int RECORD_TYPE_LUCKY_POOL = 2;
inline constexpr int RECORD_TYPE_LUXURY_PLATE = 3;
inline constexpr int RECORD_TYPE_QUOQING = 4;
inline constexpr int RECORD_TYPE_SEND_GUILD_RED = 5;
inline constexpr int RECORD_TYPE_SEND_RED = 6;
inline constexpr int RECORD_TYPE_TAKE_GUILD_RED = 7;
inline constexpr int RECORD_TYPE_TAKE_RED = 8;
inline constexpr int RECORD_TYPE_WORSHIP = 9;
}  // namespace RECORD_TYPE

// Attack modes.
namespace PK_MODE {
inline constexpr int PKSAFE_PEACE = 0;
inline constexpr int PKSAFE_FREE = 1;
inline constexpr int PKSAFE_GOOD_EVIL = 2;
inline constexpr int PKSAFE_TEAM = 3;
inline constexpr int PKSAFE_GUILD = 4;
inline constexpr int PKSAFE_CAMP = 5;
inline constexpr int PKSAFE_ALL = 6;
}  // namespace PK_MODE

// Change kinds of item messages.
namespace ITEM_INFO_TYPE {
inline constexpr int ITEM_INFO_SYNCHRO = 0;
inline constexpr int ITEM_INFO_ADD = 1;
inline constexpr int ITEM_INFO_DEL = 2;
inline constexpr int ITEM_INFO_UPDATE = 3;
inline constexpr int ITEM_INFO_TRADE = 4;
}  // namespace ITEM_INFO_TYPE

// Movement modes of the move messages, as the server counts them.
namespace MOVE_MODE {
inline constexpr int MOVEMODE_STOP = 0;
inline constexpr int MOVEMODE_RUN = 1;
inline constexpr int MOVEMODE_TELEPORTATION = 2;
}  // namespace MOVE_MODE

// Task reward kinds; the three item kinds are ascending.
namespace TASK_PRIZE_TYPE {
inline constexpr int TASK_PRIZE_TYPE_EXP = 1;
inline constexpr int TASK_PRIZE_TYPE_BIND_MONEY = 2;
inline constexpr int TASK_PRIZE_TYPE_ITEM_PROF = core::AWARD_ITEM_FOR_JOB;
inline constexpr int TASK_PRIZE_TYPE_ITEM_SEX = core::AWARD_ITEM_FOR_SEX;
inline constexpr int TASK_PRIZE_TYPE_ITEM_PROF_SEX = core::AWARD_ITEM_FOR_JOB_AND_SEX;
}  // namespace TASK_PRIZE_TYPE

inline constexpr int LOGIN_STATUS_OFFLINE = 0;
inline constexpr int LOGIN_STATUS_ONLINE = 1;
inline constexpr int LOGIN_STATUS_DISCONNECT = 2;

inline constexpr int STATUS_SMOOTH = 1;
inline constexpr int STATUS_HOT = 2;
inline constexpr int STATUS_FULL = 3;
inline constexpr int STATUS_MAINTAIN = 4;

inline constexpr int SEX_MAN = 1;

// Login-funnel steps reported to the web back end.
inline constexpr int LOGIN_STEP_CONNECT_START = 1;
inline constexpr int LOGIN_STEP_CONNECT = 2;
inline constexpr int LOGIN_STEP_SDK_LOGIN = 3;
inline constexpr int LOGIN_STEP_WEB_LOGIN = 4;
inline constexpr int LOGIN_STEP_SERVER = 5;
inline constexpr int LOGIN_STEP_UPDATE_URL = 6;
inline constexpr int LOGIN_STEP_UPDATE_VERSION = 7;
inline constexpr int LOGIN_STEP_UPDATE_DOWNLOAD = 8;
inline constexpr int LOGIN_STEP_UPDATE = 9;
inline constexpr int LOGIN_STEP_ENTER_LOGIN = 10;
inline constexpr int LOGIN_STEP_ENTER_CREATE = 11;
inline constexpr int LOGIN_STEP_CREATE = 12;
inline constexpr int LOGIN_STEP_ENTER_GAME = 13;
inline constexpr int LOGIN_STEP_ENTER_GAME_FIRST = 14;
inline constexpr int LOGIN_STEP_TASK_FIRST = 15;

inline constexpr double MB_SIZE = 1024 * 1024;
inline constexpr double UPDATE_TIPS_SIZE = 20;
inline constexpr int PK_LEVEL = 60;
inline constexpr double TOUCH_TIME = 0.2;
inline constexpr std::string_view DEFAULE_ITEM_BG = core::DEFAULT_ITEM_BG;

// Level caps of capped growths by type: {before any merge, after a merge}
// (1 the spirit stove, 2 the combo skill and the official rank, 5 the medals).
struct LevelCap {
  int64_t unmerged, merged;
};
inline const std::map<int64_t, LevelCap>& SYS_MAX_LEVEL_LIMIT() {
  static const std::map<int64_t, LevelCap> t = {{1, {100, 150}}, {2, {100, 150}}, {4, {10, 15}}, {5, {150, 150}}};
  return t;
}

// Job id -> job name, as lists of players show it ("" for an unknown job).
inline std::string_view JOB_NAME(int64_t job) {
  switch (job) {
    case 1: return "战士";
    case 2: return "法师";
    case 4: return "道士";
    default: return "";
  }
}

// Currency code -> the small currency picture beside prices ("" for a code
// without one): 0 ingots, 1 bound coins, 3 coins, 5 bound ingots.
// Currency code (as getPlayerMoneyByType takes it) -> the currency's name in
// prices and shortages; "" for a code that is no currency (callers then say
// "钻石").
inline std::string_view Money_Name(int64_t currency) {
  switch (currency) {
    case 0: return "钻石";
    case 1: return "绑定金币";
    case 3: return "金币";
    case 5: return "绑定钻石";
    case 15: return "积分";
    case 16: return "声望";
    default: return "";
  }
}

inline std::string_view AWARD_BG_ICON(int64_t currency) {
  switch (currency) {
    case 0: return "ui/common/money_gold.png";
    case 1: return "ui/common/money_bind.png";
    case 3: return "ui/common/money_coin.png";
    case 5: return "ui/common/money_gold_bind.png";
    default: return "";
  }
}

// Currency code -> the currency's own icon, as reward lists and the older
// shop panel show it ("" for a code without one).
inline std::string_view AWARD_ICON(int64_t currency) {
  switch (currency) {
    case 0: return "ui/common/award_gold.png";
    case 1: return "ui/common/award_bind.png";
    case 3: return "ui/common/award_coin.png";
    case 5: return "ui/common/award_gold_bind.png";
    case 101: return "ui/common/award_score.png";  // achievement points
    default: return "";
  }
}

// The experience base of a character level: experience awards given as a
// multiple are that multiple times the base of the player's level (one
// hundredth of the experience the level needs, at least 1). It is the
// award-count function of award type 8.
double AWARD_COUNT_EXP(int64_t level);

}  // namespace GameConsts
