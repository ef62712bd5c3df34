// The bag controller's fight values: the attribute sets a piece is weighed
// by, the comparison with the worn piece that drives the upgrade marks and the
// better-gear offer, and the small equipment queries other features ask
// (paired slots, pieces by level, soul stones, wing pieces, the experience
// buff, strengthening). Every operation here only reads.
#include <algorithm>
#include <map>

#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/TableUtil.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/bag/BagRecordAccess.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"

namespace game {

namespace {
// The highest advance level of a piece.
constexpr int64_t kTopAdvanceLevel = BagConst::EQUIP_FUSION_MAX_LV;
}  // namespace

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace KT = BagConst::ITEM_TYPE;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;

// The experience buff among the main player's statuses.
constexpr int kExpBuffStatus = 79;

using bagrecord::typeOf;
using bagrecord::cfgOf;
using bagrecord::me;
bool isEquipKind(int64_t t) { return BagController::getItemType(t).first == KT::ITEM_TYPE_EQUIP; }
}  // namespace

// ---------------------------------------------------------------- attribute sets

std::optional<int64_t> BagController::getItemJinJieAttrId(int64_t itemType, int64_t level) {
  const Value rows = ConfigManager::getEquipFusionData(Value(itemType));
  const auto table = rows.asTable();
  if (!table) return std::nullopt;
  std::optional<int64_t> found;
  table->forEach([&](const core::Key&, const Value& row) {
    if (!found && row.isTable() && row.get("level").asInt() == level) found = row.get("attribute_id").asInt();
  });
  return found;
}

int64_t BagController::getItemUpStarAttrId(int64_t itemType, int64_t starLevel) {
  const Value rows = ConfigManager::getConfig("deputyUplevelData", Value(itemType));
  return rows.get(std::max<int64_t>(starLevel, 1)).get("attribute_id").asInt();
}

std::vector<int64_t> BagController::compareFightAttr(const Value& record) {
  std::vector<int64_t> ids;
  const int64_t t = typeOf(record);
  const Value cfg = cfgOf(t);
  if (cfg.isTable()) ids.push_back(cfg.get("attribute_id").asInt());
  const Value exdata = record.get("exdata");
  if (!exdata.isTable()) return ids;
  const int64_t advance = exdata.get(FD::ITEM_FIELD_DATA_MERGED_LEVEL).asInt();
  const int64_t star = exdata.get(FD::ITEM_FIEDL_DATA_DEPUTY_LEVEL).asInt();
  // Only the advance set of the piece's own level counts, and only up to the
  // highest advance level.
  if (advance >= 1 && advance <= kTopAdvanceLevel)
    if (const auto id = getItemJinJieAttrId(t, advance)) ids.push_back(*id);
  if (star > 0) ids.push_back(getItemUpStarAttrId(t, star));
  return ids;
}

std::vector<int64_t> BagController::getNomalEquipFightAttr(const Value& record) {
  std::vector<int64_t> ids;
  if (!record.isTable()) return ids;
  const int64_t t = typeOf(record);
  const Value cfg = cfgOf(t);
  if (cfg.isTable()) ids.push_back(cfg.get("attribute_id").asInt());
  const int64_t advance = record.get("exdata").get(FD::ITEM_FIELD_DATA_MERGED_LEVEL).asInt();
  if (advance < 1) return ids;
  // One walk over the piece's fusion rows, whatever level the server names:
  // for each level from 1 to the advance level the first row of that level,
  // in level order, as a lookup of every level one by one finds them.
  const auto table = ConfigManager::getEquipFusionData(Value(t)).asTable();
  if (!table) return ids;
  std::map<int64_t, int64_t> byLevel;
  table->forEach([&](const core::Key&, const Value& row) {
    if (!row.isTable()) return;
    const int64_t level = row.get("level").asInt();
    if (level >= 1 && level <= advance) byLevel.emplace(level, row.get("attribute_id").asInt());
  });
  for (const auto& [level, id] : byLevel) ids.push_back(id);
  return ids;
}

