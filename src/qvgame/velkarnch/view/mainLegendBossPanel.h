// The legend boss map's panel: the bosses of the server's stage, led to one
// after another, each marked once killed; the exit leads back.
#pragma once

#include "qvgame/boss/view/bossMapPanels.h"

namespace game {

class mainLegendBossPanel : public mainXSBossPanel {
  CLIENT_CLASS(mainLegendBossPanel, mainXSBossPanel, "qvgame.velkarnch.view.mainLegendBossPanel")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainXSBossPane.ui"); }
  // The stage row's bosses as markers, named by their monster rows.
  static core::Value stageMarkers(const core::Value& stageRow);
  void active(const ViewArgs& args) override { mainXSBossPanel::active(args); }
  void deactive() override { mainXSBossPanel::deactive(); }

 protected:
  core::Value markerRows(int64_t mapId) const override;
};

}  // namespace game
