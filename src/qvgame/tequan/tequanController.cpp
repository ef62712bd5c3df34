/*
 * Answers what the player's VIP level, privilege cards and month card give, and sends purchases
 * and claims. Those answers are worked out on each call from the config tables, the server's
 * records and the server's clock; claims and diamond purchases send a request and mark nothing as
 * taken here. A recharge keeps state between its steps: reqReCharge asks the web back end for an
 * order, on the desktop showOrder keeps its id, and payOrder sends it and clears it once paid. The
 * claim methods use the same tests as the badges, so a claim is sent only while its gift waits.
 */
#include "qvgame/tequan/tequanController.h"

#include <algorithm>

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Arith.h"
#include "core/utils/Calendar.h"
#include "core/utils/ServerClock.h"
#include "core/utils/WebUtil.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/investment/investmentController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tequan/view/tequanViews.h"
#include "qvgame/tip/TipController.h"

namespace game {

// The month card's tab is badged while today's diamonds wait.
CLIENT_RED_DOT_CHECK("checkYueka", [] { return tequanController::canTakeMonthCard(); });


CLIENT_REGISTER_MODULE(ModuleId::tequan, {.dic = "tequan", .ctrl = "tequanController"});
CLIENT_REGISTER_CONTROLLER("qvgame.tequan.tequanController", tequanController);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
Value rechargeTable(const char* part) { return ConfigManager::getConfig("RechargeConfig").get(part); }
Value privilegeTable(const char* part) { return ConfigManager::getConfig("PrivilegeData").get(part); }
int64_t privilegeKey(int64_t key) {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_PRIVILEGE).get(core::Key(key)).asInt();
}
int64_t serverNow() { return static_cast<int64_t>(core::ServerClock::instance().now()); }
// Packs the date into one number, year * 10000 + month * 100 + day, so 5 March ends in 0305. The
// result can be compared with the yyyymmdd marks in the privilege record.
int64_t serverToday() {
  const core::calendar::Fields f = core::calendar::localFields(core::ServerClock::instance().now());
  return f.year * 10000LL + f.month * 100 + f.day;
}
// The VIP table's row of the player's level (nil past the table).
Value vipRow(int64_t level) { return ConfigManager::getConfig("VipData").get(level); }
constexpr int64_t kDaySecs = 24 * 3600;
}  // namespace

tequanController* tequanController::instance() { return Globals::instance().as<tequanController>("tequanController"); }

// Dropping the order makes a payment answer still on its way fail the id test in payOrder's
// callback, so it touches nothing after the teardown.
void tequanController::dtor() {
  order_.clear();
  goldInfo_ = Value();
  paying_ = false;
}

void tequanController::openTequanView(int64_t page) {
  if (page < tequanConst::PAGETQ || page > tequanConst::PAGEYK) page = tequanConst::PAGECZ;
  core::UI& ui = core::UI::instance();
  if (auto* open = dynamic_cast<tequanBaseView*>(ui.getOpenedUI("tequanBaseView"))) {
    open->selectPage(static_cast<int>(page));
    return;
  }
  ui.open("tequanBaseView", nullptr, {Value(page)});
}

std::vector<RechargePackage> tequanController::packages() {
  std::vector<RechargePackage> out;
  const Value rows = rechargeTable("RechargeBack");
  // Not on the page: the merge-server events' gift packages and the month card's own.
  const std::vector<int64_t> special = {71, 72, rechargeTable("MonthCard").get("package").asInt()};
  if (auto t = rows.asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value r = t->get(k);
      const int64_t id = r.get("id").asInt();
      if (std::find(special.begin(), special.end(), id) != special.end() || r.get("money").asInt() <= 0) continue;
      out.push_back({id, r.get("money").asInt(), r.get("back").asInt()});
    }
  return out;
}

std::vector<int64_t> tequanController::dailyFirstChargePackages() {
  std::vector<int64_t> out;
  const Value ids = rechargeTable("MeiRiShouChongStage");
  for (size_t i = 1; ids.isTable() && i <= ids.size(); ++i) out.push_back(ids.get(static_cast<int64_t>(i)).asInt());
  return out;
}

bool tequanController::reqReCharge(int64_t id) {
  if (isHidePay()) {
    TipController::instance().showTip("当前账号暂不支持充值");
    return false;
  }
  const Value row = rechargeTable("RechargeBack").get(id);
  const int64_t money = row.isTable() ? row.get("money").asInt() : 0;
  if (money <= 0) return false;
  // The amount goes out in hundredths of a yuan: a package of 30 yuan sends 3000.
  core::WebUtil::requestPayGold(Value::table({{"item_id", Value(std::to_string(id))},
                                              {"item_name", Value("充值" + std::to_string(money) + "元")},
                                              {"amount", Value(money * 100)},
                                              {"money_type", Value(int64_t{1})}}));
  return true;
}

