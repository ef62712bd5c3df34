/*
 * Keeps the client's rules for this equipment: which piece may be worn, composed or raised, and
 * which badge is lit. A pushed level list goes through applyPowerLevels into the model, then into
 * the badges, and finally out as a ShenLiUpdate event. Item changes enter through updateItem,
 * which picks the badges to recompute by package and item type. The static rules read worn pieces
 * from the bag and levels from the model on demand, while the badges and the suit levels are
 * cached in optionals where absent means not yet computed. Suit levels must be refreshed before
 * the compose badge, which reads them.
 */
#include "qvgame/ShengZhuang/ShengZhuangController.h"

#include <algorithm>

#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/utils/Common.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/ShengZhuang/model/ShengZhuangModel.h"
#include "qvgame/ShengZhuang/view/ShengZhuangSuitView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/CellText.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ShengZhuang, {.dic = "ShengZhuang",
                                               .ctrl = "ShengZhuangController",
                                               .model = "ShengZhuangModel",
                                               .protocol = std::vector<int64_t>{37000}});
CLIENT_REGISTER_CONTROLLER("qvgame.ShengZhuang.ShengZhuangController", ShengZhuangController);

namespace {
using core::Value;
namespace SZ = ShengZhuangConst;
namespace PT = GameConsts::PACKAGE_TYPE;

constexpr int64_t kRiseEffect = 79994;

using cells::fill;
std::string num(int64_t v) { return std::to_string(v); }
int64_t typeOf(const Value& record) { return record.isTable() ? record.get("item_type").asInt() : 0; }
// Lists are indexed from 1; the fallback covers both a missing and an empty list.
int64_t firstOf(const Value& list, int64_t fallback) {
  return list.isTable() && list.size() > 0 ? list.get(int64_t{1}).asInt() : fallback;
}
// The first material of a recipe row and its count.
std::pair<int64_t, int64_t> firstMaterial(const Value& row) { return {firstOf(row.get("req_id"), 0), firstOf(row.get("req_num"), 1)}; }
// A row that names no material counts as affordable, and a missing count is read as 1.
bool enough(const Value& row) {
  const auto [item, need] = firstMaterial(row);
  return item == 0 || BagController::countInBag(item) >= need;
}
bool featureOpen() { return TransportUtil::instance().is_open_sys(Value(SZ::SYS_ID)); }
}  // namespace

ShengZhuangController* ShengZhuangController::instance() {
  return Globals::instance().as<ShengZhuangController>("ShengZhuangController");
}

// The const_cast lets const readers such as get_sl_level reach the model. The result is null when
// there is no model of this class, so callers test it.
ShengZhuangModel* ShengZhuangController::model() const {
  return dynamic_cast<ShengZhuangModel*>(const_cast<ShengZhuangController*>(this)->getModel());
}

void ShengZhuangController::ctor(int) { bindSocketHandler("sl_power_info", &ShengZhuangController::sl_power_info); }

// Also runs on userInfoReset, so it must restore the starting state. Emptied caches are computed
// again at the next read, and with the model's levels gone the next push has nothing to compare
// with and plays no effect.
void ShengZhuangController::dtor() {
  red_shenhun_.reset();
  red_shenli_.reset();
  red_compose_.reset();
  sh_suit_levs_.reset();
  compose_type_ = 1;
  if (ShengZhuangModel* m = model()) m->dtor();
}

void ShengZhuangController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, &ShengZhuangController::updateItem);
  addGlobalEventHandler(core::Event::ItemCountChange, &ShengZhuangController::updateItem);
}

// ---------------------------------------------------------------- divine power

void ShengZhuangController::sl_power_info(const core::NetMessage& m) { applyPowerLevels(m.intList("types"), m.intList("levels")); }

