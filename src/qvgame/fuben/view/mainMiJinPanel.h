// The tracking panel of a resource secret realm: no boss list, only the
// realm's goal. The first death in the realm of anyone but the player (the
// guardian) finishes it: the goal turns to the reached colour, a count of 60
// seconds shows, and when it has run out the panel picks up what lies in view
// and leaves the map, again on every later tick until the map changes. The
// exit does the same at once. The map's countdown runs unseen.
#pragma once

#include <cstdint>

#include "qvgame/fuben/view/mainMyBossPanel.h"

namespace game {

class mainMiJinPanel : public mainMyBossPanel {
  CLIENT_CLASS(mainMiJinPanel, mainMyBossPanel, "qvgame.fuben.view.mainMiJinPanel")

 public:
  static constexpr int kExitCount = 60;
  static constexpr const char* kGoalFormat = "击杀%s";

  // The personal-boss panel's skin.
  static void declareClassValues(core::ClassValues& v) { mainMyBossPanel::declareClassValues(v); }
  void active(const ViewArgs& args) override;
  void deactive() override { mainMyBossPanel::deactive(); }
  void onEnter(int64_t activityId, int64_t mapId) override;
  void be_kill(int64_t actorId, int64_t killerId) override;
  void exit() override;
  void onTimer() override;

  bool finished() const { return finished_; }
  int exitCount() const { return exitCount_; }

 protected:
  bool listsBosses() const override { return false; }

 private:
  void showGoal();
  void showCount();
  bool finished_ = false;
  int exitCount_ = kExitCount;
};

}  // namespace game
