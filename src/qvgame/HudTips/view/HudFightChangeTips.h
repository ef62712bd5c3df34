// Zone 5: a combat-power rise as "+" and the gain over a looping effect.
// Rises within 0.3 s of each other show once, with the latest value; the
// panel hides 1.4 s after it showed. The gain counts from the first old
// value seen since the panel last hid.
#pragma once

#include <optional>

#include "core/uiutil/EffectShows.h"
#include "qvgame/HudTips/view/HudTipsBaseView.h"

namespace game {

class HudFightChangeTips : public HudTipsBaseView {
  CLIENT_CLASS(HudFightChangeTips, HudTipsBaseView, "qvgame.HudTips.view.HudFightChangeTips")

 public:
  static constexpr const char* kUIName = "HudFightChangeTips";
  static constexpr double kMergeDelay = 0.3, kShowTime = 1.4;
  static constexpr int64_t kEffect = 99892;

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { HudTipsBaseView::active(args); }
  void deactive() override { HudTipsBaseView::deactive(); }
  void ctor(const ViewOptions& options);
  void dtor();

  void showFightChange(double fightValue, double oldvalue);
  bool panelShown() const;

 private:
  void show();
  void hidePanel();
  std::optional<double> baseline_;
  double gain_ = 0;
  std::optional<core::EffectShows::EffectShow> effect_;
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
