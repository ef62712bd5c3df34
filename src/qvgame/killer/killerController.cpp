/*
 * Answers questions about the kill-god level, its signets, the ten-piece slaughter suit and the
 * divine runes, and sends the requests that change them. A kill-god message goes into the model,
 * while worn and stored pieces are read from the bag's grids. Event handlers refresh the badge
 * flags first and redraw the pages afterwards, so a page reads flags that match the new data. The
 * queries are mostly static and work from current bag, player and configuration data; the kill-god
 * rows and the badge flags are what is kept between calls. Item type numbers carry slot and level
 * in their decimal digits, and much of the arithmetic takes those digits apart.
 */
#include "qvgame/killer/killerController.h"
#include "config/NamedRows.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/utils/Utility.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/LongYin/constData/LongYinConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/model/killerModel.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::killer, {.dic = "killer", .ctrl = "killerController", .model = "killerModel",
                                            .protocol = std::vector<int64_t>{38000}});
CLIENT_REGISTER_CONTROLLER("qvgame.killer.killerController", killerController);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
CLIENT_NAMES_ROWS(runeCharm, "ItemTypeData", "the rune compose charm", killerConst::SHENWEN_CHARM);
namespace KC = killerConst;
MainPlayData& me() { return MainPlayData::instance(); }
// The cast fixes which Value constructor is chosen, since int64_t is a plain long on some
// platforms and a long long on others.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
bool open(int64_t sys) { return TransportUtil::instance().is_open_sys(L(sys)); }
// Runs a badge check only when the controller exists and the system is open. Otherwise the answer
// is false and f is not called, so a check may take both for granted.
template <class F>
bool whenOpen(int64_t sys, F f) {
  killerController* c = killerController::instance();
  return c && open(sys) && f(*c);
}
// Hands back a reference, so the empty grid is static: it must outlive the call when there is no
// bag controller. Callers can then search the result without a null test.
const BagModel::Grid& grid(int64_t package) {
  static const BagModel::Grid none;
  BagController* bag = BagController::instance();
  return bag ? bag->model().grid(package) : none;
}
// Counts the normal bag only; a material lying in another package does not pay for an upgrade.
int64_t held(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(itemType, PT::PACKAGE_TYPE_NORMAL) : 0;
}
// Keeps the job usable as an index into the per-job rows: 0 reads as 1 and anything above 3 reads
// as 3.
int64_t jobValue() { return std::clamp<int64_t>(me().getPlayerJob().asInt(), 1, 3); }
// Configuration lists count from 1. A value that is no table, or a list without a first entry,
// gives the fallback.
Value firstOf(const Value& list, const Value& fallback) {
  const Value v = list.isTable() ? list.get(1) : Value();
  return v.isNil() ? fallback : v;
}
// Builds the key by which runes are compared: colour, number of usable attributes, power and slot.
// Sorting and the better-than-worn test both use it, so a change here moves the bag order, the
// badges and the decompose list together.
killerRules::RuneKey keyOf(const Value& r) {
  const int64_t t = r.get("item_type").asInt();
  return {ConfigManager::getItemData(L(t)).get("name_color").asInt(),
          static_cast<int64_t>(killerController::getShenWenAttrValues(r).size()), killerController::getShenWenFight(r),
          killerController::runeSlot(t)};
}
}  // namespace

CLIENT_RED_DOT_CHECK("checkKillerRed", [] { return whenOpen(KC::SYS_KILLER, [](auto& c) { return c.checkKillerRed(); }); });
CLIENT_RED_DOT_CHECK("checkExchageRed", [] { return whenOpen(KC::SYS_KILLER, [](auto& c) { return c.checkExchageRed(); }); });
CLIENT_RED_DOT_CHECK("checkSignetRed", [] { return whenOpen(KC::SYS_KILLER, [](auto&) { return killerController::checkSignetRed(); }); });
CLIENT_RED_DOT_CHECK("checkGiftRed", [] { return false; });
CLIENT_RED_DOT_CHECK("checkKillerSuitRed",
                     [] { return whenOpen(KC::SYS_KILLER_SUIT, [](auto& c) { return c.checkKillerSuitRed(); }); });
CLIENT_RED_DOT_CHECK("checkSuitExchangeRed",
                     [] { return whenOpen(KC::SYS_KILLER_SUIT, [](auto& c) { return c.checkSuitExchangeRed(); }); });
CLIENT_RED_DOT_CHECK("getSWEquipRed", [] { return whenOpen(KC::SYS_SHENWEN, [](auto& c) { return c.getSWEquipRed(); }); });
CLIENT_RED_DOT_CHECK("checkSWResolve", [] { return whenOpen(KC::SYS_SHENWEN, [](auto& c) { return c.checkSWResolve(); }); });
// The three compose menus share one badge; the first one that can make something ends the search.
CLIENT_RED_DOT_CHECK("check_sw_compose_red", [] {
  return whenOpen(KC::SYS_SHENWEN, [](auto& c) {
    return c.check_sw_compose_red(1) || c.check_sw_compose_red(2) || c.check_sw_compose_red(3);
  });
});

// The name must match the one given as .ctrl in the module registration. Static queries test the
// result and fall back to zero or nil when there is no controller.
killerController* killerController::instance() { return Globals::instance().as<killerController>("killerController"); }

// A model that is absent or of another type casts to null, so callers test the result before use.
killerModel* killerController::model() const {
  return dynamic_cast<killerModel*>(const_cast<killerController*>(this)->getModel());
}

void killerController::ctor(int) { bindSocketHandler("kill_god_info", &killerController::kill_god_info); }

// Both flags are derived from the runes at hand, and checkResolve rebuilds the two of them.
void killerController::dtor() {
  haveFj_ = false;
  swEquipRed_ = false;
}

void killerController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, &killerController::onItem);
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, &killerController::onSynchroEnd);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &killerController::onModule);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &killerController::onPlayerData);
  addGlobalEventHandler(core::Event::EnterGameEnd, &killerController::onEnterGame);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &killerController::onOtherDay);
  addGlobalEventHandler(core::Event::ItemCountChange, &killerController::onCountChange);
}

