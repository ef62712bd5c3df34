/*
 * Holds the rules for lodge levels, worn pieces, recycling and the experience exchange, and
 * decides when their red dots light. Levels arrive in stars_info and go into the model; the rules
 * combine them with the bag, the player's attributes and the config tables. Three check functions
 * store their verdicts as flags in the model, and events rerun them when an input changes. The
 * red-dot checks at the end read those flags, except the exchange one, which is worked out on each
 * call. New data must be in the model before a check runs, since the checks read it back from
 * there.
 */
#include "qvgame/XingXiu/XingXiuController.h"

#include <algorithm>
#include <filesystem>

#include "config/AttributeConsts.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/XingXiu/model/XingXiuModel.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/role/other/RoleOtherController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::XingXiu, {.dic = "XingXiu",
                                           .ctrl = "XingXiuController",
                                           .model = "XingXiuModel",
                                           .protocol = std::vector<int64_t>{285}});
CLIENT_REGISTER_CONTROLLER("qvgame.XingXiu.XingXiuController", XingXiuController);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace XC = XingXiuConst;

MainPlayData& me() { return MainPlayData::instance(); }
// Gives 0 for an empty slot's nil record, so callers can pass one without testing it first.
int64_t typeOf(const Value& record) { return record.isTable() ? record.get("item_type").asInt() : 0; }
// Config lists count from 1; the fallback stands in for a list that is absent or empty.
int64_t firstOf(const Value& list, int64_t fallback) {
  return list.isTable() && list.size() > 0 ? list.get(int64_t{1}).asInt() : fallback;
}
int64_t pieceLevel(int64_t itemType) { return BagController::getXingXiuLevelByItemType(itemType); }
// The lodge table; an absent table has no rows.
bool haveTable(std::string_view name) {
  // The loaded test comes first, so the disk is asked only about a table not yet in memory.
  return ConfigManager::isLoaded(name) || std::filesystem::exists(ConfigManager::tableFile(name));
}
// Nil when the table is absent, so callers test isTable before reading a requirement.
Value starsRow(int64_t type, int64_t level) {
  return haveTable("StarsData") ? ConfigManager::getXingXiuCfg(Value(type), Value(level)) : Value();
}
// Takes the number of a type's rows as its top level, which holds only while the rows run from 1
// without gaps. An absent table gives 0, so every type then counts as finished.
int64_t maxLevel(int64_t type) {
  return haveTable("StarsData") ? static_cast<int64_t>(ConfigManager::getConfig("StarsData", Value(type)).size()) : 0;
}
}  // namespace

XingXiuController* XingXiuController::instance() { return Globals::instance().as<XingXiuController>("XingXiuController"); }

// The const_cast lets const readers reach getModel. The result is null when there is no model or
// it is of another class, so each caller has to test it.
XingXiuModel* XingXiuController::model() const {
  return dynamic_cast<XingXiuModel*>(const_cast<XingXiuController*>(this)->getModel());
}

void XingXiuController::ctor(int) { bindSocketHandler("stars_info", &XingXiuController::stars_info); }

// The delayed settings check captures this, so its timer has to go before the controller does.
void XingXiuController::dtor() {
  if (settingsTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(settingsTimer_, true);
  settingsTimer_ = core::kNoTimer;
  if (XingXiuModel* m = model()) m->dtor();
}

void XingXiuController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, &XingXiuController::onUpdateItem);
  addGlobalEventHandler(core::Event::ItemCountChange, &XingXiuController::onCountChange);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &XingXiuController::onPlayerData);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &XingXiuController::onModuleInfo);
  addGlobalEventHandler(core::Event::EnterGameEnd, &XingXiuController::onEnterGame);
}

void XingXiuController::stars_info(const core::NetMessage& m) {
  setXingXiuData(m.get("uid").asInt(), m.intList("types"), m.intList("levels"));
}

