/*
 * Receives signed payment notices over HTTP on the loopback address and passes them to the credit
 * callback. start binds the port on the caller's thread and then serves from thread_, while stop
 * ends that loop and joins it. The callback runs on a thread of the HTTP server, so it must do its
 * own locking.
 */
#include "tools/gameserver/PayNotice.h"

#include <chrono>
#include <ctime>
#include <map>
#include <stdexcept>

#include <httplib.h>

#include "core/utils/Url.h"
#include "core/utils/WebUtil.h"

namespace gameserver {

PayNotice::PayNotice(std::string key, Credit credit) : key_(std::move(key)), credit_(std::move(credit)) {}

PayNotice::~PayNotice() { stop(); }

std::string PayNotice::form(const std::string& key, const std::string& orderId, int64_t roleId, int64_t packageId,
                            int64_t yuan) {
  const core::Url::Args args = {{"order_id", core::Value(orderId)},
                                {"role_id", core::Value(roleId)},
                                {"item_id", core::Value(packageId)},
                                {"yuan", core::Value(yuan)}};
  return core::WebUtil::makeUrlData(args, static_cast<int64_t>(std::time(nullptr)), key);
}

uint16_t PayNotice::start(uint16_t port) {
  server_ = std::make_unique<httplib::Server>();
  server_->set_keep_alive_max_count(1);
  server_->set_read_timeout(2, 0);
  server_->set_payload_max_length(4096);
  server_->Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
    std::map<std::string, std::string> form, args;
    for (auto& [k, v] : core::Url::parseData(req.body)) form[k] = v;
    const int64_t time = std::strtoll(form["time"].c_str(), nullptr, 10);
    // The signature covers the data field as received together with the time, so data is checked
    // as one string before its inner fields are used.
    const bool signedOk = !form["sign"].empty() && core::WebUtil::signOf(form["data"], time, key_) == form["sign"];
    for (auto& [k, v] : core::Url::parseData(form["data"])) args[k] = v;
    // A missing or non-numeric field reads as 0.
    auto num = [&](const char* k) { return std::strtoll(args[k].c_str(), nullptr, 10); };
    const bool ok = signedOk && credit_ && credit_(num("role_id"), args["order_id"], num("item_id"), num("yuan"));
    // A bad signature answers 403. A signed notice that the callback turns down still answers 200,
    // with status 0 in the body.
    res.status = signedOk ? 200 : 403;
    res.set_content(ok ? R"({"status":1})" : R"({"status":0})", "application/json");
  });
  // Binding before the thread starts lets a taken port reach the caller as an exception, and makes
  // the ephemeral port known in time to return it.
  const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("pay notices: cannot listen on port " + std::to_string(port));
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // (Bounded generously: on a loaded machine the thread may start late.)
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       !server_->is_running() && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return static_cast<uint16_t>(bound);
}

void PayNotice::stop() {
  // The order matters: stopping makes the listening call return, the join waits for it, and only
  // then is the server freed. Without a start, or on a second call, there is nothing to do.
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

}  // namespace gameserver