void killerController::onEnterGame(const Value&) {
  checkEquipRed();
  checkExchangeRed();
}

// Exchange rows can appear with the day.
void killerController::onOtherDay(const Value&) { checkExchangeRed(); }

// The tests are independent, so an item that matters to both badges refreshes both. The redraw
// comes last so that pages see the new flags.
void killerController::onCountChange(const Value& e) {
  const int64_t type = e.get("item_type").asInt();
  if (type == LongYinConst::EXCHANGE_ITEMID) checkEquipRed();
  if (std::find(KC::exchangeIds.begin(), KC::exchangeIds.end(), type) != KC::exchangeIds.end()) checkExchangeRed();
  // The upgrade materials of the suit: a changed count redraws the pages.
  if (ConfigManager::getItemData(L(type)).isTable()) pushPages();
}

void killerController::onSynchroEnd(const Value& e) {
  // The event's payload comes in two shapes, a table with package_type or the bare package number.
  // It is dropped only when neither names the rune store.
  if (e.get("package_type").asInt() != PT::PACKEGE_TYPE_TEXTURE_STORAGE && e.asInt() != PT::PACKEGE_TYPE_TEXTURE_STORAGE) return;
  checkResolve();
  pushPages();
}

// The value module holds the rune essence that getEssence reads, so it can change what is
// upgradable. The turn module only feeds the conversion counts, which are computed on demand, so a
// redraw is enough.
void killerController::onModule(const Value& e) {
  const int64_t type = e.get("type").asInt();
  if (type == MT::MODULE_TYPE_VALUE_TYPE) checkSWEquipRed();
  if (type == MT::MODULE_TYPE_VALUE_TYPE || type == MT::MODULE_TYPE_KILL_GOD_EXP_TURN) pushPages();
}

void killerController::onPlayerData(const Value& e) {
  // A rune level-up costs coins: only the coins recompute the rune badge, and
  // the replacement page's coin cost follows them.
  const int64_t key = e.get("key").asInt();
  if (key != AttributeConsts::_ROLEATTRIB_MONEY && key != AttributeConsts::_ROLEATTRIB_MONEY_BIND) return;
  checkSWEquipRed();
  pushPages();
}

void killerController::onItem(const Value& e) {
  const int64_t package = e.get("package_type").asInt();
  if (package == PT::PACKEGE_TYPE_TEXTURE_STORAGE) {
    // This covers the worn-rune badge too, because checkResolve ends by recomputing it: a stored
    // rune may beat a worn one.
    checkResolve();
  } else if (package == PT::PACKEGE_TYPE_TEXTURE) {
    checkSWEquipRed();
  } else if (package == PT::PACKEGE_TYPE_MASSACRE_EQUIP) {
    // A piece taken off may break the full suit, so the suit skill is checked before the badges.
    checkSuitWearNum();
    checkEquipRed();
    checkExchangeRed();
  } else if (package == PT::PACKAGE_TYPE_DRAGON_STAMP) {
    checkEquipRed();
  } else if (package != PT::PACKEGE_TYPE_STAMP_EQUIP &&
             package != PT::PACKAGE_TYPE_NORMAL) {
    // Signets and the normal bag get past this test without a badge call: their checks read the
    // grids when asked and keep no flag here. Other packages do not concern these pages and cause
    // no redraw.
    return;
  }
  pushPages();
}

// Redraws the feature's pages. The flag lets a caller that has already updated the kill-god and
// exchange pages leave them out.
void killerController::pushPages(bool withKillGodPages) {
  if (withKillGodPages) {
    updateKillGod();
    updateExchageView();
  }
  // A view that is not there, or does not implement KillerPageApi, casts to null and is skipped,
  // so this can be called whichever pages are open.
  for (const char* name : {"killerSignet", "killerShenWenBaseView", "killerEquip", "killerSuitExchange"})
    if (auto* page = dynamic_cast<KillerPageApi*>(getView(name))) page->updateView();
}

void killerController::updateKillGod(const Value&) {
  if (auto* page = dynamic_cast<KillerPageApi*>(getView("killerGod"))) page->updateView();
}

void killerController::updateExchageView(const Value&) {
  if (auto* page = dynamic_cast<KillerPageApi*>(getView("killerExchange"))) page->updateView();
}

// Order matters here: the record is stored first, because the officer tasks, the badges and the
// pages all read the level back through the model.
void killerController::kill_god_info(const core::NetMessage& m) {
  killerModel* md = model();
  if (!md) return;
  const Value record = Value::table({{"uid", m.get("uid")}, {"level", m.get("level")}, {"exp_value", m.get("exp_value")}});
  // The official-rank tasks read the kill-god level: a changed level has them
  // counted again, once the new level is kept so that they read it.
  const bool levelChanged = md->setKillerInfo(record);
  if (levelChanged)
    if (GuanZhiController* gz = GuanZhiController::instance()) gz->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_SHASHEN);
  // The stage decides which pieces can be upgraded.
  md->checkEquipRed();
  updateKillGod();
  updateExchageView();
  checkEquipRed();
  // The stage also opens rune slots and gates the signet and suit pages.
  checkSWEquipRed();
  // The two kill-god pages were redrawn above, so they are left out here.
  pushPages(false);
}

// ---------------------------------------------------------------- the record

int64_t killerController::get_kill_god_Level() {
  killerController* c = instance();
  return c && c->model() ? c->model()->get_kill_god_Level() : 0;
}
int64_t killerController::get_kill_god_Stars() { return killerRules::stars(get_kill_god_Level()); }
int64_t killerController::get_kill_god_jie() { return killerRules::stage(get_kill_god_Level(), getMaxLevel()); }
int64_t killerController::get_cur_energet() {
  killerController* c = instance();
  return c && c->model() ? c->model()->get_cur_energet() : 0;
}
// Loads the rows on first use and keeps them; later calls return a reference to the same vector,
// which lives as long as the controller.
const std::vector<Value>& killerController::killGodData() const {
  if (!killGodData_) killGodData_ = killerModel::loadKillGodData();
  return *killGodData_;
}

