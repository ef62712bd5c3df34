// The VIP bonus table of hanging up: the experience bonus of each VIP level,
// the player's own level marked.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class HookVipView : public BaseView {
  CLIENT_CLASS(HookVipView, BaseView, "qvgame.hook.view.HookVipView")

 public:
  static constexpr int kRows = 5;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
};

}  // namespace game
