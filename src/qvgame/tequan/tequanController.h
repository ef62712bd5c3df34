// The privileges window and the player's road to a recharge: the window's
// privileges (VIP), recharge and month-card pages, the recharge packages of
// the recharge table and their payment through the web back end's order
// and the platform's checkout (on the desktop, the order view's pay button).
// The diamonds and the deposit record come from the server once the order
// is paid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace tequanConst {
inline constexpr int64_t PAGETQ = 1;  // privileges (VIP)
inline constexpr int64_t PAGECZ = 2;  // recharge: the page the daily-recharge window asks for by number
inline constexpr int64_t PAGEYK = 3;  // month card
// The privilege record's keys besides the cards' ends (1 to 3, server seconds).
inline constexpr int64_t KEY_MONTH_CARD_END = 20;    // server seconds
inline constexpr int64_t KEY_MONTH_CARD_TAKEN = 21;  // yyyymmdd of the last day's diamonds
inline constexpr int64_t KEY_VIP_DAILY_TAKEN = 22;   // yyyymmdd of the last VIP daily gift
inline constexpr int64_t KEY_VIP_GIFTS_TAKEN = 30;   // bit n: the gift of VIP level n is taken
inline constexpr int64_t CARD_RENEW_SECS = 24 * 3600;  // a held card this close to its end asks for renewal
inline constexpr int64_t SWEEP_PRIVILEGE = 3;        // the one-key sweeps
inline constexpr int RED_YUEKA = 55701;              // the month card's diamonds of today wait
// The privileges window's badges, under the main screen's VIP button (2050).
inline constexpr int RED_VIP_PAGE = 2051;     // the privileges tab: gifts wait or a card nears its end
inline constexpr int RED_CARD_RENEW = 2052;   // the buy button of the card nearest its end
inline constexpr int RED_VIP_GIFTS = 2053;    // either gift waits: the two gift buttons' row
inline constexpr int RED_VIP_LEVEL_GIFT = 2054;
inline constexpr int RED_VIP_DAILY_GIFT = 2055;
inline constexpr int RED_RECHARGE_PAGE = 2056;  // the recharge tab: its investment entry waits
}  // namespace tequanConst

// A privilege card of the privilege table.
struct PrivilegeCard {
  int64_t id = 0;
  std::string name, desc;
  int64_t price = 0;  // diamonds
  int64_t days = 0;
};

// A recharge package of the recharge table.
struct RechargePackage {
  int64_t id = 0;
  int64_t money = 0;  // yuan
  int64_t back = 0;   // bonus diamonds
};

class tequanController : public BaseController {
  CLIENT_CLASS(tequanController, BaseController, "qvgame.tequan.tequanController")

 public:
  static tequanController* instance();
  void ctor(int) {}
  void dtor() override;

  // Opens the privileges window on a page (another number: the recharge page).
  static void openTequanView(int64_t page);
  static void openChongzhiView() { openTequanView(tequanConst::PAGECZ); }
  static void openCZView() { openTequanView(tequanConst::PAGECZ); }
  static void firstChageOpenChongZhi() { openTequanView(tequanConst::PAGECZ); }

  // The packages of the recharge page, by id; and the daily first-charge ones.
  static std::vector<RechargePackage> packages();
  static std::vector<int64_t> dailyFirstChargePackages();
  // Starts the payment of a package: the web back end's order, then the
  // platform's checkout. False for a package the table does not have.
  static bool reqReCharge(int64_t id);
  // The platform's checkout on the desktop: the order view with its pay button.
  void showOrder(const std::string& orderId, const core::Value& goldInfo);
  // The order view's pay button: asks the web back end to take the payment.
  void payOrder();
  const std::string& pendingOrder() const { return order_; }

