/*
 * Works out what the next prayer at each altar costs and whether it is free, from the day's counts
 * in the server's record and the price table loaded at construction. The price and count helpers
 * are static and read the record afresh on each call, so the red dot check and the window answer
 * from the same data. The controller also passes critical-hit messages on to the window and writes
 * the invitation flags both to the server and to the local record.
 */
#include "qvgame/praymoney/praymoneyController.h"

#include "core/RedDot/RedDotConfig.h"
#include "config/WelfareShopData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::praymoney, {.dic = "praymoney", .ctrl = "praymoneyController",
                                               .model = "praymoneyModel", .protocol = std::vector<int64_t>{39000}});
CLIENT_REGISTER_CONTROLLER("qvgame.praymoney.praymoneyController", praymoneyController);
CLIENT_REGISTER_MODEL("qvgame.praymoney.model.praymoneyModel", praymoneyModel);
CLIENT_RED_DOT_CHECK("checkPrayRed", [] {
  return praymoneyController::instance() && TransportUtil::instance().is_open_sys(core::Value(praymoneyConst::SYS_ID), false) &&
         praymoneyController::checkRed();
});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PC = praymoneyConst;
Value record(int64_t type) { return MainPlayData::instance().getModuleData(type); }
}  // namespace

// Splits a row into one of three outcomes; a row that is not a table leaves known and free false,
// so it never counts as a free prayer. With spend_gold 20 and free_req_vip 3, VIP 3 gives free and
// vipFree with price 0, while VIP 2 gives price 20. In both cases listed stays 20 and vipRow is
// true, since the price text needs them.
PrayPrice prayPriceOf(const Value& row, int64_t vipLevel) {
  PrayPrice p;
  if (!row.isTable()) return p;
  p.known = true;
  p.listed = row.get("spend_gold").asInt();
  const int64_t freeVip = row.get("free_req_vip").asInt();
  p.vipRow = freeVip != 0;
  if (p.listed == 0) {
    p.free = true;
  } else if (freeVip != 0 && vipLevel >= freeVip) {
    p.free = p.vipFree = true;
  } else {
    p.price = p.listed;
  }
  return p;
}

praymoneyController* praymoneyController::instance() {
  return Globals::instance().as<praymoneyController>("praymoneyController");
}

void praymoneyController::ctor(int) {
  rows_ = ConfigManager::getPrayEventData();
  bindSocketHandler("pray_critical", &praymoneyController::pray_critical);
}

// Returns a reference into the controller, so it must not be held past the controller's life; the
// static nil value stands in while there is no controller.
const Value& praymoneyController::rows() {
  static const Value none;
  praymoneyController* c = instance();
  return c ? c->rows_ : none;
}

// Key 0 of the record holds its date. A record from another day reads as 0 for every key, so
// counts and yields start afresh without waiting for a new record; a date of 0 skips that test.
int64_t praymoneyController::getMoudelData(int64_t key) {
  const Value rec = record(MT::MODULE_TYPE_PRAY_EVENT);
  const int64_t date = rec.get(0).asInt();
  if (date != 0 && !core::Time::IsSameDate2(date)) return 0;
  return rec.get(key).asInt();
}

// The record counts prayers already made, hence the + 1: four coin prayers done give row 2000 + 4
// + 1 = 2005.
Value praymoneyController::nextRow(int64_t kind) {
  const int64_t done = getMoudelData(kind == PC::PrayGoldId ? PC::ModuleKey_GoldCnt : PC::ModuleKey_CoinCnt);
  return rows().get(kind * 1000 + done + 1);
}

bool praymoneyController::prayBindGoldIsFree() {
  return prayPriceOf(nextRow(PC::PrayGoldId), MainPlayData::instance().getVip()).free;
}

bool praymoneyController::prayCoinIsFreed() {
  return prayPriceOf(nextRow(PC::PrayCoinId), MainPlayData::instance().getVip()).free;
}

// A flag counts only on the day its altar's time key falls on.
int64_t praymoneyController::getTagModule_L(int64_t key) {
  const Value rec = record(MT::MODULE_TYPE_PRAYlUCKY);
  if (!core::Time::isToday(rec.get(PC::ModuleKey_Tag_ShowTime_L).asNumber())) return 0;
  return rec.get(key).asInt();
}

// Each altar tests its own time key, so an invitation shown for one leaves the other's flag
// unaffected.
int64_t praymoneyController::getTagModule_R(int64_t key) {
  const Value rec = record(MT::MODULE_TYPE_PRAYlUCKY);
  if (!core::Time::isToday(rec.get(PC::ModuleKey_Tag_ShowTime_R).asNumber())) return 0;
  return rec.get(key).asInt();
}

void praymoneyController::setModuleValue(int64_t key, int64_t value) {
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{MT::MODULE_TYPE_PRAYlUCKY}), Value::array({Value(key)}),
                                                        Value::array({Value(value)}), Value::array(), Value::array()});
  // Kept at once as well, so that a prayer record arriving before the
  // server's answer does not show the invitation a second time.
  MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_PRAYlUCKY, key, Value(value));
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_PRAYlUCKY);
}

// The id is the row of the last prayer made, so the sum starts one row later: 1003 adds rows 1004
// to 1013. It adds the listed spend_gold, not the price after VIP freedom.
int64_t praymoneyController::getPrayTenNeedGold(int64_t id) {
  int64_t sum = 0;
  for (int64_t i = 1; i <= 10; ++i) sum += rows().get(id + i).get("spend_gold").asInt();
  return sum;
}

void praymoneyController::ShowBecomeVipTips() {
  TipController::CZTips t;
  t.dest = "<font align='center'>成为vip<br/>每天可额外多2次免费祈福！</font>";
  t.btnPath = "img_ljcz.png";
  t.callfunc = [] { TransportUtil::instance().split_event_by_str("@use,3,1003,1"); };
  TipController::instance().showCZTips(t);
}

// The cast gives null when there is no such window, and the hit is then dropped, not kept for a
// later opening.
void praymoneyController::playBjEffect() {
  if (auto* w = dynamic_cast<PrayWindowApi*>(getView("praylucky"))) w->playBjEffect();
}

void praymoneyController::pray_critical(const core::NetMessage& m) {
  if (m.get("amount").asInt() > 1) playBjEffect();
}

}  // namespace game
