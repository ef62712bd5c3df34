// The third-week event window: the common tabbed event window with the
// family's tab list, showing the tabs whose merge days and counts hold.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ThirdWeekActView : public BaseActView {
  CLIENT_CLASS(ThirdWeekActView, BaseActView, "qvgame.ThirdWeekAct.view.ThirdWeekActView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
  bool selectPage(int index) override { return BaseActView::selectPage(index); }
};

}  // namespace game
