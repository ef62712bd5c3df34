// The world boss's tracking panel: the countdown, the player's own damage
// (map value 2), the first three places and the own place of the live
// ranking, a button to the full live list, and, once the server reports the
// activity over (map value 3 back to 0), the end-of-activity ranking, opened
// once. The fight on the boss's map runs automatically.
#pragma once

#include <cstdint>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainBossPanel : public mainBaseView {
  CLIENT_CLASS(mainBossPanel, mainBaseView, "qvgame.activity.view.mainBossPanel")

 public:
  // Map values: 1 the end time, 2 the own damage, 3 1 while the activity runs.
  static constexpr int64_t kValueEnd = 1, kValueScore = 2, kValueRunning = 3;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }

  void onEnter(int64_t activityId, int64_t mapId) override;
  void updataInfo() override;

  int64_t score() const { return score_; }
  bool endShown() const { return endShown_; }
  static int64_t rankType();

 private:
  void drawRanks();
  int64_t score_ = 0;
  bool running_ = false;
  bool endShown_ = false;
};

}  // namespace game
