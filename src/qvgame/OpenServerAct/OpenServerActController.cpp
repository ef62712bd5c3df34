/*
 * Ties the open-server family to the activity engine, the global events and the red dots, and
 * hands the tab data and slot rules to its model. A changed module record refreshes the stored
 * data and the page it feeds before the red slots listed for it are rechecked. Red dot checks run
 * from their registered names through this controller into the model's flags. The other accessors
 * read module and system records and give a neutral answer when the model or the record is absent.
 * The blessing offer alone keeps state here: a shown mark and a retry timer.
 */
#include "qvgame/OpenServerAct/OpenServerActController.h"

#include "config/ActivityHallData.h"
#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"
#include "qvgame/OpenServerAct/model/OpenServerActModel.h"
#include "qvgame/OpenServerAct/view/OpenServerWindows.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::OpenServerAct,
                       {.dic = "OpenServerAct", .ctrl = "OpenServerActController", .model = "OpenServerActModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.OpenServerAct.OpenServerActController", OpenServerActController);


namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
namespace C = OpenServerActConst;
namespace R = OpenServerRules;
OpenServerActController* self() { return OpenServerActController::instance(); }

// The red slots of the event (feature 3500) and today's recharge tiers (feature 3700).
#define OPEN_SERVER_SLOT(n) \
  CLIENT_RED_DOT_CHECK("check_kfhd_" #n, [] { return self() && self()->check_red_dot(n); })
// The slot number becomes part of the registered name, so this one is check_kfhd_1. The controller
// is looked up at each check, and the answer is false while there is none.
OPEN_SERVER_SLOT(1);
OPEN_SERVER_SLOT(2);
OPEN_SERVER_SLOT(3);
OPEN_SERVER_SLOT(4);
OPEN_SERVER_SLOT(5);
OPEN_SERVER_SLOT(6);
OPEN_SERVER_SLOT(7);
OPEN_SERVER_SLOT(8);
OPEN_SERVER_SLOT(9);
OPEN_SERVER_SLOT(10);
#define DAILY_TIER(n) CLIENT_RED_DOT_CHECK("check_mrcz_" #n, [] { return self() && self()->check_mrcz(n); })
DAILY_TIER(1);
DAILY_TIER(2);
DAILY_TIER(3);
DAILY_TIER(4);
DAILY_TIER(5);
DAILY_TIER(6);
DAILY_TIER(7);
DAILY_TIER(8);
DAILY_TIER(9);

constexpr int64_t kDailyRecharge = 3700;
// The event's dynamic badge whose children 1 and 2 are the first views of tabs 1 and 2.
constexpr int64_t kFirstViewDot = 800;

// Writes into the engine's shared registration entry by reference, so init must have run before
// the engine can know the tabs, the family name and the claim event.
void registerOnTheEngine() {
  auto& reg = ActManagerConsts::ACT_REGESTER_TAB()[C::OPENSERVER_ACT_TYPE];
  // Cleared first so that a second init rebuilds the tab list instead of doubling it.
  reg.tabs.clear();
  for (const auto& [title, page] : C::ACT_OPEN_SERVER_TYPE())
    reg.tabs.push_back(Value::table({{"tilte", title}, {"uiName", page}}));
  reg.family = "OpenServerActController";
  reg.claimEvent = C::MOUDLE_TYPE_ID;
  reg.openCheck = ActManagerConsts::OPEN_CHECK;
}
}  // namespace

OpenServerActController* OpenServerActController::instance() {
  return Globals::instance().as<OpenServerActController>("OpenServerActController");
}

// Null when there is no model or it is of another type, which is why the callers test the result.
OpenServerActModel* OpenServerActController::model() const {
  return dynamic_cast<OpenServerActModel*>(const_cast<OpenServerActController*>(this)->getModel());
}

void OpenServerActController::ctor(int) {}

void OpenServerActController::init() {
  BaseController::init();
  registerOnTheEngine();
}

