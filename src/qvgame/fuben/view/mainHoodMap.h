// The hang-up map's tracking panel: the experience bonus the player's VIP
// level brings on the map, and a button to the VIP bonus table.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainHoodMap : public mainBaseView {
  CLIENT_CLASS(mainHoodMap, mainBaseView, "qvgame.fuben.view.mainHoodMap")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void updataInfo() override {}

  // The bonus line of a VIP level, empty below the first.
  static std::string bonusText(int64_t vipLevel);

 private:
  void showBonus();
};

}  // namespace game
