// The dragon hill's boss panel under the task panel while the player stands
// on a land of the hill: the land's boss, the countdown to the end of its
// daily window, its daily spawn time and what killing it brings. Its exit
// asks the server for the hill's way out.
#pragma once

#include <cstdint>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainSLSZBossPanel : public mainBaseView {
  CLIENT_CLASS(mainSLSZBossPanel, mainBaseView, "qvgame.ShenLong.view.mainSLSZBossPanel")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainSLSZBossPanel.ui"); }
  void ctor(const ViewOptions& o) { (void)o; }
  void active(const ViewArgs& args) override { mainBaseView::active(args); }
  void deactive() override { mainBaseView::deactive(); }
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  void exit() override;
  int64_t bossId() const { return bossId_; }

 private:
  void refresh();
  int64_t bossId_ = 0;
};

}  // namespace game