// Stores first, then refreshes the badges, then fires the event, so listeners find both levels and
// flags up to date. The recycle badge is left alone because it depends on pieces and the setting,
// not on levels. The uid comparison tells the model whether the levels are the player's own.
void XingXiuController::setXingXiuData(int64_t uid, const std::vector<int64_t>& types, const std::vector<int64_t>& levels) {
  XingXiuModel* m = model();
  if (!m) return;
  m->setXingXiuData(uid, uid == me().getPlayerId(), types, levels);
  checkStarUpRed();
  checkStarEquipRed();
  fireGlobalEvent(core::Event::UpdateXingXiuInfo);
  if (RoleOtherController* other = RoleOtherController::instance()) other->role_xx_info(uid);
}

// ---------------------------------------------------------------- levels

std::map<int64_t, int64_t> XingXiuController::getXingXiuData() const {
  const XingXiuModel* m = model();
  return m ? m->getXingXiuData() : std::map<int64_t, int64_t>{};
}

// Nullopt means no levels are held for that player, which differs from an empty map.
std::optional<std::map<int64_t, int64_t>> XingXiuController::getXingXiuPlayerData(int64_t uid) const {
  const XingXiuModel* m = model();
  const auto* levels = m ? m->getXingXiuPlayerData(uid) : nullptr;
  if (!levels) return std::nullopt;
  return *levels;
}

// Folds an unknown player and a type without an entry into level 0; use the overload that returns
// the map to tell them apart.
int64_t XingXiuController::getXingXiuPlayerData(int64_t uid, int64_t type) {
  const XingXiuController* c = instance();
  const auto levels = c ? c->getXingXiuPlayerData(uid) : std::nullopt;
  if (!levels) return 0;
  const auto it = levels->find(type);
  return it == levels->end() ? 0 : it->second;
}

int64_t XingXiuController::getXingXiuLevel(int64_t type) {
  const XingXiuController* c = instance();
  const XingXiuModel* m = c ? c->model() : nullptr;
  if (!m) return 0;
  const auto it = m->getXingXiuData().find(type);
  return it == m->getXingXiuData().end() ? 0 : it->second;
}

// Returns level, stage and star. Stars run from 1 to 10 within a stage, so a remainder of 0 is the
// tenth star: level 23 gives star 3, level 20 gives star 10. Level 0 or below has neither stage
// nor star.
std::tuple<int64_t, int64_t, int64_t> XingXiuController::getXingXiuLv2(int64_t level) {
  if (level <= 0) return {level, 0, 0};
  const int64_t star = level % 10;
  return {level, stageOf(level), star == 0 ? 10 : star};
}

// ---------------------------------------------------------------- slots

std::pair<int64_t, int64_t> XingXiuController::requirementOf(int64_t itemType) {
  // The item's value packs two numbers, the lodge type in the thousands and the needed level below
  // them: 2035 means type 2 at level 35. A needed level therefore has to stay under 1000.
  const int64_t value = ConfigManager::getItemData(Value(itemType)).get("value").asInt();
  return {value / 1000, value % 1000};
}

// The slot's requirement is read from the piece that pieceType names for it. getLockStr asks for
// the same piece, so the text always matches the test. The string is empty when the slot is open,
// and without a controller the slot counts as locked.
std::pair<bool, std::string> XingXiuController::checkLockState(int64_t slot, int64_t kind) {
  if (!instance()) return {false, "星宿位置未解锁"};
  const auto [type, need] = requirementOf(pieceType(slot, 1, kind));
  if (getXingXiuLevel(type) >= need) return {true, ""};
  return {false, XC::typeName(type) + "不足" + getLockStr(slot, kind)};
}

std::string XingXiuController::getLockStr(int64_t slot, int64_t kind) {
  const int64_t need = requirementOf(pieceType(slot, 1, kind)).second;
  const int64_t stage = stageOf(need);
  // Same star rule as getXingXiuLv2. The star is left out of the text when it is 1: a need of 21
  // shows the stage alone, 25 adds 5 stars and 20 adds 10.
  int64_t star = need % 10;
  if (star == 0) star = 10;
  std::string out = std::to_string(stage) + "阶";
  if (star > 1) out += std::to_string(star) + "星";
  return out;
}

// Nil covers a missing bag, a missing package and an empty slot alike.
Value XingXiuController::getXingXiuEquip(int64_t package, int64_t slot) {
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(package) : nullptr;
  if (!grid) return Value();
  const auto it = grid->find(slot);
  return it == grid->end() ? Value() : it->second;
}