// Resets the model and the blessing state, so the blessing can be offered again after the next
// start. The retry timer has to go because its callback captures this controller.
void OpenServerActController::dtor() {
  if (OpenServerActModel* m = model()) m->dtor();
  blessingShown_ = false;
  if (blessingRetry_ != core::kNoTimer) core::TimerManager::instance().removeTimer(blessingRetry_);
  blessingRetry_ = core::kNoTimer;
}

void OpenServerActController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &OpenServerActController::onModuleInfoChange);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &OpenServerActController::onPlayerDataUpdate);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &OpenServerActController::onOtherDay);
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &OpenServerActController::offerTheBlessing);
  // The growth race's values that report their changes: the pet, the mount and the wings (slot 4).
  addGlobalEventHandler(core::Event::MainPetDataUpdate, &OpenServerActController::onGrowthChange);
  addGlobalEventHandler(core::Event::HorseInfoUpdate, &OpenServerActController::onGrowthChange);
  addGlobalEventHandler(core::Event::WingInfoUpdate, &OpenServerActController::onGrowthChange);
}

// The sky blessing offers itself once a login while its hour runs.
void OpenServerActController::offerTheBlessing() {
  if (blessingShown_ || !tianShenCiFu::offered()) return;
  // Offered over the main screen: before it stands, a second later again.
  if (!core::UI::instance().isOpened("HudMainNew")) {
    // Only one retry is pending at a time, however many events arrive while the main screen is not
    // open.
    if (blessingRetry_ == core::kNoTimer)
      blessingRetry_ = core::TimerManager::instance().addTimer(
          [this](double) {
            // The id is cleared before the new attempt; otherwise the test above would see a timer
            // still pending and arm no further retry.
            blessingRetry_ = core::kNoTimer;
            offerTheBlessing();
          },
          1.0, 1);
    return;
  }
  blessingShown_ = true;
  core::UI::instance().open("tianShenCiFu");
}

// Runs on a day change and on a start-server record. Days 1 to 7 leave the entry alone; from day 8
// on it is removed.
void OpenServerActController::removeEntryAfterTheWeek() {
  if (GameData::instance().getServerStartDay() < 8) return;
  if (HudController* hud = HudController::instance()) hud->removeMenu(1, HudDefine::MOUDLE_KFHD);
}

// Several branches may act on one record. A deposit stores the recharge data, redraws the open
// daily window, refreshes the event page and then rechecks slots 5 and 6.
void OpenServerActController::onModuleInfoChange(const Value& e) {
  OpenServerActModel* m = model();
  if (!m) return;
  const int64_t type = e.get("type").asInt();
  if (type == MT::MODULE_TYPE_DEPOSIT) {
    // The tier states are recomputed before the daily window redraws, so checks made during the
    // redraw see the new record.
    m->setCurRechargeData();
    if (auto* view = dynamic_cast<DailyRechargeViewApi*>(getView("MeiRiChongZhi"))) view->setTheViewData();
  }
  if (type == MT::MODULE_TYPE_START_SERVER) {
    // setOpenSerActData also pushes the selected tab's data, so this branch needs no page update
    // of its own.
    removeEntryAfterTheWeek();
    m->setOpenSerActData();
  }
  if (type == MT::MODULE_TYPE_BOSS_TARGET) m->updateTheMoudelData(std::nullopt);
  // The ladder of recharge days and the privilege's tab follow their records.
  if (type == MT::MODULE_TYPE_DEPOSIT || type == MT::MODULE_TYPE_PRIVILEGE) m->updateTheMoudelData(std::nullopt);
  if (type == MT::MODULE_TYPE_SKY_BLESSING) offerTheBlessing();
  // A type missing from the map, or one with an empty list, rechecks no slot.
  auto it = C::MOUDLE_TYPE_TO_INDEX().find(static_cast<int>(type));
  if (it != C::MOUDLE_TYPE_TO_INDEX().end())
    for (int slot : it->second) m->judge_is_can_get_client(slot);
}

