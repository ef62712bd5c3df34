// The continuous-recharge wheel: every day with a recharge earns one draw on
// a wheel of seven prize slots, seven recharge days a grand prize. The
// server decides which slot a draw wins; the page learns it from the next
// fill (a slot's won flag turns on), turns the arrow to it and then plays
// the gain notice.
#pragma once

#include <vector>

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeLCZP : public BaseActView2 {
  CLIENT_CLASS(ActTypeLCZP, BaseActView2, "qvgame.ActPages.view.ActTypeLCZP")

 public:
  static constexpr int kSlots = 7;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeLCZP.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void onHide() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  static double slotAngle(int slot) { return std::max(0.0, 360.0 / kSlots * (slot - 1)); }
  // The arrow's turn from slot `from` to slot `to`: one full turn plus the forward distance.
  static double turnDegrees(int from, int to);
  // The first slot whose won flag changed between two fills (0: none).
  static int newlyWon(const std::vector<int64_t>& before, const std::vector<int64_t>& now);
  // 0 below seven recharge days, 1 claimable, 2 claimed.
  int grandState() const;
  void onDraw();
  void onGrand();
  int arrowSlot() const { return old_index_; }
  bool spinning() const { return spinning_; }

 private:
  void draw();
  void updateSlots();
  core::Value record_;
  std::vector<int64_t> previous_;
  bool hasPrevious_ = false, tilesDrawn_ = false, filled_ = false, spinning_ = false;
  int now_index_ = 0, old_index_ = -1;
  core::TimerId delay_ = core::kNoTimer;
};

}  // namespace game