void tequanController::showOrder(const std::string& orderId, const Value& goldInfo) {
  // Order, details and the paying flag are set before the view opens. Resetting the flag lets a
  // new order be paid even if an older one has had no answer.
  order_ = orderId;
  goldInfo_ = goldInfo;
  paying_ = false;
  core::UI& ui = core::UI::instance();
  if (!ui.isOpened("tequanPayView")) ui.open("tequanPayView");
  if (auto* v = dynamic_cast<tequanPayView*>(ui.getOpenedUI("tequanPayView"))) v->showOrder(orderId, goldInfo);
}

// One request per press: a press while the answer is awaited sends nothing.
void tequanController::payOrder() {
  if (order_.empty() || paying_) return;
  paying_ = true;
  const std::string id = order_;
  // The callback holds a copy of the id and looks the controller up again, as either may have
  // changed by the time the answer comes. An answer for an order since replaced is ignored, so it
  // can't release the flag or clear the newer order.
  core::WebUtil::requestPayOrder(id, [id](bool paid) {
    tequanController* c = instance();
    if (!c || c->order_ != id) return;
    c->paying_ = false;
    auto* v = dynamic_cast<tequanPayView*>(core::UI::instance().getOpenedUI("tequanPayView"));
    // A failed payment keeps order_, so the button can try the same order again; success clears
    // it, and later presses stop at the empty test.
    if (!paid) {
      if (v) v->showState("支付失败，请重试");
      return;
    }
    c->order_.clear();
    TipController::instance().showTip("支付成功，元宝即将到账");
    if (v) v->close();
  });
}

std::vector<PrivilegeCard> tequanController::privilegeCards() {
  std::vector<PrivilegeCard> out;
  if (auto t = privilegeTable("Cards").asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value r = t->get(k);
      out.push_back({r.get("id").asInt(), r.get("name").toText(), r.get("desc").toText(), r.get("price").asInt(),
                     r.get("days").asInt()});
    }
  return out;
}

int64_t tequanController::buyAllPrice() { return privilegeTable("BuyAll").get("price").asInt(); }

int64_t tequanController::privilegeLeft(int64_t id) {
  // Keys from 20 up hold the month card, dates and gift bits rather than these cards' ends, so ids
  // there count as not held.
  if (id < 1 || id >= tequanConst::KEY_MONTH_CARD_END) return 0;
  return std::max<int64_t>(0, privilegeKey(id) - serverNow());
}

Value tequanController::get_user_privilege_info() {
  Value out = Value::table();
  for (const PrivilegeCard& c : privilegeCards()) out.set(core::Key(c.id), Value(privilegeLeft(c.id)));
  return out;
}

namespace {
// The price against what the player holds, then a confirmation; `send` only on the confirming button.
void askToBuy(const std::string& what, int64_t price, std::function<void()> send) {
  TipController& tips = TipController::instance();
  // A price that isn't positive ends the purchase without a prompt, so no confirmation ever names
  // a cost of 0.
  if (price <= 0) return;
  if (MainPlayData::instance().getGold() < static_cast<double>(price)) {
    tips.showCZTips();
    return;
  }
  tips.showConfirm("提示", "是否确定购买<font color = '#00FF00'>" + what + "</font>" + "<br/>花费" + std::to_string(price) +
                               "钻石（优先使用绑定钻石）",
                   "确定", "取消", std::move(send), nullptr);
}
}  // namespace

void tequanController::buyPrivilege(int64_t id) {
  for (const PrivilegeCard& c : privilegeCards())
    if (c.id == id)
      return askToBuy(c.name, c.price, [id] { core::Network::instance().sendMsg("buy_privilege", {Value(id)}); });
}

void tequanController::buyAllPrivileges() { askToBuy("全部特权", buyAllPrice(), [] { send_quick_buy_privilege(); }); }

void tequanController::send_quick_buy_privilege() { core::Network::instance().sendMsg("quick_buy_privilege", {}); }

void tequanController::showGZHTips() {
  core::UI& ui = core::UI::instance();
  if (!ui.isOpened("payGZH")) ui.open("payGZH");
}

void tequanController::showGZHZSTips() {
  TipController::instance().showTip("请先关注微信公众号领取微信大礼包，再继续转生");
}

void tequanController::addBuyBtnFalsh() {
  if (auto* page = dynamic_cast<tequanVipPage*>(core::UI::instance().getOpenedUI("tequanVipPage"))) page->flashBuyButton();
}

