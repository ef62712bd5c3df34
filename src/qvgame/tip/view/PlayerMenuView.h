// The player menu window: the name of the player it acts on and one button
// per entry of its menu set; a button acts through the tip service and
// closes the menu.
#pragma once

#include <vector>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/PlayerMenu.h"

namespace game {

class PlayerMenuView : public BaseView {
  CLIENT_CLASS(PlayerMenuView, BaseView, "qvgame.tip.view.PlayerMenuView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/playMenu.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Draws the tip service's menu player and set.
  void refresh();
  const std::vector<PlayerMenuUI::Entry>& shownEntries() const { return shown_; }

 private:
  std::vector<PlayerMenuUI::Entry> shown_;
};

}  // namespace game