void OpenServerActController::onPlayerDataUpdate(const Value& e) {
  OpenServerActModel* m = model();
  if (!m) return;
  const int64_t key = e.get("key").asInt();
  // Either level key affects the growth race (slot 4) and the level race (slot 9); combat power
  // affects slot 10 alone.
  if (key == AttributeConsts::_ROLEATTRIB_LEVEL || key == AttributeConsts::_ROLEATTRIB_METEM_LEVEL) {
    m->judge_is_can_get_client(4);
    m->judge_is_can_get_client(9);
  } else if (key == AttributeConsts::_ROLEATTRIB_COMBAT_POWER) {
    m->judge_is_can_get_client(10);
  }
}

void OpenServerActController::onOtherDay(const Value&) { removeEntryAfterTheWeek(); }

// The event's content is not read: any report of pet, mount or wings re-evaluates the whole growth
// slot.
void OpenServerActController::onGrowthChange(const Value&) { judge_is_can_get_client(4); }

void OpenServerActController::updateTheMoudelData(std::optional<int> tab) {
  if (OpenServerActModel* m = model()) m->updateTheMoudelData(tab);
}

// Tabs 1 and 2 have a child under the dynamic badge, numbered like the tab; other tabs are ignored
// and the rows are not used.
void OpenServerActController::updateTheChildRed(int tab, const Value&) {
  if (tab == 1 || tab == 2) core::UpdateChildRedDotState(Value(kFirstViewDot), Value(int64_t{tab}), Value(true));
}

bool OpenServerActController::check_red_dot(int slot) { return model() && model()->check_red_dot(slot); }

bool OpenServerActController::check_need_close(int) { return GameData::instance().getServerStartDay() < 8; }

void OpenServerActController::judge_is_can_get_client(int slot) {
  if (OpenServerActModel* m = model()) m->judge_is_can_get_client(slot);
}

// The result is a table even when no record has arrived, so callers can chain get on it without a
// test.
Value OpenServerActController::getModuleData(int64_t type, int64_t) const {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? v : Value::table();
}

int64_t OpenServerActController::getCurMoneyRecharge(int64_t key) const {
  return model() ? model()->getCurMoneyRecharge(key) : 0;
}

void OpenServerActController::setCurRechargeData() {
  if (OpenServerActModel* m = model()) m->setCurRechargeData();
}

std::optional<int> OpenServerActController::getNextCanGet() const {
  return model() ? model()->getNextCanGet() : std::nullopt;
}

// The feature has to be open as well as the tier's state; a tier alone lights nothing.
bool OpenServerActController::check_mrcz(int tier) const {
  return TransportUtil::instance().is_open_sys(Value(kDailyRecharge)) && model() && model()->check_mrcz(tier);
}

bool OpenServerActController::check_is_open() const { return model() && model()->check_is_open(); }

// Gives 1 up to and including day 7 and 0 afterwards.
int OpenServerActController::showWhichStage() const { return GameData::instance().getServerStartDay() <= 7 ? 1 : 0; }

std::optional<int> OpenServerActController::getTheShowStage() const {
  return R::showStage(GameData::instance().getServerStartDay(), getCurMoneyRecharge(1), getCurMoneyRecharge(2));
}

// Two lookups: IntValues at the race number gives a key, and StrValues at that key gives the name.
// If IntValues holds 12 for race 3, the name is StrValues 12. A missing record, key or name, or an
// empty name, gives the placeholder text.
std::string OpenServerActController::getRankName(int64_t race) const {
  const Value rec = SystemData::instance().getSystemInfo(ST::SYSTEMDATA_TYPE_START_COMPETITION_RANK);
  const Value key = rec.isTable() ? rec.get("IntValues").get(race) : Value();
  const Value name = key.isNil() ? Value() : rec.get("StrValues").get(key.asInt());
  return name.isString() && !name.asView().empty() ? name.asString() : "虚位以待";
}

