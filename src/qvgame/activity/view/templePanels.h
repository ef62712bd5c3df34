// The tracking panels of two crowded timed events. The sun temple: six
// waves of bosses (the third and sixth a single boss each), the bosses left
// in the wave, a 20-second pause before the next wave, the finished mark
// after the sixth and the event's prizes. The holy-spirit war: the first
// three places, the player's points and place, the kill streak with its
// roll, the points of a player kill; after the fight's end a claim phase of
// 300 s, in which the players of places 1 to 6 are led to the holy spirit
// of their place. Leaving in the fight's last 30 s or in the claim phase
// opens the final ranking.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainZhuRiPanel : public mainBaseView {
  CLIENT_CLASS(mainZhuRiPanel, mainBaseView, "qvgame.activity.view.mainZhuRiPanel")

 public:
  static constexpr std::array<int64_t, 6> kBosses = {12, 12, 1, 12, 12, 1};
  static constexpr int64_t kPause = 20, kPrizeActivity = 11;
  static constexpr int kPrizeCells = 4;
  static constexpr int64_t kPickUpSlots = 6;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  bool pausing() const { return pause_; }
  int64_t pauseLeft() const { return pauseSecs_; }
  // One second of the pause.
  void tickPause();
  // A player's temporary pick-ups (any player on the map): kept by role and
  // shown over his head while he is in view.
  void updateZRSDPlayerData(const core::Value& record) override;
  // The pick-ups of a record: up to six {itemType, time}, in slot order.
  static core::Value pickUpsOf(const core::Value& record);
  const std::map<int64_t, core::Value>& pickUps() const { return pickUps_; }

 private:
  // Hands a kept list to its player's value object; false while he is out of view.
  static bool showPickUps(int64_t roleId, const core::Value& list);
  std::map<int64_t, core::Value> pickUps_;
  bool pause_ = false;
  int64_t pauseSecs_ = kPause;
  core::TimerId tick_ = core::kNoTimer;
};

class mainShengLingPanel : public mainBaseView {
  CLIENT_CLASS(mainShengLingPanel, mainBaseView, "qvgame.activity.view.mainShengLingPanel")

 public:
  static constexpr int64_t kClaimPhase = 300, kEndWindow = 330, kSpiritNpc = 98000, kPlaces = 6;
  static constexpr int kRollSteps = 20;
  static constexpr double kRollStep = 0.03;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  void onExit() override;
  void updataInfo() override;
  static int64_t rankType();

  // The seconds left of fight and claim phase together.
  int64_t secondsLeft() const;
  // The streak badge for value v, with its roll when v changed to above 0.
  void showStreak(int64_t v);
  bool rolling() const { return roll_ != core::kNoTimer; }
  bool claimRaised() const { return claimRaised_; }
  int64_t ownPlace() const { return place_; }
  // Each second of the claim phase.
  void onTimer();
  // The range of the roll's random steps for a streak.
  static std::pair<int, int> rollRange(int64_t v);

 private:
  void drawOwn(bool keepWithoutEntry);
  void drawTop();
  void claim();
  // In the claim phase the characters of places 1 to 6 carry their players' names.
  void nameSpirits();
  void onHolySpirit(const core::Value& e);
  int64_t end_ = 0;
  int64_t points_ = 0, place_ = 0;  // place 0: none
  int64_t streak_ = 0;
  int rollStep_ = 0;
  bool claimRaised_ = false;
  core::TimerId tick_ = core::kNoTimer, roll_ = core::kNoTimer;
};

}  // namespace game
