/*
 * Decides which legend badges are lit and stores the answers in flags_, with the battle-merge
 * badge apart in tlzz_. The page checks mostly take a worn piece, fetch its upgrade row and
 * compare the bag's count of the first material with the row's first count; the bead,
 * sub-equipment and exchange checks also look at compose formulas. A flag keeps its value until
 * its own check runs again, so check_red_dot() follows a change only after the matching check has
 * been called.
 */
#include "qvgame/LegendEquip/model/LegendEquipModel.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.LegendEquip.model.LegendEquipModel", LegendEquipModel);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LC = LegendEquipConst;

int64_t typeOf(const Value& record) { return record.get("item_type").asInt(); }
Value wornAt(int64_t position) { return LegendEquipController::getHavePutonTheEquipByPos(position); }
// The first material of a row affordable in its first count (1 when none).
bool firstAffordable(const Value& row) {
  if (!row.isTable()) return false;
  const int64_t item = row.get("req_id").get(1).asInt();
  const Value num = row.get("req_num").get(1);
  // A row that names no material is refused, not taken as free.
  if (item == 0) return false;
  return BagController::countInBag(item) >= (num.isNil() ? 1 : num.asInt());
}
}  // namespace

// Also run by ctor(), so a new model and a closed one are alike: badges dark and the exchange list
// empty, which makes the next exchangeRows() choose the rows again.
void LegendEquipModel::dtor() {
  flags_.fill(false);
  tlzz_ = false;
  dhConfig_.clear();
}

bool LegendEquipModel::check_red_dot(int index) const {
  // Page numbers index the 13-element array directly and element 0 stays unused; an index outside
  // 1 to 12 reads as dark.
  if (index < 1 || index > 12) return false;
  return flags_[static_cast<size_t>(index)];
}

bool LegendEquipModel::affordable(const Value& row) { return firstAffordable(row); }

bool LegendEquipModel::canUpgrade(const Value& worn) {
  // An empty slot is refused here, and a piece without an upgrade row is refused in
  // firstAffordable(), so neither lights a badge.
  if (!worn.isTable()) return false;
  return firstAffordable(ConfigManager::getItemUpgradeData(Value(typeOf(worn))));
}

bool LegendEquipModel::anyUpgradable(const std::vector<int64_t>& positions) const {
  return std::any_of(positions.begin(), positions.end(), [](int64_t p) { return canUpgrade(wornAt(p)); });
}

void LegendEquipModel::check_red_sb() { flags_[SB] = canUpgrade(wornAt(LC::LEGEND_EQUIP_POSITION_WEAPON)); }
void LegendEquipModel::check_red_sj() { flags_[SJ] = canUpgrade(wornAt(LC::LEGEND_EQUIP_POSITION_ARMOR)); }
void LegendEquipModel::check_red_sz() { flags_[SZ] = anyUpgradable(LC::LEGEND_VIEW_POS_CHANGE_TAB()); }
void LegendEquipModel::check_red_xy() { flags_[XY] = anyUpgradable(LC::LEGEND_EQUIP_RARE_POS()); }
void LegendEquipModel::check_red_tj() { flags_[TJ] = anyUpgradable(LC::LEGEND_EQUIP_RING_POS()); }
// The supreme pieces are taken in order; a worn piece at its last step ends
// the scan dark, so the pieces after it are not looked at.
void LegendEquipModel::check_red_rxzz() {
  flags_[ZZ] = false;
  for (int64_t p : LC::LEGEND_RX_ZHIZUN_POS_TAB()) {
    const Value worn = wornAt(p);
    // An empty slot is passed over and the scan goes on, whereas a worn piece without an upgrade
    // row ends it.
    if (!worn.isTable()) continue;
    const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
    if (!row.isTable()) return;
    if (firstAffordable(row)) {
      flags_[ZZ] = true;
      return;
    }
  }
}

bool LegendEquipModel::check_red_rare_by_index(int index) const {
  const auto& rare = LC::LEGEND_EQUIP_RARE_POS();
  if (index < 1 || index > static_cast<int>(rare.size())) return false;
  return canUpgrade(wornAt(rare[static_cast<size_t>(index - 1)]));
}

bool LegendEquipModel::check_red_tj_by_index(int index) const {
  const auto& rings = LC::LEGEND_EQUIP_RING_POS();
  if (index < 1 || index > static_cast<int>(rings.size())) return false;
  return canUpgrade(wornAt(rings[static_cast<size_t>(index - 1)]));
}

