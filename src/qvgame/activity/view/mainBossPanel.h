// The world boss's tracking panel: the countdown, the boss counter, the
// player's own damage and place, the first three places of the live ranking,
// the first place's rewards, a button to the
// full live list, and the inspirations (two kinds, ten of each, +5 attack
// bonus each; the server takes the price). When the boss counter (map value
// 3) falls to 0 the end-of-activity ranking opens 10 s later, once, when the
// player holds a place; a counter above 0 in between cancels the wait. The
// fight on the boss's map runs automatically.
#pragma once

#include <cstdint>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainBossPanel : public mainBaseView {
  CLIENT_CLASS(mainBossPanel, mainBaseView, "qvgame.activity.view.mainBossPanel")

 public:
  // Map values: 1 the end time, 2 the inspirations' attack bonus, 3 the boss
  // counter, 4 and 5 the uses of inspiration kinds 1 and 2.
  static constexpr int64_t kValueEnd = 1, kValueBonus = 2, kValueCounter = 3, kValueUses1 = 4, kValueUses2 = 5;
  static constexpr int64_t kInspireMost = 10, kInspireBonus = 5;
  // The prices shown beside the two inspirations: coins for kind 1, diamonds for kind 2.
  static constexpr int64_t kCostCoins = 300000, kCostDiamonds = 200;
  static constexpr double kEndDelay = 10.0;
  static constexpr int kBonusFontSize = 22;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;

  void onEnter(int64_t activityId, int64_t mapId) override;
  void updataInfo() override;
  // Left in the activity's last seconds (or after its end) before the final
  // ranking showed: it shows now.
  void onExit() override;
  static constexpr int64_t kLateLeave = 30;
  // The inspirations' attack bonus last floated.
  int64_t bonus() const { return bonus_; }

  // The own damage of the live ranking (0 before the own row arrives).
  int64_t score() const;
  int64_t counter() const { return counter_; }
  bool endShown() const { return endShown_; }
  bool endPending() const { return endTimer_ != core::kNoTimer; }
  static int64_t rankType();

 private:
  void drawRanks();
  void drawInspirations(int64_t uses1, int64_t uses2);
  void drawFirstPlaceRewards();
  void showEnd();
  int64_t counter_ = 3;
  int64_t bonus_ = 0;
  bool endShown_ = false;
  core::TimerId endTimer_ = core::kNoTimer;
};

}  // namespace game
