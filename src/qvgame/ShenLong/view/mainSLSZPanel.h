// The dragon hill's tracking panel while the player stands on the hill's own
// map: one tappable line per character of the hill (the three task keepers
// and the four lands' guides). The task keepers' lines follow the day's
// three dragon-hill tasks until their rewards are taken. A tap walks the
// player to the character and talks to it; the exit walks to the character
// that takes the player home.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainSLSZPanel : public mainBaseView {
  CLIENT_CLASS(mainSLSZPanel, mainBaseView, "qvgame.ShenLong.view.mainSLSZPanel")
 public:
  static constexpr int64_t kHomeNpc = 120001;
  static constexpr int64_t kFirstTask = 1800004;
  static constexpr int kTaskLines = 3;
  struct Task {
    std::string des;
    int64_t npc = 0, need = 0;
  };
  // The lines shown, from the hill's task record (keys 1..3 progress, 11..13
  // taken) and the three tasks' rows.
  static std::vector<std::string> lines(const core::Value& record, const std::vector<Task>& tasks);
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainSlszPanel.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void exit() override;

 private:
  void build();
};

}  // namespace game
