// The game's implementations of what the kernel asks of it: the builder of
// views for the view manager, the maker of feature models, what the UI
// helpers read of the game, and the game object as game code sees it. Installed once per process, before anything
// opens a view (the entry's start-up does it; so does the test entry).
#pragma once

namespace entry {

void installKernelHooks();

}  // namespace entry