// The model takes the new levels first, so everything below reads them. On the first push there is
// no previous map, so levels already held at login are not celebrated. With previous {2: 11} and a
// push of {1: 1, 2: 12}, both types rise, the effect plays once and type 1 is announced.
void ShengZhuangController::applyPowerLevels(const std::vector<int64_t>& types, const std::vector<int64_t>& levels) {
  ShengZhuangModel* m = model();
  if (!m) return;
  const std::optional<ShengZhuangModel::Levels> previous = m->sl_power_info(types, levels);
  if (previous) {
    bool rose = false;
    std::optional<int64_t> activated;
    for (size_t i = 0; i < types.size() && i < levels.size(); ++i) {
      const auto before = previous->find(types[i]);
      // A type missing from the previous map counts as level 0; an unchanged or lower level is
      // passed over.
      if (levels[i] <= (before == previous->end() ? 0 : before->second)) continue;
      rose = true;
      if (levels[i] == 1) activated = types[i];
    }
    if (rose) TipController::instance().showEffect(kRiseEffect);
    // A power just activated announces itself (the last one, when several were).
    if (activated) NoviceController::showActiveNoticeView(*activated);
  }
  // Soul pieces are gated by these levels too, so both badges are recomputed, and before the
  // event, so that listeners find them up to date.
  check_red_shenli();
  check_red_shenhun();
  fireGlobalEvent(core::Event::ShenLiUpdate);
}

bool ShengZhuangController::checkIsOpenSG() { return featureOpen(); }

int64_t ShengZhuangController::get_sl_level(int64_t type) {
  const ShengZhuangController* c = instance();
  const ShengZhuangModel* m = c ? c->model() : nullptr;
  return m ? m->get_sl_level(type) : 0;
}

// The last star of a stage needs care because its remainder is 0: level 10 gives (1, 10), while
// level 11 gives (2, 1).
std::pair<int64_t, int64_t> ShengZhuangController::get_sl_format_level(int64_t level) {
  if (level <= 0) return {0, 0};
  const int64_t stage = core::divUp(level, 10), star = level % 10;
  return {stage, star == 0 ? 10 : star};
}

ShengZhuangController::Gate ShengZhuangController::check_open_shenli(int64_t type, int64_t level) {
  if (!featureOpen()) return {false, "圣装未开启"};
  if (type > SZ::SL_OPEN_MAX) return {false, "敬请期待"};
  // A level below 1 is looked up as 1, and a level without a row sets no requirement here.
  const Value row = ConfigManager::getShenLiData(Value(type), std::max<int64_t>(level, 1));
  if (row.isTable()) {
    const int64_t r = row.get("req_sl_type").asInt(), n = row.get("req_sl_level").asInt();
    // A row naming power 1 to 4 checks that one alone. Type 5 with no named power needs all four
    // at the asked level: with 20 asked and levels 20, 20, 19, 20, the third fails and the text
    // shows stage 2.
    for (int64_t q = 1; q <= 4; ++q) {
      if (((r == 0 && type == 5) || r == q) && get_sl_level(q) < n)
        return {false, fill("%s达到%s阶解锁", {r == 0 ? std::string("四象之力") : SZ::SL_NAMES(r), num(get_sl_format_level(n).first)})};
    }
  }
  return {true, ""};
}

ShengZhuangController::Gate ShengZhuangController::check_open_shenhun(int64_t set, int64_t slot, bool lineBreak) {
  if (!instance()) return {true, ""};
  if (!featureOpen()) return {false, "圣装未开启"};
  if (set > SZ::SH_OPEN_MAX) return {false, "敬请期待"};
  if (set == 1) {
    // Each further slot asks five more levels of power 1: slot 1 needs 1, slot 2 needs 6, slot 3
    // needs 11, shown as stage 2 star 1. A slot below 1 is treated as slot 1.
    const int64_t need = (std::max<int64_t>(slot, 1) - 1) * 5 + 1;
    if (get_sl_level(1) < need) {
      const auto [stage, star] = get_sl_format_level(need);
      return {false, fill("%s%s%s阶%s星开放", {SZ::SL_NAMES(1), lineBreak ? "<br/>" : "", num(stage), num(star)})};
    }
  }
  return {true, ""};
}

