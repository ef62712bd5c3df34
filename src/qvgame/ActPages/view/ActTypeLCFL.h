// The continuous-recharge rebate: two stages reached by days with a
// recharge, a bar of those days, the prizes of the stage in view, a figure
// as showcase, today's recharge against the day's amount, and one button
// that claims the stage or leads to recharging.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeLCFL : public BaseActView2 {
  CLIENT_CLASS(ActTypeLCFL, BaseActView2, "qvgame.ActPages.view.ActTypeLCFL")

 public:
  static constexpr int kAwardTiles = 6;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeLCFL.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The stage shown after a fill: the last stage reached and unclaimed, else the last stage.
  static int stageInView(int64_t days, const core::Value& rows, const core::Value& claimed);
  // A tap on a stage tile: that stage comes into view.
  void selectStage(int stage);
  // The button: below the stage's days it leads to recharging, else it claims the stage.
  void onButton();
  int stage() const { return stage_; }

 private:
  void draw();
  int64_t target(int stage) const;
  bool claimed(int stage) const;
  int stage_ = 2;
  int64_t days_ = 0;
  core::Value record_;
};

}  // namespace game
