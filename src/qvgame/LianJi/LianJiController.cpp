/*
 * Keeps the player's combo record and tells the rest of the client when it changes what can be
 * raised or cast. Records arrive in double_hit, go into the model, and are read back through the
 * static getters, which the HUD and tip hooks also use. Worn pieces are not stored here: wornTypes
 * reads them from the bag on every call, and the suit text, bonus and tier all start from that
 * map, with the arithmetic left to LianJiRules. The one cached state is equipRed_, recomputed by
 * updateEquipState from the bag events and from each new record.
 */
#include "qvgame/LianJi/LianJiController.h"

#include <algorithm>

#include "config/MagicData.h"
#include "config/SceneTables.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/LianJi/LianJiRules.h"
#include "qvgame/LianJi/constData/LianJiConst.h"
#include "qvgame/LianJi/model/LianJiModel.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/base/Event.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::LianJi, {.dic = "LianJi", .ctrl = "LianJiController", .model = "LianJiModel",
                                            .protocol = std::vector<int64_t>{26001}});
CLIENT_REGISTER_CONTROLLER("qvgame.LianJi.LianJiController", LianJiController);
// The combo skill badge, polled while the combo strike is open for the player.
CLIENT_RED_DOT_CHECK("check_lianji_skill_red", [] {
  // Unlike the equipment badge, nothing is cached here: each poll works out the level cap, the
  // requirement and the exp again.
  LianJiController* c = LianJiController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(int64_t{3101})) && c->checkRedDotSkill();
});
// The combo equipment badge: a worn piece can be raised a tier now (polled while the combo strike is open).
CLIENT_RED_DOT_CHECK("check_lianji_equip_red", [] {
  // Reads only the stored flag, so a change that should move this badge has to reach
  // updateEquipState first.
  LianJiController* c = LianJiController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(int64_t{3101})) && c->checkRedDotEquip();
});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LR = LianJiRules;
MainPlayData& me() { return MainPlayData::instance(); }
Value comboRow(int64_t level) { return ConfigManager::getDoublehitDataByLevel(level); }
}  // namespace

LianJiController* LianJiController::instance() { return Globals::instance().as<LianJiController>("LianJiController"); }

// The const_cast is there only because getModel is called on a non-const object. The result is
// null when the model is absent or of another type, so callers test it.
LianJiModel* LianJiController::model() const {
  return dynamic_cast<LianJiModel*>(const_cast<LianJiController*>(this)->getModel());
}

void LianJiController::ctor(int) {
  bindSocketHandler("double_hit", &LianJiController::double_hit);
  addGlobalEventHandler(core::Event::ItemCountChange, &LianJiController::onCountChange);
  addGlobalEventHandler(core::Event::UpdateItem, &LianJiController::onUpdateItem);
}

void LianJiController::dtor() {
  equipRed_ = false;
  if (LianJiModel* m = model()) m->dtor();
}

// Material counts matter only in the normal package and only for the one fragment type; other
// count changes leave the flag as it was.
void LianJiController::onCountChange(const Value& e) {
  if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_NORMAL && e.get("item_type").asInt() == LianJiConst::LJ_PICES_ID)
    updateEquipState();
}

void LianJiController::onUpdateItem(const Value& e) {
  if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) updateEquipState();
}

// Grids outside 1 to kSlots and entries that are not tables are dropped, so the callers can use a
// key as a slot number directly. No bag or no package gives an empty map, the same as wearing
// nothing.
std::map<int64_t, int64_t> LianJiController::wornTypes() {
  std::map<int64_t, int64_t> out;
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) : nullptr;
  if (!worn) return out;
  for (const auto& [grid, rec] : *worn)
    if (grid >= 1 && grid <= LianJiConst::kSlots && rec.isTable()) out[grid] = rec.get("item_type").asInt();
  return out;
}

// Does no range check on the grid, unlike wornTypes; a grid the package does not hold simply gives
// nil.
Value LianJiController::pieceAt(int64_t grid) {
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) : nullptr;
  if (!worn) return Value();
  auto it = worn->find(grid);
  return it == worn->end() ? Value() : it->second;
}

int64_t LianJiController::chang_pos(int64_t index) { return LR::chang_pos(index); }
int64_t LianJiController::getPos(int64_t itemType) { return LR::getPos(itemType); }
int64_t LianJiController::firstPieceOf(int64_t widgetIndex) {
  if (widgetIndex < 1 || widgetIndex > LianJiConst::kSlots) return 0;
  return LianJiConst::STAGE_FIRST_EQUIP_ID[static_cast<size_t>(widgetIndex - 1)];
}
std::string LianJiController::tierName(int64_t tier) {
  if (tier < 1 || tier > LianJiConst::kTopTier) return "";
  return LianJiConst::STAGE_TO_LEVLE[static_cast<size_t>(tier - 1)];
}

// The tier is cut to a whole number for the stage, so a lowest tier of 2.5 is reported as 2.
LianJiController::SuitAttr LianJiController::getSuitAttr() {
  const LR::SuitSummary s = LR::summarize(wornTypes());
  SuitAttr out;
  out.text = s.text;
  out.active = s.complete;
  out.itemType = s.reference.value_or(0);
  out.stage = static_cast<int>(s.tier);
  return out;
}

