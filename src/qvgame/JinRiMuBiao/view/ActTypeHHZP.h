// The luxury wheel, the today's-goal window's third tab: six prizes, each
// marked once won; draws earned by treasure hunts (one per 300) and by
// recharge (one per 998 yuan); the server's list of recent winners. The
// server picks the slot; the page sees it as the slot's key changing, spins
// the arrow there and announces the prize a second after it stops.
#pragma once

#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeHHZP : public BaseActView2 {
  CLIENT_CLASS(ActTypeHHZP, BaseActView2, "qvgame.ActManager.view.ActTypeHHZP")

 public:
  static constexpr int kSlots = 6;
  static constexpr size_t kWinnersShown = 50;
  static constexpr int64_t kHuntsPerDraw = 300, kBarCents = 99800, kBarYuan = 998;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeHHZP.ui"); }
  void ctor(const ViewOptions& o);
  void dtor();
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView2::deactive(); }
  void onShow() override;
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void onDraw();
  void onJump(int64_t id);

  // The turn from the arrow's rotation `have` to slot `slot` (it comes to rest at 60 x slot - 90).
  static double turnDegrees(double have, int64_t slot);
  // The first slot whose key differs between two records (0: none).
  static int wonSlot(const core::Value& before, const core::Value& now);
  // The rich text of a winner's line (the name is another player's: escaped).
  static std::string winnerLine(const core::Value& entry);
  bool spinning() const { return spinning_; }
  int lastWon() const { return won_; }
  int winnerRows() const;

 private:
  void markWon();
  void drawWinners();
  core::Value record_, temp_;
  bool firstOpen_ = true, rolling_ = false, spinning_ = false;
  int won_ = 0;
  core::TimerId announce_ = core::kNoTimer;
};

}  // namespace game