ShengZhuangController::Gate ShengZhuangController::check_open_shenjia(int64_t set, int64_t level) {
  if (!instance()) return {true, ""};
  if (set > SZ::SJ_OPEN_MAX) return {false, "敬请期待"};
  // The soul set of the same number must be complete, with each piece at the asked level or
  // higher. An empty slot refuses just as a low piece does, and so does a set that has no package.
  if (set < 5) {
    const auto pkg = SZ::SH_PACKAGES().find(set);
    for (int64_t slot = 1; slot <= SZ::SH_POS(set); ++slot) {
      const Value worn = pkg == SZ::SH_PACKAGES().end() ? Value() : wornAt(pkg->second, slot);
      if (!worn.isTable() || levelOf(typeOf(worn)) < level)
        return {false, fill("%s全套%s阶可以穿戴", {SZ::SH_NAME(set), num(level)})};
    }
  }
  return {true, ""};
}

// ---------------------------------------------------------------- suits

Value ShengZhuangController::wornAt(int64_t package, int64_t slot) {
  // A missing bag, package or slot all read as nil, so callers need a single isTable test.
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(package) : nullptr;
  if (!grid) return Value();
  const auto it = grid->find(slot);
  return it == grid->end() ? Value() : it->second;
}

// The value packs both parts: 3012 reads as kind 3, level 12. For holy armour the kind is a
// package number that has to be translated into a set; an unknown package becomes 0.
std::pair<int64_t, int64_t> ShengZhuangController::requirementOf(int64_t itemType) {
  const int64_t value = ConfigManager::getItemData(Value(itemType)).get("value").asInt();
  int64_t kind = value / 1000;
  if (itemType / 1000000 == SZ::KIND_SHENGZHUANG) {
    const auto set = SZ::SH_PACKAGE_TO_SJ().find(kind);
    kind = set == SZ::SH_PACKAGE_TO_SJ().end() ? 0 : set->second;
  }
  return {kind, value % 1000};
}

// A suit is as high as its lowest piece: levels 3, 5 and 4 make 3, and one empty slot makes 0. The
// -1 marks that no piece has been seen yet, and is raised to 0 for a set without slots.
void ShengZhuangController::updateShenhunSuit() {
  std::map<int64_t, int64_t> levels;
  for (const auto& [set, pkg] : SZ::SH_PACKAGES()) {
    int64_t lowest = -1;
    for (int64_t slot = 1; slot <= SZ::SH_POS(set); ++slot) {
      const Value worn = wornAt(pkg, slot);
      if (!worn.isTable()) {
        lowest = 0;
        break;
      }
      const int64_t l = levelOf(typeOf(worn));
      lowest = lowest < 0 ? l : std::min(lowest, l);
    }
    levels[set] = std::max<int64_t>(lowest, 0);
  }
  sh_suit_levs_ = std::move(levels);
}

int64_t ShengZhuangController::get_sh_suit_level(int64_t set) {
  ShengZhuangController* c = instance();
  if (!c) return 0;
  // Computed at the first read, then kept until a soul package changes or the controller is reset.
  if (!c->sh_suit_levs_) c->updateShenhunSuit();
  const auto it = c->sh_suit_levs_->find(set);
  return it == c->sh_suit_levs_->end() ? 0 : it->second;
}

bool ShengZhuangController::getCurSZSuitLvAndNum(int64_t minLevel) {
  if (!instance()) return false;
  const auto pkg = SZ::SJ_PACKAGE_TYPE().at(1);
  int64_t count = 0;
  for (int64_t slot = 1; slot <= SZ::SJ_SLOTS; ++slot) {
    const Value worn = wornAt(pkg, slot);
    // With the default minimum of 0, a worn piece counts whatever its level.
    if (worn.isTable() && levelOf(typeOf(worn)) >= minLevel) ++count;
  }
  return count >= 8;
}

