/*
 * Works out which holiday events and modules are open, and from that their tabs, badges and jump
 * links. The model holds the event times and records; this class asks it with the server time and
 * adds the module steps and the player's progress. A new announcement and a passed time edge
 * follow one order: update the model, query the records, set the next edge, rebuild the tabs, then
 * tell the listeners. Badge checks read the tab lists kept in actTabs_, so those must be rebuilt
 * before a badge can follow a change.
 */
#include "qvgame/Festival/FestivalController.h"

#include <cmath>

#include "config/ActivityHallData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "platform/base/Log.h"
#include "qvgame/Festival/FestivalDrawRules.h"
#include "qvgame/Festival/FestivalPopups.h"
#include "qvgame/Festival/model/FestivalModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Festival,
                       {.dic = "Festival", .ctrl = "FestivalController", .model = "FestivalModel",
                        .protocol = std::vector<int64_t>{53000, 53001, 53002, 53003, 53004, 53005, 53006}});
CLIENT_REGISTER_CONTROLLER("qvgame.Festival.FestivalController", FestivalController);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace FC = FestivalConst;
// An event's step record is this base plus its act type: act 5 is read from record 1215. The last
// number therefore admits act types 1 to 31.
constexpr int64_t kStepRecordBase = 1210;
constexpr int64_t kStepRecordLast = 1241;
constexpr double kCheckSeconds = 5.0;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}

// The badge predicates: tab n of slot k, and the holiday boss notice.
const bool kRedDots = [] {
  // Runs during static initialisation, so each predicate looks the controller up when it is called
  // and answers false while there is none. Slot 2, tab 3 is declared as checkFestival2_3.
  for (int slot = 1; slot <= FC::SLOTS; ++slot)
    for (int tab = 1; tab <= FC::RED_DOT_TABS; ++tab)
      core::CheckFunction::declare("checkFestival" + std::to_string(slot) + "_" + std::to_string(tab), [slot, tab] {
        FestivalController* c = FestivalController::instance();
        return c && c->get_act_module_red(slot, tab);
      });
  core::CheckFunction::declare("checkFestivalBossNotice", [] {
    FestivalController* c = FestivalController::instance();
    return c && c->checkFestivalBossNotice();
  });
  return true;
}();
}  // namespace

FestivalController* FestivalController::instance() {
  return Globals::instance().as<FestivalController>("FestivalController");
}

int64_t FestivalController::now() { return static_cast<int64_t>(GameData::instance().getCurServerTime()); }

// getModel is not const, hence the cast. The result is null when the model is absent or of another
// type, and the callers test for that.
FestivalModel* FestivalController::model() const {
  return dynamic_cast<FestivalModel*>(const_cast<FestivalController*>(this)->getModel());
}

void FestivalController::ctor(int) {
  (void)kRedDots;
  bindSocketHandler("festival_info", &FestivalController::festival_info);
  bindSocketHandler("guoqing_jvbao_result", &FestivalController::guoqing_jvbao_result);
  bindSocketHandler("whish_treasure_reslut", &FestivalController::whish_treasure_reslut);
  // jigsaw_puzzle has two overloads; the cast picks the one that takes the message.
  bindSocketHandler("jigsaw_puzzle",
                    static_cast<void (FestivalController::*)(const core::NetMessage&)>(&FestivalController::jigsaw_puzzle));
  bindSocketHandler("open_festival_29_record", &FestivalController::open_festival_29_record);
  bindSocketHandler("shaizi_treasure_number", &FestivalController::shaizi_treasure_number);
  bindSocketHandler("old_boys_call_info", &FestivalController::old_boys_call_info);
}

void FestivalController::reset() {
  actTabs_.clear();
  // moduleRedRule lights modules 7, 12 and 26 only while their flag is true, so a fresh state lets
  // all three show.
  module_7_red_ = module_12_red_ = module_26_red_ = true;
  hasAct_ = false;
  bossNoticeShown_ = false;
  check_time_.reset();
  lastServerId_ = 0;
}

// A relogin's reset: the fields as made. The re-check timer stays registered
// (it does nothing without an edge) until the next announcement restarts it;
// the model resets itself.
void FestivalController::dtor() { reset(); }

void FestivalController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::SystemInfoChange, &FestivalController::updateSystemData);
  addGlobalEventHandler(core::Event::Record_Data_Change, &FestivalController::updateRecorde);
  // The boss list moved: the main screen's holiday-boss notice follows the bosses' state.
  addGlobalEventHandler(core::Event::Battle_BossFrush, &FestivalController::onBossList);
}

void FestivalController::onBossList(const Value&) {
  const bool shown = checkFestivalBossNotice();
  // Boss list events may come often; the main screen is asked to check again just when the notice
  // really turns on or off.
  if (shown == bossNoticeShown_) return;
  bossNoticeShown_ = shown;
  if (HudController* hud = HudController::instance()) hud->checkOpen();
}

void FestivalController::updateSystemData(const Value& record) {
  const int64_t type = record.get("type").asInt();
  // A module is open only with a step above 0, so a changed step record can add or remove tabs.
  if (type > kStepRecordBase && type <= kStepRecordLast) updateTabs();
}

void FestivalController::updateRecorde(const Value& entry) {
  if (entry.get("type").asInt() != GameConsts::RECORD_TYPE::RECORD_TYPE_QUOQING) return;
  if (FestivalModel* m = model()) {
    const int64_t item = entry.get("data").get(int64_t{1}).asInt();
    m->set_xunBaoRecord(entry, BagController::judge_is_shenwen_equip(item));
  }
}

// Gives the integer keys in sorted order and leaves other keys out. A value that is no table gives
// an empty list.
std::vector<int64_t> FestivalController::intKeys(const Value& table) {
  std::vector<int64_t> out;
  if (const core::Table* t = table.tablePtr())
    for (const core::Key& k : t->sortedKeys())
      if (k.isInt()) out.push_back(k.asInt());
  return out;
}