bool LegendEquipModel::check_red_wx_by_index(int index) const {
  if (index < 1 || index > 5) return false;
  // The five bead positions are consecutive: index 1 is the first, index 3 the first plus 2.
  const int64_t position = LC::LEGEND_EQUIP_POSITION_REBORN_JIN + index - 1;
  const std::vector<std::vector<int64_t>> all = LegendEquipController::getAllWuXingEquipItemTypes();
  if (static_cast<size_t>(index) > all.size()) return false;
  const Value worn = wornAt(position);
  const int64_t transfers = MainPlayData::instance().getTheTurnpostTimes();
  // Nothing worn: any level the player may compose now (its materials held,
  // its job transfers made); a bead worn: its own upgrade row, gated by the
  // transfers its result needs.
  for (int64_t type : all[static_cast<size_t>(index - 1)]) {
    const Value record = ConfigManager::getItemData(Value(type));
    if (!record.isTable()) continue;
    int64_t need = record.get("value").asInt();
    Value row;
    if (worn.isTable()) {
      // With a bead worn, the row and the requirement come from that bead and are the same on each
      // pass; the listed type then only has to exist in the item data.
      row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
      // The requirement is read from the result, not the worn bead: if the result needs 3
      // transfers, the badge stays dark at 2 even with the materials held.
      need = ConfigManager::getItemData(Value(row.get("target_itemtype").asInt())).get("value").asInt();
    } else {
      row = ConfigManager::getItemFormulaData(Value(type));
    }
    if (need <= transfers && firstAffordable(row)) return true;
  }
  return false;
}

void LegendEquipModel::check_red_wx() {
  flags_[FZ1] = false;
  // The loop ends at the first lit bead, so a later dark one cannot overwrite the flag.
  for (int i = 1; i <= 5 && !flags_[FZ1]; ++i) flags_[FZ1] = check_red_wx_by_index(i);
}

// The kind selects the list of pieces and the package the worn ones, so both arguments must name
// the same equipment: 2 goes with the mount package, 3 with the wing package.
bool LegendEquipModel::subEquipRed(int64_t kind, int64_t package) const {
  BagController* bag = BagController::instance();
  if (!bag) return false;
  for (int64_t slot = 5; slot <= 8; ++slot) {
    // The level-1 compose counts whether or not a piece is worn there.
    const std::vector<int64_t> ids = BagController::getShenZuangIdByPos(kind, slot);
    if (!ids.empty() && firstAffordable(ConfigManager::getItemFormulaData(Value(ids.front())))) return true;
    if (canUpgrade(bag->getHasWearEquipByPos(slot, package))) return true;
  }
  return false;
}

void LegendEquipModel::check_red_ride() { flags_[FZ2] = subEquipRed(2, PT::PACKEGE_TYPE_HORSE_EQUIP); }
void LegendEquipModel::check_red_wing() { flags_[WING] = subEquipRed(3, PT::PACKAGE_TYPE_WING_EQUIP); }

std::vector<Value> LegendEquipModel::offeredExchangeRows() {
  std::vector<int64_t> positions;
  for (int64_t p = 1; p <= 16; ++p) positions.push_back(p);
  for (int64_t p : {23, 24, 25}) positions.push_back(p);
  std::vector<Value> rows;
  for (int64_t p : positions) {
    const int64_t target = LegendEquipController::getTheLegendEquipIdByRules(p, 1);
    const Value row = ConfigManager::getItemFormulaData(Value(target));
    if (row.isTable() && LegendEquipController::checkCanShow(row)) rows.push_back(row);
  }
  return rows;
}

const std::vector<Value>& LegendEquipModel::exchangeRows() {
  if (dhConfig_.empty()) dhConfig_ = offeredExchangeRows();
  // The reference is to the cached list itself, which dtor() empties.
  return dhConfig_;
}

void LegendEquipModel::check_red_dh() {
  flags_[DH] = false;
  for (const Value& row : exchangeRows())
    if (firstAffordable(row)) {
      flags_[DH] = true;
      return;
    }
}

void LegendEquipModel::check_TLZZ() {
  tlzz_ = false;
  BagController* bag = BagController::instance();
  if (!bag) return;
  for (const auto& [slot, record] : bag->getEquip()) {
    const int64_t t = typeOf(record);
    const Value row = ConfigManager::getConfig("BattleEquipMergeData", Value(t));
    // Pieces without a merge row and pieces already judged converted are skipped; the first
    // remaining one with enough material in the bag settles the badge.
    if (!row.isTable() || BagController::judge_is_tlzz(record)) continue;
    if (BagController::countInBag(row.get("req_itemtype").asInt()) >= row.get("req_itemtype_num").asInt()) {
      tlzz_ = true;
      return;
    }
  }
}

void LegendEquipModel::checkTongLingRed() {
  const std::vector<Value> pieces = LegendEquipController::getAllLegendEquip();
  // Besides setting the badge, this check calls setSZJJOpen() as soon as one legend piece is
  // found, so running it has an effect outside the model.
  if (!pieces.empty()) LegendEquipController::setSZJJOpen();
  flags_[TL] = std::any_of(pieces.begin(), pieces.end(), [](const Value& r) { return LegendEquipController::checkLegendTLRed(r); });
}

void LegendEquipModel::checkCuiLingRed() {
  const std::vector<Value> pieces = LegendEquipController::getAllLegendEquip();
  // With no pieces any_of gives false, which darkens a badge lit earlier.
  flags_[CL] = std::any_of(pieces.begin(), pieces.end(), [](const Value& r) { return LegendEquipController::checkLegendCLRed(r); });
}

}  // namespace game
