// What the team tells the main screen that shows it (the HUD's team button and
// its request mark), filled by that screen in its own hook block (see
// qvgame/mvc/Hooks.h).
#pragma once

#include "qvgame/mvc/Hooks.h"

namespace game::TeamScreenHooks {

// The member list the server sent holds the main player.
inline HookList<void()>& listsMainPlayer() {
  static HookList<void()> hook;
  return hook;
}
// A join request or an invitation waits (true) or none is left (false).
inline HookList<void(bool waiting)>& requestWaiting() {
  static HookList<void(bool)> hook;
  return hook;
}

}  // namespace game::TeamScreenHooks
