/*
 * Works out from the bag's records and the config tables whether a forging upgrade can be paid for
 * now, and registers the answers as red-dot checks. The checks mostly start from worn() or
 * stones(), read levels out of the records' extra data or the digits of the item type, and compare
 * the cost with what held() counts. No result is cached, so each call scans the bag again and
 * reflects that moment. The feature gates sit in the registered lambdas and not in the methods, so
 * a direct caller gets the answer even while the feature is closed. The remaining methods report
 * levels, suit figures and attribute ids, and one opens an item tip.
 */
#include "qvgame/ZhuZhao/ZhuZhaoController.h"

#include <algorithm>
#include <set>

#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ZhuZhao, {.dic = "ZhuZhao", .ctrl = "ZhuZhaoController", .model = "ZhuZhaoModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.ZhuZhao.ZhuZhaoController", ZhuZhaoController);
CLIENT_REGISTER_MODEL("qvgame.ZhuZhao.model.ZhuZhaoModel", ZhuZhaoModel);


namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

// The worn ordinary pieces by position.
std::map<int64_t, Value> worn() {
  // Only positions 1 to EQUIP_POSITIONS holding a table get in, and callers lean on that:
  // suitLevel() compares the map's size with the position count, and getQiangHuaLevels() indexes
  // by pos - 1. With no bag or no grid the map is empty.
  std::map<int64_t, Value> out;
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_EQUIP_NORMAL) : nullptr;
  if (!grid) return out;
  for (const auto& [pos, rec] : *grid)
    if (pos >= 1 && pos <= ZhuZhaoConsts::EQUIP_POSITIONS && rec.isTable()) out[pos] = rec;
  return out;
}
// Levels live in the record's exdata under a numeric key. A negative value reads as 0, so callers
// can add 1 to get the next level without checking.
int64_t dataOf(const Value& rec, int64_t key) { return std::max<int64_t>(0, rec.get("exdata").get(key).asInt()); }
// The lowest level over the whole set, 0 while a position is empty.
int64_t suitLevel(const std::map<int64_t, Value>& pieces, int64_t key) {
  // Comparing sizes is enough to find a gap, because worn() admits no key outside the valid
  // positions.
  if (static_cast<int64_t>(pieces.size()) < ZhuZhaoConsts::EQUIP_POSITIONS) return 0;
  // -1 marks that no piece has been read yet; starting from 0 would pin the minimum at 0. Levels
  // 7, 5 and 9 take low through 7, 5 and 5.
  int64_t low = -1;
  for (const auto& [pos, rec] : pieces) low = low < 0 ? dataOf(rec, key) : std::min(low, dataOf(rec, key));
  return std::max<int64_t>(0, low);
}
// The stones lying in the store, one entry per grid record; the worn stones are in another
// package, which checkRed() reads itself. Records are passed on unfiltered, so callers that need a
// valid item type test it themselves.
std::vector<Value> stones() {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_AMULET_STONE) : nullptr;
  if (grid)
    for (const auto& [g, rec] : *grid) out.push_back(rec);
  return out;
}
// A soul stone's item type carries its kind in the thousands digit and its
// level in the last two digits, as the bag reads them when it ranks stones.
int64_t stoneKind(const Value& rec) { return rec.get("item_type").asInt() / 1000 % 10; }
// Item type 53007 gives kind 53 % 10 = 3 and level 7. The remainder of a negative type is negative
// in C++, hence the floor at 0.
int64_t stoneLevel(const Value& rec) { return std::max<int64_t>(0, rec.get("item_type").asInt() % 100); }
// The attribute set of a stone for the player's profession: the row of its
// level and kind; 0 when the tables have none (a level-0 stone has none).
int64_t stoneAttribute(const Value& rec) {
  const Value rows = ConfigManager::getConfig("AmuletStoneAttributeData", Value(stoneLevel(rec)));
  const int64_t job = MainPlayData::instance().job, kind = stoneKind(rec);
  // Rows are numbered from 1 and the walk ends at the first number that holds no table, so a gap
  // in the numbering hides the rows after it.
  for (int64_t i = 1; rows.isTable() && rows.get(i).isTable(); ++i) {
    const Value row = rows.get(i);
    if (row.get("prof").asInt() == job && row.get("type").asInt() == kind) return row.get("attribute_id").asInt();
  }
  return 0;
}
bool gate(int64_t sysId) { return TransportUtil::instance().is_open_sys(Value(sysId)); }

