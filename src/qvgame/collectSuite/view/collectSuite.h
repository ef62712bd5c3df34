// The equipment collection window: the stage, the ten worn slots (a fitting
// piece in colour, the stage's show piece greyed), the time left in the
// stage, the four prizes with their claim buttons and the progress bar.
#pragma once

#include <cstdint>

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

 private:
  void drawSlots();
  void drawPrizes();
  core::TimerId tick_ = core::kNoTimer;
};

}  // namespace game
