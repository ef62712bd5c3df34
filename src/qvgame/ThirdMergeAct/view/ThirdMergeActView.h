// The third server-merge event window: the common tabbed event window with the
// family's tab list, showing the tabs that run now.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ThirdMergeActView : public BaseActView {
  CLIENT_CLASS(ThirdMergeActView, BaseActView, "qvgame.ThirdMergeAct.view.ThirdMergeActView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
};

}  // namespace game