int64_t held(int64_t itemType) { return BagController::countInBag(itemType); }
// One step from `level` costs level + 1 of the stone, below the level cap.
bool stepAffordable(int64_t level, int64_t cap, int64_t stone) { return level < cap && held(stone) >= level + 1; }
// True as soon as one piece can take a step. Pieces are judged singly against the whole stock, so
// it does not say that several could be raised together.
bool anyWornStep(int64_t key, int64_t cap, int64_t stone) {
  for (const auto& [pos, rec] : worn())
    if (stepAffordable(dataOf(rec, key), cap, stone)) return true;
  return false;
}
// The rows of a keyed table (each key's value), in key order.
std::vector<Value> rowsOf(const Value& table) {
  std::vector<Value> out;
  if (const core::Table* t = table.tablePtr())
    for (const core::Key& k : t->sortedKeys()) out.push_back(table.get(k));
  return out;
}
// Whether the bag holds every material of a recipe {req_id = {...}, req_num = {...}}.
bool recipeHeld(const Value& row) {
  const Value ids = row.get("req_id"), nums = row.get("req_num");
  // Without this an empty recipe would pass the loop below and count as held.
  if (ids.size() == 0) return false;
  // Ids and amounts are parallel lists numbered from 1. An amount of zero or less still asks for
  // one piece, so a material can't be satisfied by holding none.
  for (size_t i = 1; i <= ids.size(); ++i)
    if (held(ids.get(static_cast<int64_t>(i)).asInt()) < std::max<int64_t>(1, nums.get(static_cast<int64_t>(i)).asInt()))
      return false;
  return true;
}
}  // namespace

// Rune stones: an open stone slot whose kind has a better stone in the store
// than the one worn (or none worn).
bool ZhuZhaoController::checkRed() {
  BagController* bag = BagController::instance();
  if (!bag) return false;
  const BagModel::Grid* wornStones = bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_AMULET_STONE_EQUIP);
  const int64_t level = MainPlayData::instance().getLevel();
  for (const Value& slot : rowsOf(ConfigManager::getConfig("AmuletStoneEquip"))) {
    const int64_t pos = slot.get("equip_pos").asInt();
    if (pos < 1 || level < slot.get("level_req").asInt()) continue;
    // The slot's position doubles as the stone kind asked for, so each slot is compared only with
    // stones of its own kind.
    const auto [best, bestLevel] = bag->getMaxLevelItem(pos);
    if (best.isNil()) continue;
    // An empty slot counts as level 0, so any stone of level 1 or more beats it, while a level-0
    // stone does not. Equal levels raise no badge either.
    int64_t wornLevel = 0;
    if (wornStones)
      if (auto it = wornStones->find(pos); it != wornStones->end() && it->second.isTable()) wornLevel = stoneLevel(it->second);
    if (bestLevel > wornLevel) return true;
  }
  return false;
}

std::map<int64_t, Value> ZhuZhaoController::wornPieces() { return worn(); }
int64_t ZhuZhaoController::pieceLevel(const Value& piece, int64_t key) { return dataOf(piece, key); }
int64_t ZhuZhaoController::fusionCap(const Value& piece) {
  const int64_t cap = ConfigManager::getConfig("EquipFusionData", piece.get("item_type")).get("max_level").asInt();
  // The table's cap is held between 0 and the overall maximum. A cap of 0 rules fusion out in
  // checkRHRed(), where the next level is at least 1.
  return std::clamp<int64_t>(cap, 0, ZhuZhaoConsts::EQUIP_FUSION_MAX_LV);
}
std::map<int64_t, int64_t> ZhuZhaoController::soulStones() {
  std::map<int64_t, int64_t> out;
  for (const Value& rec : stones())
    if (const int64_t type = rec.get("item_type").asInt(); type > 0)
      out[type] += std::clamp<int64_t>(rec.get("count").isNil() ? 1 : rec.get("count").asInt(), 1, 1 << 20);
  return out;
}