// There is one row per level, so the row count is the top level. Without a controller it is 0,
// which callers must treat as no levels at all.
int64_t killerController::getMaxLevel() {
  killerController* c = instance();
  return c ? static_cast<int64_t>(c->killGodData().size()) : 0;
}
// Ten levels make a stage, and a partly filled last block counts as one: 100 rows give 10 stages,
// 101 give 11.
int64_t killerController::getMaxJie() { return core::divUp(getMaxLevel(), 10); }

// Level 1 sits at index 0, and each row is split by job. Level 0 and a level past the last row
// have no current row and give nil.
Value killerController::getCurConfig() {
  killerController* c = instance();
  const int64_t level = get_kill_god_Level();
  if (!c || level <= 0 || level > static_cast<int64_t>(c->killGodData().size())) return Value();
  return c->killGodData()[static_cast<size_t>(level - 1)].get(jobValue());
}

// Unlike getCurConfig this never runs off the end: at the top level it returns the last row again.
// With 100 rows, level 0 gives the row of level 1, level 40 that of 41, and level 100 that of 100.
Value killerController::getNextConfig() {
  killerController* c = instance();
  const int64_t n = getMaxLevel();
  if (!c || n == 0) return Value();
  // A negative level is taken as 0, which keeps the index below from falling under zero.
  const int64_t held = std::max<int64_t>(0, get_kill_god_Level());
  const int64_t level = held >= n ? n : held + 1;
  return c->killGodData()[static_cast<size_t>(level - 1)].get(jobValue());
}

// Both limits are inclusive. This gate applies on top of the is_open_sys test that whenOpen makes
// before a badge check runs.
bool killerController::isSysOpen() { return me().getAllLevel() >= 10000 && GameData::instance().getServerStartDay() >= 10; }

// ---------------------------------------------------------------- conversions

Value killerController::getPowerDataBylevel() {
  // Finds the row whose req_level band holds the player's level. Both ends of a band belong to it
  // and the first match wins. When no band fits, the empty table makes the fields read as missing.
  const Value rows = ConfigManager::getShippedConfig("KillPowerData", Value());
  const int64_t level = me().getLevel();
  Value found = Value::table();
  for (int64_t i = 1; rows.isTable() && i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value band = rows.get(i).get("req_level");
    if (level >= band.get(1).asInt() && level <= band.get(2).asInt()) return rows.get(i);
  }
  return found;
}

// The list has one entry even when no band fits; that entry is then an empty table.
std::vector<Value> killerController::getExchangeData() { return {getPowerDataBylevel()}; }

int64_t killerController::getLeftExchageCnt() {
  const Value row = getPowerDataBylevel();
  const Value turns = me().getModuleData(MT::MODULE_TYPE_KILL_GOD_EXP_TURN);
  // Whether day_times exists is passed beside its value, so that the rule can tell a missing limit
  // from a limit of 0. Field 2 of the turn record is the bought count, the same one
  // getVipHasBuyCnt returns.
  return killerRules::leftConversions(row.get("day_times").asInt(), !row.get("day_times").isNil(),
                                      turns.get(int64_t{2}).asInt(), turns.get(int64_t{1}).asInt());
}

int64_t killerController::getVipHasBuyCnt() {
  return me().getModuleData(MT::MODULE_TYPE_KILL_GOD_EXP_TURN).get(int64_t{2}).asInt();
}

int64_t killerController::vipAllowance() {
  return ConfigManager::getShippedConfig("KillPowerBuyCountData", L(me().getVip())).get("day_tatol_times").asInt();
}

int64_t killerController::vipPrice() {
  return ConfigManager::getShippedConfig("KillPowerBuyCountData", L(me().getVip())).get("req_gold").asInt();
}

// Only gathers the facts; the verdict and its reason come from killerRules. The page and the badge
// both go through here and therefore agree.
killerRules::ConversionCheck killerController::isCanTranslate() {
  killerRules::ConversionState s;
  s.left = getLeftExchageCnt();
  s.coins = me().getMoney();
  s.reqMoney = getPowerDataBylevel().get("req_money").asInt();
  s.level = me().getLevel();
  // The group for the player's current metempsychosis level holds rows by job. If none matches the
  // job, rollbackLevel keeps its default.
  const Value group = ConfigManager::getShippedConfig("MetempsychosisData", L(me().getmetemLevel()));
  for (int64_t i = 1; group.isTable() && i <= static_cast<int64_t>(group.size()); ++i)
    if (group.get(i).get("job").asInt() == jobValue()) s.rollbackLevel = group.get(i).get("rollback_level").asInt();
  return killerRules::canConvert(s);
}

bool killerController::checkKillerRed() const {
  if (!isSysOpen()) return false;
  // Needed because getNextConfig repeats the last row at the top level; without this test leftover
  // energy could light the badge with nothing left to gain.
  if (get_kill_god_Level() >= getMaxLevel()) return false;
  const Value next = getNextConfig();
  return get_cur_energet() >= next.get("req_exp").asInt() && me().getAllLevel() >= next.get("req_level").asInt();
}

bool killerController::checkExchageRed() const {
  return isSysOpen() && get_kill_god_Level() < getMaxLevel() && isCanTranslate().ok;
}

// Levelling up and converting share one message and differ only in the argument: 1 levels up, 2
// converts.
void killerController::sendUpLevel() const { core::Network::instance().sendMsg("up_kill_god_level", {L(1)}); }
void killerController::sendConvert() const { core::Network::instance().sendMsg("up_kill_god_level", {L(2)}); }
void killerController::sendBuyCount(int64_t count) const {
  core::Network::instance().sendMsg("buy_kill_god_count", {L(count)});
}

// ---------------------------------------------------------------- signets and the slaughter suit

int64_t killerController::neededStage(int64_t itemType) {
  return killerRules::neededStage(ConfigManager::getItemData(L(itemType)).get("value").asInt());
}

bool killerController::stageReached(int64_t itemType) { return get_kill_god_jie() >= neededStage(itemType); }

