/*
 * Decides which closed-beta tabs have a gift to claim and keeps their flags current. A changed
 * module record or player attribute leads to judge_is_can_get_client, which gathers the configured
 * rows the player has reached and lets claimableFlag weigh them against the claim record and, on
 * two tabs, the packs left. Record changes also redraw the open window. Day-bound records must be
 * checked for their date before a flag is computed, because the flag trusts whatever record it
 * finds.
 */
#include "qvgame/NeiCeAct/NeiCeController.h"

#include "config/ActivityHallData.h"
#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/utils/Calendar.h"
#include "core/utils/Utility.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/shenlu/ShenluController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::NeiCeAct, {.dic = "NeiCeAct", .ctrl = "NeiCeController"});
CLIENT_REGISTER_CONTROLLER("qvgame.NeiCeAct.NeiCeController", NeiCeController);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
NeiCeController* self() { return NeiCeController::instance(); }
// Registers a named check per tab; #n turns NEICE_TAB(5) into "check_neice_5". The null test
// covers a check that runs before the controller exists and makes it answer false.
#define NEICE_TAB(n) CLIENT_RED_DOT_CHECK("check_neice_" #n, [] { return self() && self()->check_red_dot(n); })
NEICE_TAB(1);
NEICE_TAB(5);
NEICE_TAB(6);
NEICE_TAB(7);
NEICE_TAB(8);
// Indexed by tab, 0 standing for a tab without a module of its own. The numbers shift after tab 3:
// tab 4 has BETA_TEST_3 and tab 8 has BETA_TEST_7.
constexpr int64_t kTypes[] = {0, MT::MODULE_TYPE_BETA_TEST_1, MT::MODULE_TYPE_BETA_TEST_2, 0, MT::MODULE_TYPE_BETA_TEST_3,
                              MT::MODULE_TYPE_BETA_TEST_4, MT::MODULE_TYPE_BETA_TEST_5, MT::MODULE_TYPE_BETA_TEST_6,
                              MT::MODULE_TYPE_BETA_TEST_7, 0};
// Tables count from 1, so this is the first element of condition_value.
int64_t threshold(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(); }
// Packs the day into one comparable number, year, month and day as decimal digits: month 3, day 5
// ends in 0305. It uses server time, so the device clock does not decide the day.
int64_t today() {
  const core::calendar::Fields f = core::calendar::localFields(GameData::instance().getCurServerTime());
  return f.year * 10000LL + f.month * 100 + f.day;
}
}  // namespace

int64_t NeiCeConst::moduleTypeOfTab(int tab) { return tab >= 1 && tab <= 9 ? kTypes[tab] : 0; }

// Type 0 must be excluded, or it would match the empty entry of tab 3. A result of 0 means no tab.
int NeiCeConst::tabOfModuleType(int64_t type) {
  for (int tab = 1; tab <= 9; ++tab)
    if (type != 0 && kTypes[tab] == type) return tab;
  return 0;
}

// These are the modules of tabs 1, 4 and 5, whose records are dropped when their day has passed.
bool NeiCeConst::needReset(int64_t type) {
  return type == MT::MODULE_TYPE_BETA_TEST_1 || type == MT::MODULE_TYPE_BETA_TEST_3 || type == MT::MODULE_TYPE_BETA_TEST_4;
}

NeiCeController* NeiCeController::instance() { return Globals::instance().as<NeiCeController>("NeiCeController"); }

// The family follows its records and the player's values itself, so its
// flags and badges stay current.
void NeiCeController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &NeiCeController::onModuleInfoChange);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &NeiCeController::onPlayerDataUpdate);
}

// Nil stands for no record, which callers treat differently from a record with nothing claimed.
Value NeiCeController::getModuleData(int64_t type) const {
  const Value info = MainPlayData::instance().getModuleInfo(type);
  return info.isTable() ? info.get("IntValues") : Value();
}