bool ZhuZhaoController::checkQHRed() {
  return anyWornStep(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_ADDTION_LVE, ZhuZhaoConsts::QH_MAX_LEVEL, ZhuZhaoConsts::QH_STONE);
}

bool ZhuZhaoController::jinliang_check() {
  return anyWornStep(ZhuZhaoConsts::ITEM_FIELD_DATA_REFINE_LEVEL, ZhuZhaoConsts::JL_MAX_LEVEL, ZhuZhaoConsts::JL_STONE);
}

// Fusion: a worn piece below its fusion cap whose next fusion level's
// materials are in the bag and whose level the player has.
bool ZhuZhaoController::checkRHRed() {
  const int64_t playerLevel = MainPlayData::instance().getAllLevel();
  for (const auto& [pos, rec] : worn()) {
    const int64_t type = rec.get("item_type").asInt();
    const int64_t cap = fusionCap(rec);
    // The level being bought, not the current one: a piece at fusion level 2 looks for the row
    // whose level is 3.
    const int64_t next = dataOf(rec, BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL) + 1;
    if (next > cap) continue;
    const Value steps = ConfigManager::getConfig("EquipMergeData", Value(type));
    for (size_t i = 1; i <= steps.size(); ++i) {
      const Value row = steps.get(static_cast<int64_t>(i));
      // Rows are matched by their level field, not by their place in the list. The scan goes on
      // after a match that can't be paid, so another row for the same level still gets its chance.
      if (row.get("level").asInt() != next) continue;
      if (playerLevel >= row.get("req_level").asInt() &&
          held(row.get("req_itemtype").asInt()) >= std::max<int64_t>(1, row.get("req_itemtype_num").asInt()))
        return true;
    }
  }
  return false;
}

// Soul stones: three stones of one kind and level in the store below the top level.
bool ZhuZhaoController::checkHSRed() {
  BagController* bag = BagController::instance();
  if (!bag) return false;
  // A set, so a type spread over several grid records is counted once below instead of once per
  // record.
  std::set<int64_t> types;
  for (const Value& rec : stones()) types.insert(rec.get("item_type").asInt());
  for (int64_t type : types)
    if (type > 0 && type % 100 < ZhuZhaoConsts::HS_MAX_LEVEL &&
        bag->getItemCount(type, PT::PACKAGE_TYPE_AMULET_STONE) >= ZhuZhaoConsts::HS_MERGE_COUNT)
      return true;
  return false;
}

// An empty or out-of-range position is not in the map and gives false.
bool ZhuZhaoController::checkIsCanZL(int64_t pos) {
  const auto pieces = worn();
  auto it = pieces.find(pos);
  return it != pieces.end() &&
         stepAffordable(dataOf(it->second, ZhuZhaoConsts::ITEM_FIELD_DATA_ZHULING_LEVEL), ZhuZhaoConsts::ZL_MAX_LEVEL,
                        ZhuZhaoConsts::ZL_STONE);
}

// The spirit stone's compose: a recipe that makes it whose materials are held.
bool ZhuZhaoController::checkCombine() {
  for (const Value& row : rowsOf(ConfigManager::getConfig("ItemFormulaData")))
    if (row.get("itemtype").asInt() == ZhuZhaoConsts::ZL_STONE && recipeHeld(row)) return true;
  return false;
}

// Stars: 1 the supreme pieces (star stones), 2 the Quenmar pieces (quench stones).
bool ZhuZhaoController::checkRedDotUpStar(int64_t kind) {
  if (kind != 1 && kind != 2) return false;
  // The kind only picks which stone pays; the pieces, the level field and the cap are the same for
  // both.
  return anyWornStep(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_SUPER_LEVEL, ZhuZhaoConsts::STAR_MAX_LEVEL,
                     kind == 1 ? ZhuZhaoConsts::STAR_STONE : ZhuZhaoConsts::QUEN_STONE);
}

