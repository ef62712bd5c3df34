// The daily-goal window: the day's luxury gifts and the treasure-hunt gift.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class MeiRiMuBiao : public BaseActView {
  CLIENT_CLASS(MeiRiMuBiao, BaseActView, "qvgame.MeiRiMuBiao.view.MeiRiMuBiao")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView::deactive(); }
};

}  // namespace game
