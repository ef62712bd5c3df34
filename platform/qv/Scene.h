// The scene node of the widget system: the engine's scene, made and run the
// same way, for the client's root scene.
#pragma once

#include "platform/engine/Scene.h"

namespace qv {

class Scene : public engine::Scene {
 public:
  static Scene* create();
  const char* kindName() const override { return "qv.Scene"; }
};

}  // namespace qv