  // Privilege cards, as the server's privilege record holds them.
  static std::vector<PrivilegeCard> privilegeCards();
  static int64_t buyAllPrice();
  // Seconds left of a card (0: not held); held means some left.
  static int64_t privilegeLeft(int64_t id);
  static bool isHasTequan(int64_t id) { return privilegeLeft(id) > 0; }
  // Privilege id to its seconds left, for every card of the table.
  static core::Value get_user_privilege_info();
  // Buying one card, or all of them: the price against the diamonds and
  // bound diamonds held (a recharge prompt when short), a confirmation
  // naming the price, then one request. The server charges its own price.
  static void buyPrivilege(int64_t id);
  static void buyAllPrivileges();
  static void send_quick_buy_privilege();

  // What the VIP level gives, by the VIP table; the yuan the next level
  // needs in all (0 at the top).
  static int64_t getWajueCount();
  static double recycleEquipExpPlus();
  static int64_t nextVipRecharge();

  // The month card: whole days left (0: none), today's diamonds taken, and
  // their claim.
  static int64_t monthCardDaysLeft();
  // Days left of a card that runs `secondsLeft` more seconds (0 when ended),
  // a part day counted whole. The reading of the server's clock lags the
  // server by up to a few seconds (whole device seconds since the last time
  // it sent, and the message's way), so a card of 30 days bought just now
  // would read a moment over 30 days: lags under a minute are not counted.
  static int64_t wholeDaysLeft(int64_t secondsLeft);
  static bool monthCardTakenToday();
  static bool canTakeMonthCard() { return monthCardDaysLeft() > 0 && !monthCardTakenToday(); }
  static void takeMonthCard();

  // The VIP gifts: each level from 1 up to the one held has a gift taken
  // once, and the level held a daily gift (both paid by the server's table).
  static bool vipGiftTaken(int64_t level);
  // The lowest level held whose gift waits (0: none).
  static int64_t nextVipGift();
  static bool vipDailyTakenToday();
  static int64_t vipGiftOf(int64_t level);   // bound diamonds
  static int64_t vipDailyOf(int64_t level);  // bound diamonds
  static void takeVipGift();
  static void takeVipDaily();
  // The held card with the least time left, when under a day is left (0: none).
  static int64_t cardToRenew();

  // The badges: the level gift waits; the daily gift waits; either; the
  // privileges page (a gift waits or a card nears its end); a card nears
  // its end; the investment entry of the recharge page waits.
  static bool checkVipLibao1() { return nextVipGift() > 0; }
  static bool checkVipLibao2();
  static bool checkVipLibao() { return checkVipLibao1() || checkVipLibao2(); }
  static bool checkTQRed() { return cardToRenew() > 0; }
  static bool checkVipRed() { return checkVipLibao() || checkTQRed(); }
  static bool checkTouzi();

  // The web back end's pay switch for this account (after a web login on
  // the channel that has one): whether it pays in the game, and its bar
  // code (0: not barred). Payment entries hide while it may not pay.
  static void setIsPlayPlayer(bool flag) {
    if (tequanController* c = instance()) c->mayPay_ = flag;
  }
  static void setblack(int64_t code) {
    if (tequanController* c = instance()) c->black_ = code;
  }
  static bool isHidePay() {
    const tequanController* c = instance();
    return c && (!c->mayPay_ || c->black_ != 0);
  }
  // Purchases go through the official account where the game may not take
  // payment: the account's own offer then stands in for the follow reward.
  static bool isShowGZH() { return isHidePay(); }
  // The official account's gift was received: the server's take-code record
  // marks it, as it marks the follow reward.
  static bool isGetGZHAward();
  // The tips of the official account: where to buy (its window), and the
  // reincarnation held until the account's gift was received.
  static void showGZHTips();
  static void showGZHZSTips();
  // The privileges page's buy button flashes (the page open).
  static void addBuyBtnFalsh();
  // The gift-package and the limited-time privilege offers: this client's
  // tables hold none, so none is current (nil, and no end time).
  static core::Value getLibaoConfig() { return {}; }
  static core::Value getCurXsczlbConf() { return {}; }
  static int64_t getCurXsczlbTime() { return 0; }

 private:
  std::string order_;
  core::Value goldInfo_;
  bool paying_ = false;
  bool mayPay_ = true;
  int64_t black_ = 0;
};

}  // namespace game
