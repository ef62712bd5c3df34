// The wave dungeon's tracking panel: the wave reached of the difficulty's
// waves, the kills of the current wave, the experience of the run and its
// rating picture; two buttons offer the legend-magic experience bonuses not
// yet active. Leaving shows the run's result.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainFMLPanel : public mainBaseView {
  CLIENT_CLASS(mainFMLPanel, mainBaseView, "qvgame.fuben.view.mainFMLPanel")

 public:
  static constexpr int64_t kMonstersPerWave = 32;
  static constexpr double kExpEffectDelay = 0.5;
  static constexpr int64_t kBonusEffect = 79994;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  void onExit() override;
  void onEnd() override;

  // The rating step, 1 to 6, of `wave` of `total` waves with `kills` of the current wave.
  static int ratingStep(int64_t wave, int64_t total, int64_t kills);
  // "%d/%d" of the waves, never above the total.
  static std::string waveText(int64_t wave, int64_t total);

  int64_t wave() const { return wave_; }
  int64_t experience() const { return exp_; }
  int64_t kills() const { return kills_; }
  int rating() const { return rating_; }
  int64_t difficulty() const;
  int64_t totalWaves() const;
  // Result windows shown so far (once on leaving).
  int results() const { return results_; }

 private:
  void redraw();
  void showBonusButtons();
  void onBonusRecord();
  void onBossDie(const core::Value& boss);
  void onBonus(int64_t n);
  int64_t bonus(int64_t n) const;

  int64_t wave_ = 0, exp_ = 0, kills_ = 0;
  int rating_ = 1;
  int64_t bonusAtStart_[2] = {0, 0};
  int results_ = 0;
  core::TimerId expEffect_ = core::kNoTimer;
};

}  // namespace game
