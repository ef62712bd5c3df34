/*
 * Routes activity tabs to the family controllers that build their data, times them, and answers
 * numbered questions about the player's progress. Selecting a tab stores it, clears its
 * first-login badge and calls the family, which hands its data to updateTheChildView for the page
 * on screen. Tabs, as the windows number them, and slots, as the configuration numbers them, are
 * separate 1-based numberings joined by getRealIndexInConfig, so configuration fields must be read
 * by slot. The statistics at the end keep no state and read the other features' controllers and
 * models at each call.
 */
#include "qvgame/ActManager/ActManagerController.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "config/ActivityHallData.h"
#include "config/CombatPower.h"
#include "config/GameFacts.h"
#include "config/MagicData.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/juewei/jueweiController.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/lucky/LuckyController.h"
#include "qvgame/lunhui/lunhuiController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/viewBase/BaseActView.h"
#include "qvgame/wanfa/wanfaController.h"
#include "qvgame/wing/WingController.h"
#include "core/utils/Arith.h"

namespace game {

// The two draw results it turns into game-wide events are its messages.
CLIENT_REGISTER_MODULE(ModuleId::ActManager, {.dic = "ActManager",
                                              .ctrl = "ActManagerController",
                                              .model = "ActManagerModel",
                                              .protocol = std::vector<int64_t>{50000, 50001}});
CLIENT_REGISTER_CONTROLLER("qvgame.ActManager.ActManagerController", ActManagerController);

using core::Value;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;

namespace {

// Splits seconds into whole days, hours and minutes and drops the rest: 93784 gives 1, 2 and 3,
// with 4 seconds lost. The pattern must hold exactly three %lld, which the casts match.
std::string dhm(const char* pattern, int64_t t) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, static_cast<long long>(t / 86400), static_cast<long long>(t % 86400 / 3600),
                static_cast<long long>(t % 3600 / 60));
  return buf;
}

// The base date of a time type (yyyymmdd, 0 for none).
int64_t baseDateOf(int64_t timeType) {
  const GameData& g = GameData::instance();
  switch (timeType) {
    case AC::OPEN_SERVER_TIME: return g.getOpenTime();
    case AC::MERGE_SERVER_TIME: return g.getMergeTime();
    case AC::CROSS_SERVER_TIME: return g.getCrossTime();
    default: return 0;
  }
}

// Any other time type counts as untimed, and getActOpenTime then reports the activity as open
// forever.
bool isTimeType(int64_t t) {
  return t == AC::OPEN_SERVER_TIME || t == AC::MERGE_SERVER_TIME || t == AC::CROSS_SERVER_TIME;
}

}  // namespace

ActManagerController* ActManagerController::instance() {
  return Globals::instance().as<ActManagerController>("ActManagerController");
}

void ActManagerController::init() {
  bindSocketHandler("three_lucky_pool_result", &ActManagerController::three_lucky_pool_result);
  bindSocketHandler("treasrue_hunt_sw_result", &ActManagerController::treasrue_hunt_sw_result);
  BaseController::init();
  selected_.clear();
  curModuleId_ = 0;
}

// Forgetting the cleared badges lets the first-login badges show again. Pointers handed out by
// getNoFirstData and rankFigure are invalid after this.
void ActManagerController::dtor() {
  selected_.clear();
  curModuleId_ = 0;
  firstRedCleared_.clear();
  askedFigures_.clear();
  rankFigures_.clear();
}

// --- stage records ---

std::pair<Value, int64_t> ActManagerController::stageRecord(int actType) {
  return ConfigManager::getActTypeConfig(actType);
}

// A missing field or slot reads as 0, which callers take as "no module" or "no offset".
int64_t ActManagerController::slotField(const Value& record, const char* field, int slot) {
  return record.get(field).get(int64_t{slot}).asInt(0);
}

// Gives the prize rows of a slot as a deep copy, because code such as to_sort_data writes into
// rows and reorders them, which must not reach the shared configuration. A missing record, a
// module of 0 or a configuration that is no table gives an empty array, never nil.
Value ActManagerController::slotRows(int actType, int slot) {
  auto [record, variant] = stageRecord(actType);
  (void)variant;
  if (!record.isTable()) return Value::array();
  const int64_t module = slotField(record, "module_type", slot);
  if (module == 0) return Value::array();
  Value rows = core::table::deepCopy(ConfigManager::getActConfig(module));
  return rows.isTable() ? rows : Value::array();
}

// --- timing ---

std::string ActManagerController::leftText(int64_t t) {
  return "<font color='#00ff00'>" + dhm("剩余%lld天%lld时%lld分结束", t) + "</font>";
}

std::string ActManagerController::beforeText(int64_t t) {
  return "<font color='#ff0000'>" + dhm("%lld天%lld时%lld分后开启", t) + "</font>";
}

