// The library's one-key window: the six boxes' awards as they stood when it
// opened, with their taken marks, and the price of opening them all at once:
// the marks held first, the missing ones at the mark's diamond price. The
// price is reckoned once, when the window opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class digTreasureOneKey : public BaseView {
  CLIENT_CLASS(digTreasureOneKey, BaseView, "qvgame.DigTreasure.view.digTreasureOneKey")

 public:
  struct Cost {
    std::string text;      // the cost line
    int64_t diamonds = 0;  // what the missing marks cost
    bool diamondsShort = false;
  };
  // `held` marks, `need` the one-key cost in marks, `price` a mark's diamonds, `gold` the diamonds held.
  static Cost costOf(int64_t held, int64_t need, int64_t price, double gold);

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/digTreasureOneKey.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void pressOneKey();
  void showAwardTip(size_t index);
  const Cost& cost() const { return cost_; }

 private:
  std::vector<DigTreasureController::Award> awards_;
  Cost cost_;
};

}  // namespace game
