// The combo window's equipment page: the ten slots of the combo suit, the
// suit's state, attributes and bonus with its fight power, and an upgrade
// view that raises the chosen piece a tier with combo fragments. A worn piece
// is taken off from its tip; fragments' get-way links lead where they drop.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class LianJiEquipView : public BaseView {
  CLIENT_CLASS(LianJiEquipView, BaseView, "qvgame.LianJi.view.LianJiEquipView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void addAllGlobalEventHandler() override;

  // 1 the attribute view, 2 the upgrade view.
  int mode() const { return mode_; }
  int64_t chosenGrid() const { return chosen_; }
  void redraw();
  void toggleMode();
  void modeFace();
  void onSlot(int64_t widgetIndex);
  void onUpgrade();

 private:
  void drawSlots();
  void drawAttributes();
  void drawUpgrade();
  void drawWays();
  core::Value pieceAt(int64_t grid) const;
  int mode_ = 1;
  int64_t chosen_ = 1;
  core::Value row_;
};

}  // namespace game