std::vector<std::vector<XingXiuController::MenuEntry>> XingXiuController::getEquipEquipItems() {
  // The first four groups are for the lodge types and the fifth for the god pieces, so kTypes must
  // not exceed 4 or a type would spill into the last group. Each type owns kSlotsPerType
  // consecutive slots: type 2 starts at kSlotsPerType + 1.
  std::vector<std::vector<MenuEntry>> groups(5);
  for (int64_t t = 1; t <= XC::kTypes; ++t)
    for (int64_t g = XC::kSlotsPerType * (t - 1) + 1; g <= XC::kSlotsPerType * t; ++g)
      if (Value worn = getXingXiuEquip(PT::PACKAGE_TYPE_STARS, g); worn.isTable())
        groups[static_cast<size_t>(t - 1)].push_back({PT::PACKAGE_TYPE_STARS, worn});
  // The god package has one slot per type, and all of them share the fifth group.
  for (int64_t g = 1; g <= XC::kTypes; ++g)
    if (Value worn = getXingXiuEquip(PT::PACKAGE_TYPE_GOD_STARS, g); worn.isTable()) groups[4].push_back({PT::PACKAGE_TYPE_GOD_STARS, worn});
  // An empty group gets one entry with a nil record, so a reader can count on at least one entry
  // per group. entryRed turns such an entry down.
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].empty()) groups[i].push_back({i < 4 ? PT::PACKAGE_TYPE_STARS : PT::PACKAGE_TYPE_GOD_STARS, Value()});
  return groups;
}

// ---------------------------------------------------------------- rules

bool XingXiuController::checkXingXiuTypeOpen(int64_t type) {
  // The first type is open from the start, and numbers below 1 are no type at all. Each later one
  // waits for the type before it to reach the frontLv in its own row, which TypeConfig holds at
  // the type's number.
  if (type <= 1) return type == 1;
  if (type > XC::kTypes) return false;
  return getXingXiuLevel(type - 1) >= XC::TypeConfig()[static_cast<size_t>(type)].frontLv;
}

bool XingXiuController::checkXingXiuTypeRed(int64_t type) {
  if (!checkXingXiuTypeOpen(type)) return false;
  // Looks at the row of the next level, since that row carries the cost of reaching it. At the top
  // level there is no such row, so the badge stays off.
  const Value row = starsRow(type, getXingXiuLevel(type) + 1);
  if (!row.isTable()) return false;
  return me().getmetemLevel() >= row.get("req_zs_lv").asInt() && me().attr("xxJingHua").asInt() >= row.get("req_exp").asInt();
}

// The loop runs to the end on purpose: a later open type replaces an earlier one, leaving the
// highest.
std::pair<int64_t, int64_t> XingXiuController::getMaxOpenXingXiu() {
  std::pair<int64_t, int64_t> best{1, 0};
  for (int64_t t = 1; t <= XC::kTypes; ++t)
    if (checkXingXiuTypeOpen(t)) best = {t, getXingXiuLevel(t)};
  return best;
}

// Compares stages, not levels, so a lodge in the needed stage passes even with fewer stars than
// the target piece asks for.
bool XingXiuController::isReachComposeLv(int64_t target) {
  const auto [type, need] = requirementOf(target);
  return stageOf(getXingXiuLevel(type)) >= stageOf(need);
}

bool XingXiuController::entryRed(const Value& record) {
  if (!record.isTable()) return false;
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(record)));
  if (!row.isTable()) return false;
  // Only the first material and its amount are tested. A row without an amount needs one.
  const int64_t m = firstOf(row.get("req_id"), 0), need = firstOf(row.get("req_num"), 1);
  return BagController::countInBag(m) >= need && isReachComposeLv(row.get("target_itemtype").asInt());
}

// Groups count from 1 here but from 0 in the vector. One upgradable piece is enough to light the
// page.
bool XingXiuController::checkEquipPageRed(int64_t group) {
  if (group < 1 || group > 5) return false;
  const auto groups = getEquipEquipItems();
  for (const MenuEntry& e : groups[static_cast<size_t>(group - 1)])
    if (entryRed(e.record)) return true;
  return false;
}

