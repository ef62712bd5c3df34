// A stand-in game server whose features are locals of a test: the server's
// thread runs their watchers on every world tick, so it must stop before
// they are destroyed. Declared after the last of them, the guard stops it
// first, however the test ends (an ASSERT returns early too).
#pragma once

#include "tools/gameserver/GameServer.h"

namespace testhost {

struct ServerStopsFirst {
  explicit ServerStopsFirst(gameserver::GameServer& s) : server(s) {}
  ServerStopsFirst(const ServerStopsFirst&) = delete;
  ServerStopsFirst& operator=(const ServerStopsFirst&) = delete;
  ~ServerStopsFirst() { server.stop(); }
  gameserver::GameServer& server;
};

}  // namespace testhost
