// The cross-server event window: a tab window of the activity base.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class CrossServerActView : public BaseActView {
  CLIENT_CLASS(CrossServerActView, BaseActView, "qvgame.CrossServerAct.view.CrossServerActView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
};

}  // namespace game
