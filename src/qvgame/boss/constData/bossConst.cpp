/*
 * Decides whether the player meets a boss map's entry condition and can pay its cost, and holds
 * the fixed tables that tie NPCs, boss maps, temple floors and jump links together. A map id
 * selects a configuration row, which is compared with a Facts record or with the items and coins
 * held, and the outcome comes back as display text plus a yes or no. The overloads without facts
 * gather them from live player data and pass them on, so each rule is written once. Getters that
 * return a reference hand out function-local statics, built on first use and shared by later
 * calls.
 */
#include "qvgame/boss/constData/bossConst.h"

#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/XingXiu/XingXiuController.h"
#include "qvgame/XingXiu/constData/XingXiuConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/killerController.h"

namespace game::bossConst {

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// Rounds up for a positive a and gives 0 otherwise: 20 over 10 is 2, 21 over 10 is 3. Levels
// become tiers of ten this way; b must be positive.
int64_t ceilDiv(int64_t a, int64_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }
// Both ends are included, so range(621, 625) gives five ids; a start above the end gives an empty
// list.
std::vector<int64_t> range(int64_t from, int64_t to) {
  std::vector<int64_t> out;
  for (int64_t i = from; i <= to; ++i) out.push_back(i);
  return out;
}
std::vector<int64_t> join(std::vector<int64_t> a, const std::vector<int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

// The item is handled first, then the coins. Each part adds its own text and the coins can only
// turn enough from true to false, so a row asking neither keeps an empty text and counts as
// affordable.
Need getNeedItem(const core::Value& row, const std::function<int64_t(int64_t)>& held, double coins,
                 int64_t waivedUntil, int64_t now) {
  Need n;
  const bool waived = waivedUntil > now;
  const int64_t item = row.get("req_itemtype").asInt(), count = row.get("req_itemtype_num").asInt();
  if (item > 0) {
    const int64_t have = held ? held(item) : 0;
    // A waiver lowers the amount to 0 but still names the item and records it, so holding 2 of an
    // item that normally costs 5 reads "(2/0)" and passes.
    const int64_t pay = waived ? 0 : count;
    n.text = ConfigManager::getItemName(L(item)) + "(" + std::to_string(have) + "/" + std::to_string(pay) + ")";
    n.enough = have >= pay;
    n.item = item;
    n.count = pay;
  }
  const int64_t money = row.get("req_money").asInt();
  if (money > 0) {
    const int64_t pay = waived ? 0 : money;
    // The separator is added only when an item part came first, so a coins-only cost has no
    // leading space.
    if (!n.text.empty()) n.text += " ";
    n.text += core::UIUtil::getFormatNum(static_cast<double>(pay)).toText() + "金币";
    // Both costs are paid: the entry is affordable only when each is held.
    n.enough = n.enough && coins >= static_cast<double>(pay);
  }
  return n;
}

Need getNeedItemOf(int64_t mapId) {
  MainPlayData& me = MainPlayData::instance();
  // The stamp is looked up by map id and compared with server time below, so the device clock has
  // no say in whether the waiver still runs.
  const int64_t waiver =
      me.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS).get(mapId).asInt();
  BagController* bag = BagController::instance();
  return getNeedItem(ConfigManager::getConfig("BossData", L(mapId)),
                     [bag](int64_t t) { return bag ? bag->getItemCount(t) : 0; }, me.getMoney(), waiver,
                     static_cast<int64_t>(GameData::instance().getServerTime()));
}

// Whole thousands only are shown: 3000 and 3050 both read "3转", while 999 reads "999级". The text
// is therefore coarser than the comparison made with the same number.
std::string levelText(int64_t level) {
  return level >= 1000 ? std::to_string(level / 1000) + "转" : std::to_string(level) + "级";
}

std::string coloured(const std::string& text, bool green) { return *core::UIUtil::setTextColorExp(text, green); }

Facts currentFacts() {
  Facts f;
  MainPlayData& me = MainPlayData::instance();
  f.allLevel = me.getAllLevel();
  f.vip = me.getVip();
  f.killGod = killerController::get_kill_god_Level();
  f.official = GuanZhiController::get_gz_level();
  const auto [kind, level] = XingXiuController::getMaxOpenXingXiu();
  f.lodgeKind = kind;
  f.lodgeLevel = level;
  f.personalStage = ConfigManager::getZSBossStage();
  // This callback and the next read the player's record when they are called, while the numbers
  // above are copied now. Facts kept for later would pair old levels with current cards and plans.
  f.hasCard = [](int64_t card) {
    return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_CHARGE_TYPE_2).get(card).asInt() > 0;
  };
  f.hasPlan = [](int64_t plan) {
    return MainPlayData::instance()
               .getModuleData(GameConsts::MODULE_TYPE::MDOULE_TYPE_CHARGE_TYPE_INVEST)
               .get(plan)
               .asInt() > 0;
  };
  return f;
}

