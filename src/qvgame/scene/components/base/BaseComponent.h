// The base of the components a scene object is made of. A component keeps
// the scene object that holds it (which outlives it) and announces its own
// events on itself, with ids from its own class's Events.
#pragma once

#include <vector>

#include "core/base/EventDispatcher.h"
#include "core/base/Value.h"

namespace scene {

class ComponentsContainer;

// The extra creation arguments a container passes after the owner.
using ComponentArgs = std::vector<core::Value>;

class BaseComponent : public core::EventDispatcher {
  CLIENT_CLASS(BaseComponent, core::EventDispatcher, "qvgame.scene.components.base.BaseComponent")

 public:
  void ctor(ComponentsContainer* owner, const ComponentArgs& args = {}) {
    (void)args;
    _owner = owner;
  }
  ComponentsContainer* getOwner() const { return _owner; }

 protected:
  ComponentsContainer* _owner = nullptr;
};

}  // namespace scene
