// The stand-in game server as a program: a home server and a linked cross
// server on loopback. Usage: gameserver [port] (the cross server takes port+1).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tools/gameserver/GameServer.h"

namespace {
volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }
}  // namespace

int main(int argc, char** argv) {
  int port = argc > 1 ? std::atoi(argv[1]) : 7001;
  gameserver::GameServer home;
  gameserver::GameServer::Options crossOptions;
  crossOptions.serverId = 10001;
  gameserver::GameServer cross(crossOptions);
  home.start(static_cast<uint16_t>(port));
  cross.start(static_cast<uint16_t>(port + 1));
  home.linkCross(cross);
  std::printf("game server on 127.0.0.1:%d (cross server on %d)\n", home.port(), cross.port());
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