// Returns whether the tab is open now and the text to show beside it. The text is empty when the
// activity does not apply to this server at all, and otherwise tells the time left, the time until
// the start, or that it has ended.
std::pair<bool, std::string> ActManagerController::getActOpenTime(int actType, int tab) const {
  if (actType == 0 || tab == 0) return {true, kForever};
  auto [record, variant] = stageRecord(actType);
  (void)variant;
  // No record fits the server's merge count, so the activity is closed here.
  if (record.isNil()) return {false, ""};
  const int64_t timeType = record.get("time_type").asInt(0);
  if (!isTimeType(timeType)) return {true, kForever};
  // Start and length are stored per slot, so the tab has to be translated before they are read.
  const int slot = getRealIndexInConfig(actType, tab);
  const int64_t date = baseDateOf(timeType);
  if (date == 0) return {false, ""};
  // Both bounds are inclusive. An absent max_merge_time reads as 0, so only a server without
  // merges passes it.
  const int64_t merges = ConfigManager::serverMergeCount();
  if (merges < record.get("mix_merge_time").asInt(0) || merges > record.get("max_merge_time").asInt(0)) return {false, ""};
  const int64_t base = GameData::stampOf(date);
  if (base == 0) return {false, ""};
  const int64_t now = static_cast<int64_t>(GameData::instance().getCurServerTime());
  // begin_time is an offset in seconds from the base date and activity_time a length. With 86400
  // and 172800 the tab opens one day after the base and ends three days after it; at base + 90000
  // there are 169200 seconds left, shown as 1 day, 23 hours and 0 minutes.
  const int64_t start = base + slotField(record, "begin_time", slot);
  const int64_t end = start + slotField(record, "activity_time", slot);
  if (now >= start) {
    // The end is exclusive: at the very second of `end` the activity is over, and a length of 0 is
    // over as soon as it starts.
    if (end - now <= 0) return {false, kEnded};
    return {true, leftText(end - now)};
  }
  return {false, beforeText(start - now)};
}

// Translates a tab into its configuration slot. A tab without a mapping is its own slot: if the
// table holds only 2 -> 5, tab 2 gives 5 and tab 3 stays 3.
int ActManagerController::getRealIndexInConfig(int actType, int tab) const {
  const int64_t variant = stageRecord(actType).second;
  auto& mappings = AC::ACT_INDEX_TO_MOUDLE_MAPPING();
  auto m = mappings.find(actType);
  if (m == mappings.end()) return tab;
  const std::map<int, int>* map = &m->second.direct;
  if (variant > 0) {
    // A positive variant uses its own table only. When it has none the tab is returned unchanged,
    // and the direct table is not a fallback.
    auto v = m->second.byVariant.find(static_cast<int>(variant));
    map = v == m->second.byVariant.end() ? nullptr : &v->second;
  }
  if (!map) return tab;
  auto it = map->find(tab);
  return it == map->end() ? tab : it->second;
}

// Inverse of getRealIndexInConfig, found by trying the tabs in rising order; when several tabs
// share a slot, the lowest one is returned.
int ActManagerController::getTabOfSlot(int actType, int slot) const {
  auto& registry = AC::ACT_REGESTER_TAB();
  auto reg = registry.find(actType);
  const int tabs = reg == registry.end() ? 0 : static_cast<int>(reg->second.tabs.size());
  for (int tab = 1; tab <= tabs; ++tab)
    if (getRealIndexInConfig(actType, tab) == slot) return tab;
  // A slot no tab shows is timed as itself.
  return slot;
}

// 0 stands for an activity type that is not registered.
int64_t ActManagerController::claimEventOf(int actType) {
  auto& registry = AC::ACT_REGESTER_TAB();
  auto reg = registry.find(actType);
  return reg == registry.end() ? 0 : reg->second.claimEvent;
}

// --- selection and dispatch ---

ActFamily* ActManagerController::familyOf(int actType) const {
  // Null when the type is not registered or no controller is published under the family's name, so
  // callers must test the result.
  auto& registry = AC::ACT_REGESTER_TAB();
  auto reg = registry.find(actType);
  if (reg == registry.end()) return nullptr;
  return Globals::instance().as<ActFamily>(reg->second.family);
}

// A type for which nothing was selected yet counts as being on tab 1. With inConfig the answer is
// the slot instead of the tab.
int ActManagerController::getCurSelectIndex(int actType, bool inConfig) const {
  auto it = selected_.find(actType);
  const int tab = it == selected_.end() ? 1 : it->second;
  return inConfig ? getRealIndexInConfig(actType, tab) : tab;
}

// With a tab this is a selection; without one it is only a refresh, which leaves the stored tab,
// the module id and the badge alone and lets the family work on the tab selected before.
void ActManagerController::updateActByTypeAndIndex(int actType, std::optional<int> tab) {
  if (tab) {
    // Stored before the badge is cleared and the family is called, so a family that asks
    // getCurSelectIndex during those calls already gets the new tab.
    selected_[actType] = *tab;
    // No variant for the merge count: no module id to claim with.
    auto [record, variant] = stageRecord(actType);
    (void)variant;
    curModuleId_ = record.isTable() ? slotField(record, "module_id", getRealIndexInConfig(actType, *tab)) : 0;
    setActViewShowRed(actType, *tab);
  }
  if (ActFamily* family = familyOf(actType)) family->updateTheMoudelData(tab);
}