// Tells whether the worn signet in this type's slot can be raised towards the given type. An empty
// slot fails, since the cost is read from the upgrade row of the signet being worn.
bool killerController::checkEquiIsCanUp(int64_t signetType) {
  if (!stageReached(signetType)) return false;
  // Slot and level are digit pairs of the type: for 703120, 703 % 100 gives slot 3 and 70312 % 100
  // gives level 12.
  const int64_t slot = signetType / 1000 % 100, level = signetType / 10 % 100;
  const auto& worn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP);
  auto it = worn.find(slot);
  if (it == worn.end()) return false;
  const int64_t wornType = it->second.get("item_type").asInt();
  if (level <= wornType / 10 % 100) return false;
  const Value row = ConfigManager::getItemUpgradeData(L(wornType));
  // A missing material reads as 0 and refuses the upgrade below, while a missing amount means one
  // piece. Only the first material of the row is looked at.
  const int64_t material = firstOf(row.get("req_id"), L(0)).asInt(), amount = firstOf(row.get("req_num"), L(1)).asInt();
  return material != 0 && held(material) >= amount;
}

bool killerController::checkSignetRed() {
  const auto& worn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP);
  for (int64_t slot = 1; slot <= 6; ++slot) {
    auto it = worn.find(slot);
    const int64_t wornLevel = it == worn.end() ? 1 : it->second.get("item_type").asInt() / 10 % 100;
    // Levels up to the worn one are refused by checkEquiIsCanUp, so only the next level can
    // succeed: with level 4 worn, 2 to 5 are tried and only 5 can pass. The cap keeps the search
    // within the highest signet level.
    for (int64_t level = 2; level <= std::min(KC::Max_YinJi_Jie, wornLevel + 1); ++level)
      if (checkEquiIsCanUp(BagController::getSignetEquipIdByLevel(slot, level))) return true;
  }
  return false;
}

// The skill level is the highest one that at least six worn signets reach, tried from the top
// down. Worn levels 3, 3, 4, 5, 5 and 6 give 3; five signets give 0 whatever their levels. The
// number of configured skill levels caps the result.
int64_t killerController::getActSkillLevel() {
  const Value levels = ConfigManager::getShippedConfig("MagicTypeData", L(KC::SIGNET_MAGIC_TYPE));
  const int64_t top = levels.isTable() ? static_cast<int64_t>(levels.size()) : 0;
  std::vector<int64_t> worn;
  for (const auto& [slot, r] : grid(PT::PACKEGE_TYPE_STAMP_EQUIP)) worn.push_back(r.get("item_type").asInt() / 10 % 100);
  for (int64_t l = top; l >= 1; --l)
    if (std::count_if(worn.begin(), worn.end(), [l](int64_t w) { return w >= l; }) >= 6) return l;
  return 0;
}

// Asks only that slots 1 to 6 are filled; the signets' levels play no part.
bool killerController::isCanActSkill() {
  const auto& worn = grid(PT::PACKEGE_TYPE_STAMP_EQUIP);
  for (int64_t slot = 1; slot <= 6; ++slot)
    if (!worn.count(slot)) return false;
  return true;
}

// The weakest piece sets the level of the whole suit: nine pieces at 5 and one at 3 give 3. Fewer
// than ten pieces give 0, and the starting value of 10 caps the result.
int64_t killerController::getSuitSkillLevel() {
  const std::vector<Value> worn = getKillerSuitByLevel(1);
  if (worn.size() < 10) return 0;
  int64_t low = 10;
  for (const Value& r : worn) low = std::min(low, r.get("item_type").asInt() / 10 % 100);
  return low;
}

// Once fewer than ten pieces are worn, the suit skill is taken off its shortcut and out of the
// player's skills, and the removal is announced.
void killerController::checkSuitWearNum() {
  if (getKillerSuitByLevel(1).size() >= 10) return;
  MainPlayData& me = MainPlayData::instance();
  for (const auto& [index, slot] : me.shortCuts) {
    // A first value of 0 marks an empty shortcut, the same value that is written below to clear
    // one.
    if (slot.first == 0 || slot.second != killerConst::killerSuitMagicType) continue;
    if (HudController* hud = HudController::instance()) hud->setOneShortCustSkill(index, 0, 0);
    me.removeSkill(killerConst::killerSuitMagicType);
    core::EventBus::instance().dispatchEvent(core::Event::MainPlayerWarSkillUDel,
                                             Value(static_cast<long long>(killerConst::killerSuitMagicType)));
    // Leaving at once also means the loop does not go on over shortCuts after the HUD was told to
    // change one.
    return;
  }
}

void killerController::sortBagDatas(std::vector<Value>& runes) {
  if (runes.size() < 2) return;
  // Keys are computed once per rune, as each needs table lookups and attribute decoding that would
  // be costly inside the comparison. The stable sort leaves runes with equal keys in their
  // incoming order.
  std::vector<std::pair<killerRules::RuneKey, Value>> keyed;
  for (const Value& r : runes) keyed.emplace_back(keyOf(r), r);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return killerRules::before(a.first, b.first); });
  for (size_t i = 0; i < runes.size(); ++i) runes[i] = keyed[i].second;
}

namespace {
// A piece's stage: ceil(value / 10) of its configuration.
int64_t stageOf(const Value& record) { return killerController::neededStage(record.get("item_type").asInt()); }
}  // namespace

// Returns the worn pieces of at least the given level in slot order. With levels 2, 3 and 5 worn,
// asking for 3 returns two pieces; asking for 1 returns every piece whose level digits are not
// zero.
std::vector<Value> killerController::getKillerSuitByLevel(int64_t level) {
  std::vector<Value> out;
  const auto& worn = grid(PT::PACKEGE_TYPE_MASSACRE_EQUIP);
  for (int64_t slot = 1; slot <= 10; ++slot) {
    auto it = worn.find(slot);
    if (it != worn.end() && it->second.get("item_type").asInt() / 10 % 100 >= level) out.push_back(it->second);
  }
  return out;
}

