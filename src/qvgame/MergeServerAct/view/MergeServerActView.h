// The first server-merge event window: a tab window of the activity base.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class MergeServerActView : public BaseActView {
  CLIENT_CLASS(MergeServerActView, BaseActView, "qvgame.MergeServerAct.view.MergeServerActView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
};

}  // namespace game
