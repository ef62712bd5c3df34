// The game server's door for the web back end's payment notices, when the
// two run as separate programs: a signed form (order, role, package, yuan)
// on loopback, checked with the key both sides were given, handed to the
// recharge feature. An unsigned or badly signed notice credits nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace gameserver {

class PayNotice {
 public:
  static constexpr const char* kPath = "/deposit";
  using Credit = std::function<bool(int64_t roleId, const std::string& orderId, int64_t packageId, int64_t yuan)>;

  PayNotice(std::string key, Credit credit);
  ~PayNotice();
  PayNotice(const PayNotice&) = delete;
  PayNotice& operator=(const PayNotice&) = delete;

  // Listens on 127.0.0.1 (0: an ephemeral port); returns the port.
  uint16_t start(uint16_t port = 0);
  void stop();

  // The signed form body of a notice, as the web back end sends it.
  static std::string form(const std::string& key, const std::string& orderId, int64_t roleId, int64_t packageId,
                          int64_t yuan);

 private:
  std::string key_;
  Credit credit_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
};

}  // namespace gameserver