// Hands and rings come in pairs, so such a piece may go to either side. Its own slot is taken if
// free, then the partner if free, otherwise the side with the lower stage.
int64_t killerController::getKillerSuitCanWearPos(int64_t itemType) {
  using namespace killerConst;
  const int64_t own = itemType / 1000 % 100;
  int64_t partner = 0;
  // Finding the partner by adding or subtracting one relies on each right slot being numbered
  // directly after its left one.
  if (own == KILLER_EQUIP_POSITION_HAND_L || own == KILLER_EQUIP_POSITION_RING_L) partner = own + 1;
  else if (own == KILLER_EQUIP_POSITION_HAND_R || own == KILLER_EQUIP_POSITION_RING_R) partner = own - 1;
  else return own;
  const auto& worn = grid(PT::PACKEGE_TYPE_MASSACRE_EQUIP);
  auto here = worn.find(own), there = worn.find(partner);
  if (here == worn.end()) return own;
  if (there == worn.end()) return partner;
  // The comparison is strict, so equal stages replace the piece in the own slot: stage 5 here and
  // 3 there picks the partner, 4 and 4 picks the own slot.
  return stageOf(there->second) < stageOf(here->second) ? partner : own;
}

int64_t killerController::killerPiece(int64_t slot, int64_t level) {
  return LegendEquipController::getTheLegendEquipIdByRules(slot, level, KC::KILLER_SUIT_FAMILY);
}

bool killerController::checkCanLvUp(int64_t itemType) {
  const Value row = ConfigManager::getItemUpgradeData(L(itemType));
  if (!row.isTable()) return false;
  const int64_t material = firstOf(row.get("req_id"), L(0)).asInt(), amount = firstOf(row.get("req_num"), L(1)).asInt();
  const int64_t result = row.get("target_itemtype").asInt();
  // A recipe that makes nothing is the top of the line.
  if (result == 0 || material == 0) return false;
  // The stage is asked of the piece that would be made, not of the one being upgraded.
  return stageReached(result) && held(material) >= amount;
}

// Reads a flag kept by the model, as does the exchange check below. It is only as fresh as the
// last checkEquipRed, so events that can alter the outcome must call that first.
bool killerController::checkKillerSuitRed() const { return model() && model()->equipRed(); }
bool killerController::checkSuitExchangeRed() const { return model() && model()->equipExchangeRed(); }

void killerController::checkEquipRed() {
  if (killerModel* m = model()) m->checkEquipRed();
}

void killerController::checkExchangeRed() {
  if (killerModel* m = model()) m->check_red_dh();
}

std::vector<Value> killerController::getDHConfig() {
  killerModel* m = model();
  return m ? m->getDHConfig() : std::vector<Value>{};
}

namespace {
// The worn slaughter pieces' levels by slot, those of at least `floor`.
std::map<int64_t, int64_t> wornSuitLevels(int64_t floor) {
  std::map<int64_t, int64_t> out;
  for (const auto& [slot, r] : grid(PT::PACKEGE_TYPE_MASSACRE_EQUIP)) {
    const int64_t level = r.get("item_type").asInt() / 10 % 100;
    if (slot >= 1 && slot <= 10 && level >= floor) out[slot] = level;
  }
  return out;
}
// One line per slot: the piece at its level, green when it counts, grey when not.
std::string suitLines(const std::vector<std::pair<int64_t, int64_t>>& slotAndLevel, const std::map<int64_t, int64_t>& active) {
  std::string text;
  for (size_t i = 0; i < slotAndLevel.size(); ++i) {
    const auto [slot, level] = slotAndLevel[i];
    text += " " + core::utility::fillPlaceholders("<font color='%s'>%s</font>",
                                                  {active.count(slot) ? "#46b038" : "#6C6C6C",
                                                   ConfigManager::getItemName(L(killerController::killerPiece(slot, level)))});
    // The break goes between lines only, so the text does not end in an empty line.
    if (i + 1 < slotAndLevel.size()) text += "<br/>";
  }
  return text;
}
std::vector<int64_t> allSlots() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }
}  // namespace

// Lists the pieces of one part, or of the whole suit without a type, all named at a single level.
// With next given, that is the level shown and required. With next 5 and levels 4 and 6 worn, both
// lines name level 5, the first grey and the second green, and the part is not complete.
KillerSuitText killerController::getTheKillerSuit(std::optional<int64_t> next, std::optional<int64_t> type) {
  std::vector<int64_t> parts;
  if (!type) {
    // A type that is not in the table leaves parts empty, which ends in an empty text that is not
    // complete.
    parts = allSlots();
  } else if (auto it = KC::TYPE_TO_PART.find(*type); it != KC::TYPE_TO_PART.end()) {
    parts = it->second;
  }
  // Without a target level any worn piece counts, from level 1 up.
  const std::map<int64_t, int64_t> active = wornSuitLevels(next ? *next : 1);
  KillerSuitText out;
  if (next) {
    out.level = *next;
  } else if (!type) {
    // An incomplete suit has skill level 0, but there is no piece to name at 0, so level 1 is
    // shown.
    out.level = std::max<int64_t>(1, getSuitSkillLevel());
  } else {
    // Zero stands for nothing found yet. The part takes its lowest worn level, so 4 and 6 give 4,
    // and a part with nothing worn shows level 1.
    int64_t lowest = 0;
    for (int64_t slot : parts)
      if (auto it = active.find(slot); it != active.end()) lowest = lowest == 0 ? it->second : std::min(lowest, it->second);
    out.level = lowest == 0 ? 1 : lowest;
  }
  std::vector<std::pair<int64_t, int64_t>> lines;
  size_t counted = 0;
  for (int64_t slot : parts) {
    lines.emplace_back(slot, out.level);
    counted += active.count(slot);
  }
  out.text = suitLines(lines, active);
  out.complete = !parts.empty() && counted >= parts.size();
  return out;
}

namespace {
// Names each slot at its own worn level, where getTheKillerSuit uses one level for all lines. An
// empty slot shows the level 1 piece in grey.
KillerSuitText wornSuitText(const std::vector<int64_t>& slots) {
  const std::map<int64_t, int64_t> worn = wornSuitLevels(1);
  std::vector<std::pair<int64_t, int64_t>> lines;
  for (int64_t slot : slots) {
    auto it = worn.find(slot);
    lines.emplace_back(slot, it == worn.end() ? 1 : it->second);
  }
  KillerSuitText out;
  out.text = suitLines(lines, worn);
  out.complete = std::all_of(slots.begin(), slots.end(), [&](int64_t s) { return worn.count(s) > 0; });
  return out;
}
}  // namespace

