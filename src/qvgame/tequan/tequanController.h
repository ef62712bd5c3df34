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
}  // namespace tequanConst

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

  // No privilege cards are kept yet: none adds digs.
  static int64_t getWajueCount() { return 0; }

 private:
  std::string order_;
  core::Value goldInfo_;
  bool paying_ = false;
};

}  // namespace game
