// A watcher of the game connection: sees every server message the client
// handles, just before its handler. The desktop script player's probes count
// with it what the server did (kills, pick-ups); unset, nothing watches.
#pragma once

#include <functional>

#include "core/net/NetMessage.h"

namespace core {

using MessageWatcher = std::function<void(const NetMessage&)>;
void setMessageWatcher(MessageWatcher w);

}  // namespace core
