/*
 * Answers three questions about the event: whether it is open, whether a reward can be claimed and
 * whether the entry highlight shows. Record changes feed onModuleChange, which recomputes the
 * claimable flag, while a one-second timer runs the highlight down through tick. The red-dot
 * checks at the end read both flags, and each also requires the event to be open.
 */
#include "qvgame/DragonBoat/DragonBoatController.h"

#include "core/RedDot/RedDotConfig.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::DragonBoat, {.dic = "DragonBoat", .ctrl = "DragonBoatController"});
CLIENT_REGISTER_CONTROLLER("qvgame.DragonBoat.DragonBoatController", DragonBoatController);

using core::Value;
namespace DB = DragonBoatConst;
namespace MT = GameConsts::MODULE_TYPE;

DragonBoatController* DragonBoatController::instance() {
  return Globals::instance().as<DragonBoatController>("DragonBoatController");
}

void DragonBoatController::init() {
  BaseController::init();
  auto& bus = core::EventBus::instance();
  bus.addEventListener(core::Event::ModuleInfoChange, core::HandlerKey::token(this),
                       [this](const Value& r) { onModuleChange(r); });
  bus.addEventListener(core::Event::IsOtherDayChange, core::HandlerKey::token(this), [this](const Value&) { onDayChange(); });
  bus.addEventListener(core::Event::FirstEnterGameEnd, core::HandlerKey::token(this), [this](const Value&) {
    if (getDGIsOpen()) addEffectTimer();
  });
}

void DragonBoatController::dtor() {
  _isCanGet = false;
  curHuoYue = 0;
  _tempData = Value();
  showEffect = true;
  // The entry highlight runs again in full at the next login.
  if (timerId != core::kNoTimer) core::TimerManager::instance().removeTimer(timerId);
  timerId = core::kNoTimer;
  showBtnTime = DB::EFFECT_SECONDS;
}

bool DragonBoatController::getDGIsOpen() {
  const double now = GameData::instance().getCurServerTime();
  return now >= GameData::stampOf(DB::BEGIN_DATE) && now < GameData::stampOf(DB::END_DATE);
}

// showBtnTime is left as it is: stopped with 12 seconds to go, a later addEffectTimer runs just
// those 12 unless onDayChange refills them.
void DragonBoatController::clearEffectFlag() {
  if (timerId != core::kNoTimer) core::TimerManager::instance().removeTimer(timerId);
  timerId = core::kNoTimer;
  showEffect = false;
}

void DragonBoatController::addEffectTimer() {
  // A second timer beside the old one would run the countdown at double speed.
  if (timerId != core::kNoTimer) core::TimerManager::instance().removeTimer(timerId);
  showEffect = false;
  timerId = core::TimerManager::instance().addTimer([this](double) { tick(); }, 1.0);
}

// The highlight turns on with the first tick, a second after the start. From 30, thirty ticks
// count down to 0 and the next one removes the timer and turns it off.
void DragonBoatController::tick() {
  if (showBtnTime > 0) {
    --showBtnTime;
    showEffect = true;
    return;
  }
  if (timerId != core::kNoTimer) core::TimerManager::instance().removeTimer(timerId);
  timerId = core::kNoTimer;
  showEffect = false;
}

const Value& DragonBoatController::rewardRows() {
  // Kept until dtor clears it, so a later change of the stage record is not seen before then.
  if (!_tempData.isTable()) _tempData = ActManagerController::slotRows(DB::DB_ACT_TYPE, 1);
  return _tempData;
}

bool DragonBoatController::claimed(int64_t id) {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DUANWU_FESTIVAL).get(id).asInt(0) == 1;
}

// Nothing changes locally; the claimed flag and _isCanGet move when a new module record arrives.
void DragonBoatController::claim(int64_t id) {
  auto [record, variant] = ActManagerController::stageRecord(DB::DB_ACT_TYPE);
  (void)variant;
  core::Network::instance().sendMsg(
      std::string_view("executeSpecialEvent"),
      {Value(DB::MOUDLE_TYPE_ID_ACT), Value(ActManagerController::slotField(record, "module_id", 1)), Value(id), Value("")});
}

void DragonBoatController::onModuleChange(const Value& r) {
  const int64_t type = r.get("type").asInt();
  if (type != MT::MODULE_TYPE_LIVENESS && type != MT::MODULE_TYPE_DUANWU_FESTIVAL) return;
  const Value& rows = rewardRows();
  // A claimed-flag record carries no liveness, so the last known value stays in use for the check
  // below.
  if (type == MT::MODULE_TYPE_LIVENESS) curHuoYue = r.get("IntValues").get(100).asInt(0);
  // Worked out anew each time, so claiming the last reward puts the dot out. With thresholds 30
  // and 60, liveness 65 and the first row claimed, the second row sets it.
  _isCanGet = false;
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value row = rows.get(i);
    if (row.get("condition_value").get(int64_t{1}).asNumber() <= static_cast<double>(curHuoYue) &&
        !claimed(row.get("module_type_id").asInt())) {
      _isCanGet = true;
      break;
    }
  }
}

void DragonBoatController::onDayChange() {
  if (!getDGIsOpen()) {
    if (HudController* hud = HudController::instance()) hud->removeMenu(1, HudDefine::MOUDLE_DWHD);
    return;
  }
  // The first day gets the full highlight. The seconds are refilled before the start because
  // addEffectTimer does not reset them.
  if (GameData::instance().getCurrentDay() == DB::BEGIN_DATE) {
    showBtnTime = DB::EFFECT_SECONDS;
    addEffectTimer();
  }
}

namespace {
bool dwft(bool effect) {
  DragonBoatController* c = DragonBoatController::instance();
  if (!c || !TransportUtil::instance().is_open_sys(Value(int64_t{5400}))) return false;
  return effect ? c->checkRedDot2() : c->checkRedDot();
}
}  // namespace
CLIENT_RED_DOT_CHECK("checkDWFT", [] { return dwft(false); });
CLIENT_RED_DOT_CHECK("checkDWFT2", [] { return dwft(true); });

}  // namespace game
