/*
 * Connects the activity family of the first two merges to the rest of the client: it registers the
 * tabs and badge checks, listens for record changes and answers which tabs are open. A changed
 * record passes through one handler that refreshes the model, the displayed page and the stored
 * badges, or one of the three recharge flags. Those flags, together with merge day and merge
 * count, decide whether the family's button shows. Page data and badge rules come from the model.
 */
#include "qvgame/ThirdWeekAct/ThirdWeekActController.h"

#include "core/RedDot/RedDotConfig.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ThirdWeekAct/constData/ThirdWeekActConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "core/utils/TableUtil.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::ThirdWeekAct, {.dic = "ThirdWeekAct", .ctrl = "ThirdWeekActController",
                                                .protocol = std::vector<int64_t>{52000}});
CLIENT_REGISTER_CONTROLLER("qvgame.ThirdWeekAct.ThirdWeekActController", ThirdWeekActController);

using core::Value;
namespace C = ThirdWeekActConst;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr int kType = C::THIRD_WEEK_ACT_TYPE;
int64_t mergeDay() { return GameData::instance().getServerMergetDay(); }
int64_t mergeCount() { return GameData::instance().getServerMergetCnt(); }
// Reads the live record each time, and a missing key counts as 0. The flag tests below therefore
// see an absent claim bit as not set.
int64_t key(int64_t type, int64_t k) { return MainPlayData::instance().getModuleData(type).get(k).asInt(0); }
ThirdWeekActController* self() { return ThirdWeekActController::instance(); }
bool gate() { return TransportUtil::instance().is_open_sys(Value(int64_t{11200})); }
// The two macros differ only in the controller method they ask. In both, a missing controller or a
// closed gate answers false.
#define TWHD_COMPUTED(n) \
  CLIENT_RED_DOT_CHECK("checkTWHDRed" #n, [] { return self() && gate() && self()->check_thrid_week_red_dot(n); })
#define TWHD_STORED(n) CLIENT_RED_DOT_CHECK("checkTWHDRed" #n, [] { return self() && gate() && self()->check_red_dot(n); })
TWHD_COMPUTED(1);
TWHD_COMPUTED(2);
TWHD_COMPUTED(8);
TWHD_COMPUTED(9);
TWHD_COMPUTED(10);
TWHD_COMPUTED(11);
TWHD_COMPUTED(13);
TWHD_COMPUTED(16);
TWHD_STORED(3);
TWHD_STORED(4);
TWHD_STORED(6);
TWHD_STORED(7);
TWHD_STORED(12);
TWHD_STORED(18);
TWHD_STORED(19);
TWHD_STORED(20);
TWHD_STORED(21);
TWHD_STORED(22);
TWHD_STORED(23);
TWHD_STORED(24);
TWHD_STORED(25);
TWHD_STORED(26);
TWHD_STORED(27);
TWHD_STORED(28);
TWHD_STORED(29);
TWHD_STORED(30);
// Tab 17 is written out because its badge also needs the lucky recharge to be running.
CLIENT_RED_DOT_CHECK("checkTWHDRed17", [] { return self() && gate() && self()->is_xylc_open && self()->check_red_dot(17); });
// The same pages under the names the guidance's badge tables use; these ask
// nothing while the gate is closed.
std::optional<bool> whenOpen(bool (*ask)(ThirdWeekActController&)) {
  // A closed gate gives no answer, while an open gate without a controller gives false; the checks
  // above give false in both cases.
  if (!gate()) return std::nullopt;
  return self() && ask(*self());
}
// The tab number is pasted in as a literal, so the inner lambda captures nothing and can convert
// to the plain function pointer whenOpen takes.
#define TW_COMPUTED(n) \
  CLIENT_RED_DOT_CHECK("checkThirdWeekRed" #n, [] { \
    return whenOpen([](ThirdWeekActController& c) { return c.check_thrid_week_red_dot(n); }); \
  })
#define TW_STORED(n) \
  CLIENT_RED_DOT_CHECK("checkThirdWeekRed" #n, [] { \
    return whenOpen([](ThirdWeekActController& c) { return c.check_red_dot(n); }); \
  })
