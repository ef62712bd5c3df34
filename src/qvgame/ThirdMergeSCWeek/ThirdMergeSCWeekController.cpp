/*
 * Runs the event family that follows the third merge's first week: it registers the pages, badge
 * checks and tab list, and keeps open flags for three recharge tabs. A module record change enters
 * through onModuleInfoChange, which updates a flag if one depends on it, pushes new page data to
 * the manager and judges the badge again. The flags also decide whether those tabs and the event
 * as a whole count as open, so a flag change makes the HUD check its buttons.
 */
#include "qvgame/ThirdMergeSCWeek/ThirdMergeSCWeekController.h"

#include "qvgame/ThirdWeekAct/ThirdWeekActController.h"

#include "core/UIDefine.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ThirdMergeSCWeek/constData/ThirdMergeSCWeekConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ThirdMergeSCWeek, {.dic = "ThirdMergeSCWeek", .ctrl = "ThirdMergeSCWeekController"});
CLIENT_REGISTER_CONTROLLER("qvgame.ThirdMergeSCWeek.ThirdMergeSCWeekController", ThirdMergeSCWeekController);
#define TMSW_PAGE(n) \
  CLIENT_REGISTER_UI("TMSW_" #n, {.filename = "qvgame.ActManager.view.ActRewardListPage", .ctrl = "ActManagerController"})
TMSW_PAGE(1);
TMSW_PAGE(2);
TMSW_PAGE(3);
#undef TMSW_PAGE

using core::Value;
namespace C = ThirdMergeSCWeekConst;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr int kType = C::THIRD_MERGE_SECOND_TYPE;
int64_t key(int64_t type, int64_t k) { return MainPlayData::instance().getModuleData(type).get(k).asInt(0); }
ThirdMergeSCWeekController* self() { return ThirdMergeSCWeekController::instance(); }
bool gate() { return TransportUtil::instance().is_open_sys(Value(int64_t{14600})); }
// Answers false while the gate is closed or the controller doesn't exist, so the model is asked
// only when both are there.
#define TMSW_RED(n) CLIENT_RED_DOT_CHECK("checkTMSWRed" #n, [] { return self() && gate() && self()->check_red_dot(n); })
TMSW_RED(1);
TMSW_RED(2);
TMSW_RED(3);
TMSW_RED(4);
TMSW_RED(5);
TMSW_RED(6);
TMSW_RED(7);
TMSW_RED(8);
TMSW_RED(9);
TMSW_RED(10);
TMSW_RED(11);
// The same pages under the names the guidance's badge tables use; these ask
// nothing while the gate is closed.
std::optional<bool> whenOpen(bool (*ask)(ThirdMergeSCWeekController&)) {
  // A closed gate gives no answer here, where the checkTMSWRed checks give false.
  if (!gate()) return std::nullopt;
  return self() && ask(*self());
}
// n is pasted in as a literal, so the inner lambda captures nothing and can convert to the plain
// function pointer whenOpen takes.
#define TMSC_RED(n) \
  CLIENT_RED_DOT_CHECK("checkThirdMergeSCRed" #n, [] { \
    return whenOpen([](ThirdMergeSCWeekController& c) { return c.check_red_dot(n); }); \
  })
TMSC_RED(1);
TMSC_RED(2);
TMSC_RED(3);
TMSC_RED(4);
TMSC_RED(5);
TMSC_RED(6);
TMSC_RED(7);
TMSC_RED(8);
TMSC_RED(9);
TMSC_RED(10);
TMSC_RED(11);
#undef TMSC_RED
#undef TMSW_RED
}  // namespace

ThirdMergeSCWeekController* ThirdMergeSCWeekController::instance() {
  return Globals::instance().as<ThirdMergeSCWeekController>("ThirdMergeSCWeekController");
}

void ThirdMergeSCWeekController::init() {
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[kType];
  // The registry entry outlives this call, so without the clear a second init would append the
  // tabs again.
  reg.tabs.clear();
  for (const C::TabRow& r : C::THIRD_MERGE_SCEOND_TYPE())
    reg.tabs.push_back(Value::table({{"tilte", Value(r.tilte)}, {"uiName", Value(r.uiName)}}));
  reg.family = "ThirdMergeSCWeekController";
  reg.claimEvent = AC::THIRD_MERGE_SECOND_EVENT;
  reg.openCheck = AC::OPEN_CHECK;
}

