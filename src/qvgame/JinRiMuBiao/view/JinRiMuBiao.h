// The today's-goal window: a tab window of the activity base on the daily
// goal's skin, with the luxury gifts, the treasure-hunt gift and the wheel.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class JinRiMuBiao : public BaseActView {
  CLIENT_CLASS(JinRiMuBiao, BaseActView, "qvgame.JinRiMuBiao.view.JinRiMuBiao")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
};

}  // namespace game
