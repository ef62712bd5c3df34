// Conditions of the running client that a scripted player (the desktop
// build's --script) can wait for with its `until` steps, where no widget
// shows them: the smoke road waits on these instead of a fixed number of
// frames, so it takes its steps at the same points of the game at any
// machine load.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/NetMessage.h"

namespace qv {
class Widget;
}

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
//   filled <window>    that window is open and no box of it stands empty:
//                      every shown `icon` (a reward's or a shortcut's
//                      picture) has its picture; each empty box is logged
//                      once as "empty box: <path>"
//
// The watchers also keep a play log: each server message that tells of the
// player's own play is logged with the frame it reached the client in and the
// frame clock then (seconds of game time), and so is each step and pick-up
// request the client sends, as
//   play: frame <n> at <seconds> s: <what the server told>
// so a run can judge the pace of walks and pick-ups in the client's own time,
// however slowly the machine runs (see playEvent).
std::map<std::string, std::function<bool(const std::string&)>> scriptProbes();

// What one server message tells of the play of the player `me`, as the play
// log words it; empty when it tells nothing of it:
//   "step <n> taken to (<x>, <y>)"   the server's answer to step n, a run
//   "step refused at (<x>, <y>)"     a step pushed back to that cell
//   "blow at <target>"               a blow or skill the server let it cast
//   "kill of <monster>"              a death whose killer it is
//   "pick-up"                        a drop flown into its bag
//   "entry to map <map> at (<x>, <y>)"  its arrival in a map
//   "teleport to (<x>, <y>)"         a move to another place of the same map
std::string playEvent(const core::NetMessage& m, int64_t me);
// What one message the client sends tells of the player's play, likewise:
//   "step <n> sent"                  a step of a run, n its counter
//   "pick-up asked for <drop>"       a request to pick a drop up
std::string sentEvent(std::string_view name, const std::vector<core::Value>& args);

// The paths (from `window`, names joined by '/') of the shown widgets named
// `icon` under `window` that show no picture: boxes a player sees empty.
std::vector<std::string> emptyBoxes(const qv::Widget& window);

}  // namespace entry
