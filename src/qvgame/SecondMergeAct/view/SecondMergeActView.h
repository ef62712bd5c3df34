// The second-merge event window: the common tabbed event window with the
// family's tab list, showing the tabs that run now.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class SecondMergeActView : public BaseActView {
  CLIENT_CLASS(SecondMergeActView, BaseActView, "qvgame.SecondMergeAct.view.SecondMergeActView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
};

}  // namespace game
