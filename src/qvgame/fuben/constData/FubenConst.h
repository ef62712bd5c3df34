// The instances' fixed tables: which maps belong to which activity, the
// activity's tracking panel, and the maps whose first map value is no end
// time.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace game::FubenConst {

// Activity ids of the daily dungeons (one per material dungeon, in list order)
// and of the personal-boss map.
inline constexpr int64_t ACTIVITY_MATERIAL_FIRST = 101;
inline constexpr int64_t ACTIVITY_EXP = 108;
inline constexpr int64_t ACTIVITY_PERSONAL_BOSS = 601;
// The tower and the ring dungeon, each on its map.
inline constexpr int64_t ACTIVITY_FUBEN_TTT = 420;
inline constexpr int64_t MAP_TTT = 420;
// The sky-god tower of the training room (its activity is its map).
inline constexpr int64_t ACTIVITY_FUBEN_TST = 442, MAP_TST = 442;
inline constexpr int64_t ACTIVITY_FUBEN_RING = 1981;
inline constexpr int64_t MAP_RING = 1981;
inline constexpr int64_t ACTIVITY_FUBEN_FML = 419, MAP_FML = 419;  // the wave dungeon
inline constexpr int64_t ACTIVITY_MINE = 507, MAP_MINE = 507;      // the mine
inline constexpr int64_t ACTIVITY_HANG_UP = 44500, MAP_HANG_UP = 44500;  // the hang-up map
inline constexpr int64_t ACTIVITY_SKY_BOOK = 44501, MAP_SKY_BOOK = 44501;  // the sky-book hall
inline constexpr int64_t ACTIVITY_VIP_PRISON = 471, MAP_PRISON = 471;  // the red-name prison
inline constexpr int64_t ACTIVITY_LIBRARY = 481, MAP_LIBRARY = 481;  // the treasure library
// The novice siege, where four defenders hold the walls, and the novice
// one-boss map, whose task is to kill its boss before walking out.
inline constexpr int64_t ACTIVITY_XIN_SCZB = 423, MAP_XIN_SCZB = 423;
inline constexpr int64_t ACTIVITY_XSLC = 47600, MAP_XSLC = 47600;
// The castle siege, on the royal city and the palace.
inline constexpr int64_t ACTIVITY_ShaCheng = 301;
inline constexpr int64_t MAP_SIEGE_CITY = 200, MAP_SIEGE_PALACE = 201;
// The escort, an activity of its own that is no instance.
inline constexpr int64_t ACTIVITY_ESCORT = 291;
// The map of the personal bosses.
inline constexpr int64_t MAP_PERSONAL_BOSS = 410;
// The resource secret realms: realm i (from 1) on map MAP_MIJIN_FIRST + i - 1,
// its activity ACTIVITY_MIJIN_FIRST + i - 1.
inline constexpr int64_t ACTIVITY_MIJIN_FIRST = 701;
inline constexpr int64_t MAP_MIJIN_FIRST = 430, MAP_MIJIN_LAST = 434;
// The temple's boss maps and the cursed land share the temple's activity and panel.
inline constexpr int64_t ACTIVITY_RXSD = 240;
inline constexpr int64_t MAP_CURSED_FIRST = 621, MAP_CURSED_LAST = 629;
// Boss maps: the experience bosses' map, the welfare bosses' maps, the VIP
// kind of the boss table and the forbidden land's boss list.
inline constexpr int64_t MAP_EXP_BOSS = 411;
inline constexpr int64_t MAP_WELFARE_BOSS_1 = 515, MAP_WELFARE_BOSS_2 = 516;
inline constexpr int64_t BOSS_MAP_TYPE_VIP = 4;
inline constexpr int64_t BOSS_LIST_FORBIDDEN = 1400;
// The official-rank boss lands (home and cross-server) and the cross-server
// boss maps whose exit leads back to the dragon hill.
inline bool isOfficialRankBossMap(int64_t m) { return (m >= 751 && m <= 756) || (m >= 1221 && m <= 1226); }
inline bool isDragonHillReturnMap(int64_t m) { return (m >= 720 && m <= 724) || (m >= 1180 && m <= 1186); }
// The guild boss map, where a guild fights its boss ladder.
inline constexpr int64_t MAP_GUILD_BOSS = 1301;
// Map value keys: 1 is the end time of the activity on maps not in NOT_TIME.
inline constexpr int64_t VALUE_END_TIME = 1;
// The sweep of a dungeon costs diamonds from its second use.
inline constexpr int64_t SWEEP_KIND_ONE = 1;
// Reward stacks shown at most by the result windows.
inline constexpr size_t MAX_REWARD_STACKS = 12;