TW_COMPUTED(1);
TW_COMPUTED(2);
TW_COMPUTED(8);
TW_COMPUTED(9);
TW_COMPUTED(10);
TW_COMPUTED(11);
TW_COMPUTED(13);
TW_COMPUTED(16);
TW_STORED(3);
TW_STORED(4);
TW_STORED(5);
TW_STORED(6);
TW_STORED(7);
TW_STORED(12);
TW_STORED(18);
TW_STORED(19);
TW_STORED(20);
TW_STORED(21);
TW_STORED(22);
TW_STORED(23);
TW_STORED(24);
TW_STORED(25);
TW_STORED(26);
TW_STORED(27);
TW_STORED(28);
TW_STORED(29);
TW_STORED(30);
CLIENT_RED_DOT_CHECK("checkThirdWeekRed17", [] {
  return whenOpen([](ThirdWeekActController& c) { return c.is_xylc_open && c.check_red_dot(17); });
});
#undef TW_COMPUTED
#undef TW_STORED
#undef TWHD_COMPUTED
#undef TWHD_STORED
}  // namespace

// The result can be null, so the badge checks test it through self() before use.
ThirdWeekActController* ThirdWeekActController::instance() {
  return Globals::instance().as<ThirdWeekActController>("ThirdWeekActController");
}

// This and the next method forward to static model functions, so no state of this controller takes
// part.
bool ThirdWeekActController::luckyRechargeRed() { return ThirdWeekActModel::xylcRed(); }
void ThirdWeekActController::writeLuckyRecharge(core::Value& mix) { ThirdWeekActModel::writeLuckyRecharge(mix); }

void ThirdWeekActController::init() {
  bindSocketHandler("mj_treasure_reslut", &ThirdWeekActController::mj_treasure_reslut);
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[kType];
  // The registry entry outlives this call, and without clearing it a second init would append the
  // whole tab list again.
  reg.tabs.clear();
  // Tabs are pushed in list order, and check_need_close finds the row of a tab by that same place.
  for (const C::TabRow& r : C::THIRD_SECOND_WEEK_TYPE())
    reg.tabs.push_back(Value::table({{"tilte", Value(r.tilte)}, {"uiName", Value(r.uiName)}}));
  reg.family = "ThirdWeekActController";
  reg.claimEvent = AC::THIRD_WEEK_EVENT;
  reg.openCheck = AC::OPEN_CHECK;
}

// Clears the flags without telling the HUD. Resetting richManAsked_ lets the board be asked for
// again on the same day.
void ThirdWeekActController::dtor() {
  is_open = is_hhlc_open = is_xylc_open = false;
  richManAsked_ = 0;
  model_.reset();
}

void ThirdWeekActController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &ThirdWeekActController::onModuleInfoChange);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &ThirdWeekActController::onOtherDay);
  addGlobalEventHandler(core::Event::SystemInfoChange, &ThirdWeekActController::onSystemInfoChange);
}

// The HUD is told only when the value really changes, since records can arrive often with the same
// content.
void ThirdWeekActController::setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  if (HudController* hud = HudController::instance()) hud->checkOpen();
}

// The branches exclude one another, so a type found in the routing table never reaches the special
// cases below.
void ThirdWeekActController::onModuleInfoChange(const Value& e) {
  const int64_t t = e.get("type").asInt();
  const int64_t d = mergeDay();
  auto routed = C::MOUDLE_TYPE_TO_INDEX().find(t);
  if (routed != C::MOUDLE_TYPE_TO_INDEX().end()) {
    // The model is refreshed first, because the page and then the badges are worked out from it.
    // Passing no tab redraws the one currently selected.
    model_.updateMoudleData();
    updateTheMoudelData(std::nullopt);
    for (int tab : routed->second) judge_is_can_get_client(tab);
  } else if (t == MT::MODULE_TYPE_SECOND_MERGE_MJ || t == MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE) {
    model_.updateMoudleData();
    updateTheMoudelData(std::nullopt);
    judge_is_can_get_client(12);
  } else if (t == MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN) {
    richManCheck();
  } else if (t == MT::MODULE_TYPE_START_SERVER) {
    // Open while bit 11 of key 7 is clear and the merge day is 8 or later: a key 7 of 2048 has
    // that bit set and closes it.
    setFlag(is_open, ((key(t, 7) >> 11) & 1) == 0 && d >= 8);
  } else if (t == MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE) {
    // The same test on bit 30 of key 2, and the selected page is redrawn as well.
    setFlag(is_hhlc_open, ((key(t, 2) >> 30) & 1) == 0 && d >= 8);
    updateTheMoudelData(std::nullopt);
  } else if (t == MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE) {
    // This one opens on a positive key 0 and not on a clear bit, so a missing record leaves it
    // closed.
    setFlag(is_xylc_open, key(t, 0) > 0 && d >= 8);
    updateTheMoudelData(17);
    judge_is_can_get_client(17);
  }
}

