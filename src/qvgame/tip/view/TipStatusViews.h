// The tip service's status windows: the floating tips, the marquee line, the
// waiting indicator, the revive window and the progress bar. Each draws what
// the service keeps; the service opens and closes them.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

// The floating tips, newest at the bottom, each rising and fading out as its
// time runs out.
class TipFloatView : public BaseView {
  CLIENT_CLASS(TipFloatView, BaseView, "qvgame.tip.view.TipFloatView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onUpdate(double dt) override;
  void refresh();
};

// The marquee line, running from the right edge of its strip to the left.
class HudRunTips : public BaseView {
  CLIENT_CLASS(HudRunTips, BaseView, "qvgame.tip.view.HudRunTips")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onUpdate(double dt) override;
  void refresh();
};

// The waiting indicator: its text and a turning mark.
class TipWaitView : public BaseView {
  CLIENT_CLASS(TipWaitView, BaseView, "qvgame.tip.view.TipWaitView")
 public:
  static constexpr double kTurnSeconds = 1.4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onUpdate(double dt) override;
  void refresh();
};

// The revive window: who defeated the player.
class TipReBornView : public BaseView {
  CLIENT_CLASS(TipReBornView, BaseView, "qvgame.tip.view.TipReBornView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void refresh();
};

// The progress bar of a gathering, filling over its seconds.
class TipProgressView : public BaseView {
  CLIENT_CLASS(TipProgressView, BaseView, "qvgame.tip.view.TipProgressView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onUpdate(double dt) override;
  void refresh();
};

}  // namespace game
