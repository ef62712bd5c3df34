// The experience-stone panel: the pool's experience; a tap opens the claim
// window.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class hudExpstone : public BaseView {
  CLIENT_CLASS(hudExpstone, BaseView, "qvgame.hud.view.hudExpstone")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void addAllGlobalEventHandler() override;
  void onTap(const qv::EventArgs&);
};

}  // namespace game