// Reshapes a personal boss's row into the field names getNeedLevel reads, and sets the type itself
// so that the personal case is reached. Without a row the nil result makes getNeedLevel answer not
// met.
core::Value getPersonConf(int64_t bossId) {
  const Value row = ConfigManager::getConfig("PersonalBossData", L(bossId));
  if (!row.isTable()) return Value();
  // A row naming no investment plan asks the first one.
  const Value plan = row.get("req_invest");
  return Value::table({{"type", L(TYPE_PERSONAL)},
                       {"req_level", L(row.get("req_level").asInt())},
                       {"min_condition", L(row.get("req_privilege").asInt())},
                       {"min_touzi", L(plan.isNil() ? 1 : plan.asInt())},
                       {"req_stage", L(row.get("req_stage").asInt())}});
}

// Two checks run side by side: the combined level against req_level, and a condition chosen by the
// record's type. Types without a case of their own leave cond true, so the level alone decides for
// them.
Level getNeedLevel(const core::Value& rec, const Facts& f) {
  Level l;
  if (!rec.isTable()) return l;
  const int64_t need = rec.get("req_level").asInt();
  const bool levelMet = f.allLevel >= need;
  l.plain = levelText(need);
  bool cond = true;
  // Records that the text now describes the type's condition instead of the level, which decides
  // below whose result colours it.
  bool textSet = false;
  const int64_t min = rec.get("min_condition").asInt();
  switch (rec.get("type").asInt()) {
    case TYPE_VIP:
      l.plain = "vip" + std::to_string(min);
      cond = f.vip >= min;
      textSet = true;
      if (!cond) l.tip = VIP_TIP;
      break;
    case TYPE_KILL_GOD:
      // The text shows a tier but the comparison uses the raw level: a need of 21 reads "杀神3阶",
      // and level 20 still fails it.
      l.plain = "杀神" + std::to_string(ceilDiv(min, 10)) + "阶";
      cond = f.killGod >= min;
      textSet = true;
      break;
    case TYPE_STAR_LODGE: {
      // One number packs kind and level: 20015 splits into kind 2 and level 15, shown as tier 2. A
      // player whose lodge is of a higher kind passes at whatever level, one of the same kind
      // needs level 15 or more.
      const int64_t kind = min / 10000, level = min % 1000;
      l.plain = XingXiuConst::typeName(kind) + std::to_string(ceilDiv(level, 10)) + "阶";
      cond = f.lodgeKind > kind || (f.lodgeKind == kind && f.lodgeLevel >= level);
      textSet = true;
      break;
    }
    case TYPE_OFFICIAL:
      l.plain = ConfigManager::getGuanZhiName(min).get("name").toText();
      // The name is tested for nil separately, so a rank without one shows an empty text and not
      // the text form of nil.
      if (ConfigManager::getGuanZhiName(min).get("name").isNil()) l.plain.clear();
      cond = f.official >= min;
      textSet = true;
      break;
    case TYPE_PERSONAL: {
      const int64_t stage = rec.get("req_stage").asInt();
      // A stage of 0 fits every stage. A mismatch ends the case before card and plan are asked,
      // leaving the level requirement as the text.
      if (stage != 0 && stage != f.personalStage) {
        cond = false;
        break;
      }
      if (min > 0) {
        // Card numbers above 2 keep the level text, yet hasCard is still asked about them.
        if (min == 1) l.plain = "周卡";
        if (min == 2) l.plain = "月卡";
        cond = f.hasCard && f.hasCard(min);
        textSet = true;
      }
      if (const int64_t plan = rec.get("min_touzi").asInt(); plan > 0) {
        static const char* kPlans[] = {"", "金猪投资", "神饰投资", "杀戮投资"};
        // Replaces a card name set just above. The bound keeps the index inside the array; a plan
        // above 3 leaves the text as it was but is still asked for.
        if (plan <= 3) l.plain = kPlans[plan];
        // The plan decides when the boss asks one.
        cond = f.hasPlan && f.hasPlan(plan);
        textSet = true;
      }
      break;
    }
    default: break;
  }
  // Met needs both checks, while the text and its colour report one of them. A VIP 6 player below
  // the level sees a green "vip5" on a map that stays closed, so callers must test met and not the
  // colour.
  l.met = levelMet && cond;
  l.coloured = coloured(l.plain, textSet ? cond : levelMet);
  return l;
}