// ------------------------------------------------------------ static entry points

Value FestivalController::get_module_cfg(int64_t moduleType) {
  FestivalController* c = instance();
  return c ? c->moduleCfg(moduleType) : Value();
}

int64_t FestivalController::get_module_actType(int64_t moduleType) {
  FestivalController* c = instance();
  return c ? c->moduleActType(moduleType) : 0;
}

// Without a controller the answer is step 1, the same floor festivalStep uses, so callers can
// index step lists with it.
int64_t FestivalController::get_festival_step(int64_t moduleType) {
  FestivalController* c = instance();
  return c ? c->festivalStep(moduleType) : 1;
}

int64_t FestivalController::get_open_day(int64_t actType) {
  FestivalController* c = instance();
  return c ? c->openDay(actType) : 1;
}

bool FestivalController::is_task_double_open() {
  FestivalController* c = instance();
  return c && c->is_module_open(FC::MODULE_TYPE_DOULBE_TASK);
}

// Three answers: nothing when the link is not a holiday link, false when an open event in the
// searched slots lists the item, true when none does and the item is out of time.
std::optional<bool> FestivalController::check_use_item_out_time(std::string_view link, int64_t itemType) {
  const int64_t group = FestivalRules::linkGroup(link);
  if (group != TransportUtil::SYS_FESTIVAL && group != TransportUtil::SYS_FESTIVAL_1 &&
      group != TransportUtil::SYS_FESTIVAL_2 && group != TransportUtil::SYS_FESTIVAL_3)
    return std::nullopt;
  FestivalController* c = instance();
  // With no controller no event can be found running, so the item counts as out of time.
  if (!c) return true;
  for (int slot = FC::FESTIVAL_TYPE_1; slot <= FC::FESTIVAL_TYPE_3; ++slot) {
    if (!c->is_open_by_index(slot)) continue;
    const Value row = ConfigManager::getFestivalData(L(c->get_act_type_by_index(slot)));
    if (row.get("festival_items").get(itemType).truthy()) return false;
  }
  return true;
}

// ------------------------------------------------------------ events and slots

const std::vector<int64_t>& FestivalController::get_act_types() const {
  // The function returns a reference, so the empty answer needs a list that outlives the call.
  static const std::vector<int64_t> none;
  FestivalModel* m = model();
  return m ? m->get_act_types() : none;
}

int64_t FestivalController::get_act_type_by_index(int slot) const {
  FestivalModel* m = model();
  return m ? m->get_act_type_by_index(slot) : 0;
}

int FestivalController::get_act_type_index(int64_t actType) const {
  FestivalModel* m = model();
  return m ? m->get_act_type_index(actType) : 0;
}

int64_t FestivalController::get_start_time(int64_t actType) const {
  FestivalModel* m = model();
  return m ? m->get_start_time(actType) : 0;
}

int64_t FestivalController::get_end_time(int64_t actType) const {
  FestivalModel* m = model();
  return m ? m->get_end_time(actType) : 0;
}

bool FestivalController::is_open(int64_t actType) const {
  FestivalModel* m = model();
  return m && m->is_open(actType, now());
}

bool FestivalController::is_act_open(int64_t actType, int64_t stamp) const {
  FestivalModel* m = model();
  return m && m->is_act_open(actType, stamp);
}

// ------------------------------------------------------------ tabs and windows

std::vector<FestivalController::Tab> FestivalController::getFestivalTabs(int64_t actType) {
  // The kept list of module types is refilled beside the returned tabs, entry for entry. It is
  // emptied first, so an event that is closed or has no config leaves no tabs behind.
  auto& list = actTabs_[actType];
  list.clear();
  std::vector<Tab> out;
  const Value row = ConfigManager::getFestivalData(L(actType));
  if (!is_open(actType) || !row.isTable()) return out;
  const int slot = get_act_type_index(actType);
  const Value modules = row.get("modules");
  for (size_t j = 1; j <= modules.size(); ++j) {
    const Value mod = modules.get(static_cast<int64_t>(j));
    const int64_t type = mod.get("type").asInt();
    const std::string ui = FC::MODULE_TO_UI(type);
    // A module another running event owns is that event's tab, not this one's.
    if (ui.empty() || moduleActType(type) != actType || !is_module_open(type)) continue;
    // Pushed before the badge is named, because the list's size is then this tab's number. If the
    // first and fourth configured modules pass, the fourth becomes tab 2 and takes badge 2.
    list.push_back(type);
    Tab t;
    t.title = mod.get("name").toText();
    t.uiName = ui;
    t.module = type;
    t.red_dot = FC::RED_DOT_FESTIVAL(slot, static_cast<int>(list.size()));
    out.push_back(std::move(t));
    hasAct_ = true;
  }
  return out;
}

void FestivalController::updateTabs() {
  // Remembered before hasAct_ is cleared, because the last line reacts to the change from no tabs
  // to some.
  const bool had = hasAct_;
  hasAct_ = false;
  actTabs_.clear();  // only the running events keep tab lists
  // getFestivalTabs sets hasAct_ again for every tab it keeps. The loop walks a copy, so it does
  // not rely on the model's list staying unchanged meanwhile.
  for (int64_t act : std::vector<int64_t>(get_act_types())) getFestivalTabs(act);
  if (!had && hasAct_) cleartRecord();
}

// Tabs count from 1: with the kept list 3, 7, 9, module 7 gives 2. A module of 0 or less gives the
// first tab, and one that is not in the list gives its own number back.
int FestivalController::get_act_module_tab_index(int64_t moduleType) const {
  if (moduleType <= 0) return 1;
  auto it = actTabs_.find(moduleActType(moduleType));
  if (it != actTabs_.end())
    for (size_t i = 0; i < it->second.size(); ++i)
      if (it->second[i] == moduleType) return static_cast<int>(i) + 1;
  return static_cast<int>(moduleType);
}

