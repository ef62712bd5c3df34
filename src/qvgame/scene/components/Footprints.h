// The footprint an actor leaves at the start of each step: a dragon-seal
// type (0 for none). The scene objects' value objects know it; the wiring
// place says how to read it from an actor.
#pragma once

#include <cstdint>
#include <functional>

namespace scene {

class ActorHost;

std::function<int64_t(const ActorHost&)>& footprintOf();

}  // namespace scene
