// The small menu over a member row of the task panel's team page: one button
// per team command the player may give on that member. A tap sends the
// command and closes the menu.
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class HudTeamSamllView : public BaseView {
  CLIENT_CLASS(HudTeamSamllView, BaseView, "qvgame.hud.view.HudTeamSamllView")

 public:
  static constexpr const char* kUIName = "HudTeamSamllView";

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override { BaseView::deactive(); }

  // One button per command (TeamConsts::BtnIdx_*), in the given order, for a player.
  void showViewDetail(const std::vector<int>& commands, int64_t playerId);

  int64_t selectedPlayer() const { return playerId_; }
  const std::vector<qv::Widget*>& buttons() const { return buttons_; }
  // The label of a command's button ("" for a command the menu does not know).
  static std::string labelOf(int command);

 private:
  void onCommand(int command);
  int64_t playerId_ = 0;
  std::vector<qv::Widget*> buttons_;
};

}  // namespace game