// A tab is open when its family says so or while its page is on screen, so a page being looked at
// still gets its data after the family's check turns false. A type registered without an open
// check is never open. Despite its name, check_need_close answers true for an available tab.
bool ActManagerController::getActIsOpen(int actType, int tab) const {
  auto& registry = AC::ACT_REGESTER_TAB();
  auto reg = registry.find(actType);
  if (reg == registry.end() || reg->second.openCheck.empty()) return false;
  bool shown = false;
  // Tabs count from 1 and the vector from 0, hence the range test and the -1.
  if (tab >= 1 && tab <= static_cast<int>(reg->second.tabs.size()))
    shown = core::UI::instance().isOpened(reg->second.tabs[tab - 1].get("uiName").asString());
  ActFamily* family = familyOf(actType);
  return (family && family->check_need_close(tab)) || shown;
}

// Last step of an update: the family's data goes to the page if that page is up, and is dropped
// silently otherwise. Nothing is kept for later, so a page opened afterwards needs a new
// updateActByTypeAndIndex.
void ActManagerController::updateTheChildView(int actType, int tab, const Value& mixData) {
  auto& registry = AC::ACT_REGESTER_TAB();
  auto reg = registry.find(actType);
  if (reg == registry.end() || tab < 1 || tab > static_cast<int>(reg->second.tabs.size())) return;
  if (!getActIsOpen(actType, tab)) return;
  const std::string uiName = reg->second.tabs[tab - 1].get("uiName").asString();
  // Asked again because getActIsOpen also passes on the family's word alone, with the page closed.
  if (!core::UI::instance().isOpened(uiName)) return;
  auto* page = dynamic_cast<BaseActView2*>(core::UI::instance().getOpenedUI2(uiName));
  if (!page) return;
  // Pages are shared by the windows of several activity types (and by several
  // tabs of one): a page shows only the tab its own window has selected, so a
  // claim from it goes under the event that owns it.
  if (auto* window = dynamic_cast<BaseActView*>(page->getParent()))
    if (window->actType != actType || window->_page_index != tab) return;
  page->updateViewInfo(actType, mixData);
}

// --- first-login badges ---

bool ActManagerController::getActViewShowRed(int actType, int tab) const {
  // The badge shows when the table flags the tab and it has not been cleared yet; unlisted types
  // and tabs never show one.
  auto& tabs = AC::ACT_FIRST_RED_TABS();
  auto t = tabs.find(actType);
  if (t == tabs.end()) return false;
  auto f = t->second.find(tab);
  return f != t->second.end() && f->second && !firstRedCleared_.count({actType, tab});
}

// Clears a first-login badge once. The early return means that selecting the same tab again does
// not make the family recompute.
void ActManagerController::setActViewShowRed(int actType, int tab) {
  if (!getActViewShowRed(actType, tab)) return;
  // Recorded before the recompute, so a family that asks getActViewShowRed meanwhile already gets
  // false.
  firstRedCleared_.insert({actType, tab});
  updateTheChildRed(actType, tab);
}

// Without a tab the selected one is used. The family receives the tab number together with the
// rows of the matching slot, and a closed tab is not recomputed.
void ActManagerController::updateTheChildRed(int actType, std::optional<int> tab) {
  const int t = tab.value_or(getCurSelectIndex(actType));
  const int slot = getRealIndexInConfig(actType, t);
  if (!getActIsOpen(actType, t)) return;
  if (ActFamily* family = familyOf(actType)) family->updateTheChildRed(t, slotRows(actType, slot));
}

// --- prize rows ---

void ActManagerController::to_sort_data(Value& rows, const Value* states) {
  if (!rows.isTable()) return;
  std::vector<Value> list;
  // Reads up to the first gap in the numbering; rows after a gap are neither sorted nor moved.
  for (int64_t i = 1; !rows.get(i).isNil(); ++i) list.push_back(rows.get(i));
  // States belong to the rows' positions before sorting, so they must be written into the rows
  // first and then travel with them. Passing states along with rows that are already sorted would
  // pair them wrongly.
  if (states && states->isTable())
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].isTable()) list[i].set("is_have_get", Value(states->get(static_cast<int64_t>(i + 1)).asInt(0)));
  // The stable sort leaves rows that match on both keys in their configured order.
  std::stable_sort(list.begin(), list.end(), [](const Value& a, const Value& b) {
    const int64_t sa = a.get("is_have_get").asInt(0), sb = b.get("is_have_get").asInt(0);
    if (sa != sb) return sa < sb;
    return a.get("module_type_id").asInt(0) < b.get("module_type_id").asInt(0);
  });
  for (size_t i = 0; i < list.size(); ++i) rows.set(static_cast<int64_t>(i + 1), list[i]);
}

// Unpacks claim bits into one 0 or 1 per prize row, the lowest bit for the first row: bits 5 with
// four rows gives 1, 0, 1, 0. No bits at all gives an empty array, unlike a value of 0, which
// gives a zero for each row.
Value ActManagerController::getModuleViewData(std::optional<int64_t> bits, int64_t prizeModule) {
  Value out = Value::array();
  if (!bits) return out;
  const int64_t n = static_cast<int64_t>(ConfigManager::getActConfig(prizeModule).size());
  const auto word = static_cast<uint32_t>(*bits & 0xffffffffLL);
  // Rows past the 32nd get 0 without a shift, because shifting a 32-bit word by 32 or more is
  // undefined in C++.
  for (int64_t i = 1; i <= n; ++i) out.push(Value(i <= 32 ? static_cast<int64_t>((word >> (i - 1)) & 1u) : int64_t{0}));
  return out;
}

