// What the escort-cart AI reads of the world and asks of it: the main
// player's own cart and scene object, the scene controller's walks and cart
// steps, the main screen and the escort feature. The wiring installs the
// world that reaches them; without one there is never a cart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "core/utils/FindPath.h"
#include "core/utils/Math.h"

namespace game {

struct CarAICart {
  int64_t actorId = 0;
  core::Point position;  // pixels
  double stepTime = 1;   // seconds per step
};

class CarAIWorld {
 public:
  virtual ~CarAIWorld() = default;

  // The cart whose owner is the main player.
  virtual std::optional<CarAICart> ownCart() const { return std::nullopt; }
  virtual bool hasMainPlayer() const { return false; }
  virtual core::Point mainPlayerPosition() const { return {}; }
  virtual bool mainPlayerIdle() const { return false; }
  virtual void mainPlayerIdleNow() {}
  // Ends the main player's path without the idle at its end.
  virtual void stopMovePathAndNoIdle() {}
  // Walks the main player to a pixel point of a map (across maps when needed).
  virtual void mainPlayerMoveTo(int /*mapId*/, double /*x*/, double /*y*/, int /*radius*/) {}
  // The server grid cell of a pixel point of the current map.
  virtual std::optional<core::GridPos> cellOf(core::Point /*pixel*/) const { return std::nullopt; }
  virtual std::optional<core::Point> pixelOnMap(int /*mapId*/, int /*gx*/, int /*gy*/) const { return std::nullopt; }
  // The direction of a non-player actor's first step from one point toward
  // another (a path search with a reach of 1 cell), or none.
  virtual std::optional<int> firstStepDir(core::Point /*from*/, core::Point /*to*/) const { return std::nullopt; }
  virtual void sendCartMove(int64_t /*cartId*/, int /*dir*/) {}
  virtual void cartIdle(int64_t /*cartId*/) {}
  // The own cart stands within `radius` cells of the cell on that map.
  virtual bool cartInRadius(int /*mapId*/, int /*gx*/, int /*gy*/, int /*radius*/) const { return false; }
  virtual core::Value npcConfig(int64_t /*npcId*/) const { return {}; }

  // --- the main screen and the escort feature ---
  virtual void setGuaJiStata(bool /*on*/) {}
  virtual void addMainEffect(int /*id*/) {}
  virtual void removeMainEffect(int /*id*/) {}
  virtual void showTip(const std::string& /*text*/) {}
  virtual void triggerNpc(int64_t /*npcId*/) {}
  virtual int64_t curCarLevel() const { return 0; }
  virtual bool hasBuyInsurance() const { return false; }
  virtual void showResultView(int64_t /*level*/, bool /*insured*/) {}
};

}  // namespace game
