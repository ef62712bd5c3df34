// The PK mode panel: one button per PK mode (the sixth, camp mode, only on a
// cross server); a tap closes the panel and asks the server for that mode,
// whose answer decides.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class HudPkModel : public BaseView {
  CLIENT_CLASS(HudPkModel, BaseView, "qvgame.hud.view.HudPkModel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onMode(const qv::EventArgs& a);
};

}  // namespace game