// --- the ranking pages' first-ranked player ---

void ActManagerController::askFirstRankFigure(const std::string& page, int64_t roleId) {
  if (page != "ActTypeMRJJ" && page != "ActTypeCZPMT") return;
  askedFigures_[page] = roleId;
  // Figures nobody asks for any more are dropped.
  for (auto it = rankFigures_.begin(); it != rankFigures_.end();) {
    bool asked = false;
    for (auto& [p, id] : askedFigures_) asked = asked || id == it->first;
    it = asked ? std::next(it) : rankFigures_.erase(it);
  }
}

// Takes in an arrived figure. One that no page asks for is dropped, such as a late answer for a
// role a page has since moved on from.
void ActManagerController::updateNoFirstView(const InspectEquipment& e) {
  bool asked = false;
  for (auto& [p, id] : askedFigures_) asked = asked || id == e.role_id;
  if (!asked) return;
  // Stored before the views are told, so that they can fetch it through getNoFirstData while
  // updating. Both pages are updated when they wait for the same role.
  rankFigures_[e.role_id] = e;
  for (const char* page : {"ActTypeMRJJ", "ActTypeCZPMT"}) {
    auto it = askedFigures_.find(page);
    if (it == askedFigures_.end() || it->second != e.role_id) continue;
    if (auto* view = dynamic_cast<BaseActView2*>(getView(page))) view->updateEquipView();
  }
}

// Null while the page has asked for nobody or the figure has not arrived yet. The pointer leads
// into rankFigures_ and should not be kept across a later ask.
const InspectEquipment* ActManagerController::getNoFirstData(const std::string& page) const {
  auto it = askedFigures_.find(page);
  return it == askedFigures_.end() ? nullptr : rankFigure(it->second);
}

const InspectEquipment* ActManagerController::rankFigure(int64_t roleId) const {
  auto it = rankFigures_.find(roleId);
  return it == rankFigures_.end() ? nullptr : &it->second;
}

// --- the treasure-hunt bonus event ---

int64_t ActManagerController::getXBSLStage() {
  GameData& g = GameData::instance();
  const int64_t openDay = g.getServerStartDay(), mergeDay = g.getServerMergetDay(), merges = g.getServerMergetCnt();
  const Value rows = ConfigManager::getConfig("HFXBData").get("stateInfo");
  if (!rows.isTable()) return 0;
  for (int64_t i = 1; !rows.get(i).isNil(); ++i) {
    const Value r = rows.get(i);
    const int64_t times = r.get("merge_times").asInt(0);
    const int64_t begin = r.get("begin_day").asInt(1), end = r.get("end_day").asInt(99999);
    // Rows for servers without merges count days from the opening, the others from the merge. With
    // 2 merges and merge day 5, a row with merge_times 2, begin_day 4 and end_day 7 fits; missing
    // day bounds leave that side open from day 1 or up to day 99999.
    const int64_t day = times == 0 ? openDay : mergeDay;
    if (times == merges && begin <= day && day <= end) return i;
  }
  return 0;
}

// The stage number is also the position in `awards` and `links`. Without a stage the table holds
// only an empty `link` and no `list`, so callers must expect `list` to be absent.
Value ActManagerController::geteXBSLShowAward() {
  const int64_t stage = getXBSLStage();
  if (stage <= 0) return Value::table({{"link", Value("")}});
  const Value t = ConfigManager::getConfig("HFXBData");
  return Value::table({{"list", t.get("awards").get(stage)}, {"link", Value(t.get("links").get(stage).asString())}});
}

// --- draw results ---

void ActManagerController::three_lucky_pool_result(const core::NetMessage& m) {
  core::EventBus::instance().dispatchEvent(core::Event::Lucky_Pool_Result, m.record());
}

void ActManagerController::treasrue_hunt_sw_result(const core::NetMessage& m) {
  core::EventBus::instance().dispatchEvent(core::Event::SWBK_Result, m.record());
}

// --- player statistics ---

