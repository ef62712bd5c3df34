// The investment window: the ring plan's seven days with their rebates,
// the sale's countdown and one button that buys the plan or takes today's
// rebate.
#pragma once

#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

// A day tile's state line: "已领取", "已错过", "可领取", "" (a day to come).
std::string investmentDayState(int64_t day, int64_t planDay, bool bought, bool taken);

class investmentView : public BaseView {
  CLIENT_CLASS(investmentView, BaseView, "qvgame.investment.view.investmentView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/investmentView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

 private:
  void refresh();
  void countdown();
  void showTimeLeft(qv::Widget* label, int64_t endTime);
  void selectPage(int64_t plan);
  double elapsed_ = 0;
};

}  // namespace game
