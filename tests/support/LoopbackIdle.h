// Whether a client's game socket and the stand-in game servers it talks to on
// loopback are idle: every byte one end wrote the other has read (and the
// server has handled), no write or connect under way, and a connection the
// client closed is gone from the server too. Tests that step both sides wait
// for this instead of a quiet spell of wall time, so a loaded machine only
// makes the wait longer, never its outcome different.
#pragma once

#include <string>
#include <vector>

#include "platform/kj/CNetWork.h"
#include "tools/gameserver/GameServer.h"

namespace testhost {

// What the link still waits for, or empty when it is idle. `traffic` is the
// client's, asked for before the servers'.
inline std::string loopbackBusy(const KJ::CNetWork::Traffic& client,
                                const std::vector<gameserver::GameServer*>& servers) {
  if (client.busy) return "the client's connect or its writes";
  bool matched = false;
  for (gameserver::GameServer* s : servers) {
    for (const gameserver::GameServer::Link& link : s->links()) {
      if (client.open && link.peerPort == client.localPort) {
        matched = true;
        if (link.busy) return "the game server's writes";
        if (link.bytesIn != client.bytesOut) return "the game server to read what the client sent";
        if (link.bytesOut != client.bytesIn) return "the client to read what the game server sent";
      } else {
        for (uint16_t closed : client.closedPorts)
          if (closed == link.peerPort) return "the game server to see the client's connection close";
      }
    }
  }
  if (client.open && !matched) return "the game server to take the client's connection (or to see it closed)";
  return {};
}

}  // namespace testhost