// Compose: 1 a supreme piece from three of the pieces it is made of, 3 an
// item from its recipe. This world has no recipes for the special rings (2)
// or the war souls (4).
bool ZhuZhaoController::checkRedDotComposite(int64_t kind) {
  if (kind == 1) {
    const int64_t playerLevel = MainPlayData::instance().getAllLevel(), job = MainPlayData::instance().job;
    for (const Value& row : rowsOf(ConfigManager::getConfig("EquipUplevelData"))) {
      const int64_t prof = row.get("prof_require").asInt();
      // A profession of 0 in the row means every profession may make the piece.
      if ((prof != 0 && prof != job) || playerLevel < row.get("req_level").asInt()) continue;
      const Value parts = row.get("req_itemtype");
      int64_t have = 0;
      // The amounts of all listed parts are pooled, so they may be mixed: with three required, two
      // of one part and one of another are enough.
      for (size_t i = 1; i <= parts.size(); ++i) have += held(parts.get(static_cast<int64_t>(i)).asInt());
      if (parts.size() > 0 && have >= std::max<int64_t>(1, row.get("req_itemtype_num").asInt())) return true;
    }
    return false;
  }
  if (kind == 3) {
    for (const Value& row : rowsOf(ConfigManager::getConfig("ItemFormulaData")))
      if (row.get("data").asInt() == 1 && recipeHeld(row)) return true;
  }
  return false;
}

// The forging badges, each asked only while its forging screen's feature is open.
CLIENT_RED_DOT_CHECK("fushi_check", [] { return gate(502) && ZhuZhaoController::checkRed(); });
CLIENT_RED_DOT_CHECK("qianghua_check", [] { return gate(501) && ZhuZhaoController::checkQHRed(); });
CLIENT_RED_DOT_CHECK("jinliang_check", [] { return gate(502) && ZhuZhaoController::jinliang_check(); });
CLIENT_RED_DOT_CHECK("ronghe_check", [] { return gate(504) && ZhuZhaoController::checkRHRed(); });
CLIENT_RED_DOT_CHECK("hunshi_check", [] { return gate(505) && ZhuZhaoController::checkHSRed(); });
// Sums up the per-position badges and the compose badge below, so a new condition added to one of
// those belongs here too. Positions are tried first and the recipes are read only when none can be
// raised.
CLIENT_RED_DOT_CHECK("zhuling_check", [] {
  if (!gate(504)) return false;
  for (int64_t pos = 1; pos <= ZhuZhaoConsts::EQUIP_POSITIONS; ++pos)
    if (ZhuZhaoController::checkIsCanZL(pos)) return true;
  return ZhuZhaoController::checkCombine();
});
// These badges name their positions literally, while the loop above follows EQUIP_POSITIONS;
// raising that constant adds no badge here.
CLIENT_RED_DOT_CHECK("zhuling_check_item1", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(1); });
CLIENT_RED_DOT_CHECK("zhuling_check_item2", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(2); });
CLIENT_RED_DOT_CHECK("zhuling_check_item3", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(3); });
CLIENT_RED_DOT_CHECK("zhuling_check_item4", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(4); });
CLIENT_RED_DOT_CHECK("zhuling_check_item5", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(5); });
CLIENT_RED_DOT_CHECK("zhuling_check_item6", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(6); });
CLIENT_RED_DOT_CHECK("zhuling_check_item7", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(7); });
CLIENT_RED_DOT_CHECK("zhuling_check_item8", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(8); });
CLIENT_RED_DOT_CHECK("zhuling_check_item9", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(9); });
CLIENT_RED_DOT_CHECK("zhuling_check_item10", [] { return gate(504) && ZhuZhaoController::checkIsCanZL(10); });
CLIENT_RED_DOT_CHECK("zhuling_check_combine", [] { return gate(504) && ZhuZhaoController::checkCombine(); });
CLIENT_RED_DOT_CHECK("checkUpStar1", [] { return gate(501) && ZhuZhaoController::checkRedDotUpStar(1); });
CLIENT_RED_DOT_CHECK("checkUpStar2", [] { return gate(501) && ZhuZhaoController::checkRedDotUpStar(2); });
CLIENT_RED_DOT_CHECK("checkComposite1", [] { return gate(501) && ZhuZhaoController::checkRedDotComposite(1); });
CLIENT_RED_DOT_CHECK("checkComposite2", [] { return gate(501) && ZhuZhaoController::checkRedDotComposite(2); });
CLIENT_RED_DOT_CHECK("checkComposite3", [] { return gate(501) && ZhuZhaoController::checkRedDotComposite(3); });
CLIENT_RED_DOT_CHECK("checkComposite4", [] { return gate(501) && ZhuZhaoController::checkRedDotComposite(4); });

