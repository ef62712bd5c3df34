/*
 * Works out which day of a bought plan it is and turns that into the badge, the entry's open state
 * and the button's action. Purchase data is read from the player's module record on each call; the
 * controller itself keeps just the server's open stamp and day and the two end stamps.
 * setActEndTime has to run after the open stamp or a plan's record changes, because the on-sale
 * checks compare those stored end stamps with the server clock.
 */
#include "qvgame/investment/investmentController.h"

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::investment, {.dic = "investment", .ctrl = "investmentController"});
CLIENT_REGISTER_CONTROLLER("qvgame.investment.investmentController", investmentController);
CLIENT_RED_DOT_CHECK("checkTzRed", [] {
  investmentController* c = investmentController::instance();
  return c && c->checkTzRed();
});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace IC = investmentConst;
constexpr int64_t kDaySecs = 86400;
int64_t now() { return static_cast<int64_t>(GameData::instance().getCurServerTime()); }
}  // namespace

investmentController* investmentController::instance() {
  return Globals::instance().as<investmentController>("investmentController");
}

void investmentController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &investmentController::onEnterGame);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &investmentController::onModuleChange);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &investmentController::onOtherDay);
}

void investmentController::onEnterGame(const Value&) { initData(); }

// The end times are absolute stamps that a new day does not move, so they are not recomputed here.
void investmentController::onOtherDay(const Value&) { serOpenDay_ = GameData::instance().getServerStartDay(); }

void investmentController::initData() {
  serOpenTime_ = GameData::instance().getOpenTimeStamp();
  serOpenDay_ = GameData::instance().getServerStartDay();
  setActEndTime();
}

void investmentController::onModuleChange(const Value& args) {
  const int64_t type = args.get("type").asInt();
  if (type != MT::MODULE_TYPE_RING_INVESTMENT && type != MT::MODULE_TYPE_GOLD_INVESTMENT) return;
  serOpenDay_ = GameData::instance().getServerStartDay();
  setActEndTime();
  // Has to stay after setActEndTime, since chekSysIsOpen reads the stored end time of the ring
  // plan.
  if (HudController* hud = HudController::instance()) hud->checkOpen();
}

// Key 0 of a plan's record is the purchase date, and keys 1 to 7 are the flags of its days, 1
// meaning taken.
int64_t investmentController::getModuleData(int64_t type, int64_t key) {
  return MainPlayData::instance().getModuleData(type).get(key).asInt();
}

// No flag exists past the plan's seventh day: such a day is never taken.
bool investmentController::hasTakeAward(int64_t type, int64_t day) {
  // The lower bound keeps day 0 from reading the purchase date as a flag.
  return day >= 1 && day <= IC::PLAN_DAYS && getModuleData(type, day) == 1;
}

int64_t investmentController::buyDayOf(int64_t openStamp, int64_t purchaseMidnight) {
  // Rounds the gap up to whole days, so the open stamp need not be a midnight: opened at 10:00 and
  // bought the next day, d is 50400 and the result is 2. A purchase on the opening day has its
  // midnight at or before the opening and gives 1.
  const int64_t d = purchaseMidnight - openStamp;
  return d > 0 ? (d + kDaySecs - 1) / kDaySecs + 1 : 1;
}

int64_t investmentController::getInvestmenDay(int64_t type) const {
  if (!isInvestment(type)) return 1;
  return buyDayOf(serOpenTime_, GameData::stampOf(getModuleData(type, 0)));
}

int64_t investmentController::todayCanGetAwardIndex(int64_t type) const {
  if (!isInvestment(type)) return 1;
  // Bought on server day 3, server day 5 gives 5 - 3 + 1 = 3. After the plan the number runs on
  // past 7, so callers check the range.
  return planDayOf(GameData::instance().getServerStartDay(), getInvestmenDay(type));
}

void investmentController::setActEndTime() {
  auto end = [this](int64_t type) {
    if (!isInvestment(type)) return core::plusTimes(serOpenTime_, IC::SALE_DAYS, kDaySecs);
    // A purchase replaces the sale's end with the plan's own. Bought on day 3 of a server opened
    // at midnight, the end moves from the close of day 4 to the close of day 9, which is plan day
    // 7.
    return core::plusTimes(GameData::stampOf(getModuleData(type, 0)), IC::PLAN_DAYS, kDaySecs);
  };
  endTime_ZS_ = end(MT::MODULE_TYPE_GOLD_INVESTMENT);
  endTime_TJ_ = end(MT::MODULE_TYPE_RING_INVESTMENT);
}

bool investmentController::checkIsOnAct_ZS() const { return endTime_ZS_ > now(); }
bool investmentController::checkIsOnAct_TJ() const { return endTime_TJ_ > now(); }

bool investmentController::chekSysIsOpen() const {
  if (serOpenTime_ == 0) return false;
  if (GameData::instance().getServerStartDay() < IC::ShowSysServerDay) return false;
  return checkIsOnAct_TJ();
}

bool investmentController::planBadge(bool bought, int64_t planDay, bool takenToday, bool onSale, bool attention) {
  // For a bought plan onSale means that its seven days still run, since its end time counts from
  // the purchase.
  if (!onSale) return false;
  if (!bought) return attention;
  return planDay >= 1 && planDay <= IC::PLAN_DAYS && !takenToday;
}

bool investmentController::checkTzRed() const {
  const int64_t ring = MT::MODULE_TYPE_RING_INVESTMENT;
  const bool bought = isInvestment(ring);
  const int64_t t = todayCanGetAwardIndex(ring);
  HudController* hud = HudController::instance();
  // The HUD's attention check is asked only for an unbought plan; a missing HUD counts as no
  // attention.
  return planBadge(bought, t, hasTakeAward(ring, t), checkIsOnAct_TJ(), !bought && hud && hud->check_MRMB_TQK_TZ(3));
}

void investmentController::pressRingButton() {
  TipController& tips = TipController::instance();
  const int64_t ring = MT::MODULE_TYPE_RING_INVESTMENT;
  if (!checkIsOnAct_TJ()) return tips.showTip("活动已过期");
  if (!isInvestment(ring)) {
    const int64_t price = ConfigManager::getConfig("InvestmentData").get(IC::PLAN_RING).get("spend_gold").asInt();
    if (MainPlayData::instance().getGold() < static_cast<double>(price)) {
      tips.showCZTips();
      return;
    }
    tips.showConfirm("提示", "是否花费" + std::to_string(price) + "钻石购买投资计划？（优先使用绑定钻石）", "确定", "取消",
                     [] { core::Network::instance().sendMsg("buy_investment", {Value(IC::PLAN_RING)}); }, nullptr);
    return;
  }
  const int64_t t = todayCanGetAwardIndex(ring);
  if (t > IC::PLAN_DAYS) return tips.showTip("活动已过期");
  if (hasTakeAward(ring, t)) return;
  core::Network::instance().sendMsg("take_investment_rebate", {Value(IC::PLAN_RING), Value(t)});
}

}  // namespace game
