/*
 * Runs a small HTTP server on the local machine that plays the client's web back end for tests.
 * Uploads and voice downloads have their own routes; other POSTs go to handle, which checks the
 * signature, records the request, then answers with a planned fault, a one-time reply or the
 * normal reply for the path. Tests set up servers, notices, faults and callbacks from their own
 * thread while requests arrive on the server's, so the shared state is guarded by mu_. Orders made
 * through handle are settled by pay, called directly or through the pay-notify path.
 */
#include "tools/webserver/WebServer.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/utils/Url.h"
#include "core/utils/WebUtil.h"

namespace webserver {

using json = nlohmann::ordered_json;

namespace {

// What the server keeps for tests to read is the latest of it: a client that
// calls without end cannot grow the server without bound.
constexpr size_t kKept = 10000;
constexpr size_t kMaxBody = 8u << 20;

// Trims in batches: the log grows to 12500 items, and the next one cuts it back to the newest
// 10000, so the costly erase at the front is rare. The caller holds mu_.
template <class T>
void keep(std::vector<T>& log, T item) {
  log.push_back(std::move(item));
  if (log.size() > kKept + kKept / 4) log.erase(log.begin(), log.end() - kKept);
}

// A voice file: a plain name ending in ".ogg" (no folder, nothing hidden)
// holding an Ogg stream.
bool voiceFileAccepted(const std::string& name, const std::string& content) {
  // Five characters is the shortest name with something before the ending: "a.ogg" passes, ".ogg"
  // does not.
  if (name.size() < 5 || name.size() > 128 || name[0] == '.' || name.compare(name.size() - 4, 4, ".ogg") != 0) return false;
  // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return content.compare(0, 4, "OggS") == 0;
}
}  // namespace

WebServer::WebServer(std::string key) : key_(std::move(key)) {}

// A std::thread destroyed while still joinable ends the process, so the destructor has to join it
// through stop.
WebServer::~WebServer() { stop(); }

uint16_t WebServer::start(uint16_t port) {
  server_ = std::make_unique<httplib::Server>();
  // One request per connection, as the client keeps none between calls; a
  // stop then never waits for an idle kept-alive connection.
  server_->set_keep_alive_max_count(1);
  // A connection that never sends its request holds a stop for this long at most.
  server_->set_read_timeout(2, 0);
  server_->set_write_timeout(2, 0);
  // Bodies are small forms, a voice clip at most.
  server_->set_payload_max_length(kMaxBody);
  // The voice upload: a multipart form, not signed.
  server_->Post(R"(/upload\.php)", [this](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.get_param_value("fileName");
    // The voice server keeps Ogg files under plain names only.
    bool has = req.has_file("inputfile") && voiceFileAccepted(name, req.get_file_value("inputfile").content);
    {
      std::lock_guard lock(mu_);
      // Refused uploads are recorded too. The flag is true because this form carries no signature
      // to check.
      keep(requests_, {req.path, {{"fileName", name}}, true});
      if (has) keep(voices_, {name, req.get_file_value("inputfile").content});
    }
    res.status = has ? 200 : 400;
    res.set_content("ok", "text/plain");
  });
  // The voice files, as the chat downloads them: by their plain names only.
  server_->Get(R"(/([A-Za-z0-9_.-]+\.ogg))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    std::lock_guard lock(mu_);
    // Searched from the newest back, so a name uploaded twice serves its latest content.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
      if (it->first == name && voiceFileAccepted(name, it->second)) return res.set_content(it->second, "audio/ogg");
    res.status = 404;
  });
  // Handlers are tried in the order they were added, so this catch-all has to come after the
  // upload route or it would take the uploads as well.
  server_->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    int status = 200;
    std::string body = handle(req.path, req.body, status);
    res.status = status;
    res.set_content(body, "application/json");
  });
  // Port 0 lets the system choose a free port; a given port comes back as itself, or as -1 when it
  // cannot be bound, which throws below.
  int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("web server: cannot listen on port " + std::to_string(port));
  port_ = static_cast<uint16_t>(bound);
  // Binding came first, on the caller's thread, so the port is known and a failure reaches the
  // caller.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop that came before the listening loop runs would not end it: start
  // returns once the loop runs.
  // (Bounded generously: on a loaded machine the thread may start late.)
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       !server_->is_running() && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

// The order matters: stop ends the listening loop, join waits for the thread that still uses
// server_, and only then is server_ freed. A second call finds nothing to do.
void WebServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

void WebServer::addServer(int64_t id, const std::string& name, const std::string& host, int port, bool recommended,
                          const std::string& state) {
  json e;
  e["srv_id"] = std::to_string(id);
  e["srv_name"] = name;
  e["domain"] = host;
  e["client_port"] = std::to_string(port);
  e["status"] = state;
  e["is_recommend"] = recommended ? 1 : 0;
  e["server_version"] = "1.0.0";
  std::lock_guard lock(mu_);
  servers_.push_back({id, e.dump()});
}