// Starts from the live facts and replaces just the two given values, so kill-god, rank, lodge,
// cards and plans still come from the player.
Level getNeedLevel(const core::Value& rec, int64_t allLevel, int64_t vipLevel) {
  Facts f = currentFacts();
  f.allLevel = allLevel;
  f.vip = vipLevel;
  return getNeedLevel(rec, f);
}

// The boss id matters for the personal map only; elsewhere the map id alone finds the row.
Level getNeedLevelOf(int64_t mapId, int64_t bossId, const Facts& f) {
  return getNeedLevel(mapId == MAP_PERSONAL_BOSS ? getPersonConf(bossId) : ConfigManager::getConfig("BossData", L(mapId)),
                      f);
}

Level getNeedLevelOf(int64_t mapId, int64_t bossId) { return getNeedLevelOf(mapId, bossId, currentFacts()); }

// ---- the shared tables ----

const std::vector<Floor>& ZS_NPC() {
  static const std::vector<Floor> t = {{"转生神殿一层（2转以下）", 2},    {"转生神殿二层（3转~4转）", 3},
                                       {"转生神殿三层（5转~6转）", 5},    {"转生神殿四层（7转~8转）", 7},
                                       {"转生神殿五层（9转~10转）", 9},   {"转生神殿六层（11转或以上）", 11}};
  return t;
}
const std::vector<Floor>& RX_NPC() {
  static const std::vector<Floor> t = {{"传说神殿一层（传说·凤舞神剑）", 0}, {"传说神殿二层（传说·王者神剑）", 1},
                                       {"传说神殿三层（传说·圣魔神剑）", 2}, {"传说神殿四层（传说·星王神剑）", 3},
                                       {"传说神殿五层（传说·皓月神剑）", 4}, {"传说神殿六层（传说·荣耀神剑）", 5}};
  return t;
}
const std::vector<Floor>& MY_NPC() {
  static const std::vector<Floor> t = {
      {"人·玛雅神殿（3转或以下）", 0}, {"地·玛雅神殿（4转~5转）", 4}, {"天·玛雅神殿（6转或以上）", 6}};
  return t;
}
const std::vector<Floor>& WS_NPC() {
  static const std::vector<Floor> t = {{"武圣宫1层（4转或以下）", 0}, {"武圣宫2层（5转~6转）", 5}, {"武圣宫3层（7转或以上）", 7}};
  return t;
}
// The last match wins, so the thresholds must ascend. With the ZS_NPC table a value of 6 passes 2,
// 3 and 5 and gives row 3; a value of 1 reaches none and falls back to row 1.
int preselectedFloor(const std::vector<Floor>& floors, int64_t value) {
  int row = 1;
  for (size_t i = 0; i < floors.size(); ++i)
    if (floors[i].threshold <= value) row = static_cast<int>(i) + 1;
  return row;
}

const std::vector<std::string>& BOSS_TEQUAN() {
  static const std::vector<std::string> t = {"王者特权", "荣耀特权", "至尊特权"};
  return t;
}

// The keys are what npcGroups refers to. Renaming or dropping one that an NPC still names makes
// the at() lookup in BOSSNPC throw.
const std::map<std::string, std::vector<int64_t>>& bossMapGroups() {
  static const std::map<std::string, std::vector<int64_t>> g = {
      {"XUEYUBOSS", join(range(521, 529), range(580, 587))},
      {"SHENGYUBOSS", range(901, 918)},
      {"ANDIAN", join(range(970, 979), range(931, 938))},
      {"ZHUZHOU", range(621, 625)},
      {"MIDIAN", range(600, 609)},
      {"JIUYI", range(1003, 1014)},
      {"CHIYOU", range(1053, 1064)},
      {"XUANYUAN", range(1103, 1114)},
      {"XINGXIU1", range(701, 706)},
      {"XINGXIU2", range(1151, 1156)},
      {"SLSZ1", {801}}, {"SLSZ2", {802}}, {"SLSZ3", {803}}, {"SLSZ4", {804}},
      {"SLSZ5", {1201}}, {"SLSZ6", {1202}}, {"SLSZ7", {1203}}, {"SLSZ8", {1204}},
      {"SHENZHIYU", {1131}},
      {"LIANHUN1", range(720, 724)},
      {"LIANHUN2", range(1180, 1186)},
      {"GZ_BOSS_LOCAL", range(751, 756)},
      {"GZ_BOSS_KUAFU", range(1221, 1226)},
  };
  return g;
}

