// The mine's tracking panel: the player's mining state (idle, mining with
// its grade and time left, a reward waiting), the grade's rewards, a start
// button that walks to the nearest free spot and opens the miner choice
// there, and a quick finish for ingots. The free spots are drawn as tappable
// marks over the scene; the marks are this panel's own, made and removed by
// it alone, never entered into the scene's registry of map objects, whose
// ids are the server's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace qv {
class Widget;
}

namespace game {

class mainWKPanel : public mainBaseView {
  CLIENT_CLASS(mainWKPanel, mainBaseView, "qvgame.fuben.view.mainWKPanel")

 public:
  enum State { Idle = 1, Mining = 2, RewardWaiting = 3 };
  struct Spot {
    int x = 0, y = 0;  // grid cell
  };
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;

  // The ingots that finish `secondsLeft` of a grade's mining at once.
  static int64_t quickFinishCost(int64_t secondsLeft, int64_t gold, int64_t mineTime);
  // The spot (from 1) the start button walks to from cell (x, y): the nearest
  // free one, ties to the lower number; spot 1 when none is free.
  static int64_t targetSpot(const std::vector<Spot>& spots, const std::vector<bool>& free, int x, int y);

  State state() const { return state_; }
  int64_t secondsLeft() const { return seconds_; }
  // Whether spot i (from 1) has its mark placed, i.e. is free.
  bool placed(int64_t spot) const;
  // The panel's mark of spot i, or null while the spot is taken.
  qv::Widget* mark(int64_t spot) const;
  // Reward windows the panel opened (once per entry into the waiting state).
  int rewardWindows() const { return rewardWindows_; }
  // The reward tiles shown (the grade's rewards while mining or waiting).
  size_t rewardsShown() const;
  static constexpr size_t kRewardTiles = 3;
  static constexpr float kRewardStep = 80;

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void evaluate();
  void showRewards(const core::Value& gradeRow);
  void mineTick();
  void onStart();
  void onQuickFinish();
  void onSpotTapped(int64_t spot);
  void walkToSpot(int64_t spot);
  void placeMark(size_t i);
  void removeMark(size_t i);
  void removeMarks();

  std::vector<Spot> spots_;
  std::vector<engine::RefPtr<qv::Widget>> marks_;  // by spot - 1; null while taken
  State state_ = Idle;
  int64_t seconds_ = 0;
  std::string gradeName_;
  int rewardWindows_ = 0;
  core::TimerId tick_ = core::kNoTimer;
};

}  // namespace game
