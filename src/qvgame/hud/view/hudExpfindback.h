// The experience pool: today's experience stored in the experience-jade
// pool, claimed here (a player below VIP 2 is led to the recharge page).
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class hudExpfindback : public BaseView {
  CLIENT_CLASS(hudExpfindback, BaseView, "qvgame.hud.view.hudExpfindback")

 public:
  static constexpr int64_t kClaimVip = 2;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void addAllGlobalEventHandler() override;

  void onGet(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

  // Shows the pool's amount in `label` with the unit picture `offset` beyond its half width.
  static void showPoolAmount(BaseView& view, qv::Widget* label, float offset);

 private:
  void refresh();
};

}  // namespace game