// Key 100 packs one bit per boss, boss 1 in bit 0: a value of 5 means bosses 1 and 3 are taken.
// The range test keeps the shift within bits 0 to 19.
bool OpenServerActController::getTheAwardIsGet(int64_t bossId) const {
  return bossId >= 1 && bossId <= 20 && R::bitSet(getModuleData(MT::MODULE_TYPE_BOSS_TARGET).get(int64_t{100}).asInt(), bossId - 1);
}

// Same bit layout as above, read from key 101.
bool OpenServerActController::getTheFirstAwardIsGet(int64_t bossId) const {
  return bossId >= 1 && bossId <= 20 && R::bitSet(getModuleData(MT::MODULE_TYPE_BOSS_TARGET).get(int64_t{101}).asInt(), bossId - 1);
}

// Unpacks a packed integer into an array of n flags, one element for each.
Value OpenServerActController::getModuleViewData(const Value& value, size_t n) {
  Value out = Value::array();
  for (int f : R::flagsOf(value.asInt(), n)) out.push(Value(int64_t{f}));
  return out;
}

bool OpenServerActController::getIsHasGetSZLB() const {
  return getModuleData(MT::MODULE_TYPE_START_SERVER_DAILY_CHARGE).get(int64_t{4}).asInt() != 0;
}

// The window is opened before it is looked up, since the page can only be selected on an existing
// view. Page 1 is chosen whatever index is passed.
void OpenServerActController::openServeTeHuiView(int) {
  core::UI::instance().open("OpenServerActView");
  if (auto* view = dynamic_cast<BaseActView*>(getView("OpenServerActView"))) view->selectPage(1);
}

void OpenServerActController::setTheItemIsClicked(int slot) {
  if (OpenServerActModel* m = model()) m->setTheItemIsClicked(slot);
}

void OpenServerActController::setTheJPHLIsClicked() {
  if (OpenServerActModel* m = model()) m->setTheJPHLIsClicked();
}

// One page inside its time is enough. After day 7, or without the engine, the answer is false
// before any page is asked.
bool OpenServerActController::check_race_open() const {
  ActManagerController* engine = ActManagerController::instance();
  if (!engine || GameData::instance().getServerStartDay() > 7) return false;
  for (int page = 1; page <= 10; ++page)
    if (engine->getActOpenTime(C::OPENSERVER_ACT_RANCE, page).first) return true;
  return false;
}

// The record's module_id list counts from 1, so a match at its third entry gives page 3. With a
// repeated id the first page wins, and a missing list gives 0.
int OpenServerActController::racePageOfModule(int64_t moduleId) {
  const Value ids = ConfigManager::getActTypeConfig(C::OPENSERVER_ACT_RANCE).first.get("module_id");
  for (size_t p = 1; ids.isTable() && p <= ids.size(); ++p)
    if (ids.get(static_cast<int64_t>(p)).asInt() == moduleId) return static_cast<int>(p);
  return 0;
}

bool OpenServerActController::check_is_lq_out(int64_t moduleId, const Value& row, int64_t) const {
  const int page = racePageOfModule(moduleId);
  // Page 10 has no release record in the table, so it answers before the row is even looked at.
  if (page == 10) return true;
  // This bound also keeps the index into RELEASE_TYPE_TAB valid.
  if (page < 1 || page > 9 || !row.isTable()) return false;
  const int64_t total = row.get("condition_value1").asInt();
  const Value claimed = SystemData::instance().getSystemData(C::RELEASE_TYPE_TAB[static_cast<size_t>(page)]);
  const Value count = claimed.isTable() ? claimed.get(row.get("module_type_id").asInt()) : Value();
  // A row with 50 packs and 48 counted leaves 2 and gives true; at 50 counted it gives false. A
  // row without a count is taken as untouched.
  return total - (count.isNil() ? 0 : count.asInt()) > 0;
}

}  // namespace game
