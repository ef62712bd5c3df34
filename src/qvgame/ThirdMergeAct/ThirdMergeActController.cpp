/*
 * Connects the third merge activity to the shared activity manager. At init it fills the registry
 * entry of its type with the tabs; after that, game events update model_ and the data rebuilt from
 * it is pushed to the manager's child view. Handlers that change the model do so before they
 * redraw, because the view receives what the model builds at that moment. The red dot checks are
 * registered under two sets of names that end in the same check_red_dot call.
 */
#include "qvgame/ThirdMergeAct/ThirdMergeActController.h"

#include "core/UIDefine.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/ThirdMergeAct/constData/ThirdMergeActConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ThirdMergeAct, {.dic = "ThirdMergeAct", .ctrl = "ThirdMergeActController"});
CLIENT_REGISTER_CONTROLLER("qvgame.ThirdMergeAct.ThirdMergeActController", ThirdMergeActController);
// The number becomes part of the page name, so THHD_PAGE(2) registers THHD_2. These pages share
// one view class and the activity manager's controller.
#define THHD_PAGE(n) \
  CLIENT_REGISTER_UI("THHD_" #n, {.filename = "qvgame.ActManager.view.ActRewardListPage", .ctrl = "ActManagerController"})
THHD_PAGE(2);
THHD_PAGE(9);
THHD_PAGE(11);
THHD_PAGE(14);
#undef THHD_PAGE

using core::Value;
namespace C = ThirdMergeActConst;
namespace AC = ActManagerConsts;
namespace ST = GameConsts::SYSTEM_TYPE;

namespace {
constexpr int kType = C::THIRD_MERGE_ACT_TYPE;
ThirdMergeActController* self() { return ThirdMergeActController::instance(); }
// Both sets of red dot checks go through this one test, so they open and close together.
bool gate() { return TransportUtil::instance().is_open_sys(Value(int64_t{14400})); }
// THHD_RED(4) registers checkTHHDRed4, which asks check_red_dot(4). The controller is looked up on
// each call, so it need not exist at registration. A missing controller or a closed gate gives
// false.
#define THHD_RED(n) CLIENT_RED_DOT_CHECK("checkTHHDRed" #n, [] { return self() && gate() && self()->check_red_dot(n); })
THHD_RED(1);
THHD_RED(2);
THHD_RED(3);
THHD_RED(4);
THHD_RED(5);
THHD_RED(6);
THHD_RED(7);
THHD_RED(8);
THHD_RED(9);
THHD_RED(11);
THHD_RED(13);
// The same pages under the names the guidance's badge tables use; these ask
// nothing while the gate is closed.
std::optional<bool> whenOpen(bool (*ask)(ThirdMergeActController&)) {
  // No value is a different answer from false: a closed gate gives nullopt, while an open gate
  // without a controller gives false.
  if (!gate()) return std::nullopt;
  return self() && ask(*self());
}
// The number is pasted in as a literal, so the inner lambda captures nothing and can convert to
// the plain function pointer whenOpen takes.
#define TM_RED(n) \
  CLIENT_RED_DOT_CHECK("checkThirdMergeRed" #n, [] { \
    return whenOpen([](ThirdMergeActController& c) { return c.check_red_dot(n); }); \
  })
TM_RED(1);
TM_RED(2);
TM_RED(3);
TM_RED(4);
TM_RED(5);
TM_RED(6);
TM_RED(7);
TM_RED(8);
TM_RED(9);
TM_RED(11);
TM_RED(13);
#undef TM_RED
#undef THHD_RED
}  // namespace

ThirdMergeActController* ThirdMergeActController::instance() {
  return Globals::instance().as<ThirdMergeActController>("ThirdMergeActController");
}

void ThirdMergeActController::init() {
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[kType];
  // Emptied first, so that a second init does not append the same tabs again.
  reg.tabs.clear();
  for (const C::TabRow& r : C::ACT_THIRD_HFHD_TYPE())
    reg.tabs.push_back(Value::table({{"tilte", Value(r.tilte)}, {"uiName", Value(r.uiName)}}));
  reg.family = "ThirdMergeActController";
  reg.claimEvent = AC::HFHD_ACT_TYPE_MOUDEL_TYPE;
  reg.openCheck = AC::OPEN_CHECK;
}

