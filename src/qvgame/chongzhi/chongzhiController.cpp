#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/chongzhi/ChongzhiHooks.h"

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::chongzhi, {.dic = "chongzhi", .ctrl = "chongzhiController", .model = "chongzhiModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.chongzhi.chongzhiController", chongzhiController);
CLIENT_REGISTER_MODEL("qvgame.chongzhi.model.chongzhiModel", chongzhiModel);
// The first-recharge button's badge: a recharged player whose gift waits,
// once the first-recharge feature is open.
CLIENT_RED_DOT_CHECK("check_FirstRed", [] {
  chongzhiController* c = chongzhiController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(chongzhiConst::SYS_FIRST_RECHARGE)) && c->check_FirstRed();
});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace CC = chongzhiConst;
}  // namespace

chongzhiController* chongzhiController::instance() { return Globals::instance().as<chongzhiController>("chongzhiController"); }

void chongzhiController::ctor(int) {
  loginTime_ = 0;
  tipDue_ = false;
}

void chongzhiController::dtor() {
  loginTime_ = 0;
  tipDue_ = false;
}

void chongzhiController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &chongzhiController::updataModule);
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &chongzhiController::onEnterGameEnd);
}

int64_t chongzhiController::getMoudelData(int64_t key) const {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(key).asInt();
}

bool chongzhiController::hasGetAll_hl() const {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_TOTAL_FIRST_CHARGE).get(int64_t{1}).asInt() > 0;
}

int chongzhiController::getChongZhiState() const {
  if (!hasGetAll_hl()) return CC::STATE_FIRST_GIFT;
  // While a tier of today's daily recharge is not claimed yet the button
  // leads to the daily recharge; with none left it is the plain recharge.
  OpenServerActController* events = OpenServerActController::instance();
  const bool dailyOpen = TransportUtil::instance().is_open_sys(Value(CC::SYS_DAILY_RECHARGE));
  return dailyOpen && events && events->check_is_open() ? CC::STATE_DAILY : CC::STATE_RECHARGE;
}

void chongzhiController::openFirstChage() {
  core::UI& ui = core::UI::instance();
  if (!ui.isOpened("firstCharge")) ui.open("firstCharge");
}

void chongzhiController::firstcharge_takeGift() { core::Network::instance().sendMsg("firstcharge_takeGift", {Value(int64_t{1})}); }

std::vector<FirstChargeAward> chongzhiController::firstChargeAwards() {
  std::vector<FirstChargeAward> out;
  const Value row = ConfigManager::getConfig("FirstchargePrizeData", Value(int64_t{1}));
  if (!row.isTable()) return out;
  const Value items = row.get("prize_item"), nums = row.get("prize_num"), effects = row.get("icon_effect");
  for (size_t i = 1; items.isTable() && i <= items.size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    FirstChargeAward a;
    a.item_type = items.get(k).asInt();
    const Value conf = ConfigManager::getConfig("ItemTypeData", Value(a.item_type));
    if (conf.isTable() && conf.get("prof_require").asInt() != 0) a.item_type = BagController::getMainPlayerEquip(a.item_type);
    a.item_num = nums.get(k).asInt();
    a.effect = effects.get(k).asInt();
    out.push_back(a);
  }
  return out;
}

void chongzhiController::updataModule(const Value& args) {
  if (args.get("type").asInt() != MT::MODULE_TYPE_DEPOSIT) return;
  if (HudController* hud = HudController::instance()) hud->removeSCMenu(0, 0);
  // A recharge made while the bubble stands ends its invitation.
  if (isCharge() && core::UI::instance().isOpened(CC::kFirstRechargeTip)) core::UI::instance().close(CC::kFirstRechargeTip);
  offerFirstRechargeTip();
  ChongzhiHooks::depositChanged()();
}

void chongzhiController::onEnterGameEnd(const Value&) {
  loginTime_ = static_cast<int64_t>(GameData::instance().getCurServerTime()) + 60;
  tipDue_ = true;
  // A role that never recharged may have no deposit record: the server's
  // answer to the question tells so as well.
  if (MainPlayData::instance().getModuleInfo(MT::MODULE_TYPE_DEPOSIT).isNil())
    GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_DEPOSIT);
  offerFirstRechargeTip();
}

bool chongzhiController::offersFirstRechargeTip() const {
  return !GameData::instance().isKuaFu() && !isCharge() && !hasGetAll_hl() &&
         TransportUtil::instance().is_open_sys(Value(CC::SYS_FIRST_RECHARGE));
}

void chongzhiController::offerFirstRechargeTip() {
  // Judged on the deposit record of this login: a record still on its way
  // is waited for (judged without it, a player who recharged would be invited).
  if (!tipDue_ || MainPlayData::instance().getModuleInfo(MT::MODULE_TYPE_DEPOSIT).isNil()) return;
  tipDue_ = false;
  core::UI& ui = core::UI::instance();
  if (offersFirstRechargeTip() && !ui.isOpened(CC::kFirstRechargeTip)) ui.open(CC::kFirstRechargeTip);
}

}  // namespace game