// The set-up of the rich-man board is asked for while its plan is missing,
// once a day: a server whose answer still lacks the plan is not asked again
// on every change of the record.
void ThirdWeekActController::richManCheck() {
  const int64_t today = GameData::instance().getCurrentDay();
  if (key(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, 2) == 0 && richManAsked_ != today) {
    // The day is noted before sending, so a record change that arrives as a result finds it
    // already set. The page of tab 13 is updated below whether or not a request went out.
    richManAsked_ = today;
    core::Network::instance().sendMsg(std::string_view("executeSpecialEvent"),
                                      {Value(AC::THIRD_WEEK_EVENT), Value(int64_t{6}), Value(int64_t{0}), Value("")});
  }
  updateTheMoudelData(13);
}

// On merge day 36, for example, with no recharge flag set, checkThirdWeekAct turns false and the
// HUD is asked to look again. While the family is open nothing happens.
void ThirdWeekActController::onOtherDay(const Value&) {
  // The family's own button goes with the family; the week activities' button is the second week's.
  if (!checkThirdWeekAct())
    if (HudController* hud = HudController::instance()) hud->checkOpen();
}

void ThirdWeekActController::onSystemInfoChange(const Value& e) {
  if (e.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT) model_.resetTheActConfig();
}

// True means the tab is open, despite the name. Tabs 1, 2 and 17 follow their flags alone and skip
// the merge count test that applies to the rest.
bool ThirdWeekActController::check_need_close(int tab) {
  if (tab == 1) return is_open;
  if (tab == 2) return is_hhlc_open;
  if (tab == 17) return is_xylc_open;
  const int64_t n = mergeCount(), d = mergeDay();
  const auto& rows = C::THIRD_SECOND_WEEK_TYPE();
  // The range test must come before the lookup, which uses tab - 1 as its index.
  if (n > 2 || tab < 1 || tab > static_cast<int>(rows.size())) return false;
  const C::TabRow& r = rows[static_cast<size_t>(tab - 1)];
  // Both ends count in both ranges: a row for days 8 to 14 is open on day 8 and on day 14.
  return r.mergeStart <= d && d <= r.mergeEnd && r.mergeCnt <= n && n <= r.cntEnd;
}

// A merge count above 2 closes the family even if a recharge flag is still set. Otherwise a
// running recharge keeps it open outside merge days 8 to 35.
bool ThirdWeekActController::checkThirdWeekAct() const {
  if (mergeCount() > 2) return false;
  if (is_open || is_hhlc_open || is_xylc_open) return true;
  const int64_t d = mergeDay();
  return d >= 8 && d <= 35;
}

// Rebuilds the data of one tab and hands it to the manager. Without a manager there is nobody to
// receive it, so nothing is built.
void ThirdWeekActController::updateTheMoudelData(std::optional<int> tab) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr) return;
  const int t = tab.value_or(mgr->getCurSelectIndex(kType));
  mgr->updateTheChildView(kType, t, model_.buildMix(t));
}

void ThirdWeekActController::mj_treasure_reslut(const core::NetMessage& m) { presentDraw(m.get("ids")); }

void ThirdWeekActController::presentDraw(const Value& ids) {
  if (!ids.isTable() || ids.size() <= 1) return;  // a single draw is shown by the wheel itself
  const int64_t n = mergeCount();
  const Value table = ConfigManager::getConfig("MJLPData");
  Value row;
  row = core::TableUtil::rowAtOrBelow(table, n);
  // If no row is found for the merge count, row 2 is used.
  if (!row.isTable()) row = table.get(int64_t{2});
  BagController* bag = BagController::instance();
  // The ids count from 1, and a missing bag ends the loop before its first pass. An id without a
  // treasure entry is skipped and the remaining ones are still reported.
  for (int64_t i = 1; bag && i <= static_cast<int64_t>(ids.size()); ++i) {
    const Value t = row.get("treasure").get(ids.get(i).asInt());
    if (t.isTable()) bag->synchro_item_num(Value(), 0, t.get("item_type").asInt(), t.get("num").asInt());
  }
}

}  // namespace game
