/*
 * Runs the treasure lottery on the client: it picks the running row, sends draws and stage claims,
 * and passes results to the windows. Nearly everything depends on openRow, whose type selects the
 * item and stage tables and whose replace_item names the key item. A draw goes from open, through
 * a confirmation if keys are short, to send, which locks further draws until the result arrives or
 * a timer runs out. Item and record events keep two flags current, one for held keys and one for
 * claimable stages. Results go to the lottery window or the award window, whichever is able to
 * show them.
 */
#include "qvgame/GeneralTreasure/GeneralTreasureController.h"

#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/GeneralTreasure/GeneralTreasureRules.h"
#include "qvgame/GeneralTreasure/model/GeneralTreasureModel.h"
#include "qvgame/GeneralTreasure/constData/GeneralTreasureConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::GeneralTreasure, {.dic = "GeneralTreasure",
                                                   .ctrl = "GeneralTreasureController",
                                                   .model = "GeneralTreasureModel",
                                                   .protocol = std::vector<int64_t>{39502}});
CLIENT_REGISTER_CONTROLLER("qvgame.GeneralTreasure.GeneralTreasureController", GeneralTreasureController);
CLIENT_REGISTER_MODEL("qvgame.GeneralTreasure.model.GeneralTreasureModel", GeneralTreasureModel);
CLIENT_RED_DOT_CHECK("checkGeneralTreasure", [] {
  GeneralTreasureController* c = GeneralTreasureController::instance();
  // A closed feature shows no badge, whatever keys are held.
  if (!c || !TransportUtil::instance().is_open_sys(core::Value(GeneralTreasureConst::kFeature))) return false;
  // Keys held before the running lottery was known (the bag arrives at login) count too.
  c->refreshKeys();
  return c->checkGeneralTreasure();
});

namespace {
using core::Value;
namespace GC = GeneralTreasureConst;
namespace MT = GameConsts::MODULE_TYPE;
// Counts as 0 while there is no bag controller.
int64_t itemCount(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(type) : 0;
}
}  // namespace

GeneralTreasureController* GeneralTreasureController::instance() {
  return Globals::instance().as<GeneralTreasureController>("GeneralTreasureController");
}

void GeneralTreasureController::ctor(int) {
  is_auto_buy = false;
  have_times = have_times_award = false;
  bindSocketHandler("xmtl_treasure_result", &GeneralTreasureController::xmtl_treasure_result);
}

void GeneralTreasureController::dtor() {
  is_auto_buy = false;
  have_times = have_times_award = false;
  // Also removes the pending timer, so none outlives the controller's teardown.
  endFlight();
}

void GeneralTreasureController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, &GeneralTreasureController::onItemCount);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &GeneralTreasureController::onRecord);
}

void GeneralTreasureController::onItemCount(const Value& e) {
  // Without a running lottery there is no key item, and a change to another item can't alter the
  // flag.
  const std::optional<int64_t> key = getTheReplaceItemByType();
  if (!key || e.get("item_type").asInt() != *key) return;
  refreshKeys();
}

void GeneralTreasureController::refreshKeys() {
  const std::optional<int64_t> key = getTheReplaceItemByType();
  // One key is enough; with no lottery running the flag drops to false.
  have_times = key && itemCount(*key) >= 1;
}

// The stage flag is recomputed only when this module's record changes, from the running lottery's
// stage table and two entries of the record.
void GeneralTreasureController::onRecord(const Value& e) {
  if (e.get("type").asInt() != MT::MODULE_TYPE_GENERAL_TREASURE) return;
  have_times_award = GeneralTreasureRules::anyClaimable(getTheTimesConfigByType(), record(1), record(2));
}

// Worked out afresh at each call from the server's open and merge days, so a change of day can
// move every getter below to another row without a reset.
Value GeneralTreasureController::openRow() {
  GameData& g = GameData::instance();
  return GeneralTreasureRules::openRow(ConfigManager::getConfig("XmtlTreasureData"), g.getServerStartDay(), g.getServerMergetCnt(),
                                       g.getServerMergetDay());
}

std::optional<int64_t> GeneralTreasureController::getOpenTypeByDay() {
  const Value row = openRow();
  if (!row.isTable()) return std::nullopt;
  return row.get("type").asInt();
}

// Gives an empty array instead of nil when no lottery runs or its type has no rows, so callers
// always receive a table.
Value GeneralTreasureController::getTheShowConfigByType() {
  const auto type = getOpenTypeByDay();
  const Value rows = type ? ConfigManager::getConfig("XmtlTreasureItemData").get(*type) : Value();
  return rows.isTable() ? rows : Value::array();
}

Value GeneralTreasureController::getTheTimesConfigByType() {
  const auto type = getOpenTypeByDay();
  const Value rows = type ? ConfigManager::getConfig("XmtlTreasureTimesData").get(*type) : Value();
  return rows.isTable() ? rows : Value::array();
}

std::optional<int64_t> GeneralTreasureController::getTheReplaceItemByType() {
  const Value row = openRow();
  if (!row.isTable()) return std::nullopt;
  return row.get("replace_item").asInt();
}

