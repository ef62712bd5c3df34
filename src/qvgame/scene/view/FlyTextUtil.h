// The floating texts of combat over the scene: damage numbers in the style
// of their kind, words for special states over an actor, and a value floating
// up from a given node. Advanced once per frame by the scene view, cleared
// when the map is left or the game restarts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/utils/Math.h"
#include "platform/engine/Node.h"

namespace FlyTextUtil {

// Where the texts are drawn and where actors stand; installed by the scene view.
struct Host {
  std::function<engine::Node*()> textLayer;
  std::function<std::optional<core::Point>(int64_t actorId)> actorPosition;
  std::function<int64_t()> mainPlayerId;
};
void setHost(Host host);
const Host& host();

// Seconds a text floats, and how far it rises.
inline constexpr double kLife = 1.0;
inline constexpr double kRise = 60;

void createPlayerFlyText(int64_t attackerId, core::Point attackerPos, int64_t targetId, long long damage, int kind,
                         engine::Node* parent = nullptr);
void createFlyPassiveText(int64_t actorId, int kind);
// Takes the node over and floats it from 80 px left of and above the point.
void createTurn(engine::Node* node, core::Point at);
void update(double dt);
void clear();
size_t count();

}  // namespace FlyTextUtil
