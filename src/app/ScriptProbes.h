// Conditions of the running client that a scripted player (the desktop
// build's --script) can wait for with its `until` steps, where no widget
// shows them: the smoke road waits on these instead of a fixed number of
// frames, so it takes its steps at the same points of the game at any
// machine load.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace entry {

// By name, each answering for the rest of the step's line:
//   hit <x> <y>        a tap on that design point would land on an actor or
//                      NPC of the world (it is drawn there and touchable)
//   untracked <task>   the main screen's quest tracker shows no row of that
//                      quest (it was handed in or given up) and automatic
//                      play is off (a quest run has ended)
//   autoplayed <kills> <picks>
//                      since the step began, the server has told of that
//                      many monsters the player killed and drops it picked
//                      up (a watcher of the game connection, installed with
//                      the probes, counts them)
std::map<std::string, std::function<bool(const std::string&)>> scriptProbes();

}  // namespace entry
