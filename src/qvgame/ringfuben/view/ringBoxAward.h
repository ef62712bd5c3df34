// The boxes of the ring dungeon's floor: each with its item, count and price
// ("免费领取" or its ingots). A take asks the server and holds the button
// until it answers: the floor's box flags grey the boxes taken, a refusal
// gives the button back.
#pragma once

#include <array>
#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class ringBoxAward : public BaseView {
  CLIENT_CLASS(ringBoxAward, BaseView, "qvgame.ringfuben.view.ringBoxAward")

 public:
  static constexpr int64_t kChooseMsg = 20005;  // choose_ring_fb_award
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // The floor's values came: the boxes are redrawn from the server's flags.
  void onServerState() {
    pending_ = {};
    redraw();
  }
  // Box i (1 to 3) waiting for the server's answer.
  bool pending(int i) const { return pending_[static_cast<size_t>(i - 1)]; }

 private:
  void redraw();
  void take(int i);
  void onClose(const qv::EventArgs&) { close(); }
  std::array<bool, 3> pending_{};
};

}  // namespace game
