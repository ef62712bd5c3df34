// The novice one-boss map's tracking panel: the map's task goal and its boss
// (0/1 until any boss on the map falls, then 1/1 with the guide's word for
// the map). It fights through the map and, once nothing is left to attack
// or pick up, walks the player out; leaving hands automatic play to the
// main quest.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainXSLC : public mainBaseView {
  CLIENT_CLASS(mainXSLC, mainBaseView, "qvgame.fuben.view.mainXSLC")

 public:
  static constexpr double kTickSeconds = 0.2;
  static constexpr const char* kDefaultBoss = "藏经使者";
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  void onExit() override;
  void updataInfo() override {}

  const std::string& bossName() const { return boss_; }
  bool walkingOut() const { return walkingOut_; }
  // One walk-out tick (public for tests).
  void tick();

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void onBossDie();
  std::string boss_ = kDefaultBoss;
  bool walkingOut_ = false;
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