KillerSuitText killerController::getTheKillerSuit2() { return wornSuitText(allSlots()); }

KillerSuitText killerController::getTheKillerSuit3(int64_t itemType) {
  // Takes the slot out of the type's digits: 703120 % 100000 is 3120, and dividing by 1000 gives
  // slot 3.
  const std::optional<int64_t> type = KC::PART_TO_TYPE(itemType % 100000 / 1000);
  // A slot outside the parts yields an empty text, which the item tip leaves out.
  if (!type) return {"", 1, true};
  // The lookup throws on an unknown key, so each type that PART_TO_TYPE can return must have an
  // entry in TYPE_TO_PART.
  return wornSuitText(KC::TYPE_TO_PART.at(*type));
}

// The effect list is kept under the left slot of a pair, so the right hand and right ring step
// back by one to share it.
int64_t killerController::getKillerSuitEffect(int64_t slot, int64_t level) {
  if (slot == KC::KILLER_EQUIP_POSITION_HAND_R || slot == KC::KILLER_EQUIP_POSITION_RING_R) --slot;
  auto it = KC::KILLER_EFFECTS.find(slot);
  if (it == KC::KILLER_EFFECTS.end() || it->second.empty()) return 0;
  // Levels outside the list use its nearest end: with three effects, level 0 gives the first and
  // level 7 the third. The emptiness test above matters, as the clamp needs an upper bound of at
  // least 1.
  const size_t at = static_cast<size_t>(std::clamp<int64_t>(level, 1, static_cast<int64_t>(it->second.size())));
  return it->second[at - 1];
}

void killerController::showKillerEquipSuit(const Value& record) {
  if (!open(KC::SYS_KILLER_SUIT)) return;
  core::UI& ui = core::UI::instance();
  // The window is opened only if it is closed, but the record is handed over either way, so a
  // second call refreshes the open window.
  if (!ui.isOpened("killerEquipSuit")) ui.open("killerEquipSuit");
  if (auto* suit = dynamic_cast<KillerSuitApi*>(ui.getOpenedUI("killerEquipSuit"))) suit->updateViewInfo(record);
}

// ---------------------------------------------------------------- divine runes

int64_t killerController::runeSlot(int64_t itemType) { return itemType % 1000000 / 10000; }
// Slots are grouped by six: 1 to 6 are group 1, 7 to 12 group 2 and 13 to 18 group 3.
int64_t killerController::getShenWenBigType(int64_t itemType) { return core::divUp(runeSlot(itemType), 6); }
// Reads the thousands digit, so 2073100 gives 3. The comparisons and the decompose filter use
// name_color from the item table instead.
int64_t killerController::getShenColor(int64_t itemType) { return itemType / 1000 % 10; }

// The level in exdata wins over swLv whenever it is present, even as 0, which then reads as 1. A
// record with neither is level 1, so the result can always be used as a row number from 1.
int64_t killerController::runeLevel(const Value& record) {
  const Value v = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_TEXTURE_LEVEL);
  if (!v.isNil()) return std::max<int64_t>(1, v.asInt());
  const Value sw = record.get("swLv");
  return sw.isNil() ? 1 : std::max<int64_t>(1, sw.asInt());
}

// Tells whether a rune slot is open, and if not, why. An explicit slot takes precedence over the
// one in the item type; with neither, or with no row for the slot, it is closed without a reason.
std::pair<bool, std::string> killerController::canWearShenWen(std::optional<int64_t> itemType, std::optional<int64_t> slot) {
  if (!itemType && !slot) return {false, ""};
  const int64_t pos = slot ? *slot : runeSlot(*itemType);
  const Value row = ConfigManager::getShippedConfig("TextureOpenData", L(pos));
  if (!row.isTable()) return {false, ""};
  bool isOpen = true;
  std::string tip;
  if (get_kill_god_jie() < row.get("req_kill_lv").asInt()) {
    isOpen = false;
    tip = core::utility::fillPlaceholders("杀神%s阶开启", {std::to_string(row.get("req_kill_lv").asInt())});
  }
  const int64_t merges = GameData::instance().getServerMergetCnt();
  // A server never merged keeps the slot closed, one merge needs the required days, and further
  // merges drop the wait. With 3 days required, one merge on day 2 is closed and on day 3 open.
  // This reason replaces the stage reason when both fail.
  if (merges == 0 || (merges == 1 && GameData::instance().getServerMergetDay() < row.get("req_merge_day").asInt())) {
    isOpen = false;
    tip = "合服天数不足";
  }
  return {isOpen, isOpen ? "" : tip};
}

// Rates a value within the range its slot allows for this attribute and job. The first matching
// row decides, and an attribute without a row counts as one star.
int64_t killerController::getShenWenAttrStar(int64_t itemType, int64_t attrType, int64_t value, std::optional<int64_t> job) {
  const int64_t j = job ? *job : jobValue();
  const Value rows = ConfigManager::getShippedConfig("TextureAttrData", L(runeSlot(itemType)));
  for (int64_t i = 1; rows.isTable() && i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value r = rows.get(i);
    if (r.get("attr_type").asInt() == attrType && r.get("prof").asInt() == j)
      return killerRules::attrStars(value, r.get("min_attr_value").asInt(), r.get("max_attr_value").asInt());
  }
  return 1;
}

std::vector<RuneAttr> killerController::getShenWenAttrValues(const Value& record) {
  std::vector<RuneAttr> out;
  const Value attrs = record.get("attrs");
  const int64_t t = record.get("item_type").asInt();
  for (int64_t i = 1; attrs.isTable() && i <= static_cast<int64_t>(attrs.size()); ++i) {
    const AttributeConsts::Premium p = AttributeConsts::decodePremium(attrs.get(i).asInt());
    // Entries of other kinds are left out, so the result can be shorter than the attrs list.
    if (!AttributeConsts::tongLingEntry(p.code)) continue;
    // The ordinal is the place in the record's attrs, not in this result: if entry 1 is skipped,
    // entry 2 comes first here but keeps ordinal 2. sendReplace sends that number. The key is the
    // code plus one, while the star lookup takes the plain code.
    out.push_back({i, p.code + 1, p.value, getShenWenAttrStar(t, p.code, p.value)});
  }
  return out;
}