void ThirdMergeActController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &ThirdMergeActController::onModuleInfoChange);
  addGlobalEventHandler(core::Event::SystemInfoChange, &ThirdMergeActController::onSystemInfoChange);
  addGlobalEventHandler(core::Event::Lucky_Pool_Result, &ThirdMergeActController::onLuckyPool);
  addGlobalEventHandler(core::Event::Record_Data_Change, &ThirdMergeActController::onRecord);
  addGlobalEventHandler(core::Event::EnterGameEnd, &ThirdMergeActController::onEnterGameEnd);
  // The boss tab shows the boss list's state as it changes.
  addGlobalEventHandler(core::Event::Battle_BossFrush, core::HandlerKey::token(this), [this](const Value&) {
    updateTheMoudelData(C::TAB_MERGE_BOSS);
    model_.judge_is_can_get_client(C::TAB_MERGE_BOSS);
  });
}

// Without a tab, the one currently selected in the manager for this type is redrawn; a given tab
// is used whether or not it is selected. Does nothing while the manager is absent.
void ThirdMergeActController::updateTheMoudelData(std::optional<int> tab) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr) return;
  const int t = tab.value_or(mgr->getCurSelectIndex(kType));
  mgr->updateTheChildView(kType, t, model_.buildMix(t));
}

// The redraw and the judging can concern different tabs: with tab 2 selected and a call for tab 5,
// tab 2 is redrawn and tab 5 is judged.
void ThirdMergeActController::updateTheChildRed(int tab, const Value&) {
  model_.refreshModuleData();
  updateTheMoudelData(std::nullopt);
  model_.judge_is_can_get_client(tab);
}

// One module type can feed several tabs, so each tab listed for it is judged again, while only the
// selected one is redrawn. Types outside the map return before the model is touched.
void ThirdMergeActController::onModuleInfoChange(const Value& e) {
  auto it = C::MOUDLE_TYPE_TO_INDEX().find(e.get("type").asInt());
  if (it == C::MOUDLE_TYPE_TO_INDEX().end()) return;
  model_.refreshModuleData();
  updateTheMoudelData(std::nullopt);
  for (int tab : it->second) model_.judge_is_can_get_client(tab);
}

void ThirdMergeActController::onSystemInfoChange(const Value& e) {
  const int64_t t = e.get("type").asInt();
  if (t == ST::SYSTEMDATA_TYPE_MERGE_CONUT) model_.resetTheActConfig();
  if (t == ST::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME) {
    model_.refreshModuleData();
    updateTheMoudelData(std::nullopt);
  }
}

// The player's own results and the server's records enter the model by separate calls, but both
// redraw the pool tab by name, whichever tab is selected.
void ThirdMergeActController::onLuckyPool(const Value& e) {
  model_.addMyRecord(e);
  updateTheMoudelData(C::TAB_POOL);
}

void ThirdMergeActController::onRecord(const Value& e) {
  if (e.get("type").asInt() != GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL) return;
  model_.addServerRecord(e);
  updateTheMoudelData(C::TAB_POOL);
}

// Every map entry asks for the server's list again; what was kept goes first,
// so the answers replace the list instead of repeating it.
void ThirdMergeActController::onEnterGameEnd(const Value&) {
  model_.clearServerRecords();
  if (RecordController* records = RecordController::instance())
    records->clearRecordByType(GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL);
  // This is a static call, so the list is requested even when there was no record controller to
  // clear.
  RecordController::queryRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL);
}

// True on merge days 1 to 7, both included; day 0 and day 8 give false. The argument is not read
// and the number of merges plays no part here.
bool ThirdMergeActController::check_need_close(int) {
  const int64_t d = GameData::instance().getServerMergetDay();
  return d >= 1 && d <= 7;
}

// The count must be exactly 3: on day 5, a server merged twice or four times gives false.
bool ThirdMergeActController::checkThirdMergeAct() {
  const int64_t d = GameData::instance().getServerMergetDay();
  return GameData::instance().getServerMergetCnt() == 3 && d >= 1 && d <= 7;
}

}  // namespace game
