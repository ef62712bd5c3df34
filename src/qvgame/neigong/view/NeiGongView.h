// The inner-power page of the character window: the level, its attributes
// and combat power, the experience bar with its glow while it holds more than
// the next level asks, the ways to get experience, and the level-up request,
// whose attribute and combat-power tips are held until the bar has filled for
// the levels gained.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/TipController.h"

namespace game {

class NeiGongView : public BaseView {
  CLIENT_CLASS(NeiGongView, BaseView, "qvgame.neigong.view.NeiGongView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/neigongNew.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void onLevelUp();
  // The levels the bar fills for on a rise from `shown` to `now`: one by one
  // for the first four, then straight to `now`.
  static std::vector<int64_t> fillSteps(int64_t shown, int64_t now);
  int64_t shownLevel() const { return shown_; }
  // The glow of a bar holding more than the next level asks.
  bool glowShown() const;
  bool rising() const { return rising_; }

 private:
  void draw(int64_t level);
  void runSteps(std::vector<int64_t> steps, size_t at);
  void showGlow(bool shown);
  int64_t shown_ = 0;
  bool rising_ = false;
  core::EffectShows::EffectShow glow_{};
  core::TimerId stepTimer_ = core::kNoTimer;
  std::optional<std::map<std::string, double>> heldAttrs_;
  std::optional<TipController::FightChange> heldFight_;
};

}  // namespace game
