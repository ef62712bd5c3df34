// The guardian window: the three guardians, the selected guardian's eight
// parts on its figure, and two views, the attributes of the worn pieces with
// the set effects, and the level-up view with the current and next level,
// the cost, the level stars and the level-up button.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/guard/GuardController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class GuardView : public BaseBigView2, public GuardWindow {
  CLIENT_CLASS(GuardView, BaseBigView2, "qvgame.guard.view.GuardView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseBigView2::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void updateViewByType() override;
  // Selects a guardian (1 when absent) and a part (1 when absent); with a
  // deal type the part is selected without showing its piece.
  void changePage(std::optional<int> dealType, std::optional<int64_t> type, std::optional<int64_t> part);
  void selectGuard(int64_t type);
  void selectPart(int64_t part, bool showPiece);
  void switchView();
  void onLevelUp();
  void onFigureTouch(double x, double y);

  int64_t selectedGuard() const { return guard_; }
  int64_t selectedPart() const { return part_; }
  int currentView() const { return view_; }
  int64_t power() const { return power_; }

 private:
  void drawAttributes();
  void drawLevelUp();
  void drawParts();
  void drawWays();
  void showView(int view);

  int64_t guard_ = 1, part_ = 1;
  int view_ = 1;
  int64_t power_ = 0;
};

}  // namespace game
