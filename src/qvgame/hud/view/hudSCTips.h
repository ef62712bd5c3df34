// The first-recharge tip: a bubble that grows in, leads to the first-recharge
// window when tapped, and shrinks away by itself after 30 s.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class hudSCTips : public BaseView {
  CLIENT_CLASS(hudSCTips, BaseView, "qvgame.hud.view.hudSCTips")

 public:
  static constexpr double kShowSeconds = 30;
  static constexpr float kScaleTime = 0.6f;
  static constexpr int64_t kEffect = 99909;
  static constexpr int64_t kShownPower = 437036;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void onTap(const qv::EventArgs&);

 private:
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
