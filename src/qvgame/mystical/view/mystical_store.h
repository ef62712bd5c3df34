// The mystical store: four goods the server drew, each at its own discount,
// bought one slot at a time; refreshes free as far as today's recharge
// allows, otherwise for diamonds; the countdown to the server's next redraw.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mystical/mysticalController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class mystical_store : public BaseBigView2 {
  CLIENT_CLASS(mystical_store, BaseBigView2, "qvgame.mystical.view.mystical_store")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  void frush();
  void buy(int64_t slot);
  // The price a slot's cell shows (and its purchase tests), by slot from 1.
  int64_t shownPrice(int64_t slot) const;

 private:
  void fillCells();
  void drawCounts();
  void drawMoney();
  void tick();
  int64_t next_ = 0;
  double elapsed_ = 0;
  std::vector<MysticalSlot> slots_;
  std::vector<std::pair<int64_t, int64_t>> prices_;  // (price, price type) by slot
};

}  // namespace game