namespace {

MainPlayData& me() { return MainPlayData::instance(); }

// Null without a bag controller, so callers test the grid before walking it.
const BagModel::Grid* package(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemDatasByPackageType(type) : nullptr;
}

int64_t itemType(const Value& r) { return r.get("item_type").asInt(); }
// The item type number carries its properties in its decimal digits. For 1234567 the slot is 34,
// the stage is 56 and the god kind is 2; the last digit, 7 here, is read separately in
// getFightSoul.
int64_t slotOf(int64_t t) { return t % 100000 / 1000; }
int64_t stageOf(int64_t t) { return t % 1000 / 10; }
int64_t godKindOf(int64_t t) { return t / 100000 % 10; }
// The fallback covers pieces whose extra data lack the key.
int64_t exdata(const Value& r, int64_t key, int64_t fallback = 0) { return r.get("exdata").get(key).asInt(fallback); }

// Null without its controller; the two readers below turn a null record into level or stage 0.
const StoveRecord* stove(int64_t type) {
  ShenluController* s = ShenluController::instance();
  return s ? s->getShenLuData(type) : nullptr;
}
int64_t stoveLevel(int64_t type) { return stove(type) ? stove(type)->level : 0; }
int64_t stoveStage(int64_t type) { return stove(type) ? stove(type)->jieLevel : 0; }

int64_t moduleInt(int64_t type, int64_t key) { return me().getModuleData(type).get(key).asInt(0); }

// Pieces of a package at stage `stage` or above.
int64_t piecesAtStage(int64_t packageType, int64_t stage) {
  const BagModel::Grid* grid = package(packageType);
  if (!grid) return 0;
  int64_t n = 0;
  for (const auto& [g, r] : *grid)
    if (stageOf(itemType(r)) >= stage) ++n;
  return n;
}

// The legend grid's piece at stage p or above: 1, else 0.
int64_t legendGridAtStage(int64_t grid, int64_t stage) {
  const BagModel::Grid* legend = package(PT::PACKEGE_TYPE_lEGEND_EQUIP);
  if (!legend) return 0;
  for (const auto& [g, r] : *legend)
    if (g == grid) return stageOf(itemType(r)) >= stage ? 1 : 0;
  return 0;
}

// Worn deputy god-equipment of one kind (2 mount, 3 wing) in its package, by level digits.
int64_t wornGodPieces(int64_t packageType, int64_t kind, int64_t stage) {
  const BagModel::Grid* worn = package(packageType);
  if (!worn) return 0;
  int64_t n = 0;
  for (const auto& [grid, r] : *worn) {
    const int64_t t = itemType(r);
    if (BagController::getFzEquipType(t) == kind && BagController::getFzEquipLevel(t) >= stage) ++n;
  }
  return n;
}

}  // namespace

// Maps the numbered condition types to their getters, with p as the level or stage a counting type
// asks for. An unknown type gives no value, which callers can tell apart from a real result of 0.
std::optional<int64_t> ActManagerController::getMyStat(int64_t type, int64_t p, int64_t) {
  switch (type) {
    case 1: return getAllEquipFight();
    case 2: return getFightSoul();
    case 3: return getWingLevel();
    case 4: return getMeteLevel();
    case 5: return getHSLevel();
    case 6: return getHSFight();
    case 7: return getRoleLevel();
    case 8: return getQHLevel();
    case 9: return getPetLevel();
    case 10: return getHourseLevel();
    case 11: return getLoginDay();
    case 12: return getXunZhangLevel();
    case 13: return getXueYuLevel();
    case 14: return getLongHunLevel();
    case 15: return getJueWeiLv();
    case 16: return getLianGongLv();
    case 17: return getTTTLv();
    case 18: return getPKLv();
    case 19: return getJingLianLv(p);
    case 20: return getNeiGongLv();
    case 21: return getSkillDamage();
    case 22: return getSkillCD();
    case 23: return getPetDamage();
    case 24: return getPetAttakSp();
    case 25: return getPetDefend();
    case 26: return getHunShiLv();
    // These types read a p of 0 as stage 1. The types that hand p on unchanged, such as 19, 30 and
    // 44, leave the meaning of 0 to their getter.
    case 27: return getRXEquipData(p ? p : 1);
    case 28: return getRideEquipData(p ? p : 1);
    case 29: return getWingEquipData(p ? p : 1);
    case 30: return getTheSZEquipNum(p);
    case 31: return getLuckyNum();
    case 32: return getRXWeapon(p ? p : 1);
    case 33: return getRXCloth(p ? p : 1);
    case 34: return getGuanZhiLv();
    case 35: return getJoinGuild();
    case 36: return getPetJieLevel();
    case 37: return getLoginOrVip();
    case 38: return getRoleAllLevel();
    case 39: return getHourseJie().first;
    case 40: return getWingJie();
    case 41: return getXunZhangJie().first;
    case 42: return getXueYuJie().first;
    case 43: return getLongHunJie().first;
    case 44: return getEquipFusionNum(p);
    case 45: return getAllSkillLv();
    case 46: return getPlayerFight();
    case 47: return getLxLoginDay();
    case 48: return getXMAllFight().first;
    case 49: return getLegendEquipNumByStage(p ? p : 1);
    case 50: return getZZTimes();
    case 51: return getShouHunLv();
    case 52: return getShouHuLevel();
    case 53: return getMedalStage();
    case 54: return getKillerStage();
    case 55: return getShouHuStage();
    case 56: return getKillerEquipStage(p ? p : 1);
    case 57: return getWearKillerEquip(p);
    case 58: return getKillerLv();
    default: return std::nullopt;
  }
}

