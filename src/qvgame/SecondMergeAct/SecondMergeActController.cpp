/*
 * Connects the activity of the second server merge to the shared activity pages, the badges and
 * the game's events. init registers its tabs and claim event under SECOND_MERGE_ACT_TYPE; after
 * that the event handlers refresh model_ and have it judge again what can be claimed on the tabs
 * concerned. The badge checks go through self() and gate(), so they can be asked before the
 * controller exists or the system is open.
 */
#include "qvgame/SecondMergeAct/SecondMergeActController.h"

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/base/EventBus.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/SecondMergeAct/constData/SecondMergeActConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::SecondMergeAct, {.dic = "SecondMergeAct", .ctrl = "SecondMergeActController",
                                                  .protocol = std::vector<int64_t>{52001}});
CLIENT_REGISTER_CONTROLLER("qvgame.SecondMergeAct.SecondMergeActController", SecondMergeActController);
// The number becomes part of the window's name: SMHD_PAGE(3) registers "SMHD_3". These windows
// share one page class and one controller and differ in name alone.
#define SMHD_PAGE(n) \
  CLIENT_REGISTER_UI("SMHD_" #n, {.filename = "qvgame.ActManager.view.ActRewardListPage", .ctrl = "ActManagerController"})
SMHD_PAGE(3);
SMHD_PAGE(4);
SMHD_PAGE(7);
SMHD_PAGE(9);
SMHD_PAGE(10);
SMHD_PAGE(13);
#undef SMHD_PAGE

using core::Value;
namespace C = SecondMergeActConst;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;

namespace {
SecondMergeActController* self() { return SecondMergeActController::instance(); }
bool gate() { return TransportUtil::instance().is_open_sys(Value(int64_t{12700})); }
// The null test stands first, so the controller is not used before it exists. A closed gate
// answers false here, while the ECHF checks return no value.
#define SMHD_RED(n) CLIENT_RED_DOT_CHECK("checkSMHDRed" #n, [] { return self() && gate() && self()->check_red_dot(n); })
SMHD_RED(1);
SMHD_RED(3);
SMHD_RED(4);
SMHD_RED(5);
SMHD_RED(6);
SMHD_RED(7);
SMHD_RED(9);
SMHD_RED(10);
SMHD_RED(12);
// The same pages under the names the guidance's badge tables use; these ask
// nothing while the gate is closed.
std::optional<bool> whenOpen(bool (*ask)(SecondMergeActController&)) {
  // The gate is judged before the controller: a closed system gives nullopt even without a
  // controller, and an open one without a controller gives false.
  if (!gate()) return std::nullopt;
  return self() && ask(*self());
}
#define ECHF_RED(n) \
  CLIENT_RED_DOT_CHECK("checkECHFRed" #n, [] { \
    return whenOpen([](SecondMergeActController& c) { return c.check_red_dot(n); }); \
  })
ECHF_RED(1);
ECHF_RED(3);
ECHF_RED(4);
ECHF_RED(5);
ECHF_RED(6);
ECHF_RED(7);
ECHF_RED(9);
ECHF_RED(10);
ECHF_RED(12);
#undef ECHF_RED
#undef SMHD_RED
}  // namespace

SecondMergeActController* SecondMergeActController::instance() {
  return Globals::instance().as<SecondMergeActController>("SecondMergeActController");
}

void SecondMergeActController::init() {
  bindSocketHandler("merge_lucky_dial_result", &SecondMergeActController::merge_lucky_dial_result);
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[C::SECOND_MERGE_ACT_TYPE];
  // Emptied first, so that running init again does not list the tabs twice.
  reg.tabs.clear();
  for (const C::TabRow& r : C::ACT_SECOND_HFHD_TYPE())
    reg.tabs.push_back(Value::table({{"tilte", Value(r.tilte)}, {"uiName", Value(r.uiName)}}));
  reg.family = "SecondMergeActController";
  reg.claimEvent = AC::SECOND_MERGE_EVENT;
  reg.openCheck = AC::OPEN_CHECK;
}

void SecondMergeActController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &SecondMergeActController::onModuleInfoChange);
  addGlobalEventHandler(core::Event::SystemInfoChange, &SecondMergeActController::onSystemInfoChange);
  addGlobalEventHandler(core::Event::ItemCountChange, &SecondMergeActController::onItemCountChange);
  // The boss tab shows the boss list's state as it changes.
  addGlobalEventHandler(core::Event::Battle_BossFrush, core::HandlerKey::token(this), [this](const Value&) {
    model_.updateTheMoudelData(C::TAB_BOSS);
    model_.judge_is_can_get_client(C::TAB_BOSS);
  });
}

// One module can feed several tabs, so the table gives a list, and each tab in it is judged after
// the data is refreshed. Modules outside the table are dropped before the model is touched.
void SecondMergeActController::onModuleInfoChange(const Value& e) {
  auto it = C::MOUDLE_TYPE_TO_INDEX().find(e.get("type").asInt());
  if (it == C::MOUDLE_TYPE_TO_INDEX().end()) return;
  model_.updateMoudleData();
  for (int tab : it->second) model_.judge_is_can_get_client(tab);
}

void SecondMergeActController::onSystemInfoChange(const Value& e) {
  const int64_t t = e.get("type").asInt();
  if (t == ST::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME) model_.updateMoudleData();
  // The merge count decides whether this activity runs at all, as checkSecondMergeAct shows, so
  // its change resets the configuration and not just the data.
  if (t == ST::SYSTEMDATA_TYPE_MERGE_CONUT) model_.resetTheActConfig();
}

void SecondMergeActController::onItemCountChange(const Value& e) {
  const Value p = e.get("package_type");
  // The nil test keeps an event without a package type from being taken for the normal package.
  if (!p.isNil() && p.asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) model_.judge_is_can_get_client(C::TAB_OFFERING);
}

// True means that the tab is within its period: the merge count is 2 and the day is from 1 to 7,
// or to 10 for the ladder tab. Day 8 thus gives true for the ladder and false for the others; the
// rings tab gives false on any day.
bool SecondMergeActController::check_need_close(int tab) {
  if (GameData::instance().getServerMergetCnt() != 2 || tab == C::TAB_RINGS) return false;
  const int64_t d = GameData::instance().getServerMergetDay();
  return d >= 1 && d <= (tab == C::TAB_LADDER ? 10 : 7);
}

// Uses the longer of the two limits in check_need_close, so the activity lasts as long as its
// ladder tab; the two have to change together.
bool SecondMergeActController::checkSecondMergeAct() {
  const int64_t d = GameData::instance().getServerMergetDay();
  return GameData::instance().getServerMergetCnt() == 2 && d >= 1 && d <= 10;
}

void SecondMergeActController::merge_lucky_dial_result(const core::NetMessage& m) {
  const Value r = m.record();
  // Stored before the event goes out, so a listener that asks the model finds the new result. A
  // record without an index stores 0.
  model_.setLastDial(r.get("index").asInt(0));
  core::EventBus::instance().dispatchEvent(core::Event::ActLunPanResult, r);
}

}  // namespace game
