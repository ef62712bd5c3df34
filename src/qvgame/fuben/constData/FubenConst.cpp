/*
 * Answers questions about a map or activity id from fixed ids in the code and from configuration
 * tables. activityOfMap is the centre: it tries its rules from top to bottom and the first match
 * wins, with the helpers above it covering the table-driven cases. Configuration is looked up
 * again on each call and nothing from it is cached here; the fixed sets are built once and
 * returned by reference.
 */
#include "qvgame/fuben/constData/FubenConst.h"

#include "config/TaskDungeonBossData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace game::FubenConst {

namespace {
// The table is a set of groups, each a list of rows counted from 1. Once found is set, the
// remaining groups are passed over without reading their rows. A configuration that is no table
// gives false.
bool isDemonRealmFloor(int64_t mapId) {
  bool found = false;
  const core::Value all = ConfigManager::getConfig("FuBenSWMYMap");
  if (auto groups = all.asTable())
    groups->forEach([&](const core::Key&, const core::Value& group) {
      for (size_t i = 1; i <= group.size() && !found; ++i)
        found = group.get(static_cast<int64_t>(i)).get("mapid").asInt() == mapId;
    });
  return found;
}
// The dungeon maps of the daily-dungeon table by kind: 4 material dungeons, 3 the experience dungeon,
// 7 the treasure halls.
constexpr int64_t kKindMaterial = 4, kKindExp = 3, kKindTreasure = 7;
}  // namespace

// The god domain's maps: its entry maps by merge count and the maps that show its boss list.
bool isGodDomainMap(int64_t mapId) {
  // A list of map ids counted from 1, unlike showFirstMap below, which is keyed by map id.
  const core::Value entries = ConfigManager::getConfig("ShenYuData", "mergetMapId");
  for (size_t i = 1; i <= entries.size(); ++i)
    if (entries.get(static_cast<int64_t>(i)).asInt() == mapId) return true;
  // The key's presence alone decides; its value is not looked at.
  return !ConfigManager::getConfig("ShenYuData", "showFirstMap").get(mapId).isNil();
}

// The boss maps' tracking panels; a boss map's activity is its map id.
std::optional<Activity> bossMapActivity(int64_t mapId) {
  // The welfare boss's maps have no boss-map row of their own.
  if (mapId == MAP_WELFARE_BOSS_1 || mapId == MAP_WELFARE_BOSS_2) return Activity{mapId, "mainFLBOSSPanel"};
  // No row means no boss map. The order of the tests below settles which panel a map gets when
  // more than one fits: the VIP kind first, then the official-rank ranges, then the forbidden
  // land.
  const core::Value row = ConfigManager::getConfig("BossData", core::Value(static_cast<long long>(mapId)));
  // These two maps are refused even if they have a row, because activityOfMap gives them their own
  // panels before it comes here.
  if (!row.isTable() || mapId == MAP_PERSONAL_BOSS || mapId == MAP_EXP_BOSS) return std::nullopt;
  if (row.get("type").asInt() == BOSS_MAP_TYPE_VIP) return Activity{mapId, "mainVipBossPanel"};
  if (isOfficialRankBossMap(mapId)) return Activity{mapId, "mainGZBossPanel"};
  if (ConfigManager::getBossSuoyinData(core::Value(BOSS_LIST_FORBIDDEN)).get("mapid").asInt() == mapId)
    return Activity{mapId, "mainJDBossPanel"};
  // Any other map with a row ends here, so a new boss map gets this panel without a change in
  // code.
  return Activity{mapId, "mainKFBossPanel"};
}

// activityOfMap asks only whether there is a value, so a map added here also gets the chance
// bosses' activity and panel.
std::optional<int64_t> JYBOSS(int64_t mapId) {
  switch (mapId) {
    case 910: case 920: case 921: return 9900001;
    case 911: case 922: return 9900002;
    case 912: case 923: return 9900003;
    case 913: case 924: return 9900004;
    default: return std::nullopt;
  }
}