std::string ShengZhuangController::getTheShengJiaSuitStr(int64_t level) {
  const auto pkg = SZ::SJ_PACKAGE_TYPE().at(1);
  std::string out;
  for (int64_t slot = 1; slot <= SZ::SJ_SLOTS; ++slot) {
    const Value worn = wornAt(pkg, slot);
    const bool on = worn.isTable() && levelOf(typeOf(worn)) >= level;
    // A worn piece that reaches the level is listed in green under its own name, which may be of a
    // higher level. Otherwise the piece of exactly the asked level is named in grey: slot 3 at
    // level 1 is 11103010.
    const int64_t shown = on ? typeOf(worn) : getSZItemTypeByRules(slot, level);
    if (slot > 1) out += "<br/>";
    out += "<font color='" + std::string(on ? "#46b038" : "#6C6C6C") + "'>" +
           ConfigManager::getItemName(Value(shown)) + "</font>";
  }
  return out;
}

void ShengZhuangController::showShengZhuangEquipSuit() {
  if (!getView("ShengZhuangEquipSuit")) core::UI::instance().open("ShengZhuangEquipSuit");
  if (auto* v = dynamic_cast<ShengZhuangEquipSuit*>(getView("ShengZhuangEquipSuit"))) v->updateViewInfo();
}

// ---------------------------------------------------------------- badges

bool ShengZhuangController::get_red_shenli(int64_t type) {
  if (!check_open_shenli(type).first) return false;
  // The gate is asked twice, for the power itself and then for the level about to be bought, whose
  // row may demand more. No row for the next level means there is nothing left to raise.
  const int64_t next = get_sl_level(type) + 1;
  const Value row = ConfigManager::getShenLiData(Value(type), next);
  if (!row.isTable()) return false;
  if (!check_open_shenli(type, next).first) return false;
  const int64_t item = row.get("req_itemtype").asInt();
  return item <= 0 || BagController::countInBag(item) >= row.get("req_num").asInt();
}

bool ShengZhuangController::is_item_can_up(const Value& record) {
  const int64_t t = typeOf(record);
  const Value row = ConfigManager::getItemUpgradeData(Value(t));
  if (!row.isTable()) return false;
  // The requirement is read from the piece the upgrade makes, not from the worn one, and is
  // measured against a divine-power level.
  const auto [type, level] = requirementOf(row.get("target_itemtype").asInt());
  return get_sl_level(type) >= level && enough(row);
}

bool ShengZhuangController::get_red_shenhun(int64_t set) {
  if (set > SZ::SH_OPEN_MAX) return false;
  const auto pkg = SZ::SH_PACKAGES().find(set);
  if (pkg == SZ::SH_PACKAGES().end()) return false;
  for (int64_t slot = 1; slot <= SZ::SH_POS(set); ++slot)
    if (const Value worn = wornAt(pkg->second, slot); worn.isTable() && is_item_can_up(worn)) return true;
  return false;
}

// There are two ways to light a slot: composing its level 1 piece, which is asked even when the
// slot is filled, or raising the piece worn there. Both need the soul suit level of the resulting
// piece and the material.
bool ShengZhuangController::check_red_sj_by_pos(int64_t set, int64_t slot) {
  const int64_t first = getTheYGSZEquipIdByRules(SZ::KIND_SHENGZHUANG, set, slot, 1);
  {
    const auto [soul, level] = requirementOf(first);
    const Value formula = ConfigManager::getItemFormulaData(Value(first));
    if (get_sh_suit_level(soul) >= level && formula.isTable() && enough(formula)) return true;
  }
  const auto pkg = SZ::SJ_PACKAGE_TYPE().find(set);
  if (pkg == SZ::SJ_PACKAGE_TYPE().end()) return false;
  const Value worn = wornAt(pkg->second, slot);
  if (!worn.isTable()) return false;
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  if (!row.isTable()) return false;
  const auto [soul, level] = requirementOf(row.get("target_itemtype").asInt());
  return get_sh_suit_level(soul) >= level && enough(row);
}

