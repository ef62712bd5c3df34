// The run of the client's game side: whether it counts as a release run, and
// the restart that drops every game-side object and runs the entry again while
// the platform (director, window) stays.
#pragma once

#include <functional>
#include <string>

namespace core {

// What the SDK bridge tells once it is loaded.
struct SdkBridgeFacts {
  bool windows = false;       // the engine's target platform is Windows
  std::string writablePath;   // the engine's writable path
};

// Called by the SDK bridge when it loads (for this run).
void setSdkBridgeLoaded(SdkBridgeFacts facts);

// Whether this run counts as a release run: with the SDK bridge loaded, a
// Windows run is one when its writable path contains "public" and any other
// platform always is; before that, once the build settings are loaded, every
// channel but "0" is; otherwise not.
bool isRelese();

// The entry that a restart runs again; installed once by the application.
void setEntry(std::function<void()> entry);

// Asks for a restart. It happens at the next frame boundary
// (runPendingRestart), never under the caller's feet: the caller is
// usually game code that the restart destroys.
void restartGame();
bool restartPending();
// Called by the frame loop between frames, and by hosts without one: when a
// restart was asked, destroys the runtime object (newest service first),
// makes a fresh one and runs the entry through the protected call.
// True when it restarted.
bool runPendingRestart();

}  // namespace core