// Turns the player's saved choice, a position counted from 1, into a piece level. An unset choice
// means the first value and one past the end means the last: with three values, a choice of 5
// gives the third. The value list must not be empty, because clamp needs its upper bound to be at
// least 1.
int64_t XingXiuController::recycleThreshold() {
  int64_t index = 1;
  if (setController* s = setController::instance()) {
    const int64_t chosen = s->getSetData().get(setConst::XINGXIU_FJ_LV).asInt();
    if (chosen >= 1) index = chosen;
  }
  const auto& values = XC::XINGXIU_STAGE_VALUE();
  index = std::clamp<int64_t>(index, 1, static_cast<int64_t>(values.size()));
  return values[static_cast<size_t>(index - 1)];
}

std::vector<Value> XingXiuController::getCanRecycleItems() {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_NORMAL) : nullptr;
  if (!grid) return out;
  const int64_t threshold = recycleThreshold();
  for (const auto& [g, record] : *grid) {
    const int64_t t = typeOf(record);
    // The threshold is inclusive: a piece exactly at the chosen level can still be recycled.
    if (BagController::getXingXiuType(t) != 2 || pieceLevel(t) > threshold) continue;
    // Only a piece whose slot already holds one as good or better.
    const Value worn = getXingXiuEquip(PT::PACKAGE_TYPE_STARS, BagController::getXingXiuPosByItemType(t));
    // An empty slot keeps the piece in the bag, as it may still be worn. With a level 5 piece
    // worn, a spare of level 5 is offered and one of level 6 is kept.
    if (!worn.isTable() || pieceLevel(typeOf(worn)) < pieceLevel(t)) continue;
    out.push_back(record);
  }
  return out;
}

Value XingXiuController::getExchangeInfo() {
  if (!haveTable("StarsExchangeData")) return Value();
  const int64_t level = me().getLevel();
  Value found;
  const Value rows = ConfigManager::getConfig("StarsExchangeData");
  // Stops at the first row whose range holds the player's level, both ends included; if ranges
  // overlap, the earlier row wins. Nil comes back when none fits.
  for (size_t i = 1; i <= rows.size() && found.isNil(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("min_level").asInt() <= level && level <= row.get("max_level").asInt()) found = row;
  }
  return found;
}

int64_t XingXiuController::getLeftExchageCnt() {
  const Value data = me().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_STARS);
  // Field 1 holds the exchanges done and field 0 the time they belong to. A count from another day
  // no longer applies, so the full daily allowance is left; without a time the count is taken as
  // it stands.
  int64_t done = data.get(int64_t{1}).asInt();
  const Value day = data.get(int64_t{0});
  if (!day.isNil() && !core::Time::IsSameDate2(day.asInt())) done = 0;
  return XC::DAY_MAX_EXCHANGE - done;
}

// The order of the tests decides which reason the player sees when several fail. The row comes
// first because the money and experience tests read their costs from it. Code 3 is shared by both
// level refusals.
XingXiuController::Translate XingXiuController::isCanTranslate() {
  const Value row = getExchangeInfo();
  if (!row.isTable()) return {false, 3, "等级不足，无法转化"};
  if (getLeftExchageCnt() <= 0) return {false, 1, "剩余转化次数不足"};
  if (me().getMoney() < row.get("req_money").asNumber()) return {false, 2, "金币不足"};
  const RoleController* role = RoleController::instance();
  // The player has to be at least one level above rollback_level: with a floor of 80, level 81 is
  // the first that passes. Without a role controller the floor is 0.
  const int64_t floor = role ? role->getMentemlConfig(me().getmetemLevel()).get("rollback_level").asInt() : 0;
  if (me().getLevel() < floor + 1) return {false, 3, "等级不足，无法转化"};
  // The exchange takes experience: short of it the server refuses, so the client does too.
  if (me().attr("exp").asNumber() < row.get("req_exp").asNumber()) return {false, 4, "经验不足，无法转化"};
  return {};
}