int64_t BagController::fightOfAttrIds(const std::vector<int64_t>& ids) {
  const int job = static_cast<int>(me().job);
  int64_t sum = 0;
  for (int64_t id : ids) sum += config::fightCapacity(id, job);
  return sum;
}

int64_t BagController::pieceFight(const Value& record) { return fightOfAttrIds(getNomalEquipFightAttr(record)); }

// ---------------------------------------------------------------- comparison

std::pair<bool, int64_t> BagController::compareEquipAttack(const Value& newRecord, const Value& wornRecord) {
  if (!fitsPlayer(typeOf(newRecord))) return {false, 0};
  if (!wornRecord.isTable() || core::TableUtil::getLength(wornRecord) == 0) return {true, 0};
  const int64_t mine = fightOfAttrIds(compareFightAttr(newRecord));
  const int64_t worn = fightOfAttrIds(compareFightAttr(wornRecord));
  return {mine > worn, mine};
}

bool BagController::compareAttack(int64_t type1, std::optional<int64_t> type2) {
  if (!fitsPlayer(type1)) return false;
  return !type2 || getEquipMaxAttack(type1) > getEquipMaxAttack(*type2);
}

int64_t BagController::getEquipFight(int64_t itemType) {
  const Value cfg = cfgOf(itemType);
  if (!cfg.isTable()) return 0;
  const int job = static_cast<int>(me().job);
  int64_t id = cfg.get("attribute_id").asInt();
  if (judge_is_sz_equip(itemType).value_or(false) || judge_is_rxsz_equip(itemType).value_or(false)) id += job * 1000;
  return config::fightCapacity(id, job);
}

// ---------------------------------------------------------------- slots and pieces

int64_t BagController::getLowerZhanLiPos(int64_t pos) { return replaceLowerZhanLi(pos, 0); }

std::vector<Value> BagController::getBagEquip_Hight_Level(int64_t level) {
  std::vector<Value> out;
  for (const Value& r : filter_bag_equip()) {
    const int64_t t = typeOf(r);
    const Value worn = getEquipTypeIdByPos(getEquipPos(t));
    if (!worn.isTable()) continue;
    if (cfgOf(t).get("level_require").asInt() < level) continue;
    if (getEquipMaxAttack(t) <= getEquipMaxAttack(typeOf(worn))) out.push_back(r);
  }
  return out;
}

std::vector<Value> BagController::getEquipDataByZslv(int64_t level) {
  std::vector<Value> out;
  for (const auto& [grid, r] : getEquip()) {
    const int64_t t = typeOf(r);
    const int64_t slot = getEquipPosByItemType(t);
    if (slot < BagConst::POSITION_WEAPON || slot > BagConst::POSITION_SHOES) continue;
    if (cfgOf(t).get("level_require").asInt() >= level) out.push_back(r);
  }
  return out;
}

std::optional<int64_t> BagController::getTheBestEquipByPos(int64_t pos) {
  const BagModel::Grid& wing = model().grid(PT::PACKAGE_TYPE_WING_EQUIP);
  const auto worn = wing.find(pos);
  const int64_t wornLevel = worn == wing.end() ? 0 : typeOf(worn->second) % 100;
  for (const auto& [grid, r] : getBagData()) {
    const int64_t t = typeOf(r);
    if (getItemType(t).first != KT::ITEM_TYPE_FUZHUANG || t % 1000 / 100 != pos) continue;
    if (t % 100 > wornLevel) return r.get("item_id").asInt();
  }
  return std::nullopt;
}

BagController::Tri BagController::isWepon(int64_t itemType) {
  if (!isEquipKind(itemType)) return std::nullopt;
  return BagModel::isWepon(itemType);
}

// ---------------------------------------------------------------- buffs and strengthening

std::pair<bool, double> BagController::have_same_buff() {
  SceneController* scene = SceneController::instance();
  const auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  if (!vo) return {false, 0};
  for (const StatusPtr& status : vo->getShowStatus())
    if (status && status->id == kExpBuffStatus) return {true, static_cast<double>(status->getPower()) / 10000};
  return {false, 0};
}

int64_t BagController::getQiangHuaLevel() { return BagHooks::gearStanding().strengthSuitLevel(); }

}  // namespace game