// No record gives no value at all, whereas a rune without usable attributes gives 0.
std::optional<int64_t> killerController::getShenWenStar(const Value& record) {
  if (!record.isTable()) return std::nullopt;
  int64_t sum = 0;
  for (const RuneAttr& a : getShenWenAttrValues(record)) sum += a.star;
  return sum;
}

// The best single attribute, not the sum; the decompose filter judges a rune by it.
int64_t killerController::getShenwenMaxStar(const Value& record) {
  int64_t top = 0;
  for (const RuneAttr& a : getShenWenAttrValues(record)) top = std::max(top, a.star);
  return top;
}

// Adds two parts: the rune's base attributes scaled by its level, and what getTLJPFight makes of
// the record itself. An unknown type or level gives 0.
double killerController::getShenWenFight(const Value& record, std::optional<int64_t> job) {
  if (!record.isTable()) return 0;
  const int64_t j = job ? *job : jobValue();
  const Value row = ConfigManager::getShippedConfig("TextureData", record.get("item_type")).get(runeLevel(record));
  if (!row.isTable()) return 0;
  // The rate is in ten-thousandths, so 12500 means 1.25.
  const double rate = row.get("attr_rate").asNumber() / 10000.0;
  Value scaled = Value::table();
  // Attribute sets for the jobs follow one another, so the job number is added to the base id.
  const Value set = ConfigManager::getAttributeData(row.get("attribute_id").asInt() + j, static_cast<int>(j));
  if (auto t = set.asTable())
    t->forEach([&](const core::Key& k, const Value& v) {
      // The row's own id is numeric as well and must not be counted as an attribute. Each value is
      // rounded down on its own: 101 at a rate of 1.25 becomes 126.
      if (k.isString() && k.asString() != "id" && v.isNumber()) scaled.set(k, Value(std::floor(v.asNumber() * rate)));
    });
  const double base = static_cast<double>(config::fightCapacity(0, static_cast<int>(j), scaled));
  return base + static_cast<double>(LegendEquipController::getTLJPFight(record, Value(), static_cast<int>(j)));
}

// True when a beats b. With nothing to compare against, as for an empty slot, any rune is an
// improvement.
bool killerController::checkShenWenData(const Value& a, const Value& b) {
  if (!b.isTable()) return true;
  const killerRules::RuneKey kb = keyOf(b);
  return killerRules::better(keyOf(a), &kb);
}

Value killerController::wornRune(int64_t slot) {
  const auto& worn = grid(PT::PACKEGE_TYPE_TEXTURE);
  auto it = worn.find(slot);
  return it == worn.end() ? Value() : it->second;
}

std::vector<Value> killerController::storedRunes() {
  std::vector<Value> out;
  for (const auto& [g, r] : grid(PT::PACKEGE_TYPE_TEXTURE_STORAGE)) out.push_back(r);
  return out;
}

// Lists the stored runes for a slot that beat the given one, in the rune feature's order. A nil
// record lists all stored runes of that slot.
std::vector<Value> killerController::getShenWenByPos(int64_t slot, const Value& record) {
  std::vector<Value> out;
  for (const Value& r : storedRunes())
    if (runeSlot(r.get("item_type").asInt()) == slot && checkShenWenData(r, record)) out.push_back(r);
  sortBagDatas(out);
  return out;
}

bool killerController::checkShenWenCanLvUp(int64_t slot) {
  const Value worn = wornRune(slot);
  if (!worn.isTable()) return false;
  // The row after the current level holds the cost of reaching it; no such row means the rune is
  // at its top level.
  const Value next = ConfigManager::getShippedConfig("TextureData", worn.get("item_type")).get(runeLevel(worn) + 1);
  if (!next.isTable()) return false;
  return getEssence() >= next.get("upgrade_exp").asInt() && me().getMoney() >= next.get("upgrade_money").asNumber();
}

bool killerController::checkShenWenPosChangeRed(int64_t slot) {
  return canWearShenWen(std::nullopt, slot).first && !getShenWenByPos(slot, wornRune(slot)).empty();
}

bool killerController::checkShenWenPosRed(int64_t slot) {
  // A closed slot shows no badge, not even for a rune in it that could be levelled up.
  if (!canWearShenWen(std::nullopt, slot).first) return false;
  return checkShenWenPosChangeRed(slot) || checkShenWenCanLvUp(slot);
}

void killerController::checkSWEquipRed() {
  swEquipRed_ = false;
  // Covers the 18 rune slots and stops at the first that has something to do, since one is enough
  // for the badge.
  for (int64_t slot = 1; slot <= 18 && !swEquipRed_; ++slot) swEquipRed_ = checkShenWenPosRed(slot);
}

int64_t killerController::decomposeColorChoice() {
  setController* s = setController::instance();
  const int64_t v = s ? s->getValueByKey(setConst::SHENWEN_FJ_COLOR) : 0;
  // The setting is an index into the colour limits, and only 1 up to the last entry is accepted.
  // An unset or out-of-range setting becomes the default, because checkShenWenEat indexes the
  // table with the result unchecked. The star choice works the same way.
  return v >= 1 && v < static_cast<int64_t>(KC::SHEN_WEN_STAGE_VALUE.size()) ? v : KC::SHEN_WEN_STAGE_DEFAULT;
}

int64_t killerController::decomposeStarChoice() {
  setController* s = setController::instance();
  const int64_t v = s ? s->getValueByKey(setConst::SHENWEN_FJ_STAR) : 0;
  return v >= 1 && v < static_cast<int64_t>(KC::SHEN_WEN_STAR_VALUE.size()) ? v : KC::SHEN_WEN_STAR_DEFAULT;
}

