// The one place where the running client plugs its parts into each other.
// Every hook, source and host that a module leaves open for another one to
// fill is set here at start-up, from the entry's start-up routine; a seam
// whose owner is not built yet is set to its visible default here, with the
// owner's name beside it. The boot test holds the running client to this.
#pragma once

#include <functional>

#include "qvgame/hotupdate/HotUpdateStartUp.h"

class GameMode;

namespace wiring {

// The entry's own settings that follow the platform: with a native bridge
// installed, the target platform is the bridge's. Runs first in the start-up.
void installEntryWiring();

// Every production seam between the kernel, the game object and the
// features. Runs once per start-up, after the game object's init and the
// network and SDK start, before the game object's start.
void installProductionWiring(GameMode& game);

// What the hot update is told about the platform and the entry.
game::StartUpPlatform startUpPlatform();

}  // namespace wiring
