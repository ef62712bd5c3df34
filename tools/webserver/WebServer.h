// A stand-in for the web back ends on loopback: account login and its
// re-check, server list, login bulletin, single-server query, currency
// order, pay switch, client IP query, the error and login-step reports, and
// the (unsigned) voice upload, and the payment of an order (which tells the
// game server). Every request's signature is checked with the key the
// server was made with; a request with a bad signature gets status 0 and
// errorcode "sign". Tests can make each path misbehave a given number of
// times.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace webserver {

enum class Fault {
  Http500,        // answers with HTTP 500
  NotJson,        // a body that is not JSON
  FailStatus,     // a failing status (0 unless given) with the given error code
  MissingFields,  // status 1 but the payload lacks its fields
  Slow,           // answers after `slowMs`
};

// An order the shop's payment has paid, as the web back end recorded it
// when the order was made: never what the payer says about it.
struct PaidOrder {
  std::string orderId;
  std::string account;
  int64_t serverId = 0;
  int64_t roleId = 0;
  int64_t itemId = 0;  // the recharge package
  int64_t yuan = 0;
};

struct Request {
  std::string path;
  std::map<std::string, std::string> args;  // decoded from `data`
  bool signatureOk = false;
};

class WebServer {
 public:
  // The bulletin the back end publishes until a test sets another.
  static constexpr const char* kDefaultNotice =
      "<font color='#f2d27a'>欢迎来到本地服！</font><br/>"
      "1. 新服开启首日登录即可领取天神赐福礼包。<br/>"
      "2. 跟随主线任务升级，宠物、坐骑、技能等玩法将陆续开启。<br/>"
      "3. 请妥善保管账号，谨防受骗。";
  explicit WebServer(std::string key);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Listens on 127.0.0.1 (0: an ephemeral port); returns the port.
  uint16_t start(uint16_t port = 0);
  void stop();
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // A game server in the list: id, name, host, port; the entry's JSON object
  // text may add members (is_recommend, status ...).
  void addServer(int64_t id, const std::string& name, const std::string& host, int port, bool recommended = false,
                 const std::string& state = "1");
  // Servers on which the account has a player.
  void setMyServers(const std::string& account, std::vector<int64_t> ids);
  void setNotice(const std::string& content);
  // The token the account login issues for an account.
  static std::string tokenFor(const std::string& account);

  // The next `times` requests to the path misbehave.
  void fail(const std::string& path, Fault fault, int times = 1, const std::string& errorcode = "", int slowMs = 0,
            int status = 0);
  void clearFaults();
  // A reply body used as it stands for the next request to the path.
  void replyOnce(const std::string& path, const std::string& body);

  // The clock of the login answers' time, in Unix seconds (unset: the
  // system's); a road gives its game server's.
  void setClock(std::function<int64_t()> seconds);

  // Who is told of a paid order (the game server, which credits it); a
  // false answer leaves the order unpaid.
  void setOnPaid(std::function<bool(const PaidOrder&)> onPaid);
  // Marks an order paid, as the shop's payment does: false for an unknown
  // or already paid order, or one the game server refused.
  bool pay(const std::string& orderId);

  std::vector<Request> requests(const std::string& path = "") const;
  std::vector<int64_t> loginSteps() const;
  std::vector<std::string> errors() const;
  int badSignatures() const;
  // Voice files received (file name from the query, content); each is served
  // back under its name.
  std::vector<std::pair<std::string, std::string>> voices() const;

 private:
  struct Plan {
    Fault fault;
    int times;
    std::string errorcode;
    int slowMs;
    int status;
  };
  std::string handle(const std::string& path, const std::string& body, int& httpStatus);

  std::string key_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  uint16_t port_ = 0;
  mutable std::mutex mu_;
  struct Server {
    int64_t id;
    std::string json;
  };
  std::vector<Server> servers_;
  std::map<std::string, std::vector<int64_t>> mine_;
  std::string notice_ = kDefaultNotice;
  std::map<std::string, std::vector<Plan>> plans_;
  std::map<std::string, std::string> once_;
  std::vector<Request> requests_;
  int badSignatures_ = 0;
  int orders_ = 0;
  struct Order {
    PaidOrder order;
    bool paid = false;
  };
  std::map<std::string, Order> made_;
  std::function<bool(const PaidOrder&)> onPaid_;
  std::function<int64_t()> clock_;
  std::vector<std::pair<std::string, std::string>> voices_;
};

}  // namespace webserver