// The suffix appears from ui_type 2 on. Module 7 without a UI name and with ui_type 3 gives
// FestivalType7_3.ui; a type of 0 or 1 gives FestivalType7.ui.
std::string FestivalController::get_module_skin(int64_t moduleType) const {
  const int64_t uiType = moduleCfg(moduleType).get("ui_type").asInt();
  std::string name = FC::MODULE_TO_UI(moduleType);
  if (name.empty()) name = "FestivalType" + std::to_string(moduleType);
  if (uiType > 1) name += "_" + std::to_string(uiType);
  return name + ".ui";
}

void FestivalController::closeFestivalWin() {
  core::UI& ui = core::UI::instance();
  for (int slot = 1; slot <= FC::SLOTS; ++slot)
    if (ui.isOpened(FC::SLOT_VIEW(slot))) ui.close(FC::SLOT_VIEW(slot));
}

// ------------------------------------------------------------ modules

Value FestivalController::moduleCfg(int64_t moduleType) const {
  FestivalModel* m = model();
  return m ? m->get_module_cfg(moduleType, now()) : Value();
}

int64_t FestivalController::moduleActType(int64_t moduleType) const {
  FestivalModel* m = model();
  return m ? m->get_module_actType(moduleType, now()) : 0;
}

// The raw step, where 0 means that no running event owns the module or that no step is recorded.
// is_module_open needs this 0, which festivalStep hides by raising it to 1 for config lookups.
int64_t FestivalController::get_festival_step_real(int64_t moduleType) const {
  const int64_t act = moduleActType(moduleType);
  if (act == 0) return 0;
  return SystemData::instance().getSystemData(kStepRecordBase + act).get(moduleType).asInt();
}

int64_t FestivalController::festivalStep(int64_t moduleType) const {
  const int64_t step = get_festival_step_real(moduleType);
  return step > 0 ? step : 1;
}

// The event, the step, the player, the config and the time window must all agree. Tabs and badges
// both pass through here, so a rule added here takes effect on both.
bool FestivalController::is_module_open(int64_t moduleType) const {
  const int64_t act = moduleActType(moduleType);
  if (act == 0) return false;
  if (get_festival_step_real(moduleType) <= 0) return false;
  // Modules 19 to 23 are for returning players and stay closed to everyone else.
  if (moduleType >= 19 && moduleType <= 23 && !is_call_back_player()) return false;
  // Module 19 disappears for good once its key 1 is set to 1.
  if (moduleType == 19 && moduleKey(19, 1) == 1) return false;
  if (!moduleCfg(moduleType).isTable()) return false;
  const int64_t t = now();
  // The start second belongs to the window and the end second does not.
  return get_module_start_time(moduleType) <= t && t < get_module_end_time(moduleType);
}

// Takes the same window as get_module_end_time, reckoned from the event's times and the row's
// start_day and open_day. A change to the arguments has to be made in both, or start and end stop
// matching.
int64_t FestivalController::get_module_start_time(int64_t moduleType) const {
  const int64_t act = moduleActType(moduleType);
  if (act == 0) return 0;
  const Value row = moduleCfg(moduleType);
  return FestivalRules::moduleWindow(get_start_time(act), get_end_time(act), row.get("start_day").asInt(),
                                     row.get("open_day").asInt())
      .start;
}

int64_t FestivalController::get_module_end_time(int64_t moduleType) const {
  const int64_t act = moduleActType(moduleType);
  if (act == 0) return 0;
  const Value row = moduleCfg(moduleType);
  return FestivalRules::moduleWindow(get_start_time(act), get_end_time(act), row.get("start_day").asInt(),
                                     row.get("open_day").asInt())
      .end;
}

int64_t FestivalController::openDay(int64_t actType) const {
  const int64_t start = get_start_time(actType);
  // An event whose start is not known counts as being on day 1.
  if (start <= 0) return 1;
  return core::Time::getDistanceDay(static_cast<double>(start));
}

// The first argument is not used: the module alone leads to its event and so to its window.
std::pair<bool, std::string> FestivalController::getActOpenTime(int64_t, int64_t moduleType) const {
  return FestivalRules::openTimeText(get_module_start_time(moduleType), get_module_end_time(moduleType), now());
}

// Picks the nearest start or end that has not passed. At time 1000, with events from 500 to 1200
// and from 1500 to 2000, it picks 1200; the 500 lies behind and the rest come later.
void FestivalController::checkOpen() {
  check_time_.reset();
  const int64_t t = now();
  if (FestivalModel* m = model())
    for (const auto& [act, times] : m->get_festival_info())
      for (int64_t edge : {times.first, times.second})
        if (edge >= t && (!check_time_ || edge < *check_time_)) check_time_ = edge;
  auto& timers = core::TimerManager::instance();
  // The old timer goes before a new one is made, so repeated announcements do not pile up timers.
  // When no edge is left, none runs.
  if (check_time_ID_ != core::kNoTimer) timers.removeTimer(check_time_ID_);
  check_time_ID_ = core::kNoTimer;
  if (!check_time_) return;
  check_time_ID_ = timers.addTimer([this](double) { checkTime(); }, kCheckSeconds);
}