void WebServer::setMyServers(const std::string& account, std::vector<int64_t> ids) {
  std::lock_guard lock(mu_);
  mine_[account] = std::move(ids);
}

void WebServer::setNotice(const std::string& content) {
  std::lock_guard lock(mu_);
  notice_ = content;
}

std::string WebServer::tokenFor(const std::string& account) { return "tok-" + account; }

// Plans queue up per exact path, and the oldest is used until its times run out. With times 2 and
// then another plan, requests one and two get the first and request three the second. A times of 0
// still acts once.
void WebServer::fail(const std::string& path, Fault fault, int times, const std::string& errorcode, int slowMs,
                     int status) {
  std::lock_guard lock(mu_);
  plans_[path].push_back({fault, times, errorcode, slowMs, status});
}

std::vector<std::pair<std::string, std::string>> WebServer::voices() const {
  std::lock_guard lock(mu_);
  return voices_;
}

void WebServer::clearFaults() {
  std::lock_guard lock(mu_);
  plans_.clear();
}

void WebServer::replyOnce(const std::string& path, const std::string& body) {
  std::lock_guard lock(mu_);
  once_[path] = body;
}

std::vector<Request> WebServer::requests(const std::string& path) const {
  std::lock_guard lock(mu_);
  std::vector<Request> out;
  for (const auto& r : requests_) {
    if (path.empty() || r.path == path) out.push_back(r);
  }
  return out;
}

std::vector<int64_t> WebServer::loginSteps() const {
  std::vector<int64_t> out;
  for (const auto& r : requests(core::WebUtil::PATH_LOGIN_STEP)) {
    auto it = r.args.find("step");
    if (it != r.args.end()) out.push_back(std::strtoll(it->second.c_str(), nullptr, 10));
  }
  return out;
}

std::vector<std::string> WebServer::errors() const {
  std::vector<std::string> out;
  for (const auto& r : requests(core::WebUtil::PATH_ERROR)) {
    auto it = r.args.find("content");
    // A report without content adds an empty string, so the count of errors stays right;
    // loginSteps instead leaves out requests without a step.
    out.push_back(it == r.args.end() ? "" : it->second);
  }
  return out;
}

int WebServer::badSignatures() const {
  std::lock_guard lock(mu_);
  return badSignatures_;
}

// handle calls the clock while it holds mu_, so the function must not call back into this server.
void WebServer::setClock(std::function<int64_t()> seconds) {
  std::lock_guard lock(mu_);
  clock_ = std::move(seconds);
}

void WebServer::setOnPaid(std::function<bool(const PaidOrder&)> onPaid) {
  std::lock_guard lock(mu_);
  onPaid_ = std::move(onPaid);
}

// The order is marked paid before onPaid_ is told, so a second call meanwhile is refused and the
// order is not delivered twice. The callback runs without mu_ held and may use the server. If it
// refuses, or none is set, the mark is taken back and the order can be paid later.
bool WebServer::pay(const std::string& orderId) {
  PaidOrder order;
  std::function<bool(const PaidOrder&)> tell;
  {
    std::lock_guard lock(mu_);
    auto it = made_.find(orderId);
    if (it == made_.end() || it->second.paid) return false;
    it->second.paid = true;
    order = it->second.order;
    tell = onPaid_;
  }
  if (tell && tell(order)) return true;
  std::lock_guard lock(mu_);
  made_[orderId].paid = false;
  return false;
}

