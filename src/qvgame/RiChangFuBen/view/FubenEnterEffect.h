// The curtain played when the player arrives in a material dungeon: the
// dungeon's name picture between two halves of a cover, which wait a second,
// then slide apart (up and down) in a second and close the window.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class FubenEnterEffect : public BaseView {
  CLIENT_CLASS(FubenEnterEffect, BaseView, "qvgame.RiChangFuBen.view.FubenEnterEffect")

 public:
  static constexpr double kWait = 1.0, kSlide = 1.0, kFrame = 0.01;
  // How far the halves go: the top one up, the bottom one down.
  static constexpr float kTopRise = 1500, kBottomDrop = -750;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // Starts the curtain with the record's name picture `fb_name_str` (none
  // when absent).
  void updateViewInfo(const core::Value& record);
  // Where a half stands after `t` seconds of the curtain, from its start to its end.
  static float offsetAt(double t, float distance);

 private:
  void step(double dt);
  double elapsed_ = 0;
  bool running_ = false;
  float topY_ = 0, bottomY_ = 0, x_ = 0;
};

}  // namespace game
