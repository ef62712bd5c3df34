// The value-gift page: the day's eight offers in two groups of four, bought
// in order within a group, the fourth of each free once the three before it
// are bought. Each offer shows its prize, its former and current price, the
// discount and the VIP level it needs; a purchase names only the group and
// the server sells the group's next offer.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeCZLB : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZLB, BaseActView2, "qvgame.OpenServerAct.view.ActTypeCZLB")

 public:
  static constexpr int kOffers = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZLB.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;

  // The discount text of a current and a former price ("%s.%s"; a former price of 0 counts as 1).
  static std::string discountText(int64_t current, int64_t former);
  // The purchase of offer n (1 to 8).
  void buy(int n);

 private:
  void drawRow(int n);
  core::TimerId timer_ = core::kNoTimer;
  core::Value own_;  // the record as the family gave it
};

}  // namespace game
