// The activation notice of a divine power: its icon and its description,
// shown once when the power is first activated; a tap on the backdrop closes
// it.
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class guide_force_active : public BaseView {
  CLIENT_CLASS(guide_force_active, BaseView, "qvgame.NoviceGuide.view.guide_force_active")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guide_force_active.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Shows the notice of a divine-power type (the open notice shows the newer one).
  void showType(int64_t type);
  int64_t type() const { return type_; }

 private:
  int64_t type_ = 0;
};

}  // namespace game