// An edge found: the module windows and tabs again and every holiday window
// closes. An event that started after the last announcement has no slot: the
// slot list is built again here, so its jump links lead to its own window.
void FestivalController::checkTime() {
  // The edge must lie strictly behind the clock: an edge at 1200 is handled at the first check
  // from 1201 on, so up to about five seconds late.
  if (!check_time_ || *check_time_ >= now()) return;
  // The model is brought up to date first, and the records are queried for the events it returns.
  // The listeners are told last, when the edge and the tabs are already new.
  if (FestivalModel* m = model())
    for (int64_t act : m->update_festival_info(now())) query_info(act);
  checkOpen();
  updateTabs();
  core::EventBus::instance().dispatchEvent(core::Event::FestivalInfoUpdate, Value());
}

// ------------------------------------------------------------ offers

HookSlot<int64_t(int64_t)>& FestivalController::bossBarredUntil() {
  // One slot shared by all callers, made on first use. Its function maps a boss type to a time
  // stamp, which get_boss_kill_state hands to the rule as timeOf.
  static HookSlot<int64_t(int64_t)> slot;
  return slot;
}

FestivalRules::BossState FestivalController::get_boss_kill_state() const {
  const Value row = moduleCfg(FC::MODULE_TYPE_BOSS);
  if (!row.isTable()) return {};
  const int64_t refresh = core::Time::getTimeStampByStr(row.get("time_start"));
  const int64_t act = moduleActType(FC::MODULE_TYPE_BOSS);
  int64_t step = festivalStep(FC::MODULE_TYPE_BOSS);
  const Value req = row.get("req");
  // A step past the end of the list uses the last entry: step 5 with three entries reads entry 3.
  // An empty list is left alone, since clamping would give step 0.
  if (step > static_cast<int64_t>(req.size()) && req.size() > 0) step = static_cast<int64_t>(req.size());
  const Value monsters = req.get(step).get(openDay(act));
  // The clock hands the rule its lookups for boss times, today and the event's span, so the rule
  // itself does not reach for the controller. The lambdas capture act by value.
  FestivalRules::BossClock clock;
  clock.timeOf = [](int64_t type) { return bossBarredUntil()(type); };
  clock.isToday = [](int64_t stamp) { return core::Time::isToday(static_cast<double>(stamp)); };
  clock.inEvent = [this, act](int64_t stamp) { return is_act_open(act, stamp); };
  return FestivalRules::bossState(monsters, refresh, now(), clock);
}

// The open test has to come first, because the badge rule by itself does not look at the module's
// time window.
bool FestivalController::checkFestivalBossNotice() const {
  return is_module_open(FC::MODULE_TYPE_BOSS) && get_red(FC::MODULE_TYPE_BOSS);
}

// A module of an event without a slot has no window to open: no link.
std::string FestivalController::get_module_jump_str(int64_t moduleType) const {
  const int slot = get_act_type_index(moduleActType(moduleType));
  if (slot < 1 || slot > FC::SLOTS) return "";
  return "@use,3," + std::to_string(FC::JUMP_IDS(slot)) + "," + std::to_string(moduleType);
}

bool FestivalController::get_act_module_red(int slot, int tab) const {
  const int64_t act = get_act_type_by_index(slot);
  if (act == 0) return false;
  auto it = actTabs_.find(act);
  // The tab counts from 1 and may exceed the tabs kept at the moment, since checks are declared
  // for a fixed number of tabs. Such a tab has no badge.
  if (it == actTabs_.end() || tab < 1 || static_cast<size_t>(tab) > it->second.size()) return false;
  const int64_t module = it->second[static_cast<size_t>(tab) - 1];
  return is_module_open(module) && get_red(module);
}

void FestivalController::updateServerId() { lastServerId_ = GameData::instance().netServerId; }

void FestivalController::cleartRecord() {
  if (FestivalModel* m = model()) m->clear();
  // The flags rise again when both the remembered and the current server id are below 10000. From
  // 12 to 34 they are raised; from 12 to 10001 they stay as they are. After a reset the remembered
  // id is 0 and counts as below.
  if (lastServerId_ < 10000 && GameData::instance().netServerId < 10000)
    module_7_red_ = module_12_red_ = module_26_red_ = true;
}

// ------------------------------------------------------------ messages

void FestivalController::festival_info(const core::NetMessage& m) {
  FestivalModel* mod = model();
  if (!mod) return;
  // The three lists belong together by position. The model must take them before query_info runs,
  // because that asks the model which modules each event lists.
  mod->set_festival_info(m.intList("ids"), m.intList("start_times"), m.intList("end_times"), now());
  for (int64_t act : mod->get_act_types()) query_info(act);
  checkOpen();
  updateTabs();
  core::EventBus::instance().dispatchEvent(core::Event::FestivalInfoUpdate, Value());
}

void FestivalController::guoqing_jvbao_result(const core::NetMessage& m) {
  core::EventBus::instance().dispatchEvent(core::Event::FestivalLunPanResult, m.record());
}

namespace {
// Opens a holiday pop-up by UI name when the client has it and it is not open.
void openPopup(const std::string& name) {
  core::UI& ui = core::UI::instance();
  // A name without a UI row is logged and dropped, so callers must expect that no window is open
  // afterwards.
  if (!core::UIDefine::instance().row(name)) {
    platform::log::write(platform::log::Level::Info, "festival: no window " + name);
    return;
  }
  if (!ui.isOpened(name)) ui.open(name);
}
}  // namespace

// The wishes granted: the pop-up opens (when it is not open) and shows them;
// an id outside the pool is skipped by the pop-up.
void FestivalController::whish_treasure_reslut(const core::NetMessage& m) {
  openPopup("FestivalType13GetTip");
  std::vector<int64_t> ids = m.intList("ids");
  // No more than the first 100 ids are shown, which bounds the work of the pop-up for a long
  // message.
  if (ids.size() > 100) ids.resize(100);
  if (auto* pop = dynamic_cast<FestivalWishResult*>(core::UI::instance().getOpenedUI("FestivalType13GetTip")))
    pop->updateViewInfo(ids);
}

