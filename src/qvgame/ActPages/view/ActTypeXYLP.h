// The merge lucky wheel: every 50 yuan recharged during the event earns one
// spin of a wheel of 14 slots. The page asks for a draw, the server answers
// with the slot, the arrow turns to it and, when it stops, the page asks
// for the prize to be handed over. Milestone rewards pay by spins used; the
// server-wide ingot pool is shown beside the wheel.
#pragma once

#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeXYLP : public BaseActView2 {
  CLIENT_CLASS(ActTypeXYLP, BaseActView2, "qvgame.ActPages.view.ActTypeXYLP")

 public:
  static constexpr int kSlots = 14;
  // The start button's claim index, the collect's and the milestones' (a row's module_type_id less one).
  static constexpr int64_t kDrawIndex = 99, kCollectIndex = 100;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXYLP.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void onShow() override;
  void onHide() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // Spins left: floor(recharge / 50) less the spins used, not below 0.
  static int64_t spinsLeft(int64_t recharge, int64_t used);
  // The slots an arrow travels from `old` to `drawn`: forward, one to two turns.
  static int slotsToTravel(int old, int drawn) { return drawn > old ? kSlots + drawn - old : 2 * kSlots + drawn - old; }
  // The eased share of a spin after `s` seconds (quadratic in and out, about 1.31 s in all).
  static double easedShare(double s);
  static double slotRotation(int slot) { return (slot - 1) * 360.0 / kSlots; }
  void start_lottery();
  void startRotate(int64_t drawn);
  // Row k (from 1) of the milestone list, in the order the family sorted them.
  void onMilestone(int row);
  int milestoneRows() const;
  bool rolling() const { return rolling_; }
  bool spinning() const { return spin_ != core::kNoTimer; }
  int curIdx() const { return curIdx_; }

 private:
  void drawMilestone(int k, qv::Widget* row);
  void drawPool();
  void finishSpin();
  core::Value record_;
  int64_t module_ = 0;
  int curIdx_ = 1;
  bool rolling_ = false, slotsDrawn_ = false, filled_ = false;
  double startRotation_ = 0, angle_ = 0, elapsed_ = 0;
  core::TimerId spin_ = core::kNoTimer;
};

}  // namespace game
