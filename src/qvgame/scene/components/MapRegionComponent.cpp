/*
 * Watches the owner's position, looks its cell up in the map mask after enough movement, and turns
 * changes of the mask value into events. update drives the chain: refreshMask stores the value,
 * then triggerEvents compares it with the remembered translucent and safe flags, so an event marks
 * a crossing and not a presence.
 */
#include "qvgame/scene/components/MapRegionComponent.h"

#include <cmath>

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace scene {

namespace {
std::function<bool()>& showPkHook() {
  static std::function<bool()> h;
  return h;
}

class SceneInfoMask : public MapMaskSource {
 public:
  explicit SceneInfoMask(const SceneInfoVo* map) : map_(map) {}
  std::optional<int> getGridMaskData(double x, double y) const override {
    return map_ ? map_->getGridMaskData(x, y) : std::nullopt;
  }

 private:
  const SceneInfoVo* map_;
};
}  // namespace

std::shared_ptr<MapMaskSource> MapMaskSource::of(const SceneInfoVo* map) { return std::make_shared<SceneInfoMask>(map); }

// One hook serves all components of the process; with none set, only the main player's safe-zone
// changes are followed.
void MapRegionComponent::setShowPkHook(std::function<bool()> hook) { showPkHook() = std::move(hook); }

void MapRegionComponent::ctor(ComponentsContainer* owner, const ComponentArgs& args) {
  (void)owner;
  if (!args.empty()) map_ = args[0].as<MapMaskSource>();
  if (auto* h = dynamic_cast<ActorHost*>(_owner)) {
    const core::Point p = h->getPosition();
    // Starts 31 pixels off on both axes, past the limit of 30, so the first update looks the mask
    // up even if the actor has not moved.
    lastX_ = p.x - (MaskDirtyRange + 1);
    lastY_ = p.y - (MaskDirtyRange + 1);
  }
}

void MapRegionComponent::refreshMask() {
  auto* h = dynamic_cast<ActorHost*>(_owner);
  if (!h || !map_) {
    mask_.reset();
    return;
  }
  const core::Point p = h->getPosition();
  mask_ = map_->getGridMaskData(p.x, p.y);
}

void MapRegionComponent::update(double dt) {
  (void)dt;
  auto* h = dynamic_cast<ActorHost*>(_owner);
  if (!h) return;
  const core::Point p = h->getPosition();
  // Measured from the last lookup, not the last frame: steps of 10 pixels add up, with no lookup
  // at 30 and one at 40.
  if (std::fabs(p.x - lastX_) > MaskDirtyRange || std::fabs(p.y - lastY_) > MaskDirtyRange) {
    refreshMask();
    triggerEvents();
    lastX_ = p.x;
    lastY_ = p.y;
  }
}

void MapRegionComponent::triggerEvents() {
  if (!inTranslucence_ && isInTranslucence()) {
    inTranslucence_ = true;
    dispatchEvent(Events::EnterTransparent);
  } else if (inTranslucence_ && !isInTranslucence()) {
    inTranslucence_ = false;
    dispatchEvent(Events::LeaveTransparent);
  }
  auto* h = dynamic_cast<ActorHost*>(_owner);
  if (!h) return;
  // An untracked actor returns before inSafe_ is touched, so the flag keeps its last tracked
  // value.
  const bool tracked = h->isMainPlayerType() || (showPkHook() && showPkHook()());
  if (!tracked) return;
  const core::Value id(static_cast<long long>(h->getId()));
  if (inSafe_ == false && isInSafe()) {
    inSafe_ = true;
    core::EventBus::instance().dispatchEvent(core::Event::SafeChange, core::Value::table({{"result", true}, {"id", id}}));
  } else if (inSafe_ != false && !isInSafe()) {
    inSafe_ = false;
    core::EventBus::instance().dispatchEvent(core::Event::SafeChange, core::Value::table({{"result", false}, {"id", id}}));
  }
}

}  // namespace scene
