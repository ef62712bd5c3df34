// The money bar: coins, ingots and score, each with a plus button that tells
// where to get more. It follows the windows that ask for it (the HUD
// controller's money-bar open and close) and refreshes on money changes.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class baseMoneyView : public BaseView {
  CLIENT_CLASS(baseMoneyView, BaseView, "qvgame.hud.view.baseMoneyView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void addAllGlobalEventHandler() override;

  void onCoin(const qv::EventArgs&);
  void onGold(const qv::EventArgs&);
  void onScore(const qv::EventArgs&);

 private:
  void setMoney();
  void setScore();
};

}  // namespace game