int64_t GeneralTreasureController::getTheEndTimeByType() { return openRow().get("end_day").asInt(); }

std::optional<int64_t> GeneralTreasureController::endStamp() {
  GameData& g = GameData::instance();
  return GeneralTreasureRules::windowEnd(openRow(), g.getOpenTimeStamp(), g.getMergeTimeStamp());
}

bool GeneralTreasureController::judge_item_is_enough(int64_t itemType, int64_t count) { return itemCount(itemType) >= count; }

int64_t GeneralTreasureController::record(int64_t key) {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_GENERAL_TREASURE).get(key).asInt();
}

// Keeps the flag and the window's check box in step; with the window closed only the flag changes.
void GeneralTreasureController::setTheAutoBuyIsChecked(bool on) {
  is_auto_buy = on;
  if (auto* w = dynamic_cast<TreasureWindowApi*>(getView("GeneralTreasure"))) w->setAutoBuyChecked(on);
}

// Asks first only when keys are short and auto-buy is off. With 7 keys and a count of 10 the
// question appears, and agreeing turns auto-buy on and sends all 10. Auto-buy then stays on, so
// later shortages go through unasked until it is switched off.
void GeneralTreasureController::open(int64_t count) {
  if (inFlight_) return;
  const std::optional<int64_t> key = getTheReplaceItemByType();
  if (!key) return TipController::instance().showTip("宝藏活动未开启");
  if (!is_auto_buy && !judge_item_is_enough(*key, count)) {
    // Diamonds are spent only with the player's leave.
    const std::string name = ConfigManager::getItemName(Value(*key));
    TipController::instance().showConfirm("", "您的" + name + "不足,是否由元宝代替?", "确定", "取消",
                                          [count] {
                                            // The answer may come after the controller is gone, so
                                            // it is looked up again instead of being captured.
                                            GeneralTreasureController* c = instance();
                                            if (!c) return;
                                            c->setTheAutoBuyIsChecked(true);
                                            c->send(count);
                                          },
                                          nullptr);
    return;
  }
  send(count);
}

void GeneralTreasureController::send(int64_t count) {
  // Checked here as well as in open, because a confirmation can be answered while another draw is
  // already waiting.
  if (inFlight_) return;
  inFlight_ = true;
  // The flag travels with the count, so it must be set before this call, as the confirmation does.
  core::Network::instance().sendMsg("artifact_gambing", {Value(count), Value(is_auto_buy)});
  core::TimerManager& timers = core::TimerManager::instance();
  if (flightTimer_ != core::kNoTimer) timers.removeTimer(flightTimer_);
  // Frees the lock when no result arrives; otherwise one lost reply would block drawing for good.
  flightTimer_ = timers.addTimer([](double) {
    if (GeneralTreasureController* c = instance()) c->endFlight();
  }, GC::kLockSeconds);
}

// Shared by the result, the timer and the destructor. It can be called repeatedly, since the
// handle is reset once its timer is removed.
void GeneralTreasureController::endFlight() {
  inFlight_ = false;
  if (flightTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(flightTimer_);
  flightTimer_ = core::kNoTimer;
}

// Takes no lock and leaves the stage flag alone; that flag follows when the changed record reaches
// onRecord.
void GeneralTreasureController::claim(int64_t stage) {
  core::Network::instance().sendMsg("take_artifact_gambing_prize", {Value(stage)});
}

void GeneralTreasureController::xmtl_treasure_result(const core::NetMessage& m) {
  onResult(m.get("times").asInt(), m.intList("result"));
}

void GeneralTreasureController::onResult(int64_t times, const std::vector<int64_t>& all) {
  // Released before any window is touched, so the next draw can start from the result display.
  endFlight();
  if (!getView("GeneralTreasure")) core::UI::instance().open("GeneralTreasure");
  TipController::instance().showTip("宝藏开启成功");
  // Keeps at most `times` entries: 10 times with 12 entries keeps the first 10, and 3 times with 2
  // entries keeps both. A negative count is raised to 0 before the cast, as it would otherwise
  // turn into a huge size and keep the whole list.
  std::vector<int64_t> result(all.begin(), all.begin() + std::min<size_t>(all.size(), static_cast<size_t>(std::max<int64_t>(times, 0))));
  // An award window already on screen is refilled directly, bypassing the lottery window's
  // showResult. It is also the fallback when the lottery window could not be obtained.
  if (getView("GeneralTreasureGetTip")) return treasure_award_show(times, result);
  if (auto* w = dynamic_cast<TreasureWindowApi*>(getView("GeneralTreasure"))) w->showResult(times, result);
  else treasure_award_show(times, result);
}

void GeneralTreasureController::treasure_award_show(int64_t times, const std::vector<int64_t>& result) {
  if (!getView("GeneralTreasureGetTip")) core::UI::instance().open("GeneralTreasureGetTip");
  // The view is fetched again after opening, and nothing is filled if it is still absent or
  // doesn't implement TreasureAwardApi.
  if (auto* tip = dynamic_cast<TreasureAwardApi*>(getView("GeneralTreasureGetTip"))) tip->fill(times, result);
}

}  // namespace game