void ThirdMergeSCWeekController::dtor() {
  // Assigned directly, not through setFlag, so teardown doesn't call the HUD.
  flags_ = {};
  model_.reset();
}

void ThirdMergeSCWeekController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &ThirdMergeSCWeekController::onModuleInfoChange);
}

// The new value is stored before the HUD is asked, so a check that reads the flags sees it. An
// unchanged value skips the HUD, which matters because these records can change often.
void ThirdMergeSCWeekController::setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  if (HudController* hud = HudController::instance()) hud->checkOpen();
}

void ThirdMergeSCWeekController::onModuleInfoChange(const Value& e) {
  const int64_t t = e.get("type").asInt();
  auto it = C::MOUDLE_TYPE_TO_INDEX().find(t);
  if (it != C::MOUDLE_TYPE_TO_INDEX().end()) {
    // No tab is passed, so the page on display is refreshed, while the badges are judged for the
    // tabs tied to this record.
    updateTheMoudelData(std::nullopt);
    for (int tab : it->second) judge_is_can_get_client(tab);
    return;
  }
  int tab = 0;
  if (t == MT::MODULE_TYPE_START_SERVER) {
    // A set bit closes the tab: a field value of 2048 has bit 11 set and gives false. The flag is
    // updated before the page data below, which is built from it.
    setFlag(flags_.is_open, ((key(t, 7) >> 11) & 1) == 0);
    tab = C::TAB_LCHL;
  } else if (t == MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE) {
    setFlag(flags_.is_hhlc_open, ((key(t, 2) >> 30) & 1) == 0);
    tab = C::TAB_HHLC;
  } else if (t == MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE) {
    // The test runs the other way from the two above: a positive value opens the tab and 0 closes
    // it.
    setFlag(flags_.is_xylc_open, key(t, 0) > 0);
    tab = C::TAB_XYLC;
  }
  if (tab == 0) return;
  updateTheMoudelData(tab);
  judge_is_can_get_client(tab);
}

// True means the tab's run is on. The three flagged tabs are settled first, so neither the merge
// count nor the day limits them here; the others need merge count 3 and a day within their row's
// range, both ends included.
bool ThirdMergeSCWeekController::check_need_close(int tab) {
  if (tab == C::TAB_LCHL) return flags_.is_open;
  if (tab == C::TAB_HHLC) return flags_.is_hhlc_open;
  if (tab == C::TAB_XYLC) return flags_.is_xylc_open;
  const auto& rows = C::THIRD_MERGE_SCEOND_TYPE();
  if (GameData::instance().getServerMergetCnt() != 3 || tab < 1 || tab > static_cast<int>(rows.size())) return false;
  const int64_t d = GameData::instance().getServerMergetDay();
  const C::TabRow& r = rows[static_cast<size_t>(tab - 1)];
  return r.mergeStart <= d && d <= r.mergeEnd;
}

// The merge count comes first, so an open flag can't show the event outside the third merge.
// Within it, a flag keeps the event open even outside days 8 to 21.
bool ThirdMergeSCWeekController::checkThirdMergeScAct() const {
  if (GameData::instance().getServerMergetCnt() != 3) return false;
  if (flags_.is_open || flags_.is_hhlc_open || flags_.is_xylc_open) return true;
  const int64_t d = GameData::instance().getServerMergetDay();
  return d >= 8 && d <= 21;
}

void ThirdMergeSCWeekController::updateTheMoudelData(std::optional<int> tab) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr) return;
  // With no tab given, the one currently selected is rebuilt.
  const int t = tab.value_or(mgr->getCurSelectIndex(kType));
  Value mix = model_.buildMix(t, flags_);
  // The lucky continuous recharge's page reads the fields its own family writes.
  if (t == C::TAB_XYLC) ThirdWeekActController::writeLuckyRecharge(mix);
  mgr->updateTheChildView(kType, t, mix);
}

}  // namespace game
