// The older bag shop: a side panel beside the bag window it is opened with
// (as its parent view or first activation argument). It lists the day's
// shop row as the shop tab does, read once at creation, each line with two
// buy buttons sending the same purchase; it shows no money or bag count and
// follows no events. A close button closes it.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/bag/view/BagSideHost.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class bagShopView : public BaseView {
  CLIENT_CLASS(bagShopView, BaseView, "qvgame.bag.view.bagShopView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/bagShopView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;

  // Buys entry `entry` (from 1) of the row read at creation.
  void buy(int64_t entry);
  int64_t rowNumber() const { return rowNumber_; }
  int64_t goodsCount() const;

 private:
  void fillLine(qv::Widget* line, int index);
  core::Value row_;
  int64_t rowNumber_ = 0;
  BagSideWindow side_;
};

}  // namespace game
