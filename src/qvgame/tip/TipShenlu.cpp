// The spirit stove's tip, drawn by the item tip window.
#include <algorithm>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

// Shows nothing without a type of at least 1 and a stage of at least 1. A level outside the table
// still opens the tip, but without its attribute and power lines.
void TipController::showShenluTips(const ShenluTip& t) {
  if (!t.type || *t.type < 1 || t.stage < 1) return;
  const int64_t type = *t.type;
  const core::Value rows = ConfigManager::getConfig("SpiritStoveData").get(type);
  // One block of levels per profession: a third of the type's rows.
  const int64_t block = rows.isTable() ? static_cast<int64_t>(rows.size()) / 3 : 0;
  // Ten levels to a stage: stage 2 with 3 stars is level 13.
  const int64_t level = (t.stage - 1) * 10 + t.star;
  const int64_t job = std::clamp<int64_t>(t.job.value_or(MainPlayData::instance().job), 1, 3);
  // The bound on level keeps a lookup inside its own profession's block. With 300 rows a block is
  // 100, so level 13 of job 2 reads row 113, while level 101 of job 1 would already be job 2's
  // first row and gives nil instead.
  const core::Value row = level >= 1 && level <= block ? rows.get((job - 1) * block + level) : core::Value();
  const core::Value names = ConfigManager::getConfig("SpiritStoveConfig").get(type).get("name");
  ItemTipWindow w;
  w.kind = "item";
  w.name = names.get(t.stage).get("name").toText() + "·" + std::to_string(t.star) + "星";
  w.icon = "a_sw_stage_" + std::to_string(t.stage) + ".png";
  w.lines.push_back("等阶：" + std::to_string(t.stage) + "阶" + std::to_string(t.star) + "星");
  if (row.isTable()) {
    const int64_t attrs = row.get("attribute_id").asInt();
    for (const auto& [name, value] : ConfigManager::getAttributeDest2(attrs)) {
      if (name.find("boss_damage_derate") != std::string::npos) continue;
      w.lines.push_back(name + "：" + value);
    }
    w.lines.push_back("战力：" + std::to_string(config::fightCapacity(attrs)));
  }
  if (t.showBtn)
    w.buttons.push_back({"提 升", [type] { core::UI::instance().open("ShenluBaseView", nullptr, {core::Value(type)}); }});
  shown_.push_back({TipKind::ItemTips, w.name, static_cast<double>(level)});
  itemTip_ = std::move(w);
  openWindow("TipItemView");
}

}  // namespace game
