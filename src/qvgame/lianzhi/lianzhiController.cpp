/*
 * Decides when the refining offer is open and holds the client's state around it: a badge flag
 * with its countdown, and a tally of pills still awaited. Entering the game with the offer open
 * starts a one-second timer, and checkRed reads the flag which that timer finally turns off. The
 * number of refinings done is not kept here but read from the player's module record. The window
 * fills the tally before it sends a request, and takeDelivered draws it down as items arrive.
 */
#include "qvgame/lianzhi/lianzhiController.h"

#include "core/RedDot/RedDotConfig.h"
#include "core/base/EventBus.h"
#include "config/WelfareShopData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::lianzhi, {.dic = "lianzhi", .ctrl = "lianzhiController"});
CLIENT_REGISTER_CONTROLLER("qvgame.lianzhi.lianzhiController", lianzhiController);
CLIENT_RED_DOT_CHECK("check_LianZhiExp", [] {
  lianzhiController* c = lianzhiController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(lianzhiConst::SYS_ID), false) && c->checkRed();
});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace LC = lianzhiConst;
}  // namespace

lianzhiController* lianzhiController::instance() { return Globals::instance().as<lianzhiController>("lianzhiController"); }

void lianzhiController::dtor() {
  core::TimerManager::instance().removeTimer(effectTimerId_);
  effectTimerId_ = core::kNoTimer;
  showBtnTime_ = 60;
  showEffect_ = true;
  forgetPills();
}

void lianzhiController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &lianzhiController::onEnterGame);
}

void lianzhiController::onEnterGame(const Value&) {
  if (lianzhiSysIsOpen()) addEffectTimer();
}

// Field 0 of the record is its date. With neeClear, a record dated on another day reads as 0, so
// three refinings done yesterday count as none today. The stored record itself is left as it is.
int64_t lianzhiController::getMoudelData(int64_t key, bool neeClear) {
  const Value rec = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_BUY_EXP);
  const int64_t date = rec.get(0).asInt();
  if (neeClear && date != 0 && !core::Time::IsSameDate2(date)) return 0;
  return rec.get(key).asInt();
}

// Rows are numbered from 1: after one refining, row 2 is read. At the daily limit the lookup wraps
// to row 1, and a missing row becomes an empty table, so callers can read fields without a check.
Value lianzhiController::getCurLzConfig() {
  int64_t done = getMoudelData(LC::ModuleKey_LZCnt, true);
  if (done >= LC::MaxLianZhiCnt) done = 0;
  const Value row = ConfigManager::getBuyExpData(done + 1);
  return row.isTable() ? row : Value::table();
}

int64_t lianzhiController::getLianZhiEndTime() { return GameData::instance().getOpenTimeStamp() + LC::PeriodSeconds; }

bool lianzhiController::lianzhiSysIsOpen() {
  if (MainPlayData::instance().getLevel() < LC::OpenLevel) return false;
  if (GameData::instance().getCurServerTime() >= static_cast<double>(getLianZhiEndTime())) return false;
  return getMoudelData(LC::ModuleKey_LZCnt, true) < LC::MaxLianZhiCnt;
}

// The id test keeps a second entry from starting a parallel timer. Sixty ticks take showBtnTime_
// from 60 to 0, and the next tick calls clearTimer.
void lianzhiController::addEffectTimer() {
  if (effectTimerId_ != core::kNoTimer) return;
  effectTimerId_ = core::TimerManager::instance().addTimer(
      [this](double) {
        if (showBtnTime_ > 0) {
          --showBtnTime_;
          showEffect_ = true;
          return;
        }
        clearTimer();
      },
      1.0);
}

// showBtnTime_ is not reset here, so a timer started again later runs only for the ticks that were
// left.
void lianzhiController::clearTimer() {
  core::TimerManager::instance().removeTimer(effectTimerId_);
  effectTimerId_ = core::kNoTimer;
  showEffect_ = false;
}

bool lianzhiController::checkRed() const {
  if (!lianzhiSysIsOpen()) return false;
  return showEffect_ && getMoudelData(LC::ModuleKey_LZCnt, true) < LC::MaxLianZhiCnt;
}

// With 10 pills awaited, a pile of 4 returns 4 and leaves 6; a following pile of 8 returns 6 and
// erases the entry.
int64_t lianzhiController::takeDelivered(int64_t itemType, int64_t pile) {
  auto it = expected_.find(itemType);
  if (pile <= 0 || it == expected_.end()) return 0;
  const int64_t n = std::min(pile, it->second);
  it->second -= n;
  if (it->second <= 0) expected_.erase(it);
  return n;
}

}  // namespace game