// The order of the tests is part of the result. A specific rule must stand above the broader one
// that would also match, above all the boss table and the daily-dungeon table.
std::optional<Activity> activityOfMap(int64_t mapId) {
  if (JYBOSS(mapId)) return Activity{ACTIVITY_JYBOSS, "mainJYBossPanel"};
  if (mapId == MAP_XS_BOSS) return Activity{MAP_XS_BOSS, "mainXSBossPanel"};
  if (mapId == MAP_LEGEND_BOSS) return Activity{MAP_LEGEND_BOSS, "mainLegendBossPanel"};
  if (mapId == MAP_SIEGE_CITY || mapId == MAP_SIEGE_PALACE) return Activity{ACTIVITY_ShaCheng, "mainShaChengPanel"};
  if (mapId == MAP_PERSONAL_BOSS) return Activity{ACTIVITY_PERSONAL_BOSS, "mainMyBossPanel"};
  // The whole range shares one activity id, so the id alone does not tell which of these maps the
  // player is on.
  if (mapId >= MAP_CURSED_FIRST && mapId <= MAP_CURSED_LAST) return Activity{ACTIVITY_RXSD, "mainRXSDPanel"};
  // Each realm has its own activity, by its offset in the range: map 432 is 2 past 430, so its
  // activity is 701 + 2 = 703. Both ranges must be widened together.
  if (mapId >= MAP_MIJIN_FIRST && mapId <= MAP_MIJIN_LAST)
    return Activity{ACTIVITY_MIJIN_FIRST + (mapId - MAP_MIJIN_FIRST), "mainMiJinPanel"};
  if (mapId == MAP_GUILD_BOSS) return Activity{MAP_GUILD_BOSS, "mainGuildBossPanel"};
  if (mapId == MAP_EXP_BOSS) return Activity{MAP_EXP_BOSS, "mainExpBossPanel"};
  // Asked before the boss table, so a god-domain map that also has a boss row keeps this panel.
  if (isGodDomainMap(mapId)) return Activity{mapId, "mainShenYuTrace"};
  // The dragon-hill lands keep their own panel, boss maps though they are.
  if ((mapId >= 801 && mapId <= 804) || (mapId >= 1201 && mapId <= 1204)) return Activity{mapId, "mainSLSZBossPanel"};
  // A map with a row in the boss table goes no further than this, apart from the two refused
  // there. A map that needs another panel despite its row must be tested above.
  if (auto boss = bossMapActivity(mapId)) return boss;
  if (mapId == MAP_TTT) return Activity{ACTIVITY_FUBEN_TTT, "mainTTTPanel"};
  if (mapId == MAP_TST) return Activity{ACTIVITY_FUBEN_TST, "maintstPanel"};
  if (mapId == MAP_RING) return Activity{ACTIVITY_FUBEN_RING, "mainTJPanel"};
  if (mapId == MAP_FML) return Activity{ACTIVITY_FUBEN_FML, "mainFMLPanel"};
  if (mapId == MAP_MINE) return Activity{ACTIVITY_MINE, "mainWKPanel"};
  if (mapId == MAP_HANG_UP) return Activity{ACTIVITY_HANG_UP, "mainHoodMap"};
  if (mapId == MAP_SKY_BOOK) return Activity{ACTIVITY_SKY_BOOK, "mainTSTaskPanel"};
  if (mapId == MAP_PRISON) return Activity{ACTIVITY_VIP_PRISON, "mainPrisonView"};
  if (mapId == MAP_LIBRARY) return Activity{ACTIVITY_LIBRARY, "mainLibraryView"};
  if (mapId == MAP_XIN_SCZB) return Activity{ACTIVITY_XIN_SCZB, "mainXSLCSC"};
  if (mapId == MAP_XSLC) return Activity{ACTIVITY_XSLC, "mainXSLC"};
  // The activity id serves as the map id here, as the world boss has no map constant of its own.
  if (mapId == ACTIVITY_WORLD_BOSS) return Activity{ACTIVITY_WORLD_BOSS, "mainBossPanel"};
  if (mapId == MAP_BHCJ) return Activity{ACTIVITY_BHCJ, "mainBPCJPanel"};
  if (mapId == MAP_BPDQ) return Activity{ACTIVITY_BPDQ, "mainBPDQPanel"};
  if (mapId == MAP_BHMJ) return Activity{ACTIVITY_BHMJ, "mainBPMJPanel"};
  if (mapId == MAP_ZHURI) return Activity{ACTIVITY_ZHURI, "mainZhuRiPanel"};
  if (mapId == MAP_SHENGLING) return Activity{ACTIVITY_SHENGLING, "mainShengLingPanel"};
  if (mapId == MAP_CZZR) return Activity{ACTIVITY_CZZR, "mainCZZRPanel"};
  if (mapId == MAP_JQYZ) return Activity{ACTIVITY_JQYZ, "mainJQYZPanel"};
  if (mapId == MAP_JNBX) return Activity{ACTIVITY_JNBX, "mainJNBXPanel"};
  if (mapId == MAP_TXZB) return Activity{ACTIVITY_TXZB, "mainTXZBPanel"};
  if (mapId == MAP_YBJL) return Activity{ACTIVITY_YBJL, "mainYBJLHPanel"};
  // The floors come from configuration, so a new floor needs no change here unless an earlier rule
  // already claims its map id.
  if (isDemonRealmFloor(mapId)) return Activity{ACTIVITY_SWMY, "mainSWMYPanel"};
  if (mapId >= MAP_SGZC_FIRST && mapId <= MAP_SGZC_LAST) return Activity{ACTIVITY_SGZC, "mainShangguZC"};
  if (mapId == MAP_SGZC_HUB) return Activity{ACTIVITY_SGZC_HUB, "mainShangguZC2"};
  if (mapId >= MAP_SGZC_BEAST_FIRST && mapId <= MAP_SGZC_BEAST_LAST) return Activity{ACTIVITY_SGZC_BEAST, "mainShangguZC3"};
  if (mapId == MAP_3V3) return Activity{ACTIVITY_3V3, "main3V3Panel"};
  if (mapId == MAP_KFZC) return Activity{ACTIVITY_KFZC, "mainKFZCPanel"};
  if (mapId == MAP_LC_990 || mapId == MAP_LC_991) return Activity{ACTIVITY_LONGCHENG, "mainLongChengPanel"};
  if (mapId == ACTIVITY_FUBEN_SLSZ) return Activity{ACTIVITY_FUBEN_SLSZ, "mainSLSZPanel"};
  // What is left is looked up in the daily-dungeon table; a map without a row there is an ordinary
  // map.
  const core::Value row = ConfigManager::getFbMapData(core::Value(static_cast<long long>(mapId)));
  if (!row.isTable()) return std::nullopt;
  const int64_t kind = row.get("type").asInt();
  if (kind == kKindExp) return Activity{ACTIVITY_EXP, "mainFubenPanel"};
  // A treasure hall's activity is its map id.
  if (kind == kKindTreasure) return Activity{mapId, "mainBestTreasurePanel"};
  // Daily-dungeon rows of other kinds have no activity.
  if (kind != kKindMaterial) return std::nullopt;
  // One activity per material dungeon, numbered in map order.
  int64_t position = 0;
  // Called with an empty value, the lookup is used as the whole table rather than one row.
  const core::Value all = ConfigManager::getFbMapData(core::Value());
  if (auto rows = all.asTable())
    rows->forEach([&](const core::Key&, const core::Value& r) {
      // Counting the material maps with a smaller id makes the number independent of the table's
      // order. If the material maps were 11, 12 and 15, map 15 would count two and get 101 + 2 =
      // 103. Adding a map with a lower id shifts the activities of those after it, and with them
      // what the fixed ids in UpdateTask refer to.
      if (r.get("type").asInt() == kKindMaterial && r.get("map_id").asInt() < mapId) ++position;
    });
  // Seven material dungeons fit, 101 to 107; an eighth would reach 108, the experience dungeon's
  // activity.
  return Activity{ACTIVITY_MATERIAL_FIRST + position, "mainFubenPanel"};
}