void FestivalController::jigsaw_puzzle(const core::NetMessage& m) {
  const Value r = m.record();
  jigsaw_puzzle(r.get("item_type").asInt(), r.get("item_num").asInt());
}

void FestivalController::jigsaw_puzzle(int64_t itemType, int64_t itemNum) {
  openPopup("FestivalType17GetTip");
  // The lookup follows the opening, and the cast gives null when the window did not open or is of
  // another type; the prize is then not shown.
  if (auto* pop = dynamic_cast<FestivalPrizeShow*>(core::UI::instance().getOpenedUI("FestivalType17GetTip")))
    pop->updateViewInfo(itemType, itemNum);
}

void FestivalController::open_festival_29_record(const core::NetMessage&) { openPopup("FestivalType29Record"); }

// The number rolled reaches the dice page while it is open; a number the die
// has no face for is ignored.
void FestivalController::shaizi_treasure_number(const core::NetMessage& m) {
  const int64_t number = m.record().get("number").asInt();
  if (number < 1 || number > 6) return;
  if (auto* page = dynamic_cast<FestivalDiceBoard*>(core::UI::instance().getOpenedUI("FestivalType14")))
    page->showEffect(number);
}

void FestivalController::old_boys_call_info(const core::NetMessage& m) {
  const Value r = m.record();
  platform::log::write(platform::log::Level::Info, "festival: returning-player summary " + r.describe());
  // Stored before the event goes out, so a listener that reads the counts sees the new ones.
  if (FestivalModel* mod = model()) mod->old_boys_call_info(r);
  core::EventBus::instance().dispatchEvent(core::Event::FestivalBoysCallInfo, Value());
}

// ------------------------------------------------------------ requests

void FestivalController::festival_takePrize(int64_t actType, int64_t moduleType, int64_t index) {
  platform::log::write(platform::log::Level::Info, "festival: claim act " + std::to_string(actType) + " module " +
                                                       std::to_string(moduleType) + " index " + std::to_string(index));
  // Only the request goes out. Nothing is marked as claimed here, so a badge changes when the
  // module's record does.
  core::Network::instance().sendMsg("executeHoliydayEvent", {L(actType), L(moduleType), L(index)});
}

// Keys and values pair up by position, so both lists need the same length and order. The record is
// queried right after the write, so the local copy follows what the server holds.
void FestivalController::setClientData(int64_t type, const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  core::Network::instance().sendMsg("set_module_data", {L(type), ints(keys), ints(values), Value::array(), Value::array()});
  GlobalController::instance().queryModuleInfo(type);
}

void FestivalController::setModule2ClientData(const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  setClientData(MT::MODULE_TYPE_FESIVAL_2_SET, keys, values);
}

void FestivalController::setModule8ClientData(const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  setClientData(MT::MODULE_TYPE_FESIVAL_8_SET, keys, values);
}

void FestivalController::send_query_accumulate_info(int64_t type) {
  FestivalModel* m = model();
  // Records already in the model are not fetched again; later ones are added by updateRecorde.
  if (m && !m->get_xunBaoRecord(type).empty()) return;
  core::Network::instance().sendMsg("query_record", {L(type)});
}

void FestivalController::query_info(int64_t actType) {
  GlobalController& g = GlobalController::instance();
  FestivalModel* m = model();
  if (!m) return;
  // Goes through every module number and skips those without a record type and those the event
  // does not list.
  for (int64_t type = 1; type <= FC::MODULE_TYPE_MAX; ++type) {
    const int64_t record = recordType(type);
    if (record == 0 || !m->lists(actType, type)) continue;
    g.queryModuleInfo(record);
    // Modules 2 and 8 keep the player's ticks in a second record, which must be fetched as well or
    // the tick rules would work from old data.
    if (type == 2) g.queryModuleInfo(MT::MODULE_TYPE_FESIVAL_2_SET);
    if (type == 8) g.queryModuleInfo(MT::MODULE_TYPE_FESIVAL_8_SET);
  }
}

// ------------------------------------------------------------ module states

int64_t FestivalController::recordType(int64_t moduleType) {
  // Modules 9, 15, 16, 22 and 23 have no entry and give 0. query_info then sends nothing for them
  // and moduleKey reads 0.
  static const std::map<int64_t, int64_t> types = {
      {1, MT::MODULE_TYPE_FESTIVAL_1},   {2, MT::MODULE_TYPE_FESTIVAL_2},   {3, MT::MODULE_TYPE_FESTIVAL_3},
      {4, MT::MODULE_TYPE_FESTIVAL_4},   {5, MT::MODULE_TYPE_FESTIVAL_5},   {6, MT::MODULE_TYPE_FESTIVAL_6},
      {7, MT::MODULE_TYPE_FESTIVAL_7},   {8, MT::MODULE_TYPE_FESTIVAL_8},   {10, MT::MODULE_TYPE_FESTIVAL_10},
      {11, MT::MODULE_TYPE_FESTIVAL_11}, {12, MT::MODULE_TYPE_FESTIVAL_12}, {13, MT::MODULE_TYPE_FESTIVAL_13},
      {14, MT::MODULE_TYPE_FESTIVAL_14}, {17, MT::MODULE_TYPE_FESTIVAL_17}, {18, MT::MODULE_TYPE_FESTIVAL_18},
      {19, MT::MODULE_TYPE_FESTIVAL_19}, {20, MT::MODULE_TYPE_FESTIVAL_20}, {21, MT::MODULE_TYPE_FESTIVAL_21},
      {24, MT::MODULE_TYPE_FESTIVAL_24}, {25, MT::MODULE_TYPE_FESTIVAL_25}, {26, MT::MODULE_TYPE_FESTIVAL_26},
      {27, MT::MODULE_TYPE_FESTIVAL_27}, {28, MT::MODULE_TYPE_FESTIVAL_28}, {29, MT::MODULE_TYPE_FESTIVAL_29},
      {30, MT::MODULE_TYPE_FESTIVAL_30}};
  auto it = types.find(moduleType);
  return it == types.end() ? 0 : it->second;
}

