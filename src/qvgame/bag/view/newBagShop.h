// The bag shop tab: the day's row of everyday goods (potions, return and
// random stones), each line with its icon, name, lot size, currency and
// price and a buy button; the player's ingots and coins with their
// ways-to-get buttons and the bag count. The page makes no money test: the
// server decides, and the bag and money updates come back as usual.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class newBagShop : public BaseView {
  CLIENT_CLASS(newBagShop, BaseView, "qvgame.bag.view.newBagShop")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newBagShop.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}

  // Buys entry `entry` (from 1) of the row read at creation.
  void buy(int64_t entry);
  int64_t rowNumber() const { return rowNumber_; }
  int64_t goodsCount() const;
  void drawMoney();
  void drawBagCount();

 private:
  void fillLine(qv::Widget* line, int index);
  core::Value row_;
  int64_t rowNumber_ = 0;
};

}  // namespace game
