// The guide's word at the bottom of the main screen: one line of text on a
// bar, which goes by itself after a while (a new word starts the while again).
#pragma once

#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class guideTextTip : public BaseView {
  CLIENT_CLASS(guideTextTip, BaseView, "qvgame.NoviceGuide.view.guideTextTip")
 public:
  static constexpr double kShownSeconds = 8.0;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guideTextTip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void showText(const std::string& text);

 private:
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
