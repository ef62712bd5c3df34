// The red-name prison's panel: the player's PK value, the PK-lowering
// potions in the bag with a use-or-buy button, and a way out that walks to
// the prison's keeper, who lets the player go below PK 1000.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainPrisonView : public mainBaseView {
  CLIENT_CLASS(mainPrisonView, mainBaseView, "qvgame.fuben.view.mainPrisonView")

 public:
  static constexpr int64_t kPotion = 5023017;
  static constexpr int64_t kFreeBelow = 1000;

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void updataInfo() override {}
  // The panel sends no leave request: its way out is the keeper.
  void exit() override;

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void showPotions();
  void showPk();
};

}  // namespace game