double LianJiController::getSuitEquipExtraAttr() {
  const LR::SuitSummary s = LR::summarize(wornTypes());
  if (!s.complete || s.tier <= 0) return 0;
  // The suit row is keyed by 20000 plus the whole tier: a full suit whose lowest piece is tier 3
  // looks up 20003. That row names a skill and level, whose power_addition holds the bonus. A
  // missing row at either step gives 0.
  const Value suit = ConfigManager::getSuitEquipAttr(Value(static_cast<long long>(20000 + static_cast<int64_t>(s.tier))));
  if (!suit.isTable()) return 0;
  const Value skill = ConfigManager::getSkillData(suit.get("magic_type").asInt(), suit.get("magic_level").asInt());
  return skill.isTable() ? LR::bonusOf(skill.get("power_addition")) : 0;
}

double LianJiController::getDoubleHitStageByPos(int64_t grid) {
  const auto worn = wornTypes();
  auto it = worn.find(grid);
  return it == worn.end() ? 0 : LR::tierOf(it->second);
}

// Clears the flag, then stops at the first worn piece that can be raised, since the badge needs
// just one. Each piece is checked against its own upgrade row, the stage of the current combo
// level and the count held of the first required material.
void LianJiController::updateEquipState() {
  BagController* bag = BagController::instance();
  const int64_t stage = LR::stageOf(getDoubleHitLevel());
  equipRed_ = false;
  for (const auto& [grid, type] : wornTypes()) {
    const Value row = ConfigManager::getItemUpgradeData(Value(static_cast<long long>(type)));
    const int64_t material = row.get("req_id").get(int64_t{1}).asInt();
    if (LR::canRaise(row, stage, bag ? bag->getItemCount(material) : 0)) {
      equipRed_ = true;
      return;
    }
  }
}

Value LianJiController::magicRowFor(int64_t comboLevel) {
  // The profession's combo rows, grouped and sorted once by the table getter.
  return ConfigManager::getMagicDataByLevel(comboLevel);
}

bool LianJiController::checkIsFullNuQi() {
  if (!HudController::isShowLjBtn()) return false;
  const Value best = magicRowFor(getDoubleHitLevel());
  if (!best.isTable()) return false;
  // The rage cost is read from level 1 of the skill, whatever the combo level is.
  const Value skill = ConfigManager::getSkillData(best.get("magic_type").asInt(), 1);
  return skill.isTable() && me().attr("anger").asInt() >= skill.get("use_mp").asInt();
}

void LianJiController::double_hit(const core::NetMessage& m) {
  // Both values must be taken before the model is overwritten. Until the first record the level
  // field is nil, which tells the entry record from a later one; getDoubleHitLevel alone would
  // give 0 and make entry look like a level gain.
  const bool first = getDoubleHitData().get("level").isNil();
  const int64_t before = getDoubleHitLevel();
  // The store comes before the calls below because updateEquipState reads the level back through
  // the model; run earlier, it would judge the pieces by the old stage.
  if (LianJiModel* md = model()) md->set_lianji_data(Value::table({{"level", m.get("level")}, {"exp", m.get("exp")}}));
  if (auto* page = dynamic_cast<ComboSkillPageApi*>(getView("LianJiSkillView"))) page->update_left_panel();
  updateEquipState();
  if (HudController* hud = HudController::instance()) hud->is_show_lj_btn();
  // A new combo level may let better gear be worn; the record sent at entry
  // finds the bag's own reminder running already.
  if (!first && getDoubleHitLevel() != before)
    if (BagController* bag = BagController::instance()) bag->checkIsEquipReminde(true);
}

Value LianJiController::getDoubleHitData() const { return model() ? model()->getDoubleHitData() : Value::table(); }

int64_t LianJiController::getDoubleHitLevel() {
  LianJiController* c = instance();
  return c && c->model() ? c->model()->getDoubleHitLevel() : 0;
}

// Changes nothing locally; the level moves only when a double_hit message brings a new record.
void LianJiController::send_up_doublehit() { core::Network::instance().sendMsg("up_doublehit", {}); }

Value LianJiController::levelRow(int64_t level) { return comboRow(level); }

int64_t LianJiController::maxLevel() {
  // The main screen's combo cap; a table that stops short of it stops the combo there too, so a
  // level without its row is never offered.
  int64_t level = 0;
  while (comboRow(level + 1).isTable()) ++level;
  // The smaller of the two limits wins: 80 unbroken rows with a HUD cap of 60 give 60, and 50 rows
  // with the same cap give 50. Without a HUD the table alone decides.
  HudController* hud = HudController::instance();
  return hud ? std::min(level, hud->getTheMaxLevelLimitByType(2)) : level;
}

// Despite the name, true means the requirement is not met. Values from 1000 up are compared in
// thousands with getmetemLevel and the remainder is dropped, so 2000 and 2500 both ask for 2;
// smaller values are compared with the ordinary level.
bool LianJiController::judge_level_enough(int64_t requireLv) {
  if (requireLv >= 1000) return me().getmetemLevel() < requireLv / 1000;
  return me().getLevel() < requireLv;
}

bool LianJiController::checkRedDotSkill() const {
  const int64_t level = getDoubleHitLevel();
  // Has to come before the row lookup: below the cap, the row for level + 1 is known to exist,
  // because maxLevel counts unbroken rows from 1.
  if (level >= maxLevel()) return false;
  const Value next = comboRow(level + 1);
  if (judge_level_enough(next.get("require_lv").asInt())) return false;
  return getDoubleHitData().get("exp").asInt() >= next.get("exp").asInt();
}

}  // namespace game
