// The training ground's scene over the arena's map: the player's place and
// the challenges left today, the opponents of the challenge list (place,
// name, combat power, a challenge button each), the last challenge's
// outcome, the three rewards (the first win of the day, the daily reward of
// the place, the career reward of the best place), each badged while it can
// be taken, and the way out. The server judges every challenge and claim.
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class jinjiSceneView : public BaseView {
  CLIENT_CLASS(jinjiSceneView, BaseView, "qvgame.wanfa.view.jinjiSceneView")

 public:
  static constexpr int kRows = 5, kAwards = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // Draws the record and the challenge list as they stand.
  void refresh();
  // The place the challenge button of row `row` (from 1) challenges, 0 when the row is empty.
  int64_t rowRank(int row) const;
};

}  // namespace game
