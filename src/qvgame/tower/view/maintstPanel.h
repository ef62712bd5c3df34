// The sky-god tower's tracking panel: the chapter's title picture and name in
// place of the map's name, the floor's boss, the damage per second the floor
// asks for against the player's, the floor's rewards (or the no-reward line),
// and the fight's countdown. Each map message is an event of the floor: the
// panel handles what it carries and empties the values; a lost fight opens
// the failure window, a won one the success window.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class maintstPanel : public mainBaseView {
  CLIENT_CLASS(maintstPanel, mainBaseView, "qvgame.tower.view.maintstPanel")

 public:
  static constexpr float kRewardScale = 0.8f;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void onEnter(int64_t activityId, int64_t mapId) override;
  void updataInfo() override;

  int64_t floor() const { return floor_; }
  int64_t killValue() const { return killValue_; }
  // The target line: the boss's name and "(0/1)" in red, or "(1/1)" in green once won.
  static std::string targetText(const std::string& boss, bool won);

 private:
  void setFloor(int64_t floor);
  void setAwardItems();
  int64_t floor_ = 0, killValue_ = 0;
  std::string boss_;
};

}  // namespace game
