// What the scene controller's helpers (combat, teleports, ground items,
// display settings) read of the controller: its view (nullptr before the
// first map entry), the scene model and the main player's actor id.
#pragma once

#include <cstdint>
#include <functional>

class SceneModel;

namespace scene {

class SceneViewPort;

struct SceneAccess {
  std::function<SceneViewPort*()> view;
  std::function<SceneModel*()> model;
  std::function<int64_t()> mainPlayerId;
};

}  // namespace scene
