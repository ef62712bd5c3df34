// The demon valley's experience claim: three rows, one per multiplier (1, 2,
// 3 times), each with the experience it gives (the waiting experience times
// the multiplier times the holiday task multiplier), its diamond price or
// "free", and a button. A multiplier above the player's VIP level asks to go
// to the VIP page and sends nothing; otherwise the button sends the claim at
// that multiplier and closes the window. The price is the server's to judge.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class fubenExpView : public BaseView {
  CLIENT_CLASS(fubenExpView, BaseView, "qvgame.fuben.view.fubenExpView")

 public:
  static constexpr int kRows = 3;

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // The record's integer values (value 1: the experience waiting, 0 when missing).
  void updateData(const core::Value& values);
  int64_t waiting() const { return waiting_; }

  // A row's texts: the experience line and the price line.
  static std::string expLine(int64_t waiting, int64_t multi, int64_t taskDouble);
  static std::string priceLine(int64_t reqGold);
  // A press on the row of multiplier `multi`: asks for VIP (false) or sends the claim (true).
  bool choose(int64_t multi);

 private:
  void redraw();
  void onClose(const qv::EventArgs&) { close(); }
  int64_t waiting_ = 0;
};

}  // namespace game
