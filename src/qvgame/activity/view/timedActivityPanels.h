// The tracking panels of five timed activities, each on its own map:
// - the city-lord's blade: merit, defeats, experience, and the standing
//   reward's multiplier of the cell the idle player stands on;
// - the passion night battle: the first three places and the own line, the
//   one-shot signals of the map values (camp re-match countdown, the two
//   drawn statuses, the revenge status, kill-streak announcements shown one
//   after another on a banner), the tip for a kill of the blessed camp;
// - the skill chests: the chests gathered by grade and those left on the map;
// - the world championship: the first three names, the own score and the
//   full list behind its "more" button;
// - the diamond carnival: the wave and its kills, the next wave's countdown
//   once per wave, the finished mark after the tenth, four go-to spots.
// The passion night battle and the world championship open their final
// ranking when left in the last 30 s or after the end. The championship's
// result window shows the overlord and the experience gained.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "core/utils/FindPath.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

// Reads the current map's values: integers (0 when missing) and strings.
class timedActivityPanel : public mainBaseView {
  CLIENT_CLASS(timedActivityPanel, mainBaseView, "qvgame.activity.view.timedActivityPanel")

 public:
  static constexpr int64_t kLateLeave = 30;
  void active(const ViewArgs& args) override { mainBaseView::active(args); }
  void deactive() override { mainBaseView::deactive(); }

 protected:
  int64_t value(int64_t key) const;
  std::string str(int64_t key) const;
  // Spends a one-shot value: 0 is written over it in the stored state.
  void spend(int64_t key);
  void setLabel(const std::string& name, const std::string& text);
  // Leaving in the last seconds, or without a countdown: the final ranking of the type.
  void showEndRankIfLate(int64_t rankType);
};

class mainCZZRPanel : public timedActivityPanel {
  CLIENT_CLASS(mainCZZRPanel, timedActivityPanel, "qvgame.activity.view.mainCZZRPanel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override { timedActivityPanel::active(args); }
  void deactive() override { timedActivityPanel::deactive(); }
  void updataInfo() override;
  void onTimer() override;
  // The multiplier shown for a player state on a cell (safe or not); nothing
  // keeps the one shown (moving, fighting, or no cell).
  static std::optional<int> multiplierFor(int state, std::optional<core::GridPos> cell, bool safe);
  // The multiplier of the special cells (x*100+y), nothing for another cell.
  static std::optional<int> cellMultiplier(int gx, int gy);
};

class mainJQYZPanel : public timedActivityPanel {
  CLIENT_CLASS(mainJQYZPanel, timedActivityPanel, "qvgame.activity.view.mainJQYZPanel")

 public:
  static constexpr int kCountdown = 5;
  // The banner's clock, in tenths of a second: a tick of 1, a shown
  // announcement held 15 while another waits, the last one 30.
  static constexpr int kClockStart = -30, kClockNext = -15;
  static constexpr double kTick = 0.1;
  static constexpr int64_t kBlessedCamp = 2;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  void onExit() override;
  void be_kill(int64_t victimId, int64_t killerId) override;
  static int64_t rankType();

  struct Announcement {
    int64_t look = 0, grade = 0;
    std::string name;
  };
  // Steps of the timers (public for tests).
  void countdownStep();
  void bannerStep();
  int countdownLeft() const { return count_; }
  bool countdownRunning() const { return countTimer_ != core::kNoTimer; }
  bool bannerRunning() const { return bannerTimer_ != core::kNoTimer; }
  size_t queued() const { return queue_.size(); }
  void drawRanks();

 private:
  void startCountdown();
  std::deque<Announcement> queue_;
  int clock_ = kClockStart;
  int count_ = 0;
  core::TimerId countTimer_ = core::kNoTimer, bannerTimer_ = core::kNoTimer;
};

class mainJNBXPanel : public timedActivityPanel {
  CLIENT_CLASS(mainJNBXPanel, timedActivityPanel, "qvgame.activity.view.mainJNBXPanel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override { timedActivityPanel::active(args); }
  void deactive() override { timedActivityPanel::deactive(); }
  void updataInfo() override;
};

class mainTXZBPanel : public timedActivityPanel {
  CLIENT_CLASS(mainTXZBPanel, timedActivityPanel, "qvgame.activity.view.mainTXZBPanel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { timedActivityPanel::deactive(); }
  void updataInfo() override;
  void onExit() override;
  static int64_t rankType();
  void drawRanks();

 private:
  void drawNames();
};

class mainYBJLHPanel : public timedActivityPanel {
  CLIENT_CLASS(mainYBJLHPanel, timedActivityPanel, "qvgame.activity.view.mainYBJLHPanel")

 public:
  static constexpr int64_t kWaves = 10, kWaveMonsters = 33, kCountdown = 5;
  static constexpr int kSpots = 4;
  static constexpr int kSpotCells[kSpots][2] = {{9, 41}, {37, 12}, {40, 44}, {23, 26}};
  static constexpr int kReach = 2;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  static int64_t targetOf(int64_t wave) { return wave == 5 || wave == 10 ? 1 : kWaveMonsters; }
  void countdownStep();
  bool countdownRunning() const { return timer_ != core::kNoTimer; }
  const std::set<int64_t>& countedWaves() const { return counted_; }

 private:
  std::set<int64_t> counted_;
  int64_t count_ = 0;
  core::TimerId timer_ = core::kNoTimer;
};

class mainTXZBResultView : public BaseView {
  CLIENT_CLASS(mainTXZBResultView, BaseView, "qvgame.activity.view.mainTXZBResultView")

 public:
  static constexpr int64_t kExpAward = 7, kExpTip = 8;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
};

}  // namespace game