namespace {
const std::map<int64_t, std::string>& npcGroups() {
  static const std::map<int64_t, std::string> t = {
      {20410, "XUEYUBOSS"}, {90001, "SHENGYUBOSS"}, {90007, "ANDIAN"},   {20416, "ZHUZHOU"},
      {20415, "MIDIAN"},    {90009, "JIUYI"},       {90010, "CHIYOU"},   {90011, "XUANYUAN"},
      {90012, "SHENZHIYU"}, {80010, "XINGXIU1"},    {120010, "XINGXIU2"}, {80011, "LIANHUN1"},
      {120011, "LIANHUN2"}, {80006, "SLSZ1"},       {80007, "SLSZ2"},    {80008, "SLSZ3"},
      {80009, "SLSZ4"},     {120006, "SLSZ5"},      {120007, "SLSZ6"},   {120008, "SLSZ7"},
      {120009, "SLSZ8"},    {80012, "GZ_BOSS_LOCAL"}, {120012, "GZ_BOSS_KUAFU"}};
  return t;
}
}  // namespace

// An NPC without a group gets a shared empty list, so the returned reference is valid in either
// case.
const std::vector<int64_t>& BOSSNPC(int64_t npcId) {
  static const std::vector<int64_t> none;
  auto it = npcGroups().find(npcId);
  if (it == npcGroups().end()) return none;
  return bossMapGroups().at(it->second);
}
bool isBossNpc(int64_t npcId) { return npcGroups().count(npcId) > 0; }

int64_t BOSSNPCMAP(int64_t npcId) {
  static const std::map<int64_t, int64_t> t = {{90002, 911}, {80006, 801}, {80007, 802}, {80008, 803}, {80009, 804}};
  auto it = t.find(npcId);
  return it == t.end() ? 0 : it->second;
}

// The group is asked first: 80006 is in both tables and gets its group's list, 801. NPC 90002 has
// no group and falls through to its single map, 911.
std::vector<int64_t> mapsOfNpc(int64_t npcId) {
  if (isBossNpc(npcId)) return BOSSNPC(npcId);
  if (const int64_t m = BOSSNPCMAP(npcId)) return {m};
  return {};
}

int64_t NPCERVER(int64_t npcId) {
  static const std::map<int64_t, int64_t> t = {{90009, 103}, {90010, 101}, {90011, 102}};
  auto it = t.find(npcId);
  return it == t.end() ? 0 : it->second;
}

bool isKuafuNpc(int64_t npcId) {
  static const std::set<int64_t> t = {90009, 90010, 90011, 120006, 120007, 120008, 120009, 120010};
  return t.count(npcId) > 0;
}

// Tests run upward, so each needs just its upper bound: VIP 7 gives 310, VIP 9 gives 311, VIP 15
// and above 314. VIP 5 gives 0, which is distinct from the -1 of lower levels.
int64_t VIP_BOSS(int64_t vip) {
  if (vip < 5) return -1;
  if (vip == 5) return 0;
  if (vip <= 8) return 310;
  if (vip <= 10) return 311;
  if (vip <= 12) return 312;
  if (vip <= 14) return 313;
  return 314;
}

const std::set<int64_t>& bossExit() {
  static const std::set<int64_t> t = {30, 120, 121, 122, 123, 124, 125, 32, 33, 34};
  return t;
}

std::string BOSSSY_PAGE(int64_t group) {
  static const std::map<int64_t, std::string> t = {
      {100, "@use,3,2201,2"}, {200, "@use,3,2201,3"}, {300, "@use,3,2201,4"}, {700, "@use,3,2201,5"}, {900, "@use,3,2202,1"},
      {400, "@use,3,2202,2"}, {500, "@use,3,2202,3"}, {800, "@use,3,2203,1"}, {600, "@use,3,2204,1"}};
  auto it = t.find(group);
  return it == t.end() ? "" : it->second;
}

// The hundreds are the group and the rest is the position: 203 gives the link of group 200 and
// position 3. An index in a group without a link returns an empty link but still its position.
std::pair<std::string, int64_t> linkOfIndex(int64_t suoyinId) {
  return {BOSSSY_PAGE(suoyinId - suoyinId % 100), suoyinId % 100};
}

}  // namespace game::bossConst
