// Zone 3: floating rich texts in the middle of the screen, rising one after
// another; the view closes once the last has faded.
#pragma once

#include <string>

#include "qvgame/HudTips/view/HudTipsBaseView.h"

namespace game {

class HudTextTips : public HudTipsBaseView {
  CLIENT_CLASS(HudTextTips, HudTipsBaseView, "qvgame.HudTips.view.HudTextTips")

 public:
  static constexpr const char* kUIName = "HudTextTips";
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { HudTipsBaseView::active(args); }
  void deactive() override { HudTipsBaseView::deactive(); }
  void ctor(const ViewOptions& options);
  void addTips(const std::string& msg);
};

}  // namespace game
