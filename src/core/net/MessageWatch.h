// Watchers of the game connection: one sees every server message the client
// handles, just before its handler, the other every message the client sends
// (its id and arguments, as it leaves). The desktop script player's probes
// count with them what the server did (kills, pick-ups) and log the pace of
// the player's own play; unset, nothing watches.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/net/NetMessage.h"

namespace core {

using MessageWatcher = std::function<void(const NetMessage&)>;
void setMessageWatcher(MessageWatcher w);

using SendWatcher = std::function<void(int64_t id, const std::vector<Value>& args)>;
void setSendWatcher(SendWatcher w);

}  // namespace core