std::string WebServer::handle(const std::string& path, const std::string& body, int& httpStatus) {
  // Check the signed form.
  std::map<std::string, std::string> form;
  for (auto& [k, v] : core::Url::parseData(body)) form[k] = v;
  Request rec;
  rec.path = path;
  int64_t time = std::strtoll(form["time"].c_str(), nullptr, 10);
  // An absent sign fails before any comparison. The arguments are still parsed below, so a badly
  // signed request is recorded with them.
  rec.signatureOk = !form["sign"].empty() && core::WebUtil::signOf(form["data"], time, key_) == form["sign"];
  for (auto& [k, v] : core::Url::parseData(form["data"])) rec.args[k] = v;

  std::optional<Plan> plan;
  std::optional<std::string> once;
  {
    std::lock_guard lock(mu_);
    keep(requests_, rec);
    // Leaving here keeps planned faults and one-time replies for the next correctly signed
    // request.
    if (!rec.signatureOk) {
      ++badSignatures_;
      return R"({"status":0,"errorcode":"sign","data":{}})";
    }
    auto it = plans_.find(path);
    if (it != plans_.end() && !it->second.empty()) {
      plan = it->second.front();
      if (--it->second.front().times <= 0) it->second.erase(it->second.begin());
    }
    if (auto o = once_.find(path); o != once_.end()) {
      once = o->second;
      once_.erase(o);
    }
  }
  // Acted on after mu_ is released, so a Slow sleep does not hold up other requests. Slow and
  // MissingFields go on to the replies below, where a one-time reply comes first.
  if (plan) {
    switch (plan->fault) {
      case Fault::Http500: httpStatus = 500; return "error";
      case Fault::NotJson: return "<html>not json</html>";
      case Fault::FailStatus: {
        json r = {{"status", plan->status}, {"data", json::object()}};
        if (!plan->errorcode.empty()) r["errorcode"] = plan->errorcode;
        return r.dump();
      }
      case Fault::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(plan->slowMs)); break;
      case Fault::MissingFields: break;
    }
  }
  if (once) return *once;
  // Answered before the lock below because pay takes mu_ itself.
  if (path == core::WebUtil::PATH_PAY_NOTIFY) {
    const std::string id = rec.args["order_id"];
    json r = {{"status", pay(id) ? 1 : 0}, {"data", json::object()}};
    if (r["status"] == 0) r["errorcode"] = "order";
    return r.dump();
  }
  bool missing = plan && plan->fault == Fault::MissingFields;
  std::lock_guard lock(mu_);
  json reply = {{"status", 1}, {"errorcode", 0}};
  std::string p = path;
  // rfind with position 0 is a prefix test, so longer paths that begin with PATH_LOGIN end here
  // too. The first branch that matches answers.
  if (p.rfind(core::WebUtil::PATH_LOGIN, 0) == 0 || p == core::WebUtil::PATH_LOGIN_CHECK) {
    std::string account = rec.args["account_id"];
    if (missing) {
      reply["data"] = {{"account_id", account}};
    } else {
      reply["data"] = {{"account_id", account},
                       {"time", clock_ ? clock_() : static_cast<int64_t>(std::time(nullptr))},
                       {"token", tokenFor(account)},
                       {"adult", 1},
                       {"is_white", 0},
                       {"access_token", "at-" + account},
                       {"user_name", account}};
    }
  } else if (p == core::WebUtil::PATH_SERVER_LIST) {
    // The list first, then the envelope, as the real back end writes it.
    json players = json::object();
    for (int64_t id : mine_[rec.args["user_name"]]) players[std::to_string(id)] = {{"level", 1}};
    std::string list;
    for (const auto& s : servers_) {
      if (!list.empty()) list += ",";
      list += "\"" + std::to_string(s.id) + "\":" + s.json;
    }
    json env = {{"status", 1}, {"errorcode", 0}, {"data", {{"my_srv_player_info", players}}}};
    std::string rest = env.dump();
    if (missing) return rest;
    // Joins two pieces of text: substr(1) drops the envelope's opening brace, giving
    // {"srv_list":{...},"status":1,...}.
    return "{\"srv_list\":{" + list + "}," + rest.substr(1);
  } else if (p == core::WebUtil::PATH_LOGIN_NOTICE) {
    reply["data"] = missing ? json::object() : json{{"content", notice_}};
  } else if (p == core::WebUtil::PATH_SERVER_SINGLE) {
    int64_t want = std::strtoll(rec.args["srv_id"].c_str(), nullptr, 10);
    const Server* found = nullptr;
    for (const auto& s : servers_) {
      // An id of 0, or none given, settles on the first server unless a later one really has id 0.
      if (s.id == want || (!found && want == 0)) found = &s;
    }
    if (found && !missing) {
      json e = json::parse(found->json);
      e["is_hot_update"] = "0";
      reply["data"] = e;
    } else {
      reply["data"] = json::object();
    }
  } else if (p.rfind(core::WebUtil::PATH_ORDER, 0) == 0) {
    if (missing) {
      // This order is not stored, so paying "x" fails.
      reply["data"] = {{"order_id", "x"}};
    } else {
      const std::string id = "ord-" + std::to_string(++orders_);
      // Reads a decimal and drops the fraction: "6.50" gives 6, a missing argument 0.
      auto num = [&](const char* k) { return static_cast<int64_t>(std::strtod(rec.args[k].c_str(), nullptr)); };
      made_[id] = {{id, rec.args["account_id"], num("srv_id"), num("player_id"), num("itemId"), num("money")}, false};
      reply["data"] = {{"order_id", id}, {"url", url() + core::WebUtil::PATH_PAY_NOTIFY}};
    }
  } else if (p.rfind(core::WebUtil::PATH_CLIENT_IP, 0) == 0) {
    reply["data"] = missing ? json::object() : json{{"ip", "127.0.0.1"}, {"shenhe", 0}};
  } else {
    reply["data"] = json::object();
  }
  return reply.dump();
}

}  // namespace webserver