// The second number of the types whose getter returns a pair: the level behind a stage, or for 48
// the number of ids behind the combat power. Types without a second number give 0, so unlike
// getMyStat it cannot signal an unknown type.
int64_t ActManagerController::getMyDataSecond(int64_t type) {
  switch (type) {
    case 39: return getHourseJie().second;
    case 41: return getXunZhangJie().second;
    case 42: return getXueYuJie().second;
    case 43: return getLongHunJie().second;
    case 48: return getXMAllFight().second;
    default: return 0;
  }
}

// Adds up the combat power of each worn piece, judged by its item type alone.
int64_t ActManagerController::getAllEquipFight() {
  BagController* bag = BagController::instance();
  if (!bag) return 0;
  int64_t total = 0;
  for (const auto& [grid, r] : bag->getEquip()) total += BagController::getEquipFight(itemType(r));
  return total;
}

// Collects attribute ids first, one per soul plus the suit bonuses, and then adds up their combat
// power for the player's profession.
int64_t ActManagerController::getFightSoul() {
  const BagModel::Grid* souls = package(PT::PACKAGE_TYPE_SOUL_EQUIP);
  if (!souls) return 0;
  const int job = static_cast<int>(me().getPlayerJob().asInt());
  std::vector<int64_t> attrs;
  int tiers[6] = {0, 0, 0, 0, 0, 0};
  for (const auto& [grid, r] : *souls) {
    // Only grids 1 to 8 take part, which is also why a full suit below means 8 pieces.
    if (grid < 1 || grid > 8) continue;
    const int64_t t = itemType(r);
    // A soul without a stored level counts as level 1.
    const int64_t level = exdata(r, BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL, 1);
    const Value row = ConfigManager::getConfig("FightSoulUplevelData", Value(t));
    const Value attr = row.get(level).get("attribute_id");
    // A level without an attribute adds no power, but the soul still counts towards the suit tiers
    // below.
    if (attr.isNumber()) attrs.push_back(attr.asInt());
    // The last digit of the item type is the soul's tier, held within 0 to 5 so that it cannot
    // index past the tier counters.
    const int64_t q = std::clamp<int64_t>(t % 10, 0, 5);
    // A soul counts for its own tier and for all below it. Seven souls of tier 5 and one of tier 3
    // give 8 pieces for tiers 1 to 3 but only 7 for tiers 4 and 5.
    for (int64_t i = 1; i <= q; ++i) ++tiers[i];
  }
  // Indexed by tier, with entry 0 unused. The bonuses add up: in the example above the ids of
  // tiers 1, 2 and 3 are all added, not just the highest.
  static constexpr int64_t kSuit[6] = {0, 1350001001, 1350002001, 1350003001, 1350004001, 1350005001};
  for (int t = 1; t <= 5; ++t)
    if (tiers[t] >= 8) attrs.push_back(kSuit[t]);
  int64_t total = 0;
  for (int64_t a : attrs) total += config::fightCapacity(a, job);
  return total;
}

int64_t ActManagerController::getWingLevel() { return WingController::getWingData().level; }
int64_t ActManagerController::getMeteLevel() { return me().getmetemLevel(); }
// The worn soul stones: their suit level (their levels added up) and their combat power.
int64_t ActManagerController::getHSLevel() { return ZhuZhaoController::getCurSuitIndex().second; }
int64_t ActManagerController::getHSFight() {
  const int job = static_cast<int>(me().getPlayerJob().asInt());
  int64_t total = 0;
  for (int64_t a : ZhuZhaoController::getAllAttrs()) total += config::fightCapacity(a, job);
  return total;
}
int64_t ActManagerController::getRoleLevel() { return me().getLevel(); }
// The strengthening levels of all slots added up.
int64_t ActManagerController::getQHLevel() {
  int64_t total = 0;
  for (int64_t l : ZhuZhaoController::getQiangHuaLevels()) total += l;
  return total;
}
int64_t ActManagerController::getPetLevel() {
  PetController* pet = PetController::instance();
  // Never below 1, even without a pet controller or with a level of 0; getPetJieLevel starts from
  // 0 in the same case.
  return pet && pet->getPetInfo().level > 0 ? pet->getPetInfo().level : 1;
}
int64_t ActManagerController::getHourseLevel() { return rideController::get_ride_level(); }
int64_t ActManagerController::getLoginDay() { return moduleInt(MT::MODULE_TYPE_LOGIN_DAYS, 1); }
int64_t ActManagerController::getXunZhangLevel() { return stoveLevel(1); }
int64_t ActManagerController::getXueYuLevel() { return stoveLevel(2); }
int64_t ActManagerController::getLongHunLevel() { return stoveLevel(3); }
int64_t ActManagerController::getJueWeiLv() {
  // Without the controller the answer is 0, as for a player who has no level yet.
  jueweiController* j = jueweiController::instance();
  return j ? j->getJueWeiLevel() : 0;
}
int64_t ActManagerController::getLianGongLv() { return moduleInt(MT::MODULE_TYPE_SKY_GOD_TOWER, 0); }
int64_t ActManagerController::getTTTLv() { return moduleInt(MT::MODULE_TYPE_MONSTER_TOWER, 1); }
// The arena rank, 0 while unranked.
int64_t ActManagerController::getPKLv() { return wanfaController::get_user_arena_rank_info().get("rank").asInt(0); }
// Counts slots that have reached the level; it does not return a level itself.
int64_t ActManagerController::getJingLianLv(int64_t level) {
  int64_t n = 0;
  for (const auto& [slot, l] : ZhuZhaoController::getJLLevels())
    if (l >= level) ++n;
  return n;
}
// Inner power: the main player's spirit level.
int64_t ActManagerController::getNeiGongLv() { return me().attr("spiritLevel").asInt(0); }
// Only a flag: any non-zero entry becomes 1. getSkillCD does the same with the next key.
int64_t ActManagerController::getSkillDamage() { return moduleInt(MT::MODULE_TYPE_LEGEND_MAGIC, 1) ? 1 : 0; }
int64_t ActManagerController::getSkillCD() { return moduleInt(MT::MODULE_TYPE_LEGEND_MAGIC, 2) ? 1 : 0; }
int64_t ActManagerController::getPetDamage() {
  PetController* pet = PetController::instance();
  // The three pet skill values share one record: entry 0 here, entry 1 in getPetAttakSp and entry
  // 2 in getPetDefend.
  return pet ? pet->getPetSkillInfo()[0] : 0;
}
int64_t ActManagerController::getPetAttakSp() {
  PetController* pet = PetController::instance();
  return pet ? pet->getPetSkillInfo()[1] : 0;
}
int64_t ActManagerController::getPetDefend() {
  PetController* pet = PetController::instance();
  return pet ? pet->getPetSkillInfo()[2] : 0;
}
int64_t ActManagerController::getHunShiLv() {
  int64_t total = 0;
  for (int64_t l : ZhuZhaoController::getBagAllLevel()) total += l;
  return total;
}