struct Activity {
  int64_t id = 0;
  std::string view;  // the tracking panel opened under the task panel
};
// The timed activities held on maps of their own: the activity id is the
// map id; the tracking panel is the activity's.
inline constexpr int64_t ACTIVITY_WORLD_BOSS = 241;
// The guild's timed events, each on its map: the gathering, the flag capture and the secret realm.
inline constexpr int64_t ACTIVITY_BHCJ = 311, MAP_BHCJ = 230;
inline constexpr int64_t ACTIVITY_BPDQ = 504, MAP_BPDQ = 204;
inline constexpr int64_t ACTIVITY_BHMJ = 281, MAP_BHMJ = 224;
// The sun temple and the holy-spirit war, each on its map.
inline constexpr int64_t ACTIVITY_ZHURI = 512, MAP_ZHURI = 285;
inline constexpr int64_t ACTIVITY_SHENGLING = 286, MAP_SHENGLING = 286;
// The ancient battlefield: floors 1 to 10 (maps 273 to 282), the hub of floor
// 11 (map 985) and its four beast maps, floors 12 to 15 (maps 986 to 989).
inline constexpr int64_t ACTIVITY_SGZC = 1250, ACTIVITY_SGZC_HUB = 1251, ACTIVITY_SGZC_BEAST = 1252;
inline constexpr int64_t MAP_SGZC_FIRST = 273, MAP_SGZC_LAST = 282, MAP_SGZC_HUB = 985;
inline constexpr int64_t MAP_SGZC_BEAST_FIRST = 986, MAP_SGZC_BEAST_LAST = 989;
// The five timed activities of their own maps: the city-lord's blade, the
// passion night battle, the skill chests, the world championship and the
// diamond carnival.
inline constexpr int64_t ACTIVITY_CZZR = 201, MAP_CZZR = 206;
inline constexpr int64_t ACTIVITY_JQYZ = 211, MAP_JQYZ = 207;
inline constexpr int64_t ACTIVITY_JNBX = 221, MAP_JNBX = 205;
inline constexpr int64_t ACTIVITY_TXZB = 251, MAP_TXZB = 208;
inline constexpr int64_t ACTIVITY_YBJL = 261, MAP_YBJL = 209;
// The chests one player gathers at most in the skill-chest activity.
inline constexpr int64_t JNBX_CHEST_CAP = 10;
// The demon-realm floors: every map of the floor table.
inline constexpr int64_t ACTIVITY_SWMY = 231;
// The cross server's 3v3 fight map and its main city.
inline constexpr int64_t ACTIVITY_3V3 = 36001, MAP_3V3 = 36001;
inline constexpr int64_t ACTIVITY_KFZC = 36002, MAP_KFZC = 36002;
// The dragon hill's first land: the hill's activity is its map id; every
// land of the hill (home and cross server) shows the hill's boss panel.
inline constexpr int64_t ACTIVITY_FUBEN_SLSZ = 43000;  // the dragon hill's own map
// The siege's maps: the royal city, with the statue, and the palace, with the throne.
inline constexpr int64_t MAP_SC_200 = FeatureConsts::kRoyalCityMap, MAP_SC_201 = FeatureConsts::kPalaceMap;
// The Dragon City: its outer map with the statue and its inner hall.
inline constexpr int64_t ACTIVITY_LONGCHENG = 990, MAP_LC_990 = 990, MAP_LC_991 = 991;
// The map of several bosses the player is led through; its activity is its map id.
inline constexpr int64_t MAP_XS_BOSS = 42000;
inline constexpr int64_t MAP_LEGEND_BOSS = 47003;  // the legend-title event's boss map
// The chance bosses: each on its maps, standing once the server's progress
// toward it is full.
inline constexpr int64_t ACTIVITY_JYBOSS = 910;
// The chance boss of a map (its monster type), or nothing for another map.
std::optional<int64_t> JYBOSS(int64_t mapId);
// The VIP boss floors (their activity is the floor's map).
inline constexpr int64_t ACTIVITY_VIP_BOSS = 425, ACTIVITY_VIP_BOSS2 = 426, ACTIVITY_VIP_BOSS3 = 428;
// The server slot of a cross-server boss map, whose owner is the server of
// camp 100 + slot; no map has one, so every map is common ground.
inline std::optional<int64_t> MAP_ID_TO_INDEX(int64_t /*mapId*/) { return std::nullopt; }
// The god domain's maps (their activity is the map id).
bool isGodDomainMap(int64_t mapId);
// The activity a map belongs to, or nothing for an ordinary map.
std::optional<Activity> activityOfMap(int64_t mapId);
// Maps whose value 1 is a floor or a count, not an end time.
const std::set<int64_t>& NOT_TIME();
// Ordinary maps with events of their own, whose windows open at the top level.
const std::set<int64_t>& TSHD();
// Maps whose values are replaced by each message rather than merged.
const std::set<int64_t>& NEEDCLEAR();
// Maps whose drops fly to the player and are collected automatically.
const std::set<int64_t>& flyMapID();
// Whether entering a map switches automatic fighting on: its map group (the
// whole part of the map id by 10) is one of the fighting groups.
bool isAIMap(int64_t mapId);
// The activities whose panels follow their dungeon tasks (the material
// dungeons but the seventh, the demon valley and the secret realms).
const std::set<int64_t>& UpdateTask();
// Whether an activity's panel hears of the task list's updates: those of
// UpdateTask, and the treasure halls (whose activity is their map).
bool followsTasks(int64_t activityId);
// The title of the in-activity rank window of a rank type, or nothing for a
// type that has none.
std::optional<std::string> RANK_TYPE_NAME(int64_t rankType);
// The task list's row of the demon valley.
inline constexpr int64_t FMG_TASK_ID = 500000;

}  // namespace game::FubenConst
