// The tracking panel of an arena fight on the cross server: both teams'
// scores and defence towers left, the own team first. Its exit asks to leave
// the cross server.
#pragma once

#include <cstdint>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class main3V3Panel : public mainBaseView {
  CLIENT_CLASS(main3V3Panel, mainBaseView, "qvgame.kuafuAct.view.main3V3Panel")
 public:
  static constexpr int64_t kTowers = 3;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/main3V3Panel.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void updataInfo() override;
  void exit() override;
  int64_t ownTeam() const { return own_; }

 private:
  void draw();
  int64_t score_[3] = {0, 0, 0};
  int64_t towers_[3] = {0, kTowers, kTowers};
  int64_t own_ = 1;
};

}  // namespace game
