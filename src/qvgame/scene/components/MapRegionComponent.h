// Which region of the map's cell mask an actor stands in: translucent cover
// (announced on the component) and safe zones (announced on the game bus as
// SafeChange). The mask is looked up again only after the actor moved more
// than 30 pixels along either axis.
#pragma once

#include <memory>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/scene/components/base/BaseComponent.h"

class SceneInfoVo;

namespace scene {

// The cell mask of the current map, given to the component as its creation
// argument.
class MapMaskSource : public core::Referent {
 public:
  virtual std::optional<int> getGridMaskData(double x, double y) const = 0;
  // The mask of a map information record.
  static std::shared_ptr<MapMaskSource> of(const SceneInfoVo* map);
};

class MapRegionComponent : public BaseComponent {
  CLIENT_CLASS(MapRegionComponent, BaseComponent, "qvgame.scene.components.MapRegionComponent")

 public:
  struct Events {
    static constexpr core::EventId EnterTransparent = 1;
    static constexpr core::EventId LeaveTransparent = 2;
    static constexpr core::EventId EnterSwim = 3;
    static constexpr core::EventId LeaveSwim = 4;
    static constexpr core::EventId SafeRegion = 5;
    static constexpr core::EventId RegionChange = 6;
  };
  static constexpr double MaskDirtyRange = 30;

  // Whether other players' safe-zone changes are tracked (the main screen's
  // nearby-players list is shown); the main player's always are.
  static void setShowPkHook(std::function<bool()> hook);

  void ctor(ComponentsContainer* owner, const ComponentArgs& args = {});
  void update(double dt);
  void refreshMask();
  void triggerEvents();
  bool isInTranslucence() const { return mask_ == 2 || mask_ == 6; }
  bool isInSafe() const { return mask_ == 4 || mask_ == 6; }
  std::optional<int> getMask() const { return mask_; }
  void onCreateRo() { refreshMask(); }

 private:
  std::shared_ptr<MapMaskSource> map_;
  std::optional<int> mask_;
  bool inTranslucence_ = false;
  std::optional<bool> inSafe_;
  double lastX_ = 0, lastY_ = 0;
};

}  // namespace scene
