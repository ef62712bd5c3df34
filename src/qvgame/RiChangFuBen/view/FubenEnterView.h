// A window that shows only its skin: no controls and no behaviour.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class FubenEnterView : public BaseView {
  CLIENT_CLASS(FubenEnterView, BaseView, "qvgame.RiChangFuBen.view.FubenEnterView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FubenEnterView.ui"); }
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override { BaseView::deactive(); }
};

}  // namespace game