bool tequanController::isGetGZHAward() {
  constexpr int64_t kTakenKey = 2;
  return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_TAKE_ACTIVE_CODE).get(kTakenKey).asInt() > 0;
}

// VIP 0 adds nothing, whatever the table says.
int64_t tequanController::getWajueCount() {
  const int64_t vip = MainPlayData::instance().getVip();
  return vip > 0 ? vipRow(vip).get("dig_count").asInt() : 0;
}

double tequanController::recycleEquipExpPlus() {
  const int64_t vip = MainPlayData::instance().getVip();
  // The table holds ten-thousandths: 2500 gives 0.25.
  return vip > 0 ? static_cast<double>(vipRow(vip).get("recycle_plus").asInt()) / 10000.0 : 0.0;
}

int64_t tequanController::nextVipRecharge() {
  // At VIP 0 this reads row 1; past the last row the lookup gives no table and the answer is 0.
  const Value next = vipRow(MainPlayData::instance().getVip() + 1);
  return next.isTable() ? next.get("need_recharge").asInt() : 0;
}

int64_t tequanController::wholeDaysLeft(int64_t secondsLeft) {
  constexpr int64_t kClockLag = 60;
  if (secondsLeft <= 0) return 0;
  // Thirty days and 5 seconds is 2592005; less 60 it is 2591945, which rounds up to 30 days
  // instead of 31. With 40 seconds left the subtraction goes below zero, and the floor of 1 keeps
  // a running card from reading as ended.
  return std::max<int64_t>(1, core::divUp(secondsLeft - kClockLag, kDaySecs));
}

int64_t tequanController::monthCardDaysLeft() {
  return wholeDaysLeft(privilegeKey(tequanConst::KEY_MONTH_CARD_END) - serverNow());
}

// Equality with today's number means a mark from an earlier day lapses by itself, with no reset
// needed.
bool tequanController::monthCardTakenToday() { return privilegeKey(tequanConst::KEY_MONTH_CARD_TAKEN) == serverToday(); }

void tequanController::takeMonthCard() {
  if (canTakeMonthCard()) core::Network::instance().sendMsg("take_month_card", {});
}

bool tequanController::vipGiftTaken(int64_t level) {
  // Levels outside 1 to 62 count as taken, which keeps the shift clear of the sign bit and makes
  // nextVipGift offer nothing for them.
  if (level < 1 || level >= 63) return true;
  // A record of 6 has bits 1 and 2 set: the gifts of levels 1 and 2 are taken and level 3's still
  // waits.
  return (privilegeKey(tequanConst::KEY_VIP_GIFTS_TAKEN) >> level) & 1;
}

int64_t tequanController::nextVipGift() {
  const int64_t vip = std::min<int64_t>(MainPlayData::instance().getVip(), 62);
  for (int64_t level = 1; level <= vip; ++level)
    if (!vipGiftTaken(level)) return level;
  return 0;
}

bool tequanController::vipDailyTakenToday() { return privilegeKey(tequanConst::KEY_VIP_DAILY_TAKEN) == serverToday(); }

int64_t tequanController::vipGiftOf(int64_t level) { return std::max<int64_t>(0, vipRow(level).get("gift").asInt()); }
int64_t tequanController::vipDailyOf(int64_t level) { return std::max<int64_t>(0, vipRow(level).get("daily").asInt()); }

bool tequanController::checkVipLibao2() { return MainPlayData::instance().getVip() > 0 && !vipDailyTakenToday(); }

void tequanController::takeVipGift() {
  // Several waiting gifts are claimed one request at a time, lowest level first. The record
  // decides which is next: until it changes, another press names the same level.
  if (const int64_t level = nextVipGift()) core::Network::instance().sendMsg("take_vip_gift", {Value(level)});
}

void tequanController::takeVipDaily() {
  if (checkVipLibao2()) core::Network::instance().sendMsg("take_vip_daily", {});
}

int64_t tequanController::cardToRenew() {
  int64_t best = 0, bestLeft = 0;
  // With 90000, 5000 and 3000 seconds left, the first is skipped as a day or more and the card
  // with 3000 wins. Equal times keep the card met first.
  for (const PrivilegeCard& c : privilegeCards()) {
    const int64_t left = privilegeLeft(c.id);
    if (left <= 0 || left >= tequanConst::CARD_RENEW_SECS) continue;
    if (best == 0 || left < bestLeft) best = c.id, bestLeft = left;
  }
  return best;
}

bool tequanController::checkTouzi() {
  const investmentController* plan = investmentController::instance();
  // Without an investment controller the answer is false; the pointer is tested before the two
  // checks use it.
  return plan && plan->chekSysIsOpen() && plan->checkTzRed();
}

}  // namespace game