std::vector<int64_t> ZhuZhaoController::getQiangHuaLevels() {
  const auto pieces = worn();
  // Nothing worn gives an empty list, not a list of zeros. With at least one piece the list has
  // full length and 0 at the empty positions, so a piece of level 6 at position 3 lands in element
  // 2.
  if (pieces.empty()) return {};
  std::vector<int64_t> out(static_cast<size_t>(ZhuZhaoConsts::EQUIP_POSITIONS), 0);
  for (const auto& [pos, rec] : pieces)
    out[static_cast<size_t>(pos - 1)] = dataOf(rec, BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_ADDTION_LVE);
  return out;
}

int64_t ZhuZhaoController::getQHSuitLevel() { return suitLevel(worn(), BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_ADDTION_LVE); }

// Unlike getQiangHuaLevels(), empty positions are left out, so a missing key means no piece and 0
// means a piece not yet raised.
std::map<int64_t, int64_t> ZhuZhaoController::getJLLevels() {
  std::map<int64_t, int64_t> out;
  for (const auto& [pos, rec] : worn()) out[pos] = dataOf(rec, ZhuZhaoConsts::ITEM_FIELD_DATA_REFINE_LEVEL);
  return out;
}

int64_t ZhuZhaoController::getJLSuitLevel() { return suitLevel(worn(), ZhuZhaoConsts::ITEM_FIELD_DATA_REFINE_LEVEL); }

// One level per grid record, whatever its count, so a stack weighs as much as a single stone in
// getCurSuitIndex().
std::vector<int64_t> ZhuZhaoController::getBagAllLevel() {
  std::vector<int64_t> out;
  for (const Value& rec : stones()) out.push_back(stoneLevel(rec));
  return out;
}

std::pair<int64_t, int64_t> ZhuZhaoController::getCurSuitIndex() {
  const std::vector<int64_t> levels = getBagAllLevel();
  // min_element on an empty list returns end(), which must not be dereferenced below.
  if (levels.empty()) return {0, 0};
  int64_t total = 0;
  for (int64_t l : levels) total += l;
  // The lowest level first, then the sum: levels 3, 5 and 4 give {3, 12}.
  return {*std::min_element(levels.begin(), levels.end()), total};
}

std::vector<int64_t> ZhuZhaoController::getAllAttrs() {
  std::vector<int64_t> out;
  for (const Value& rec : stones())
    if (const int64_t id = stoneAttribute(rec)) out.push_back(id);
  return out;
}

void ZhuZhaoController::showFuShiTipBag(const Value& record) {
  // An empty slot's record, not a table or with item type 0, opens no tip.
  if (!record.isTable() || record.get("item_type").asInt() == 0) return;
  TipController::ItemTip tip;
  tip.item_type = record.get("item_type").asInt();
  tip.itemData = record;
  tip.noOneBtn = true;
  // The package is fixed to the stone store, whichever package the record came from.
  tip.package_type = PT::PACKAGE_TYPE_AMULET_STONE;
  TipController::instance().showItemCommTips(tip);
}

}  // namespace game
