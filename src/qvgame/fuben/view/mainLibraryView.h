// The treasure library's panel: its six boxes' awards with their taken
// marks, the marks held against what the next box costs with a quick buy of
// the missing ones, the one-key window while no box is open yet, and an
// exit that asks while more than four boxes are left unopened.
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainLibraryView : public mainBaseView {
  CLIENT_CLASS(mainLibraryView, mainBaseView, "qvgame.fuben.view.mainLibraryView")

 public:
  // Leaving asks while more boxes than this are unopened.
  static constexpr int kLeaveFreelyUpTo = 4;
  static constexpr int kBoxes = 6;

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override {}
  void exit() override;

  // The boxes of 1 to 6 not yet opened, and whether leaving asks first.
  static int unopenedBoxes();
  static bool asksBeforeLeaving() { return unopenedBoxes() > kLeaveFreelyUpTo; }
  void buyMarks();
  void showAwardTip(size_t index);

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void showAwards();
  void showMarks();
  std::vector<DigTreasureController::Award> awards_;
};

}  // namespace game
