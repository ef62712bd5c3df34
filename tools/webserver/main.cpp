// Runs the stand-in web back end on loopback until stopped.
//   webserver [port] [game-server-port...] [--pay-notify port]
// The signing key comes from CLIENT_WEB_KEY (a JSON text, as the client reads
// it) and must equal the client's. Each game-server port is listed as server
// 1, 2, ... on 127.0.0.1. A paid order is told, signed, to the game server's
// payment door on the --pay-notify port.
#include <csignal>
#include <ctime>
#include <exception>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/utils/Url.h"
#include "core/utils/WebUtil.h"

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
  int payNotify = 0;
  for (int i = 2, n = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--pay-notify" && i + 1 < argc) {
      payNotify = std::atoi(argv[++i]);
      continue;
    }
    server.addServer(n, "S" + std::to_string(n), "127.0.0.1", std::atoi(argv[i]));
    ++n;
  }
  if (payNotify > 0) {
    server.setOnPaid([key, payNotify](const webserver::PaidOrder& o) {
      httplib::Client game("127.0.0.1", payNotify);
      game.set_connection_timeout(2, 0);
      const core::Url::Args args = {{"order_id", core::Value(o.orderId)},
                                    {"role_id", core::Value(o.roleId)},
                                    {"item_id", core::Value(o.itemId)},
                                    {"yuan", core::Value(o.yuan)}};
      auto r = game.Post("/deposit", core::WebUtil::makeUrlData(args, static_cast<int64_t>(std::time(nullptr)), key),
                         "application/x-www-form-urlencoded");
      if (!r || r->status != 200) return false;
      auto reply = nlohmann::json::parse(r->body, nullptr, false);
      return !reply.is_discarded() && reply.value("status", 0) == 1;
    });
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
