/*
 * Keeps the cross-server event's pages and red dots in step with the player's module records. A
 * changed record goes through updateModulData, which judges the flags of the slots it touches and
 * then rebuilds the page of the selected tab. The red-dot checks only read those flags, so a slot
 * must be judged before its dot can light. Counts of draws left are worked out from the records on
 * each call and not stored.
 */
#include "qvgame/CrossServerAct/CrossServerActController.h"

#include <algorithm>

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::CrossServerAct, {.dic = "CrossServerAct", .ctrl = "CrossServerActController"});
CLIENT_REGISTER_CONTROLLER("qvgame.CrossServerAct.CrossServerActController", CrossServerActController);
// Gives the shared reward list view a page name of its own, by which the isOpened test for the
// daily recharge finds it.
#define KFHD_PAGE(name) \
  CLIENT_REGISTER_UI(name, {.filename = "qvgame.ActManager.view.ActRewardListPage", .ctrl = "ActManagerController"})
KFHD_PAGE("KFHD_DailyRecharge");
#undef KFHD_PAGE

using core::Value;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr int kType = AC::CROSS_SERVER_ACT_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }
// A missing key reads as 0, so before the record arrives nothing counts as recharged, drawn or
// taken.
int64_t ev2(int64_t key) { return me().getModuleData(MT::MODULE_TYPE_CROSS_EVENT_2).get(key).asInt(0); }
}  // namespace

CrossServerActController* CrossServerActController::instance() {
  return Globals::instance().as<CrossServerActController>("CrossServerActController");
}

void CrossServerActController::init() {
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[kType];
  // The registry outlives this controller; without the clear, another init would list each page
  // twice.
  reg.tabs.clear();
  // The order carries meaning: it matches the slot numbers used below, with the wheel second as
  // slot 2 and the daily recharge sixth as slot 6.
  for (const char* page : {"ActTypeCZPM", "ActTypeXYZP", "ActTypeDLYL", "ActTypeBWHB", "ActTypeBSSL",
                           "KFHD_DailyRecharge"})
    reg.tabs.push_back(Value::table({{"uiName", Value(page)}}));
  reg.family = "CrossServerActController";
  reg.claimEvent = AC::CROSS_SERVER_EVENT;
  reg.openCheck = AC::OPEN_CHECK;
  core::EventBus::instance().addEventListener(core::Event::ModuleInfoChange, core::HandlerKey::token(this),
                                              [this](const Value& r) { updateModulData(r); });
}

void CrossServerActController::dtor() {
  flags_ = {};
  dailyMark_ = true;
  history_.clear();
  // -1 means that no record has been seen yet, which 0 could not tell from a record with no draws.
  drawsSeen_ = -1;
}

// One draw per full 2000 recharged, less those used: 5000 recharged and 1 used gives 5000 / 2000 -
// 1 = 1. The result never goes below 0.
int64_t CrossServerActController::getTheXYZPNum() { return std::max<int64_t>(0, ev2(1) / 2000 - ev2(2)); }

// The cap of 10 applies before the used draws are taken off: 12500 today gives 12, capped to 10,
// and with 3 used leaves 7.
int64_t CrossServerActController::getTheMRCZNum() {
  const int64_t today = me().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(2).asInt(0);
  return std::max<int64_t>(0, std::min<int64_t>(today / 1000, 10) - ev2(6));
}

// The newest position stands in front; the oldest are dropped first, so the list never grows past
// kHistory.
void CrossServerActController::addXyzpList(int64_t position) {
  while (history_.size() >= kHistory) history_.pop_back();
  history_.push_front(position);
}

// Only false counts as a visit. It puts out the visit mark and judges slot 6 again, whose dot
// still stays lit while draws are left.
void CrossServerActController::getSetIndexIsClick(bool flag) {
  if (flag) return;
  dailyMark_ = false;
  judge_is_can_get_client(6);
}

void CrossServerActController::drawWheel() {
  core::Network::instance().sendMsg(std::string_view("cross_event_gambing"), {Value(int64_t{1})});
}

