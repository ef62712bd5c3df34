/*
 * Decides which statuses get an icon and draws them. Both shown() and fill() rely on iconOf(), so
 * they agree on what counts as having an icon.
 */
#include "qvgame/hud/view/HudStatusIcons.h"

#include "config/MagicData.h"
#include "core/UI.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "platform/qv/Widget.h"
#include "qvgame/hud/view/StatusBar.h"
#include "qvgame/scene/model/vo/ObjectVo.h"

namespace game {

namespace {
// A missing row, a missing icon and an icon that is not text all come back as an empty string.
std::string iconOf(int64_t statusId) {
  core::Value row = ConfigManager::getStatusData(core::Value(static_cast<long long>(statusId)));
  core::Value icon = row.isTable() ? row.get("icon") : core::Value();
  return icon.isString() ? icon.asString() : std::string();
}
}  // namespace

std::vector<int64_t> HudStatusIcons::shown(const ObjectVo& vo) {
  std::vector<int64_t> ids;
  // Null and expired statuses are skipped too; the ids keep the list's order.
  for (const auto& [id, status] : vo.getStatusInfoList())
    if (status && !status->isOverTime() && !iconOf(id).empty()) ids.push_back(id);
  return ids;
}

bool HudStatusIcons::fill(qv::Widget* item, int64_t statusId) {
  if (!item) return false;
  const std::string icon = iconOf(statusId);
  if (icon.empty()) {
    core::log_refused("status: an id of no row", "Status error id ====", statusId);
    // Clears any picture the item had before.
    item->setPicture("");
    return false;
  }
  item->setPicture(icon);
  // Has to follow setPicture(), since the size comes from the picture.
  item->sizeToPicture();
  item->setIntParam("statusId", statusId);
  return true;
}

void HudStatusIcons::openStatusBar(int64_t roleId) {
  auto view = core::UI::instance().open("StatusBar");
  // If the window did not open as a StatusBar, no role is set.
  if (auto* bar = dynamic_cast<StatusBar*>(view.get())) bar->setRoleID(roleId);
}

}  // namespace game