bool killerController::checkShenWenEat(const Value& record) {
  const int64_t color = ConfigManager::getItemData(record.get("item_type")).get("name_color").asInt();
  return killerRules::mayDecompose(color, getShenwenMaxStar(record),
                                   KC::SHEN_WEN_STAGE_VALUE[static_cast<size_t>(decomposeColorChoice())],
                                   KC::SHEN_WEN_STAR_VALUE[static_cast<size_t>(decomposeStarChoice())]);
}

std::vector<Value> killerController::getCanEatShenWenItems() {
  std::vector<Value> out;
  for (const Value& r : storedRunes()) {
    const Value worn = wornRune(runeSlot(r.get("item_type").asInt()));
    // A stored rune is offered for decomposing only if its slot already holds a rune, it passes
    // the player's colour and star limits, and it does not beat the worn one. Runes for an empty
    // slot are thus kept.
    if (!worn.isTable() || !checkShenWenEat(r) || checkShenWenData(r, worn)) continue;
    out.push_back(r);
  }
  sortBagDatas(out);
  return out;
}

// Stored runes feed both flags: they may be fodder for decomposing or replacements for worn runes.
void killerController::checkResolve() {
  haveFj_ = !getCanEatShenWenItems().empty();
  checkSWEquipRed();
}

int64_t killerController::getEssence() { return me().getModuleData(MT::MODULE_TYPE_VALUE_TYPE).get(int64_t{1}).asInt(); }

// No value means the menu number is out of range; 0 means the menu exists but has no formula row.
// The badge treats both as nothing to make.
std::optional<int64_t> killerController::getCanComposeNum(int64_t menu) {
  if (menu < 1 || menu > static_cast<int64_t>(KC::SHENWEN_COMPOSE_MENUE.size())) return std::nullopt;
  const Value row = ConfigManager::getShippedConfig("TextureFormulaData", L(menu));
  if (!row.isTable()) return 0;
  std::vector<std::pair<int64_t, int64_t>> need;
  const Value types = row.get("req_item_types"), nums = row.get("req_item_nums");
  // The two lists run in parallel: entry i pairs the number held of an ingredient with the number
  // one composition needs.
  for (int64_t i = 1; types.isTable() && i <= static_cast<int64_t>(types.size()); ++i)
    need.emplace_back(held(types.get(i).asInt()), nums.get(i).asInt());
  return killerRules::composeCount(need);
}

bool killerController::check_sw_compose_red(int64_t menu) const { return getCanComposeNum(menu).value_or(0) > 0; }

// Reacts to a rune that has arrived: a notice for a high-star attribute, then an offer to wear it
// if its slot is open and it beats the worn rune.
void killerController::updateShenWenItem(const Value& record) {
  const int64_t id = record.get("item_id").asInt();
  bool stored = false;
  for (const Value& r : storedRunes()) stored = stored || r.get("item_id").asInt() == id;
  // The record is acted on only while a rune with its id is in the store, so the offer concerns a
  // rune the player still has there.
  if (!stored) return;
  const int64_t t = record.get("item_type").asInt();
  for (const RuneAttr& a : getShenWenAttrValues(record))
    if (a.star >= 10) {
      TipController::instance().showGetSuiPian(t, record);
      // One notice per rune is enough, even with several attributes of ten stars or more. It is
      // shown before the slot test, so a rune that cannot be worn yet is announced too.
      break;
    }
  if (!canWearShenWen(t).first) return;
  const Value worn = wornRune(runeSlot(t));
  if (worn.isTable() && !checkShenWenData(record, worn)) return;
  core::UI& ui = core::UI::instance();
  if (!ui.isOpened("ShenWenGetNew")) ui.open("ShenWenGetNew");
  if (auto* offer = dynamic_cast<RuneOfferApi*>(ui.getOpenedUI("ShenWenGetNew"))) offer->updateViewInfo(record);
}

void killerController::sendInlay(int64_t slot, int64_t itemId) const {
  core::Network::instance().sendMsg("inlaid_texture", {L(slot), L(itemId)});
}
void killerController::sendUpgradeRune(int64_t slot) const { core::Network::instance().sendMsg("upgrade_texture", {L(slot)}); }
void killerController::sendResolve(const std::vector<int64_t>& itemIds) const {
  // The ids travel as a single array argument, not as one argument each.
  Value ids = Value::array();
  for (int64_t id : itemIds) ids.push(L(id));
  core::Network::instance().sendMsg("resolve_texture", {ids});
}
void killerController::sendCompose(int64_t menu, int64_t count, bool charm) const {
  core::Network::instance().sendMsg("texture_formula", {L(menu), L(count), Value(charm)});
}

// Looks for one attribute of the secondary rune worth moving to the main one. Something must be
// there to be replaced, so a main rune without usable attributes fails.
bool killerController::checkCanExchange(const Value& main, const Value& secondary) {
  if (!main.isTable() || !secondary.isTable()) return false;
  const std::vector<RuneAttr> mine = getShenWenAttrValues(main), theirs = getShenWenAttrValues(secondary);
  if (mine.empty()) return false;
  for (const RuneAttr& m : mine)
    for (const RuneAttr& s : theirs) {
      // An attribute may replace its own kind, or any other if the main rune lacks it, which keeps
      // the main rune from holding the same one twice. It must also have more stars. If the main
      // has A at 5 and B at 3, then B at 4 qualifies against B, and C at 4 also against B, but A
      // at 4 against neither.
      const bool lacks = std::none_of(mine.begin(), mine.end(), [&](const RuneAttr& a) { return a.attrKey == s.attrKey; });
      if ((s.attrKey == m.attrKey || lacks) && s.star > m.star) return true;
    }
  return false;
}

// The secondary rune comes before the main one in both pairs of arguments, and the ordinals are
// the places in each record's attrs, counted from 1.
void killerController::sendReplace(int64_t secondaryId, int64_t mainId, const RuneAttr& secondary, const RuneAttr& main) const {
  core::Network::instance().sendMsg("reset_texture", {L(secondaryId), L(mainId), L(secondary.ordinal), L(main.ordinal)});
}

}  // namespace game
