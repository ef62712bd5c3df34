// The wishing bags of the weeks after the third merge: ten bags of five
// colours; a wish opens a bag and grants what the server draws from it. The
// page shows the prize pool, the unopened bags of each colour, each colour's
// contents on request and its own countdown; the wish button pulses while a
// red bag is unopened.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeXYFD : public BaseActView2 {
  CLIENT_CLASS(ActTypeXYFD, BaseActView2, "qvgame.ActPages.view.ActTypeXYFD")

 public:
  static constexpr int kPool = 15, kColours = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXYFD.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // "<font color='…'>红色福袋</font>" for colour 1 to 5.
  static std::string colourName(int colour);
  void onWish();
  void onColour(int colour);

 private:
  core::Value record_;
  bool poolDrawn_ = false;
};

}  // namespace game
