// The energy exchange: the character's experience and coins turned into
// kill-god energy, a number of times a day, with the further conversions a
// VIP level may buy.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class killerExchange : public BaseView, public KillerPageApi {
  CLIENT_CLASS(killerExchange, BaseView, "qvgame.killer.view.killerExchange")

 public:
  static constexpr int kCells = 1;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerExchange.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // The kill-god record or the day's counts changed: the rows are drawn again.
  void updateView() override;
  void onTranslate(int index);
  // The purchase of further conversions, when none is left today.
  void showBuy();

 private:
  void drawCell(int index);
  // The exchange rows: the one of the character level's band.
  std::vector<core::Value> config_;
};

}  // namespace game