// Reads one number of the module's progress record. What a key means differs from module to
// module, so a key is never carried over from one module to another.
int64_t FestivalController::moduleKey(int64_t moduleType, int64_t key) {
  const int64_t type = recordType(moduleType);
  if (type == 0) return 0;
  return MainPlayData::instance().getModuleData(type).get(key).asInt();
}

int64_t FestivalController::getDayChargeRMB() {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(int64_t{4}).asInt();
}

// The rows are stored in the config under the step number. The answer is a table in every case, so
// callers can loop over it when the config or the step is missing.
Value FestivalController::stepList(int64_t moduleType) const {
  const Value row = moduleCfg(moduleType);
  const Value list = row.get(festivalStep(moduleType));
  return list.isTable() ? list : Value::array();
}

// Module 12 has one more level than the others: below the step comes the event's day, and below
// that the packs.
Value FestivalController::todayPacks12() const {
  const Value day = stepList(12).get(openDay(moduleActType(12)));
  return day.isTable() ? day : Value::array();
}

// Returns what is left and the limit. The limit goes along because a limit of 0 means no limit to
// the badge rule, which what is left cannot tell.
std::pair<int64_t, int64_t> FestivalController::festival02_leftTime(int64_t i) const {
  if (!moduleCfg(2).isTable()) return {0, 0};
  const int64_t limit = stepList(2).get(i).get("person_limit").asInt();
  return {FestivalRules::leftOf(limit, moduleKey(2, i)), limit};
}

std::pair<int64_t, int64_t> FestivalController::festival02_GleftTime(int64_t i) const {
  if (!moduleCfg(2).isTable()) return {0, 0};
  const int64_t limit = stepList(2).get(i).get("global_limit").asInt();
  // The counts for the whole server lie 100 above the player's own: offer 3 uses key 3 for the
  // player and key 103 here.
  return {FestivalRules::leftOf(limit, moduleKey(2, 100 + i)), limit};
}

std::pair<int64_t, int64_t> FestivalController::festival08_leftTime(int64_t i) const {
  // The missing config answers with limit -1, not 0: the badge rule for module 8 reads 0 as
  // unlimited and would take the offer as available.
  if (!moduleCfg(8).isTable()) return {0, -1};
  const int64_t limit = stepList(8).get(i).get("limit").asInt();
  return {FestivalRules::leftOf(limit, moduleKey(8, i)), limit};
}

std::pair<int64_t, int64_t> FestivalController::festival12_leftTime(int64_t i) const {
  if (!moduleCfg(12).isTable()) return {0, -1};
  const int64_t limit = todayPacks12().get(i).get("times_limit").asInt();
  return {FestivalRules::leftOf(limit, moduleKey(12, i)), limit};
}

namespace {
// Tells a tick that was never stored from a stored 0, which a plain asInt would merge into one.
std::optional<int64_t> storedTick(int64_t type, int64_t i) {
  const Value v = MainPlayData::instance().getModuleData(type).get(i);
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}
}  // namespace

bool FestivalController::getModule2ClientData(int64_t i) const {
  // The rule gets the stored tick, or nothing if there is none, together with the module's start.
  return FestivalRules::tickWanted(storedTick(MT::MODULE_TYPE_FESIVAL_2_SET, i), get_module_start_time(2));
}

bool FestivalController::getModule8ClientData(int64_t i) const {
  return FestivalRules::tickWanted(storedTick(MT::MODULE_TYPE_FESIVAL_8_SET, i), get_module_start_time(8));
}

int64_t FestivalController::festival11_data() const {
  return FestivalDrawRules::drawsLeft(moduleKey(11, 2), moduleCfg(11).get("req").get(int64_t{1}).asInt(), moduleKey(11, 3));
}

bool FestivalController::festival13_state(int64_t i) const {
  const int64_t stages = static_cast<int64_t>(moduleCfg(13).get("task_cfg").get(i).size());
  // Key 10 plus the task number counts the claimed stages, so task 3 uses key 13. A task without
  // configured stages counts as finished.
  return moduleKey(13, 10 + i) >= stages;
}

// Nothing means that all stages are claimed, true that the next one can be claimed, false that it
// is not reached. With needs of 5, 10 and 20, one stage claimed and progress 12, the next need is
// 10 and the answer is true. With three claimed there is no answer.
std::optional<bool> FestivalController::festival13_getstate(int64_t i) const {
  const Value stages = moduleCfg(13).get("task_cfg").get(i);
  const int64_t claimed = moduleKey(13, 10 + i);
  if (claimed >= static_cast<int64_t>(stages.size())) return std::nullopt;
  return stages.get(claimed + 1).get("req").asInt() <= moduleKey(13, i);
}

std::pair<int64_t, int64_t> FestivalController::festival14_leftTimes() const {
  const Value row = moduleCfg(14);
  // A player who has not started reads lap 0, which has no row of its own, so lap 1 supplies the
  // cost. A missing cost reads as 1.
  const int64_t lap = std::max<int64_t>(1, moduleKey(14, 1));
  const int64_t cost = row.get("shaizi_cfg").get(lap).asInt(1);
  return FestivalDrawRules::diceRollsLeft(moduleKey(14, 4), row.get("req").get(int64_t{2}).asInt(),
                                          row.get("req").get(int64_t{3}).asInt(), moduleKey(14, 5), cost);
}