// The copy lets a caller change rows without touching the shared configuration. An unknown tab or
// missing configuration gives an empty array, so loops need no check.
Value NeiCeController::rowsOfTab(int tab) {
  const Value types = ConfigManager::getActTypeConfig(NeiCeConst::NEICE_ACT_TYPE).first.get("module_type");
  const int64_t module = types.isTable() ? types.get(int64_t{tab}).asInt() : 0;
  const Value rows = module > 0 ? ConfigManager::getActConfig(module) : Value();
  return rows.isTable() ? core::table::deepCopy(rows) : Value::array();
}

// True means packs are left. Usage is looked up by the row's threshold and a missing count is 0: a
// limit of 50 with 49 used gives true, with 50 used false.
bool NeiCeController::check_is_lq_out(int tab, const Value& row) const {
  if ((tab != 7 && tab != 8) || !row.isTable()) return false;
  const Value counts = SystemData::instance().getSystemData(tab == 7 ? ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL
                                                                     : ST::SYSTEMDATA_TYPE_BETA_TES_SPIRITSTONE_CTL);
  const int64_t used = counts.isTable() ? counts.get(threshold(row)).asInt() : 0;
  return row.get("condition_value1").asInt() - used > 0;
}

int64_t NeiCeController::treasureLevel() {
  ShenluController* stove = ShenluController::instance();
  int64_t sum = 0;
  if (stove)
    for (const auto& [type, rec] : stove->getAllShenLuData()) sum += rec.level;
  return sum;
}

int64_t NeiCeController::giftStage(int64_t serverDay) {
  // The first week counts its days; later days go by the day's remainder of
  // seven, a remainder of 0 (days 14, 21, ...) giving the first stage.
  if (serverDay <= 7) return std::max<int64_t>(1, serverDay);
  // Days 13, 14 and 15 give 6, 1 and 1, so stage 7 belongs to day 7 alone.
  return serverDay % 7 == 0 ? 1 : serverDay % 7;
}

bool NeiCeController::reached(int tab, const Value& row) const {
  const int64_t t = threshold(row);
  MainPlayData& p = MainPlayData::instance();
  switch (tab) {
    case 1: {
      // The login days lie within the row's range; the range alone decides.
      const Value login = getModuleData(MT::MODULE_TYPE_LOGIN_DAYS);
      if (!login.isTable()) return false;
      const Value hi = row.get("condition_value").get(int64_t{2});
      const int64_t days = login.get(int64_t{1}).asInt();
      // Both ends count: a range of 3 to 5 accepts days 3, 4 and 5. A row without a second value
      // has in effect no upper end.
      return days >= t && days <= (hi.isNil() ? 9999999 : hi.asInt());
    }
    case 4:
      return true;
    case 5: {
      const Value rec = getModuleData(MT::MODULE_TYPE_BETA_TEST_4);
      // Slot 100 of the tab's record holds the progress, while claimed reads the same record by
      // row id.
      return rec.isTable() && rec.get(int64_t{100}).asInt() >= t;
    }
    case 6:
      // Either condition is enough, the player's level or the figure timesHeld derives from the
      // metem level.
      return p.getLevel() >= t || core::timesHeld(p.getmetemLevel(), 1000) >= t;
    case 7:
      return p.getFight() >= t;
    case 8:
      return treasureLevel() >= t;
    default:
      return false;
  }
}

bool NeiCeController::claimed(int tab, const Value& record, const Value& row) {
  if (!record.isTable()) return false;
  const int64_t id = row.get("module_type_id").asInt();
  // Tab 1 has one claim slot for its rows together. Tab 4 cycles through four: ids 4, 5 and 6 use
  // slots 4, 1 and 2, and subtracting 1 first keeps id 4 from landing on 0. Other tabs use the id
  // itself.
  const int64_t key = tab == 1 ? 1 : tab == 4 ? ((id - 1) % 4) + 1 : id;
  return record.get(key).asInt() == 1;
}