// The plain numbers are maps too: 419 equals MAP_FML and 481 equals MAP_LIBRARY.
const std::set<int64_t>& NOT_TIME() {
  // The ring dungeon's and the sky-god tower's value 1 is their floor; the novice siege's the defender just killed.
  static const std::set<int64_t> s = {419, 481, MAP_RING, MAP_XIN_SCZB, MAP_TST};
  return s;
}

// These are map ids; 103 here is a map, not the activity 103 listed in UpdateTask.
const std::set<int64_t>& TSHD() {
  static const std::set<int64_t> s = {103, MAP_BHCJ};
  return s;
}

const std::set<int64_t>& NEEDCLEAR() {
  static const std::set<int64_t> s = {MAP_TTT, MAP_MINE};
  return s;
}

// The list belongs to the scene's constants, so a change there takes effect here as well.
const std::set<int64_t>& flyMapID() { return FeatureConsts::flyingDropMaps(); }

bool isAIMap(int64_t mapId) {
  // One entry covers ten maps: 30 stands for maps 300 to 309 and 120 for 1200 to 1209. The novice
  // siege, map 423, falls in group 42, which is absent, so entering it does not count as a
  // fighting map.
  static const std::set<int64_t> groups = {30, 31, 32, 33, 34, 35, 37, 38, 39, 52, 53, 54, 55, 56, 57, 58,
                                           59, 60, 61, 62, 63, 66, 70, 72, 80, 90, 91, 92, 93, 94, 95, 97,
                                           100, 101, 102, 103, 105, 106, 107, 108, 110, 111, 112, 113, 115, 118, 120};
  return mapId >= 0 && groups.count(mapId / 10) > 0;
}

