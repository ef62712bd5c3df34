/*
 * Keeps the controls that guide steps point at in a map keyed by group and step, changed through
 * dispatchEvent; registering a pair again replaces its record. Mask removals are only appended to
 * a list, which clearing the components leaves alone.
 */
#include "qvgame/global/guide/GuideManager.h"

#include "qvgame/global/guide/GuideDefine.h"
#include "core/base/Runtime.h"

bool GuideManager::exists() { return core::Runtime::current().has<GuideManager>(); }

GuideManager& GuideManager::instance() { return core::Runtime::current().get<GuideManager>(); }

void GuideManager::dispatchEvent(int kind, const GuideRecord& record) {
  GuideManager& g = instance();
  const std::pair<int, int> key(record.groupId, record.step);
  switch (kind) {
    case GuideDefine::GUIDE_REGISTER_COMPONENT:
      g.components_[key] = record;
      break;
    case GuideDefine::GUIDE_UNREGISTER_COMPONENT:
      g.components_.erase(key);
      break;
    case GuideDefine::GUIDE_REMOVE_MASK:
      g.removedMasks_.push_back(key);
      break;
    default:
      break;
  }
}

void GuideManager::clearAllModuleComponent() {
  // Avoids creating the manager just to empty it.
  if (!exists()) return;
  instance().components_.clear();
}

const GuideRecord* GuideManager::component(int groupId, int step) const {
  auto it = components_.find({groupId, step});
  // componentLife guards the raw component pointer: once it expires the record is treated as
  // absent, though it stays in the map until withdrawn, replaced or cleared.
  if (it == components_.end() || it->second.componentLife.expired()) return nullptr;
  return &it->second;
}
