// The ring dungeon's tracking panel: the floor, the two dice with their
// prices, the boxes and the exit. A throw is asked only when the floor allows
// it (boss killed, or on a tenth floor the free box taken, and not at the top).
#pragma once

#include <array>
#include <cstdint>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainTJPanel : public mainBaseView {
  CLIENT_CLASS(mainTJPanel, mainBaseView, "qvgame.ringfuben.view.mainTJPanel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void updataInfo() override;

  int64_t floor() const { return floor_; }
  int64_t normalPrice() const { return normalPrice_; }
  int64_t goldPrice() const { return goldPrice_; }

 private:
  void updateNormalPrice();
  void onNormal(const qv::EventArgs&);
  void onGold(const qv::EventArgs&);
  void onBox(const qv::EventArgs&);
  void onExitPress(const qv::EventArgs&);
  void onResult(const core::Value& r);
  bool refused() const;
  void leave();

  int64_t floor_ = 1;
  std::array<bool, 3> boxes_{};
  int64_t goldPrice_ = 0;     // 0: not known yet
  int64_t normalPrice_ = -1;  // -1: not known yet, 0 free
  bool bossKilled_ = false;
  bool leaveSent_ = false;
};

}  // namespace game
