// The equipment collection window: the stage, the ten worn slots (a fitting
// piece in colour, the stage's show piece greyed), the time left in the
// stage, the four prizes with their claim buttons and the progress bar.
#pragma once

#include <array>
#include <cstdint>

#include "core/uiutil/EffectShows.h"
#include "platform/qv/Widget.h"

#include "qvgame/collectSuite/collectSuiteController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class collectSuite : public BaseBigView2, public CollectSuitePage {
  CLIENT_CLASS(collectSuite, BaseBigView2, "qvgame.collectSuite.view.collectSuite")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void onRecord() override;
  void onPieces() override;
  void drawAll();
  void showTimeLeft();
  void claim(int64_t prize);
  // Follows jump icon i (1 to 7) and closes the window.
  void jump(int64_t i);
  // The item type slot widget i shows (0: the empty cell), and prize k's item.
  int64_t shownAt(int64_t i) const { return i >= 1 && i <= 10 ? shown_[static_cast<size_t>(i)] : 0; }
  int64_t prizeItem(int64_t k) const { return k >= 1 && k <= 4 ? prizes_[static_cast<size_t>(k)] : 0; }
  bool barGlows() const { return barEffect_.second != nullptr; }
  double barShown() const;
  bool barSetting() const { return barTimer_ != core::kNoTimer; }

 private:
  void drawSlots();
  void drawPrizes();
  void drawBar(int64_t pieces);
  qv::Widget* findJumpIcon(int64_t i);
  static constexpr double kGlowDelay = 0.5, kBarStep = 0.2;
  static constexpr int kBarSteps = 10;
  core::TimerId barTimer_ = core::kNoTimer;
  int barTicks_ = 0;
  static constexpr int64_t kBarEffect = 99827;
  core::TimerId tick_ = core::kNoTimer, glow_ = core::kNoTimer;
  core::EffectShows::EffectShow barEffect_{nullptr, nullptr};
  std::array<int64_t, 11> shown_{};
  std::array<int64_t, 5> prizes_{};
  core::EffectShows::EffectShow lastEffect_{nullptr, nullptr};
};

}  // namespace game
