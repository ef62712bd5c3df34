// The golden die's chooser: face i throws the golden die on i and closes;
// closing throws nothing.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class selectDiceView : public BaseView {
  CLIENT_CLASS(selectDiceView, BaseView, "qvgame.ringfuben.view.selectDiceView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

 private:
  void onClose(const qv::EventArgs&) { close(); }
};

}  // namespace game
