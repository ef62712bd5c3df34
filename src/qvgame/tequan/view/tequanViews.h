// The privileges window: a tab frame with the privileges (VIP), recharge
// and month-card pages; and the desktop's order view, whose pay button
// stands in for the platform's payment sheet.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class tequanBaseView : public BaseBigView4 {
  CLIENT_CLASS(tequanBaseView, BaseBigView4, "qvgame.tequan.view.tequanBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
  std::optional<bool> showPageBtn(int) override { return true; }
};

// Lines of the pages, shared by the pages and their tests.
std::string rechargeMoneyText(int64_t yuan);  // "充值6元"
std::string rechargeBackText(int64_t back);   // "送300钻石", "" without a bonus
std::string privilegeStateText(int64_t secondsLeft);  // "剩余3天", "未开通"
std::string monthCardStateText(int64_t daysLeft, bool takenToday);
// The gifts line: the next level gift waiting (0: none) or the next level's,
// and the daily gift of the level held.
std::string vipGiftText(int64_t vip, int64_t nextGift, int64_t giftDiamonds, int64_t dailyDiamonds);

class tequanCzPage : public BaseView {
  CLIENT_CLASS(tequanCzPage, BaseView, "qvgame.tequan.view.tequanCzPage")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tequanCzPage.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  // Presses the buy button of a package (the package id), as a tap does.
  void buy(int64_t packageId);

 private:
  void drawTotals();
};

class tequanVipPage : public BaseView {
  CLIENT_CLASS(tequanVipPage, BaseView, "qvgame.tequan.view.tequanVipPage")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tequanVipPage.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  // The buy-all button blinks until the page goes.
  void flashBuyButton();
  bool buyButtonFlashing() const;

 private:
  void draw();
  void drawGifts();
  // The buy button that carries the renewal badge (nullptr: none).
  qv::Widget* renewBadged_ = nullptr;
};

class tequanYkPage : public BaseView {
  CLIENT_CLASS(tequanYkPage, BaseView, "qvgame.tequan.view.tequanYkPage")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tequanYkPage.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

 private:
  void draw();
};

class tequanPayView : public BaseView {
  CLIENT_CLASS(tequanPayView, BaseView, "qvgame.tequan.view.tequanPayView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tequanPayView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void showOrder(const std::string& orderId, const core::Value& goldInfo);
  void showState(const std::string& text);
};

// Where purchases go through the official account: the window names the
// channel's account and copies its name for the player to follow it.
class payGZH : public BaseView {
  CLIENT_CLASS(payGZH, BaseView, "qvgame.tequan.view.payGZH")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/payGZH.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The channel's official account, empty when the channel names none.
  static std::string account();

 private:
  void copy();
};

}  // namespace game