void ShengZhuangController::check_red_shenli() {
  // While the feature is closed the cache is left as it is. An absent value therefore stays absent
  // and is computed once the feature opens.
  if (!featureOpen()) return;
  bool any = false;
  for (int64_t t = 1; t <= SZ::SL_OPEN_MAX && !any; ++t) any = get_red_shenli(t);
  red_shenli_ = any;
}

void ShengZhuangController::check_red_shenhun() {
  if (!featureOpen()) return;
  bool any = false;
  for (int64_t s = 1; s <= SZ::SH_OPEN_MAX && !any; ++s) any = get_red_shenhun(s);
  red_shenhun_ = any;
}

void ShengZhuangController::check_red_szcompose() {
  if (!featureOpen()) return;
  bool any = false;
  for (int64_t s = 1; s <= SZ::SJ_OPEN_MAX && !any; ++s)
    for (int64_t slot = 1; slot <= SZ::SJ_SLOTS && !any; ++slot) any = check_red_sj_by_pos(s, slot);
  red_compose_ = any;
}

std::optional<bool> ShengZhuangController::get_red_shenli_all() {
  if (!red_shenli_) check_red_shenli();
  return red_shenli_;
}
std::optional<bool> ShengZhuangController::get_red_shenhun_all() {
  if (!red_shenhun_) check_red_shenhun();
  return red_shenhun_;
}
std::optional<bool> ShengZhuangController::get_red_szcompose_all() {
  // Unlike the other two badges, a cached false is computed again at each read; only a cached true
  // is returned as it stands.
  if (red_compose_ != std::optional<bool>(true)) check_red_szcompose();
  return red_compose_;
}

void ShengZhuangController::updateItem(const Value& e) {
  if (!featureOpen()) return;
  const int64_t package = e.get("package_type").asInt(), t = e.get("item_type").asInt();
  const bool soulPackage = SZ::SH_PACKAGE().count(package) > 0;
  // The first matching branch decides which badges are recomputed. A changed soul piece, worn or
  // in the bag, and its material all bear on the soul badge.
  if (soulPackage || t / 1000000 == SZ::KIND_SHENHUN || SZ::SH_TOOL(t)) {
    check_red_shenhun();
    if (soulPackage) {
      // Must come before the compose badge, which would otherwise be judged by the old suit
      // levels.
      updateShenhunSuit();
      // A new suit level can open a compose step, or close one.
      check_red_szcompose();
    }
  } else if (SZ::IS_SL_PACKAGE().count(package)) {
    check_red_szcompose();
  } else if (SZ::SL_TOOL(t)) {
    check_red_shenli();
  } else if (is_sj_tool_item(t)) {
    check_red_szcompose();
  }
}

}  // namespace game

namespace game {
namespace {
// Turns a badge getter into a plain answer: no controller, a closed feature or a value not yet
// computed all read as false.
std::optional<bool> holyRed(std::optional<bool> (ShengZhuangController::*read)()) {
  ShengZhuangController* c = ShengZhuangController::instance();
  if (!c || !TransportUtil::instance().is_open_sys(Value(ShengZhuangConst::SYS_ID))) return false;
  return (c->*read)().value_or(false);
}
}  // namespace
CLIENT_RED_DOT_CHECK("check_shengzhuang_shenli", []() { return holyRed(&ShengZhuangController::get_red_shenli_all); });
CLIENT_RED_DOT_CHECK("check_shengzhuang_shenhun", []() { return holyRed(&ShengZhuangController::get_red_shenhun_all); });
CLIENT_RED_DOT_CHECK("check_shengzhuang_compose", []() { return holyRed(&ShengZhuangController::get_red_szcompose_all); });
}  // namespace game
