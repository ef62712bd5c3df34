// The leaderboard's constants: the rank types the server ranks (the ids of
// its ranking messages), the window's tabs, the captions of activity rank
// lists and the maps where the top places of an activity ranking are marked
// over the players' heads.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::RankConst {

namespace RANK_TYPE {
// Normal rankings (below 100), kept in the server's order. The tabs up to the
// priest's combat power show the player's level in their value column.
inline constexpr int64_t RANK_TYPE_LEVEL = 1;
inline constexpr int64_t RANK_TYPE_COMBAT_POWER = 2;
inline constexpr int64_t RANK_TYPE_PRIEST_COMBAT_POWER = 3;
inline constexpr int64_t RANK_TYPE_WINGS = 4;
inline constexpr int64_t RANK_TYPE_HORSE_LEVEL = 5;
inline constexpr int64_t RANK_TYPE_PET_LEVEL = 6;
inline constexpr int64_t RANK_TYPE_NOBLE_LEVEL = 7;
inline constexpr int64_t RANK_TYPE_MONSTER_TOWER = 8;
inline constexpr int64_t RANK_TYPE_OFFICIAL = 9;  // polled for the official top three
inline constexpr int64_t RANK_TYPE_START_CONSUME_ORDER = 10;
inline constexpr int64_t RANK_TYPE_RED_PACKET = 11;
// Stored like a normal ranking but announced by no event.
inline constexpr int64_t RANK_TYPE_SILENT = 100;
// Activity rankings (above 100), re-sorted by value on the client.
inline constexpr int64_t RANK_TYPE_WORLD_BOSS = 101;
inline constexpr int64_t RANK_TYPE_PASSION_BATTLE = 102;
inline constexpr int64_t RANK_TYPE_BPDQ = 103;
inline constexpr int64_t RANK_TYPE_WORLD_CHAMPIONSHIP = 104;
inline constexpr int64_t RANK_TYPE_SHENGLINGZHIZHAN = 105;
inline constexpr int64_t RANK_TYPE_GUILD_GATHER = 106;
}  // namespace RANK_TYPE

// Every rank type above; the model keeps one list for each from the start.
const std::vector<int64_t>& allRankTypes();
inline bool isActivityType(int64_t type) { return type > 100; }
inline bool isNormalType(int64_t type) { return type < 100; }

// The leaderboard window's tab captions, in tab order, and tab (from 1) -> its rank type.
const std::vector<std::string>& RANK_BTN();
const std::map<int, int64_t>& RNAK_INDEX();

// Rank type -> the value column's caption and its picture in activity rank
// lists; the lists fall back to "伤害" and "rank_txt5.png".
struct ValueName {
  std::string caption;
  std::string picture;
};
const std::map<int64_t, ValueName>& RANK_VALUE_NAME();
ValueName valueNameOf(int64_t type);
// Rank type -> the value column's caption of the in-instance rank list ("伤害" when none).
const std::map<int64_t, std::string>& RANK_VALUE_TYPE();
std::string valueTypeOf(int64_t type);

// Map id -> how many top places of a marked activity ranking are marked
// there, and the marked rank types. The activity maps add their entries.
const std::map<int64_t, int64_t>& SCENESHOW();
const std::set<int64_t>& SCENESHOWRANK();

// The own place from this one on reads as not ranked.
inline constexpr int64_t kUnrankedFrom = 50;
// The leaderboard feature and the maps where rank-title tips are held back.
inline constexpr int64_t kRankSystemId = 1400;
inline constexpr int64_t kNoTipMapA = 981;
inline constexpr int64_t kNoTipMapB = 206;
// The official top three is refreshed this often (seconds), page 1 of 10 rows.
inline constexpr double kOfficialPollSeconds = 5.0;

}  // namespace game::RankConst