// Counts worn legend pieces from the weapon position through the reborn ring position that have
// reached the stage; pieces in other positions are left out whatever their level.
int64_t ActManagerController::getRXEquipData(int64_t stage) {
  BagController* bag = BagController::instance();
  if (!bag) return 0;
  int64_t n = 0;
  for (const auto& [slot, r] : bag->getLegendEquip())
    if (slot >= BagConst::POSITION_WEAPON && slot <= BagConst::POSITION_REBORN_RING &&
        BagController::getEquipLevelByItemType(itemType(r)) >= stage)
      ++n;
  return n;
}
int64_t ActManagerController::getRideEquipData(int64_t stage) { return piecesAtStage(PT::PACKEGE_TYPE_HORSE_EQUIP, stage); }
int64_t ActManagerController::getWingEquipData(int64_t stage) { return piecesAtStage(PT::PACKAGE_TYPE_WING_EQUIP, stage); }
int64_t ActManagerController::getTheSZEquipNum(int64_t level) {
  BagController* bag = BagController::instance();
  return bag ? static_cast<int64_t>(bag->getEquipDataByZslv(level).size()) : 0;
}
int64_t ActManagerController::getLuckyNum() {
  // No worn weapon gives 0.
  const Value w = LuckyController::getWearWeapon();
  return w.isTable() ? LuckyController::luckOf(w) : 0;
}
// Answers 1 or 0 for the piece in grid 1, not its stage; getRXCloth does the same for grid 2.
int64_t ActManagerController::getRXWeapon(int64_t stage) { return legendGridAtStage(1, stage); }
int64_t ActManagerController::getRXCloth(int64_t stage) { return legendGridAtStage(2, stage); }
int64_t ActManagerController::getGuanZhiLv() { return GuanZhiController::get_gz_level(); }
// Guild id 0 means no guild.
int64_t ActManagerController::getJoinGuild() { return GuildController::getUserGuildID() != 0 ? 1 : 0; }
int64_t ActManagerController::getPetJieLevel() {
  PetController* pet = PetController::instance();
  const int64_t level = pet ? pet->getPetInfo().level : 0;
  return core::divUp(level, 10);
}
// Either condition is enough: any VIP level, or a value of at least 2 from getLxLoginDay.
int64_t ActManagerController::getLoginOrVip() { return me().getVip() > 0 || getLxLoginDay() >= 2 ? 1 : 0; }
int64_t ActManagerController::getRoleAllLevel() { return me().getAllLevel(); }
std::pair<int64_t, int64_t> ActManagerController::getHourseJie() {
  // Only the stage is taken from this triple; the level in the pair comes from get_ride_level, the
  // same source getHourseLevel uses.
  auto [stage, star, level] = rideController::get_horse_level();
  (void)star;
  (void)level;
  return {stage, rideController::get_ride_level()};
}
int64_t ActManagerController::getWingJie() { return std::get<0>(WingController::get_wing_level()); }
// Stage first, level second, both from stove record 1. The next two getters use records 2 and 3,
// and record 4 serves getShouHuLevel and getShouHuStage.
std::pair<int64_t, int64_t> ActManagerController::getXunZhangJie() { return {stoveStage(1), stoveLevel(1)}; }
std::pair<int64_t, int64_t> ActManagerController::getXueYuJie() { return {stoveStage(2), stoveLevel(2)}; }
std::pair<int64_t, int64_t> ActManagerController::getLongHunJie() { return {stoveStage(3), stoveLevel(3)}; }
// A worn piece without a stored merge level counts as 0, so a level of 0 counts everything worn.
int64_t ActManagerController::getEquipFusionNum(int64_t level) {
  BagController* bag = BagController::instance();
  if (!bag) return 0;
  int64_t n = 0;
  for (const auto& [grid, r] : bag->getEquip())
    if (exdata(r, BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL) >= level) ++n;
  return n;
}
// Adds up the levels of the legend skills listed for the player's profession. An unlisted
// profession or a missing skill controller gives 0, and a skill without an entry adds nothing.
int64_t ActManagerController::getAllSkillLv() {
  const auto& ids = LegendSkillConst::SkillIDs();
  auto it = ids.find(me().getPlayerJob().asInt());
  SkillController* skills = SkillController::instance();
  if (it == ids.end() || !skills) return 0;
  int64_t total = 0;
  for (int64_t id : it->second)
    if (SkillVo* s = skills->getSkillInfo(id)) total += s->getLevel();
  return total;
}
int64_t ActManagerController::getPlayerFight() { return me().getFight(); }
int64_t ActManagerController::getLxLoginDay() { return moduleInt(MT::MODULE_TYPE_LOGIN_DAYS, 4); }
std::pair<int64_t, int64_t> ActManagerController::getXMAllFight() {
  // The ids themselves are not passed on, only how many there are.
  const auto [fight, ids] = LegendTotemController::getXMAllFight();
  return {fight, static_cast<int64_t>(ids.size())};
}
// Counts across the legend, wing and mount packages together; a package that is not there is
// skipped and the others still count.
int64_t ActManagerController::getLegendEquipNumByStage(int64_t stage) {
  int64_t n = 0;
  for (int64_t type : {int64_t{PT::PACKEGE_TYPE_lEGEND_EQUIP}, int64_t{PT::PACKAGE_TYPE_WING_EQUIP},
                       int64_t{PT::PACKEGE_TYPE_HORSE_EQUIP}}) {
    const BagModel::Grid* grid = package(type);
    if (!grid) continue;
    for (const auto& [g, r] : *grid) {
      const int64_t t = itemType(r);
      const int64_t kind = godKindOf(t);
      // Kinds 2 and 3 are judged by the bag's level reader whatever their slot. All other pieces
      // must have a slot from the weapon to POSITION_REBORN_TU and enough stage in their own
      // digits.
      if (kind == 2 || kind == 3) {
        if (BagController::getFzEquipLevel(t) >= stage) ++n;
      } else if (slotOf(t) >= BagConst::POSITION_WEAPON && slotOf(t) <= BagConst::POSITION_REBORN_TU &&
                 stageOf(t) >= stage) {
        ++n;
      }
    }
  }
  return n;
}
int64_t ActManagerController::getZZTimes() { return me().getTheTurnpostTimes(); }
int64_t ActManagerController::getShouHunLv() {
  PetController* pet = PetController::instance();
  return pet ? pet->getYingHunData().level : 0;
}
int64_t ActManagerController::getShouHuLevel() { return stoveLevel(4); }
// Returns the stage of the piece in the medal position, or 0 when that position is empty.
int64_t ActManagerController::getMedalStage() {
  const BagModel::Grid* legend = package(PT::PACKEGE_TYPE_lEGEND_EQUIP);
  if (!legend) return 0;
  for (const auto& [g, r] : *legend)
    if (g == BagConst::POSITION_MEDAL_EQUIP) return stageOf(itemType(r));
  return 0;
}
int64_t ActManagerController::getKillerStage() { return killerController::get_kill_god_jie(); }
int64_t ActManagerController::getShouHuStage() { return stoveStage(4); }
int64_t ActManagerController::getKillerEquipStage(int64_t level) { return BagController::getKillerSuitNum(level); }
int64_t ActManagerController::getWearKillerEquip(int64_t stage) {
  // A stage of 0 means nothing was asked for and answers 0 at once, where getKillerEquipStage gets
  // 1 from getMyStat in the same case.
  if (stage == 0) return 0;
  BagController* bag = BagController::instance();
  return bag ? static_cast<int64_t>(bag->getWearKillerEquipData(stage).size()) : 0;
}
int64_t ActManagerController::getKillerLv() { return killerController::get_kill_god_Level(); }

// Kind 2 in the mount package. This getter and the two after it have no type number in getMyStat
// and are called directly.
int64_t ActManagerController::getRideGodEquipData(int64_t stage) {
  return wornGodPieces(PT::PACKEGE_TYPE_HORSE_EQUIP, 2, stage);
}

int64_t ActManagerController::getWingGodEquipData(int64_t stage) {
  return wornGodPieces(PT::PACKAGE_TYPE_WING_EQUIP, 3, stage);
}

// Adds up the power of the current attribute ids without passing a profession, unlike getFightSoul
// and getHSFight.
int64_t ActManagerController::getLHFight() {
  const lunhuiController* c = lunhuiController::instance();
  if (!c) return 0;
  int64_t total = 0;
  for (int64_t id : c->getCurAttrIds()) total += config::fightCapacity(id);
  return total;
}

}  // namespace game