void NeiCeController::judge_is_can_get_client(int tab) {
  if (tab != 1 && tab != 5 && tab != 6 && tab != 7 && tab != 8) return;
  const Value rows = rowsOfTab(tab);
  std::vector<Value> hit;
  for (size_t i = 1; i <= rows.size(); ++i)
    if (reached(tab, rows.get(static_cast<int64_t>(i)))) hit.push_back(rows.get(static_cast<int64_t>(i)));
  if (hit.empty()) return;
  const Value rec = getModuleData(NeiCeConst::moduleTypeOfTab(tab));
  // The pack check is passed in as a function, so it is asked just for reached, unclaimed rows of
  // tabs 7 and 8.
  flags_[static_cast<size_t>(tab)] = claimableFlag(tab, hit, rec, [&](const Value& r) { return check_is_lq_out(tab, r); });
}

bool NeiCeController::claimableFlag(int tab, const std::vector<Value>& reached, const Value& record,
                                    const std::function<bool(const Value&)>& packsLeft) {
  // No record of the tab's module yet: nothing was claimed, so a reached row lights the
  // tab without asking the server's pack counts.
  if (!record.isTable()) return !reached.empty();
  // One qualifying row is enough. On tabs 7 and 8 an empty packsLeft counts as no packs left.
  for (const Value& r : reached)
    if (!claimed(tab, record, r) && ((tab != 7 && tab != 8) || (packsLeft && packsLeft(r)))) return true;
  return false;
}

// One existing record among the tabs' modules is enough; tabs 3 and 9 have no module and are
// passed over.
bool NeiCeController::running() const {
  for (int tab = 1; tab <= 9; ++tab)
    if (const int64_t t = NeiCeConst::moduleTypeOfTab(tab); t != 0 && MainPlayData::instance().getModuleInfo(t).isTable())
      return true;
  return false;
}

// Slot 0 of the record is its day in the form today() builds. A different day drops the whole
// record, so earlier claims no longer count; a record without a day is kept.
void NeiCeController::is_other_day(const Value& record) {
  const int64_t type = record.get("type").asInt();
  const Value ints = getModuleData(type);
  if (!ints.isTable() || ints.get(int64_t{0}).isNil()) return;
  if (ints.get(int64_t{0}).asInt() != today()) MainPlayData::instance().setModuleInfoToNil(type);
}

// Queries the records again rather than erasing them here. The loop needs the seven BETA_TEST
// constants to be consecutive numbers.
void NeiCeController::clearData() const {
  GlobalController& g = GlobalController::instance();
  for (int64_t t = MT::MODULE_TYPE_BETA_TEST_1; t <= MT::MODULE_TYPE_BETA_TEST_7; ++t) g.queryModuleInfo(t);
  g.queryModuleInfo(MT::MODULE_TYPE_LOGIN_DAYS);
}

// Tab 0 redraws whichever tab is showing; another number redraws just if that tab is in front. The
// cast gives null when there is no such view, and nothing happens.
void NeiCeController::redrawWindow(int tab) {
  auto* view = dynamic_cast<NeiCeViewApi*>(getView("NeiCeViewBase"));
  if (view && (tab == 0 || view->currentTab() == tab)) view->update_view_info(view->currentTab());
}

void NeiCeController::onModuleInfoChange(const Value& e) {
  const int64_t type = e.get("type").asInt();
  // Has to come first: judging an outdated record would treat an earlier day's claim as today's
  // and keep the tab dark.
  if (NeiCeConst::needReset(type)) is_other_day(e);
  // Tab 1 depends on two modules, login days for what is reached and its own record for what is
  // claimed, so a change in either refreshes it.
  if (type == MT::MODULE_TYPE_LOGIN_DAYS) {
    judge_is_can_get_client(1);
    redrawWindow(1);
  }
  if (const int tab = NeiCeConst::tabOfModuleType(type)) {
    judge_is_can_get_client(tab);
    redrawWindow(tab);
  }
}

// Attribute changes update flags without redrawing the window.
void NeiCeController::onPlayerDataUpdate(const Value& e) {
  const int64_t key = e.get("key").asInt();
  if (key == AttributeConsts::_ROLEATTRIB_LEVEL || key == AttributeConsts::_ROLEATTRIB_METEM_LEVEL) judge_is_can_get_client(6);
  if (key == AttributeConsts::_ROLEATTRIB_COMBAT_POWER) judge_is_can_get_client(7);
}

}  // namespace game