// Once every type is at its top level the badge stays off, even if an exchange is still possible.
bool XingXiuController::checkExchageRed() {
  bool allMax = true;
  for (int64_t t = 1; t <= XC::kTypes; ++t)
    if (getXingXiuLevel(t) < maxLevel(t)) allMax = false;
  if (allMax) return false;
  return isCanTranslate().ok;
}

// ---------------------------------------------------------------- badges

bool XingXiuController::getStarUpRed() const { return model() && model()->StarUpRed; }
bool XingXiuController::getStarEquipRed() const { return model() && model()->StarEquipRed; }
bool XingXiuController::getStarFenJieRed() const { return model() && model()->StarFenJieRed; }

// Writes the flag in both directions, so a badge also goes out once its condition no longer holds.
// The loop ends at the first type that qualifies.
void XingXiuController::checkStarUpRed() {
  XingXiuModel* m = model();
  if (!m) return;
  bool any = false;
  for (int64_t t = 1; t <= XC::kTypes && !any; ++t) any = checkXingXiuTypeRed(t);
  m->StarUpRed = any;
}

void XingXiuController::checkStarEquipRed() {
  XingXiuModel* m = model();
  if (!m) return;
  bool any = false;
  for (int64_t g = 1; g <= 5 && !any; ++g) any = checkEquipPageRed(g);
  m->StarEquipRed = any;
}

void XingXiuController::checkStarFenJieRed() {
  if (XingXiuModel* m = model()) m->StarFenJieRed = !getCanRecycleItems().empty();
}

// A piece gained, lost or moved can change both what may be upgraded and what is spare, so both
// badges are redone. Other items are dropped early to spare the scan.
void XingXiuController::onUpdateItem(const Value& e) {
  if (!BagController::checkIsXingXiuEquip(e.get("item_type").asInt())) return;
  checkStarEquipRed();
  checkStarFenJieRed();
}

void XingXiuController::onCountChange(const Value& e) {
  // Materials count towards upgrades only; the recycle list never looks at them.
  if (XC::isUpgradeMaterial(e.get("item_type").asInt())) checkStarEquipRed();
}

void XingXiuController::onPlayerData(const Value& e) {
  if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_STARS_EXP) checkStarUpRed();
}

void XingXiuController::onModuleInfo(const Value& e) {
  // The recycle threshold comes from the settings, so a settings change touches this badge alone.
  if (e.get("type").asInt() != GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET) return;
  settingsTimer_ = core::TimerManager::instance().safeDelayToTime(
      settingsTimer_, [this](double) {
        // Cleared before the check, so the destructor does not try to remove a timer that has
        // already fired.
        settingsTimer_ = core::kNoTimer;
        checkStarFenJieRed();
      },
      0.2);
}

// Gives all three flags their first values; later events redo only the ones they affect.
void XingXiuController::onEnterGame() {
  checkStarUpRed();
  checkStarEquipRed();
  checkStarFenJieRed();
}

}  // namespace game

namespace game {
namespace {
// Takes the getter as a member pointer so the three stored flags share one gate. While the system
// is closed the answer is a plain false, whatever the flag says.
std::optional<bool> lodgeRed(bool (XingXiuController::*read)() const) {
  XingXiuController* c = XingXiuController::instance();
  if (!c || !TransportUtil::instance().is_open_sys(Value(int64_t{11500}))) return false;
  return (c->*read)();
}
}  // namespace
CLIENT_RED_DOT_CHECK("check_xingxiu_up", []() { return lodgeRed(&XingXiuController::getStarUpRed); });
CLIENT_RED_DOT_CHECK("check_xingxiu_equip", []() { return lodgeRed(&XingXiuController::getStarEquipRed); });
CLIENT_RED_DOT_CHECK("check_xingxiu_fenjie", []() { return lodgeRed(&XingXiuController::getStarFenJieRed); });
// No flag is stored for the exchange, so level, money, experience and the daily count are read
// afresh each time. The gate is the same as in lodgeRed.
CLIENT_RED_DOT_CHECK("check_xingxiu_exchange", []() -> std::optional<bool> {
  if (!XingXiuController::instance() || !TransportUtil::instance().is_open_sys(Value(int64_t{11500}))) return false;
  return XingXiuController::checkExchageRed();
});
}  // namespace game
