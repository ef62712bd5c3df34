/*
 * Builds the panel's boss markers from the stage row chosen by the server day, and hands them over
 * through the markerRows override.
 */
#include "qvgame/velkarnch/view/mainLegendBossPanel.h"

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/velkarnch/velkarnchController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.velkarnch.view.mainLegendBossPanel", mainLegendBossPanel);
CLIENT_REGISTER_UI("mainLegendBossPanel", {.filename = "qvgame.velkarnch.view.mainLegendBossPanel", .ctrl = "fubenController"});

core::Value mainLegendBossPanel::stageMarkers(const core::Value& stageRow) {
  core::Value out = core::Value::array();
  const core::Value bosses = stageRow.get("boss");
  for (size_t i = 1; bosses.isTable() && i <= bosses.size(); ++i) {
    const core::Value b = bosses.get(static_cast<int64_t>(i));
    // The name is looked up in the monster configuration by id; a stage row without a boss table
    // skips the loop and gives an empty array.
    const core::Value monster = ConfigManager::getConfig("MonsterTypeData", b.get("monsterId"));
    out.push(core::Value::table({{"monsterId", b.get("monsterId")},
                                 {"name", monster.get("name")},
                                 {"x", b.get("x")},
                                 {"y", b.get("y")}}));
  }
  return out;
}

// The map id is ignored, since the stage depends on the server day alone.
core::Value mainLegendBossPanel::markerRows(int64_t) const { return stageMarkers(velkarnchController::getStaticConfig()); }

}  // namespace game
