// The holy-set halo page of the guild's information tab: what a full Azure
// Dragon holy set gives (the attribute bonus of the player's profession, the
// set's suit skill and a figure wearing it). It shows level 1 at all times;
// its activate button only tells how the halo is had.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qvgame/guild/GuildController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class GuildSZHaloView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildSZHaloView, BaseView, "qvgame.guild.view.GuildSZHaloView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/GuildSZHaloView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;

  // The rows of the bonus of a profession, movement speed left out: the name
  // (after the guild's mark) and the value of each.
  static std::vector<std::pair<std::string, std::string>> attrRows(int64_t job);
  // The piece whose suit gives the set's skill.
  static constexpr int64_t kSuitPiece = 11101010;

 private:
  void showFigure();
  void showStanding();
  void showSkill();
  void fillRow(const qv::EventArgs& e);
  std::vector<std::pair<std::string, std::string>> rows_;
  core::TimerId figureTimer_ = core::kNoTimer;
};

}  // namespace game
