// The dragon-boat window: the liveness rewards of the day with their claims
// (tab 1) and the two reward showcases (tabs 2 and 3). It builds its own
// content from the event's stage record; a claim sends executeSpecialEvent.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class DragonBoatFTView : public BaseActView {
  CLIENT_CLASS(DragonBoatFTView, BaseActView, "qvgame.DragonBoat.view.DragonBoatFTView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
  void addAllGlobalEventHandler() override;
  bool selectPage(int index) override;
  void onLabelClicked() override;
  // The shown rows of tab 1 (ids in display order).
  std::vector<int64_t> shownRows() const { return shown_; }

 private:
  void fill();
  void fillRewards(const core::Value& rows);
  void fillShowcase(const core::Value& row);
  int64_t liveness_ = 0;
  std::vector<int64_t> shown_;
};

}  // namespace game