int64_t FestivalController::get_boys_call_count() const { return model() ? model()->get_boys_call_count() : 0; }
int64_t FestivalController::get_boys_call_fccount() const { return model() ? model()->get_boys_call_fccount() : 0; }
int64_t FestivalController::get_boys_call_tcharge() const { return model() ? model()->get_boys_call_tcharge() : 0; }
std::string FestivalController::get_boys_call_names() const { return model() ? model()->get_boys_call_names() : ""; }

// A missing entry gives no value, so callers can tell it from a stored 0.
std::optional<int64_t> FestivalController::get_rank_code(int64_t key) {
  const Value v = SystemData::instance().getSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11).get(key);
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}

std::optional<std::string> FestivalController::get_rank_name(int64_t key) {
  const Value info = SystemData::instance().getSystemInfo(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11);
  const Value v = info.get("StrValues").get(key);
  if (v.isNil()) return std::nullopt;
  return v.toText();
}

std::vector<Value> FestivalController::get_xunBaoRecord(int64_t type) const {
  return model() ? model()->get_xunBaoRecord(type) : std::vector<Value>{};
}

// ------------------------------------------------------------ badge rules

bool FestivalController::get_red(int64_t moduleType) const { return moduleRedRule(moduleType); }

// Says whether something waits for the player in module n. It does not test whether the module is
// open; get_act_module_red and checkFestivalBossNotice do so before calling it. A new module needs
// a case here as well as an entry in recordType if it keeps a record.
bool FestivalController::moduleRedRule(int64_t n) const {
  BagController* bag = BagController::instance();
  // Counts the normal bag alone, and gives 0 while there is no bag controller.
  auto held = [bag](int64_t type) -> int64_t { return bag ? bag->getItemCount(type, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) : 0; };
  // Most cases walk these rows of the current step; modules 10, 13, 28, 29 and 30 also read fields
  // of their own from the config.
  const Value list = stepList(n);
  const int64_t rows = static_cast<int64_t>(list.size());
  switch (n) {
    case 1: return moduleKey(1, 2) == 0;
    case 2:
      for (int64_t i = 1; i <= rows; ++i) {
        const Value r = list.get(i);
        if (!getModule2ClientData(i)) continue;
        if (held(r.get("req_itemtype").asInt()) < r.get("req_num").asInt()) continue;
        const auto [left, limit] = festival02_leftTime(i);
        const auto [gLeft, gLimit] = festival02_GleftTime(i);
        // Both limits must leave room, and 0 means unlimited. An offer without a personal limit
        // stays dark when its shared limit of 50 is used up.
        if ((limit == 0 || left > 0) && (gLimit == 0 || gLeft > 0)) return true;
      }
      return false;
    case 3: return moduleKey(3, 100) > 0;
    case 4: {
      const int64_t diamonds = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(int64_t{2}).asInt();
      const int64_t liveness = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LIVENESS).get(int64_t{100}).asInt();
      for (int64_t i = 1; i <= rows; ++i) {
        if (moduleKey(4, i) != 0) continue;
        // Each row measures something else: row 1 the diamonds, row 2 the liveness, later rows key
        // 101 of the module's own record.
        const int64_t value = i == 1 ? diamonds : i == 2 ? liveness : moduleKey(4, 101);
        if (value >= list.get(i).get("req_cond").asInt()) return true;
      }
      return false;
    }
    case 5:
      // With 60 charged today and needs of 30 and 100, the first row lights the badge until its
      // key is no longer 0.
      for (int64_t i = 1; i <= rows; ++i)
        if (moduleKey(5, i) == 0 && getDayChargeRMB() >= list.get(i).get("req_gold").asInt()) return true;
      return false;
    case 6:
      for (int64_t i = 1; i <= rows; ++i)
        if (moduleKey(6, i) == 0 && moduleKey(6, 101) >= list.get(i).get("req_km").asInt()) return true;
      return false;
    case 7: {
      if (!module_7_red_) return false;
      const int64_t day = openDay(moduleActType(7));
      // Compares how many entries the row has for today with how many were taken: three entries
      // and a count of 2 light the badge, a count of 3 does not.
      for (int64_t s = 1; s <= rows; ++s)
        if (static_cast<int64_t>(list.get(s).get(day).size()) > moduleKey(7, s)) return true;
      return false;
    }
    case 8:
      for (int64_t i = 1; i <= rows; ++i) {
        const Value r = list.get(i);
        if (!getModule8ClientData(i)) continue;
        const auto [left, limit] = festival08_leftTime(i);
        // A limit of 0 lets the offer through whatever the count says.
        if (!(left > 0 || limit == 0)) continue;
        bool enough = true;
        const Value req = r.get("req_items");
        // Stops at the first item the bag lacks. An offer that lists no items keeps enough at true
        // and counts as affordable.
        for (size_t k = 1; k <= req.size() && enough; ++k)
          enough = held(req.get(static_cast<int64_t>(k)).get("itemtype").asInt()) >=
                   req.get(static_cast<int64_t>(k)).get("num").asInt();
        if (enough) return true;
      }
      return false;
    case 9: return get_boss_kill_state().state == 1;
    case 10: {
      const int64_t today = moduleKey(10, 2);
      // Without a charge today the daily rows are passed over, so a row with a need of 0 cannot
      // light the badge.
      if (today > 0)
        for (int64_t i = 1; i <= rows; ++i)
          if (list.get(i).get("rmb").asInt() <= today && !festival10_state(i)) return true;
      const Value cont = moduleCfg(10).get("continue_day").get(festivalStep(10));
      for (size_t k = 1; k <= cont.size(); ++k) {
        const int64_t i = static_cast<int64_t>(k);
        // Counts of charged days start at key 11: row 2 with a need of 3 days reads key 12, and a
        // value of 4 lights it unless it is already claimed.
        if (cont.get(i).get("charge_days").asInt() <= moduleKey(10, 10 + i) && !festival10_state2(i)) return true;
      }
      return false;
    }
    case 12: {
      if (!module_12_red_) return false;
      const Value packs = todayPacks12();
      for (size_t i = 1; i <= packs.size(); ++i)
        if (festival12_leftTime(static_cast<int64_t>(i)).first > 0) return true;
      return false;
    }
    case 11: return festival11_data() > 0;
    case 13: {
      const Value row = moduleCfg(13);
      // The need must be above 0, because a missing config reads as 0 and any progress would meet
      // it.
      if (moduleKey(13, 101) >= row.get("req").get(int64_t{1}).asInt() && row.get("req").get(int64_t{1}).asInt() > 0) return true;
      // A finished task gives no value, which counts here as nothing to claim.
      for (size_t i = 1; i <= row.get("task_cfg").size(); ++i)
        if (festival13_getstate(static_cast<int64_t>(i)).value_or(false)) return true;
      return false;
    }
    case 14: return festival14_leftTimes().first > 0;
    case 17: {
      // Key 100 must be above 0 before any untouched row counts.
      if (moduleKey(17, 100) <= 0) return false;
      for (int64_t i = 1; i <= rows; ++i)
        if (moduleKey(17, i) == 0) return true;
      return false;
    }
    case 18: return is_call_back_player() && moduleKey(18, 3) == 0;
    case 19: return is_call_back_player() && moduleKey(19, 1) == 0;
    case 20: case 21: {
      if (!is_call_back_player()) return false;
      // Modules 20 and 21 take their progress from module 18's record, at keys 4 and 6, while the
      // claimed bits lie in their own record.
      const int64_t v = moduleKey(18, n == 20 ? 4 : 6);
      if (v <= 0) return false;
      // The bound of 32 keeps the bit number asked below from going past 32.
      for (int64_t i = 1; i <= rows && i < 32; ++i) {
        // For module 20 the row number is itself the need, so a value of 3 reaches rows 1 to 3.
        // Module 21 reads the need from its config.
        const int64_t need = n == 20 ? i : list.get(i).get("req_rmb").asInt();
        // The bit asked for is the row number plus one, unlike modules 24 and 27, which use the
        // row number itself.
        if (v >= need && !FestivalRules::bitSet(moduleKey(n, 1), i + 1)) return true;
      }
      return false;
    }
    case 24: {
      // The order must match the config groups and the record keys: group j compares its tiers
      // with entry j - 1 and finds its claimed bits under key j.
      const int64_t values[] = {get_boys_call_count(), get_boys_call_fccount(), get_boys_call_tcharge()};
      for (int64_t j = 1; j <= 3; ++j) {
        const Value tiers = list.get(j);
        for (size_t k = 1; k <= tiers.size(); ++k)
          if (tiers.get(static_cast<int64_t>(k)).get("value").asInt() <= values[j - 1] &&
              !FestivalRules::bitSet(moduleKey(24, j), static_cast<int64_t>(k)))
            return true;
      }
      return false;
    }
    case 25: return moduleKey(25, 1) > 0 || moduleKey(25, 2) > 0 || moduleKey(25, 3) > 0;
    case 26: return module_26_red_;
    case 28: {
      const Value join = moduleCfg(28).get("x_festival_join_cfg").get(festivalStep(28));
      // A missing need reads as 0, so the join reward then depends on key 2 alone.
      return moduleKey(28, 2) == 0 && moduleKey(28, 1) >= join.get("req_times").asInt();
    }
    case 29: {
      const Value tiers = moduleCfg(29).get("req_rmb").get(festivalStep(29));
      const int64_t today = getDayChargeRMB();
      // A tier reached by today's charge and not yet drawn lights the badge at once.
      for (size_t k = 1; k <= tiers.size(); ++k)
        if (moduleKey(29, static_cast<int64_t>(k)) == 0 && tiers.get(static_cast<int64_t>(k)).get("rmb").asInt() <= today) return true;
      // Next come draws whose prize is not taken. Tier k keeps its draw at key k and the taking at
      // 1 + 10k, so tier 2 uses 2 and 21. With both tiers drawn and just the first taken, the
      // counts are 2 and 1 and the badge lights.
      int64_t drawn = 0, taken = 0;
      for (size_t k = 1; k <= tiers.size(); ++k) {
        drawn += moduleKey(29, static_cast<int64_t>(k)) > 0;
        taken += moduleKey(29, 1 + 10 * static_cast<int64_t>(k)) > 0;
        if (drawn > taken) return true;
      }
      return false;
    }
    case 30: {
      const Value row = moduleCfg(30);
      const int64_t step30 = festivalStep(30);
      const Value box = row.get("x_sacrifice_score_cfg").get(step30);
      // The score box is tested before the daily limit, so it still shows when the day's turns are
      // used up.
      if (box.get("req_score").asInt() <= moduleKey(30, 2) && moduleKey(30, 3) == 0) return true;
      if (moduleKey(30, 1) >= row.get("x_max_sacrifice_times_pey_day").asInt()) return false;
      // The config's integer keys are the item types that can be offered; one of them in the bag
      // is enough.
      for (int64_t candy : intKeys(row.get("x_festival_cfg").get(step30)))
        if (held(candy) > 0) return true;
      return false;
    }
    case 27: {
      const int64_t v = moduleKey(27, 1);
      if (v <= 0) return false;
      // Key 1 holds the amount reached and key 2 the claimed bits. An amount of 0 was turned away
      // above, so a row with a need of 0 does not light by itself.
      for (int64_t i = 1; i <= rows; ++i)
        if (v >= list.get(i).get("req_rmb").asInt() && !FestivalRules::bitSet(moduleKey(27, 2), i)) return true;
      return false;
    }
    // Modules 15, 16, 22 and 23 end here and never show a badge.
    default: return false;
  }
}

}  // namespace game
