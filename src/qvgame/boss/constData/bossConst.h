// The boss maps' entry conditions and costs, and the tables the boss windows
// and the boss-entry NPCs share. A condition is the level a boss map's row
// asks and, by the row's kind, the VIP level, the kill-god level, the star
// lodge reached, the official rank or (the personal bosses of map 410) the
// stage, privilege card and investment plan; a map without a row is never
// met. Both costs are checked: the entry is affordable only when every cost
// is met, and the text names each of them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace game::bossConst {

// Map kinds of the boss table.
inline constexpr int64_t TYPE_VIP = 4;
inline constexpr int64_t TYPE_KILL_GOD = 8;
inline constexpr int64_t TYPE_STAR_LODGE = 9;
inline constexpr int64_t TYPE_OFFICIAL = 11;
inline constexpr int64_t TYPE_PERSONAL = 99;
// The personal bosses' map: its conditions are per boss.
inline constexpr int64_t MAP_PERSONAL_BOSS = 410;
// Boss lists by the way their challenge goes.
inline constexpr int64_t LIST_PERSONAL = 100;
inline constexpr int64_t LIST_FIELD = 800;
inline constexpr int64_t LIST_CURSED_LAND = 1700;
// The experience bosses' map and the day's challenges there.
inline constexpr int64_t MAP_EXP_BOSS = 411;
inline constexpr int64_t EXP_BOSS_DAILY = 3;
// The cursed land's curse at which no boss map of it is entered.
inline constexpr int64_t CURSE_FULL = 100;
// The tip of a failed VIP condition.
inline constexpr const char* VIP_TIP = "VIP等级不足，无法进入";

struct Need {
  std::string text;   // "<item>(held/needed)" and "<n>金币", joined by a space
  bool enough = true;
  int64_t item = 0, count = 0;  // the entry item asked and the count to pay (0 while waived)
};
// `held` gives the count of an item type the player holds, `coins` the coins.
// While `waivedUntil` (the map's waiver stamp) is after `now` the item costs
// none of itself ("held/0") and the coins "0金币".
Need getNeedItem(const core::Value& bossRow, const std::function<int64_t(int64_t)>& held, double coins,
                 int64_t waivedUntil = 0, int64_t now = 0);
// The same against what the player holds now (the bag, the coins, the map's
// waiver stamp of the bound-map record).
Need getNeedItemOf(int64_t mapId);

// What the conditions are judged against.
struct Facts {
  int64_t allLevel = 0;       // reincarnations × 1000 + character level
  int64_t vip = 0;
  int64_t killGod = 0;        // the kill-god level
  int64_t official = 0;       // the official level
  int64_t lodgeKind = 0, lodgeLevel = 0;  // the highest star lodge opened and its level
  int64_t personalStage = 0;  // the personal bosses' stage in force
  std::function<bool(int64_t)> hasCard;   // privilege card 1 (week) / 2 (month) held
  std::function<bool(int64_t)> hasPlan;   // investment plan 1..3 bought
};
// The player's facts now.
Facts currentFacts();

struct Level {
  std::string plain;     // "3转", "80级", "vip2", "杀神3阶", ...
  std::string coloured;  // the plain text in green when its condition holds, red when not
  bool met = false;
  std::string tip;       // VIP_TIP when a VIP condition fails
};
// The condition of a condition record (a boss map's row, or the personal
// record of getPersonConf). A nil record is never met and has empty texts.
// A requirement of 1000 and above is a reincarnation level; the level is
// always compared with the combined level.
Level getNeedLevel(const core::Value& record, const Facts& facts);
// The same with the player's current facts but the level and VIP given.
Level getNeedLevel(const core::Value& record, int64_t allLevel, int64_t vipLevel);
// The condition of a boss-list row ({mapid, bossid}): map 410 reads the
// boss's personal record, every other map its boss-map row.
Level getNeedLevelOf(int64_t mapId, int64_t bossId = 0);
Level getNeedLevelOf(int64_t mapId, int64_t bossId, const Facts& facts);
// The personal boss's condition record: type 99, req_level, the card
// (min_condition), the investment plan (min_touzi, 1 when the row names
// none) and the stage (req_stage, 0 every stage); nil without a row.
core::Value getPersonConf(int64_t bossId);

// The text of a level requirement: "%d转" from 1000 on, "%d级" below.
std::string levelText(int64_t level);
// Rich text in green or red.
std::string coloured(const std::string& text, bool green);

// ---- the shared tables ----

// The floors of the temple entry NPCs: {floor text, threshold}.
struct Floor {
  std::string text;
  int64_t threshold = 0;
};
const std::vector<Floor>& ZS_NPC();  // reincarnation temple; least reincarnation level
const std::vector<Floor>& RX_NPC();  // legend temple; tier of the legend sword (0 to 5)
const std::vector<Floor>& MY_NPC();  // Maya temple; least reincarnation level
const std::vector<Floor>& WS_NPC();  // martial-saint palace; least reincarnation level
// The row (from 1) preselected for a value: the last whose threshold it reaches, else 1.
int preselectedFloor(const std::vector<Floor>& floors, int64_t value);

// The privilege ranks' names, rank 1 to 3.
const std::vector<std::string>& BOSS_TEQUAN();

// The boss-map groups, by name ("XUEYUBOSS", "SLSZ1", "GZ_BOSS_KUAFU", ...).
const std::map<std::string, std::vector<int64_t>>& bossMapGroups();
// The boss maps a boss-entry NPC's view offers (empty for another NPC).
const std::vector<int64_t>& BOSSNPC(int64_t npcId);
bool isBossNpc(int64_t npcId);
// The single boss map behind an NPC (0 for none).
int64_t BOSSNPCMAP(int64_t npcId);
// The boss maps an NPC's entry view offers: its group, else its single map.
std::vector<int64_t> mapsOfNpc(int64_t npcId);
// The cross-server camp of a forbidden land's NPC (0 for none).
int64_t NPCERVER(int64_t npcId);
// Whether an NPC's boss-map entry goes by the cross-server message.
bool isKuafuNpc(int64_t npcId);
// The VIP-boss layer of a VIP level (-1 below level 5).
int64_t VIP_BOSS(int64_t vipLevel);
const std::set<int64_t>& bossExit();
inline constexpr int64_t BOSS_JZ_ID = 5022002;
// The jump link of a boss-list group's tab ("" for a group without one).
std::string BOSSSY_PAGE(int64_t group);
// The link and the position to select for a boss-list index (group + position).
std::pair<std::string, int64_t> linkOfIndex(int64_t suoyinId);

}  // namespace game::bossConst
