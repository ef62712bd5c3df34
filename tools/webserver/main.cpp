// Runs the stand-in web back end on loopback until stopped.
//   webserver [port] [game-server-port...]
// The signing key comes from CLIENT_WEB_KEY (a JSON text, as the client reads
// it) and must equal the client's. Each game-server port is listed as server
// 1, 2, ... on 127.0.0.1.
#include <csignal>
#include <exception>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/webserver/WebServer.h"

namespace {
volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }
}  // namespace

int main(int argc, char** argv) {
  const char* env = std::getenv("CLIENT_WEB_KEY");
  if (!env || !*env) {
    std::cerr << "webserver: set CLIENT_WEB_KEY to the signing key\n";
    return 2;
  }
  std::string key = env;
  auto j = nlohmann::json::parse(key, nullptr, false);
  if (!j.is_discarded() && j.is_string()) key = j.get<std::string>();
  webserver::WebServer server(key);
  int port = argc > 1 ? std::atoi(argv[1]) : 0;
  for (int i = 2; i < argc; ++i) {
    server.addServer(i - 1, "S" + std::to_string(i - 1), "127.0.0.1", std::atoi(argv[i]));
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  try {
    std::cout << "webserver on " << server.start(static_cast<uint16_t>(port)) << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "webserver: " << e.what() << "\n";
    return 1;
  }
  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.stop();
  return 0;
}