// Activity ids, not maps: 107 is left out, 108 is the experience dungeon, and 701 to 705 belong to
// the realm maps 430 to 434. A realm added to that range needs its id here too.
const std::set<int64_t>& UpdateTask() {
  static const std::set<int64_t> s = {101, 102, 103, 104, 105, 106, 108, 701, 702, 703, 704, 705};
  return s;
}

std::optional<std::string> RANK_TYPE_NAME(int64_t rankType) {
  namespace R = RankConst::RANK_TYPE;
  switch (rankType) {
    case R::RANK_TYPE_WORLD_BOSS: return "velkarnBOSS排行榜";
    case R::RANK_TYPE_PASSION_BATTLE: return "热血争霸排行榜";
    case R::RANK_TYPE_BPDQ: return "行会夺旗排行榜";
    case R::RANK_TYPE_WORLD_CHAMPIONSHIP: return "天下争霸排行榜";
    case R::RANK_TYPE_SHENGLINGZHIZHAN: return " 圣灵之战排行榜";  // begins with a blank
    default: return std::nullopt;
  }
}

// The activity id is looked up as if it were a map id, which holds for the treasure halls because
// activityOfMap gives them their map id. The fixed set is asked first, so its members need no
// table lookup.
bool followsTasks(int64_t activityId) {
  if (UpdateTask().count(activityId)) return true;
  const core::Value row = ConfigManager::getFbMapData(core::Value(static_cast<long long>(activityId)));
  // The row's kind is checked because the same lookup also finds the material and experience
  // dungeons, whose map ids are not their activities.
  return row.isTable() && row.get("type").asInt() == kKindTreasure;
}

}  // namespace game::FubenConst
