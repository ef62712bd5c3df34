#include "qvgame/tip/XinFaTip.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

namespace {
// The player whose book the tip being built shows.
std::optional<int64_t> asking;

void addBookLines(int64_t itemType, std::vector<std::string>& lines) {
  if (!asking) return;
  const auto [held, skill] = TipHooks::heldBook()(itemType, *asking);
  const int64_t level = std::max<int64_t>(1, held);
  lines.push_back(held > 0 ? "等级：" + std::to_string(level) : "未学习");
  // The skill's name and what it does at that level (its first level's when the table stops short).
  const core::Value levels = skill > 0 ? ConfigManager::getConfig("MagicTypeData", core::Value(skill)) : core::Value();
  core::Value row = levels.get(level);
  if (!row.isTable()) row = levels.get(1);
  if (row.get("name").isString()) lines.push_back("技能：" + core::UIUtil::escapeMarkup(row.get("name").asString()));
  const core::Value desc = row.get("spc_desc").isString() ? row.get("spc_desc") : row.get("desc");
  if (desc.isString() && !desc.asString().empty()) lines.push_back(core::UIUtil::escapeMarkup(desc.asString()));
}
}  // namespace

void showXinFaSkillTip(int64_t itemType, int64_t roleId) {
  TipController::ItemTip tip;
  tip.item_type = itemType;
  tip.hideboth = true;
  asking = roleId;
  TipController::instance().showItemCommTips(tip);
  asking.reset();
}

CLIENT_HOOKS(xinFaTip) { TipHooks::itemTipLines().add(addBookLines); }

}  // namespace game
