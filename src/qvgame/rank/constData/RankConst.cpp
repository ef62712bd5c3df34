/*
 * Holds the leaderboard's lookup tables as function-local statics, each built on its first call
 * and then handed out by reference. The two lookups by type search a table and give the "伤害"
 * caption when the type has no entry.
 */
#include "qvgame/rank/constData/RankConst.h"

namespace game::RankConst {

using namespace RANK_TYPE;

// RankModel::reset makes an empty list for each entry, and the count also sets the bound on
// further types: 18 here plus 16 others gives 34.
const std::vector<int64_t>& allRankTypes() {
  static const std::vector<int64_t> t = {
      RANK_TYPE_LEVEL,         RANK_TYPE_COMBAT_POWER,      RANK_TYPE_PRIEST_COMBAT_POWER,
      RANK_TYPE_WINGS,         RANK_TYPE_HORSE_LEVEL,       RANK_TYPE_PET_LEVEL,
      RANK_TYPE_NOBLE_LEVEL,   RANK_TYPE_MONSTER_TOWER,     RANK_TYPE_OFFICIAL,
      RANK_TYPE_START_CONSUME_ORDER, RANK_TYPE_RED_PACKET,  RANK_TYPE_SILENT,
      RANK_TYPE_WORLD_BOSS,    RANK_TYPE_PASSION_BATTLE,    RANK_TYPE_BPDQ,
      RANK_TYPE_WORLD_CHAMPIONSHIP, RANK_TYPE_SHENGLINGZHIZHAN, RANK_TYPE_GUILD_GATHER,
  };
  return t;
}

const std::vector<std::string>& RANK_BTN() {
  static const std::vector<std::string> t = {"等级排行", "战力排行", "翅膀排行", "坐骑排行",
                                             "宠物排行", "官职排行", "爵位排行"};
  return t;
}

// Tab n goes with element n - 1 of RANK_BTN, so both tables must change together. The ids do not
// follow the tab order: tab 3 shows type 4 and tab 6 type 9.
const std::map<int, int64_t>& RNAK_INDEX() {
  static const std::map<int, int64_t> t = {
      {1, RANK_TYPE_LEVEL},     {2, RANK_TYPE_COMBAT_POWER}, {3, RANK_TYPE_WINGS},       {4, RANK_TYPE_HORSE_LEVEL},
      {5, RANK_TYPE_PET_LEVEL}, {6, RANK_TYPE_OFFICIAL},     {7, RANK_TYPE_NOBLE_LEVEL},
  };
  return t;
}

const std::map<int64_t, ValueName>& RANK_VALUE_NAME() {
  static const std::map<int64_t, ValueName> t = {
      {RANK_TYPE_WORLD_BOSS, {"伤害", "rank_txt5.png"}},
      {RANK_TYPE_PASSION_BATTLE, {"积分", "rank_txt6.png"}},
      {RANK_TYPE_BPDQ, {"积分", "rank_txt6.png"}},
      {RANK_TYPE_WORLD_CHAMPIONSHIP, {"积分", "rank_txt6.png"}},
      {RANK_TYPE_SHENGLINGZHIZHAN, {"积分", "rank_txt6.png"}},
      {RANK_TYPE_GUILD_GATHER, {"积分", "rank_txt6.png"}},
  };
  return t;
}

ValueName valueNameOf(int64_t type) {
  auto it = RANK_VALUE_NAME().find(type);
  return it == RANK_VALUE_NAME().end() ? ValueName{"伤害", "rank_txt5.png"} : it->second;
}

const std::map<int64_t, std::string>& RANK_VALUE_TYPE() {
  static const std::map<int64_t, std::string> t = {
      {RANK_TYPE_PASSION_BATTLE, "积分"}, {RANK_TYPE_BPDQ, "积分"}, {RANK_TYPE_GUILD_GATHER, "积分"}};
  return t;
}

// Uses a table of its own: type 104 has no entry here and gives "伤害", while valueNameOf gives "积分"
// for it.
std::string valueTypeOf(int64_t type) {
  auto it = RANK_VALUE_TYPE().find(type);
  return it == RANK_VALUE_TYPE().end() ? std::string("伤害") : it->second;
}

const std::map<int64_t, int64_t>& SCENESHOW() {
  // The world boss's field and the holy-spirit war's field mark their top five.
  static const std::map<int64_t, int64_t> t = {{241, 5}, {286, 5}};
  return t;
}

// A type listed here is marked only on the maps of SCENESHOW; the model tests this set again
// before it touches its marks.
const std::set<int64_t>& SCENESHOWRANK() {
  static const std::set<int64_t> t = {RANK_TYPE_WORLD_BOSS, RANK_TYPE_PASSION_BATTLE, RANK_TYPE_SHENGLINGZHIZHAN};
  return t;
}

}  // namespace game::RankConst
