// The dragon-slayer war outfit: a window with one page whose ten slots are
// the worn ordinary pieces; the selected slot shows what its conversion
// needs and gives, and the button asks the server to turn a piece of eleven
// turns or more into a war outfit for its essence.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class TuLongZhanZhuangBaseView : public BaseMidView {
  CLIENT_CLASS(TuLongZhanZhuangBaseView, BaseMidView, "qvgame.LegendEquip.view.TuLongZhanZhuangBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseMidView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

class TuLongZhanZhuangView : public BaseView {
  CLIENT_CLASS(TuLongZhanZhuangView, BaseView, "qvgame.LegendEquip.view.TuLongZhanZhuangView")

 public:
  static constexpr int kSlots = 10;
  static constexpr int64_t kConvertedEffect = 79994;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/TuLongZhanZhuangView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateViewInfo();
  void selectSlot(int index);
  void onUp();
  int selected() const { return selected_; }
  // The piece worn at a slot, and whether it is converted already.
  static core::Value wornAt(int index);
  static bool finished(const core::Value& worn);
  // A slot's badge: a merge row, enough essence, not converted yet.
  static bool slotRed(const core::Value& worn);

 private:
  void drawSlots();
  void drawRight();
  void drawFigure();
  void announceConversion();
  int selected_ = 1;
  int64_t material_ = 0;  // the essence of the last request
  int64_t pending_ = 0;   // the piece the last request named, until it is announced
};

}  // namespace game