void CrossServerActController::updateModulData(const Value& r) {
  const int64_t type = r.get("type").asInt();
  // Only the slots that depend on the changed record are judged; other record types end here
  // without a redraw.
  std::vector<int> slots;
  if (type == MT::MODULE_TYPE_CROSS_EVENT_1) slots = {1, 2, 3, 5};
  else if (type == MT::MODULE_TYPE_CROSS_EVENT_2) slots = {1, 2, 3, 5, 6};
  else if (type == MT::MODULE_TYPE_DEPOSIT) slots = {6};
  else return;
  if (type == MT::MODULE_TYPE_CROSS_EVENT_2) {
    // One entry per draw: only a record whose draws used grew adds its prize position.
    const int64_t used = r.get("IntValues").get(2).asInt(0), position = r.get("IntValues").get(5).asInt(0);
    // The first record only sets the baseline, so old draws are not added on login. With 3 seen, a
    // record of 4 used at position 7 adds 7, and the same record again adds nothing. A lower count
    // becomes the new baseline.
    if (drawsSeen_ >= 0 && used > drawsSeen_ && position > 0) addXyzpList(position);
    drawsSeen_ = used;
  }
  for (int s : slots) judge_is_can_get_client(s);
  // No tab given means the currently selected one.
  updateTheMoudelData(std::nullopt);
}

// Slots 1 and 4 have no dot. The others need an open slot and a flag already judged true.
bool CrossServerActController::check_red_dot(int slot) {
  if (slot != 2 && slot != 3 && slot != 5 && slot != 6) return false;
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr || !mgr->getSlotOpenTime(kType, slot).first) return false;
  return flags_[slot].value_or(false);
}

void CrossServerActController::judge_is_can_get_client(int slot) {
  // Without the event's configuration the flag keeps its last value instead of going out.
  if (!ActManagerController::stageRecord(kType).first.isTable()) return;
  const Value entry = ActManagerController::slotRows(kType, slot);
  // The rows may be a list or a single row that holds prize_item itself; only when they are
  // neither is there nothing to judge.
  if (entry.size() == 0 && !entry.get("prize_item").isTable()) return;
  if (slot == 2) flags_[2] = getTheXYZPNum() > 0;
  else if (slot == 3) flags_[3] = ev2(4) != 1;
  else if (slot == 5) {
    const Value rec = me().getModuleInfo(MT::MODULE_TYPE_CROSS_EVENT_1);
    bool on = false;
    for (int64_t i = 1; i <= static_cast<int64_t>(entry.size()); ++i) {
      const int64_t boss = entry.get(i).get("condition_value").get(int64_t{1}).asInt();
      // For each boss, an entry under its id in IntValues means killed and one in StrValues means
      // taken. One boss killed and not taken lights the dot.
      on = on || (!rec.get("IntValues").get(boss).isNil() && rec.get("StrValues").get(boss).isNil());
    }
    flags_[5] = on;
  } else if (slot == 6) {
    // Draws left light the dot. With none left it stays out once all 10 are used; otherwise, say
    // after 4 used, it reminds the player until the page is visited.
    if (getTheMRCZNum() > 0) flags_[6] = true;
    else if (ev2(6) >= 10) flags_[6] = false;
    else flags_[6] = dailyMark_;
  }
}

