// The investment plans of a new server: the ring plan is sold for diamonds
// in the server's first four days and, from its purchase date on, pays one
// rebate a day for seven days. The server keeps the purchase date and the
// taken days; the client counts which plan day it is, whether the plan is
// on sale, and what the button and the badge show.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace investmentConst {
inline constexpr int64_t ShowSysServerDay = 2;  // the first server day the entry shows
inline constexpr int64_t PLAN_GOLD = 1, PLAN_RING = 2;
inline constexpr int64_t PLAN_DAYS = 7;
inline constexpr int64_t SALE_DAYS = 4;  // not bought: on sale until server day 4 ends
inline constexpr int64_t SYS_ID = 5600;
inline constexpr int RED_ID = 5600;
}  // namespace investmentConst

class investmentController : public BaseController {
  CLIENT_CLASS(investmentController, BaseController, "qvgame.investment.investmentController")

 public:
  static investmentController* instance();
  void ctor(int) {}
  void dtor() override { initData(); }
  void addAllGlobalEventHandler() override;

  // `type` is a plan's module type (gold or ring).
  static int64_t getModuleData(int64_t type, int64_t key);
  static bool isInvestment(int64_t type) { return getModuleData(type, 0) != 0; }
  static bool hasTakeAward(int64_t type, int64_t day);
  int64_t getInvestmenDay(int64_t type) const;
  int64_t todayCanGetAwardIndex(int64_t type) const;
  void setActEndTime();
  bool checkIsOnAct_ZS() const;
  bool checkIsOnAct_TJ() const;
  int64_t getEndTimeZS() const { return endTime_ZS_; }
  int64_t getEndTimeTJ() const { return endTime_TJ_; }
  bool chekSysIsOpen() const;
  bool checkTzRed() const;

  // The day counting on its own: the server day of a purchase (1 when not
  // bought, or bought on or before the open date) and the plan day.
  static int64_t buyDayOf(int64_t openStamp, int64_t purchaseMidnight);
  static int64_t planDayOf(int64_t serverDay, int64_t buyDay) { return serverDay - buyDay + 1; }
  // The badge: a bought plan's day waits only while the plan runs (its
  // seven days) and is on sale; an unbought plan takes the main screen's
  // timed attention badge while on sale.
  static bool planBadge(bool bought, int64_t planDay, bool takenToday, bool onSale, bool attention);

  // The ring plan's button: the sale's end, the diamonds held, one request.
  void pressRingButton();

 private:
  void initData();
  void onModuleChange(const core::Value& args);
  void onEnterGame(const core::Value&);
  void onOtherDay(const core::Value&);
  int64_t serOpenTime_ = 0;
  int64_t serOpenDay_ = 0;
  int64_t endTime_ZS_ = 0;
  int64_t endTime_TJ_ = 0;
};

}  // namespace game