void CrossServerActController::updateTheMoudelData(std::optional<int> tabArg) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr || !ActManagerController::stageRecord(kType).first.isTable()) return;
  // The tab is the position on screen and the slot the number in the configuration. They can
  // differ, so data is picked by slot and the page is addressed by tab.
  const int tab = tabArg.value_or(mgr->getCurSelectIndex(kType));
  const int slot = mgr->getRealIndexInConfig(kType, tab);
  const Value entry = ActManagerController::slotRows(kType, slot);
  Value mix = Value::table(), view = Value::array();
  const Value two = me().getModuleInfo(MT::MODULE_TYPE_CROSS_EVENT_2);
  switch (slot) {
    case 1: case 2: case 3:
      mix.set("configData", entry);
      mix.set("moudleData", me().getModuleData(MT::MODULE_TYPE_CROSS_EVENT_2));
      // The row's state is 0 while a draw is left and 2 when there is none, the same codes as the
      // boss rows below.
      if (slot == 2)
        view.push(Value::table({{"title", Value("跨服转盘")},
                                {"items", Value("活动期间每充值20元获得1次抽奖")},
                                {"progress", Value("剩余次数:" + std::to_string(getTheXYZPNum()))},
                                {"state", Value(getTheXYZPNum() > 0 ? int64_t{0} : int64_t{2})},
                                {"index", Value(int64_t{1})},
                                {"request", Value("cross_event_gambing")},
                                {"label", Value("抽 奖")}}));
      if (slot == 3) {
        // The login gift page: the day's one row and whether it is taken today.
        mix.set("configData", entry.get(int64_t{1}));
        mix.set("lq_state", Value(ev2(4) == 1 ? int64_t{1} : int64_t{0}));
      }
      break;
    // This page gets empty tables on purpose of its slot: neither configuration nor record is
    // passed on.
    case 4:
      mix.set("configData", Value::table());
      mix.set("moudleData", Value::table());
      break;
    case 5: {
      const Value one = me().getModuleInfo(MT::MODULE_TYPE_CROSS_EVENT_1);
      mix.set("configData", entry);
      if (one.isTable()) mix.set("moudleData", one);
      for (int64_t i = 1; i <= static_cast<int64_t>(entry.size()); ++i) {
        const Value row = entry.get(i);
        const int64_t boss = row.get("condition_value").get(int64_t{1}).asInt();
        // Taken is asked before killed, so the row's state is 1 for taken, 0 for killed and
        // claimable, and 2 for not killed yet.
        const bool killed = !one.get("IntValues").get(boss).isNil(), taken = !one.get("StrValues").get(boss).isNil();
        // The boss gift is claimed by the boss's id with a message of its own.
        Value line = ActRewardListPage::row(row.get("condition_show").asString(), row, taken ? 1 : killed ? 0 : 2, boss);
        line.set("request", Value("take_cross_kill_boss_prize"));
        view.push(line);
      }
      break;
    }
    case 6:
      mix.set("configData", entry);
      if (two.isTable()) mix.set("moudleData", two);
      // Building the daily-recharge page is its visit: its mark goes out.
      if (mgr->getActIsOpen(kType, tab) && core::UI::instance().isOpened("KFHD_DailyRecharge")) getSetIndexIsClick(false);
      view.push(Value::table({{"title", Value("每日充值抽奖")},
                              {"items", Value("每日每充值10元获得1次抽奖,每日最多10次")},
                              {"progress", Value("剩余次数:" + std::to_string(getTheMRCZNum()))},
                              {"state", Value(getTheMRCZNum() > 0 ? int64_t{0} : int64_t{2})},
                              {"index", Value(int64_t{2})},
                              {"label", Value("抽 奖")}}));
      break;
    // An unknown slot leaves the page as it is; nothing is sent to it.
    default:
      return;
  }
  // Set for each page; for slots 1, 3 and 4 the list is empty.
  mix.set("rowsView", view);
  mgr->updateTheChildView(kType, tab, mix);
}

namespace {
// The dot needs the controller, system 8400 open and the slot's flag; the test for the controller
// comes first, as the last call uses it.
bool kfhd(int slot) {
  CrossServerActController* c = CrossServerActController::instance();
  return c && TransportUtil::instance().is_open_sys(Value(int64_t{8400})) && c->check_red_dot(slot);
}
}  // namespace
// One check for each slot that check_red_dot accepts; a new slot has to be added in both places.
CLIENT_RED_DOT_CHECK("checkKFHDRed2", [] { return kfhd(2); });
CLIENT_RED_DOT_CHECK("checkKFHDRed3", [] { return kfhd(3); });
CLIENT_RED_DOT_CHECK("checkKFHDRed5", [] { return kfhd(5); });
CLIENT_RED_DOT_CHECK("checkKFHDRed6", [] { return kfhd(6); });

}  // namespace game
