/*
 * Serves files held in memory over HTTP on the loopback address, and can answer chosen requests
 * wrongly, slowly or only in part. start binds the port and runs the listener on its own thread;
 * httplib then calls serve from its threads while the owner changes files and faults. The mutex m_
 * guards the files, the faults, the request log and the state of slow answers. Slow answers can
 * wait on slowGate_, which openSlowGate and stop release.
 */
#include "tools/contentserver/ContentServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools::contentserver {

namespace {

constexpr size_t kKeptRequests = 10000;

// Requests arrive as "/a/b" while files are stored as "a/b". One leading slash is removed.
std::string stripSlash(const std::string& path) {
  return !path.empty() && path[0] == '/' ? path.substr(1) : path;
}

}  // namespace

ContentServer::ContentServer() = default;

// The handlers use this object, and destroying a thread that is still joinable would end the
// program.
ContentServer::~ContentServer() { stop(); }

// Returns the bound port, or 0 on failure; a server already running is stopped first. server_,
// thread_ and port_ are not under m_, so starting and stopping belong to one thread.
int ContentServer::start(int port) {
  stop();
  {
    std::lock_guard<std::mutex> lock(m_);
    // An earlier stop left this set, and slow answers would end at once.
    stopping_ = false;
  }
  server_ = std::make_unique<httplib::Server>();
  // One request per connection, so idle connections do not occupy server threads.
  server_->set_keep_alive_max_count(1);
  // Only GET requests are served: no body is ever needed.
  server_->set_payload_max_length(64 * 1024);
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serve(&req, &res); });
  if (port == 0) {
    // Port 0 lets the system choose a free port, which url() then uses.
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : 0;
  }
  if (port_ <= 0) {
    server_.reset();
    port_ = 0;
    return 0;
  }
  httplib::Server* s = server_.get();
  // Binding came first, so a failure is known before any thread exists. The raw pointer stays
  // valid because stop() joins this thread before it frees the server.
  thread_ = std::thread([s] { s->listen_after_bind(); });
  // stop() only reaches a server that is listening.
  // (Bounded generously: on a loaded machine the thread may start late.)
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       !s->is_running() && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void ContentServer::stop() {
  if (!server_) return;
  // A held slow answer would keep its connection's thread from ending: it
  // ends there, short, rather than sending the rest while the server stops.
  {
    // Setting the flag under the lock keeps a slow answer from missing the wake-up between its
    // check and its wait.
    std::lock_guard<std::mutex> lock(m_);
    stopping_ = true;
  }
  slowGate_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

bool ContentServer::running() const { return server_ != nullptr; }

std::string ContentServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void ContentServer::put(const std::string& path, std::string bytes) {
  std::lock_guard<std::mutex> lock(m_);
  // Replaces the pointer, not the bytes, so an answer already under way finishes with the old
  // contents.
  files_[path] = std::make_shared<const std::string>(std::move(bytes));
}

void ContentServer::remove(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_);
  files_.erase(path);
}

bool ContentServer::has(const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_);
  return files_.count(path) != 0;
}

// A positive count is used up request by request, 0 turns the fault off and a negative count never
// runs out. A new call replaces the path's earlier fault.
void ContentServer::setFault(const std::string& path, Fault fault, int times) {
  std::lock_guard<std::mutex> lock(m_);
  faults_[path] = FaultSlot{fault, times};
}

void ContentServer::setDefaultFault(Fault fault, int times) {
  std::lock_guard<std::mutex> lock(m_);
  defaultFault_ = FaultSlot{fault, times};
}

void ContentServer::clearFaults() {
  std::lock_guard<std::mutex> lock(m_);
  faults_.clear();
  defaultFault_ = FaultSlot{};
}

void ContentServer::setSlowPause(std::chrono::milliseconds pause) {
  std::lock_guard<std::mutex> lock(m_);
  slowPause_ = pause;
}

// The limit is tested before each piece of at most 1024 bytes, so an answer may pass it: with 1500
// and full pieces, those at 0 and 1024 go out and the answer waits at 2048.
void ContentServer::holdSlowAnswersAfter(size_t bytes) {
  std::lock_guard<std::mutex> lock(m_);
  slowHold_ = bytes;
}

void ContentServer::openSlowGate() {
  {
    std::lock_guard<std::mutex> lock(m_);
    // No offset reaches this value, so later slow answers are not held either.
    slowHold_ = SIZE_MAX;
  }
  slowGate_.notify_all();
}

// Counts the answers held at this moment, not those held so far. False when the time runs out
// first.
bool ContentServer::waitForHeldAnswers(size_t count, std::chrono::milliseconds within) {
  std::unique_lock<std::mutex> lock(m_);
  return slowGate_.wait_for(lock, within, [&] { return held_ >= count; });
}

void ContentServer::setRangesAllowed(bool allowed) {
  std::lock_guard<std::mutex> lock(m_);
  rangesAllowed_ = allowed;
}

// Counts only requests still in the log, which serve trims and clearRequests empties.
int ContentServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_);
  int n = 0;
  for (const auto& r : requests_) n += r.path == path ? 1 : 0;
  return n;
}

std::vector<RequestRecord> ContentServer::requests() const {
  std::lock_guard<std::mutex> lock(m_);
  return requests_;
}

void ContentServer::clearRequests() {
  std::lock_guard<std::mutex> lock(m_);
  requests_.clear();
}

// The caller must hold m_, as counts change here. A path's own entry wins even when it is used up
// or None, so setting None for a path exempts it from the default fault.
Fault ContentServer::takeFault(const std::string& path) {
  auto take = [](FaultSlot& slot) {
    if (slot.fault == Fault::None || slot.times == 0) return Fault::None;
    if (slot.times > 0) --slot.times;
    return slot.fault;
  };
  auto it = faults_.find(path);
  if (it != faults_.end()) return take(it->second);
  return take(defaultFault_);
}

void ContentServer::serve(const void* request, void* response) {
  const auto& req = *static_cast<const httplib::Request*>(request);
  auto& res = *static_cast<httplib::Response*>(response);
  std::string path = stripSlash(req.path);
  std::string query;
  auto q = req.target.find('?');
  if (q != std::string::npos) query = req.target.substr(q + 1);

  std::shared_ptr<const std::string> data;
  Fault fault;
  std::chrono::milliseconds pause;
  {
    std::lock_guard<std::mutex> lock(m_);
    // The latest requests are kept for tests to read, not all of them.
    requests_.push_back(RequestRecord{path, query, req.get_header_value("Range")});
    // The log may grow to 12500 before it is cut to 10000, so the costly erase at the front
    // happens once in about 2500 requests.
    if (requests_.size() > kKeptRequests + kKeptRequests / 4)
      requests_.erase(requests_.begin(), requests_.end() - kKeptRequests);
    fault = takeFault(path);
    pause = slowPause_;
    // Without its parsed ranges the request is answered with the whole file; the log above still
    // shows the Range header.
    if (!rangesAllowed_) const_cast<httplib::Request&>(req).ranges.clear();
    auto it = files_.find(path);
    // Sharing the bytes lets the lock go before the answer is sent.
    if (it != files_.end()) data = it->second;
  }
  // ServerError also applies to paths with no file; any other fault there gives 404. Past these
  // two checks data is never null.
  if (fault == Fault::NotFound || (!data && fault != Fault::ServerError)) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  if (fault == Fault::ServerError) {
    res.status = 500;
    res.set_content("server error", "text/plain");
    return;
  }
  const std::string type = "application/octet-stream";
  switch (fault) {
    // Changes the middle byte and keeps the length, so a size check passes but the checksum
    // differs. An empty file gets one byte, having none to change.
    case Fault::WrongMd5: {
      std::string bytes = *data;
      if (bytes.empty()) bytes = "x";
      bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
      res.set_content(bytes, type);
      return;
    }
    // The announced length is that of the half, so the transfer itself looks complete: 10 bytes
    // arrive as 5.
    case Fault::CutShort:
      res.set_content(data->substr(0, data->size() / 2), type);
      return;
    // Announces the full length but sends nothing past the half; returning false makes httplib
    // break off the connection. The provider runs after serve has returned, so it keeps its own
    // share of the data.
    case Fault::CloseMidway: {
      size_t cut = data->size() / 2;
      res.set_content_provider(data->size(), type, [data, cut](size_t offset, size_t length, httplib::DataSink& sink) {
        if (offset >= cut) return false;
        size_t n = std::min(length, cut - offset);
        sink.write(data->data() + offset, n);
        return false;
      });
      return;
    }
    case Fault::Slow:
      // httplib calls this again until the length is sent. With a pause of 50 ms, 10 KiB in full
      // pieces takes ten calls and at least 500 ms. The pause is fixed when the request arrives,
      // but the hold limit is read anew for each piece.
      res.set_content_provider(data->size(), type,
                               [this, data, pause](size_t offset, size_t length, httplib::DataSink& sink) {
                                 {
                                   std::unique_lock<std::mutex> lock(m_);
                                   if (offset >= slowHold_) {
                                     ++held_;
                                     // Wakes waitForHeldAnswers, which waits on the same
                                     // condition.
                                     slowGate_.notify_all();
                                     slowGate_.wait(lock, [&] { return offset < slowHold_ || stopping_; });
                                     --held_;
                                   }
                                   if (stopping_) return false;
                                 }
                                 size_t n = std::min<size_t>(length, 1024);
                                 // The lock is already released, so the pause does not block other
                                 // requests or the control calls.
                                 std::this_thread::sleep_for(pause);
                                 return sink.write(data->data() + offset, n);
                               });
      return;
    default:
      res.set_content(*data, type);
      return;
  }
}

std::string ContentServer::md5(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High half first, so byte 0xa3 becomes "a3"; the 16 bytes give 32 lowercase digits.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// Returns the bytes of an SQLite database holding the rows. It is built in a temporary file, read
// back and removed.
std::string ContentServer::fileMapBytes(const std::vector<MapRow>& rows) {
  namespace fs = std::filesystem;
  static int counter = 0;
  // The process id and the counter keep names apart between processes and between calls.
  fs::path file = fs::temp_directory_path() /
                  ("contentserver-map-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db");
  // A file left by an earlier process with the same id would already hold the table.
  fs::remove(file);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // SQLite hands out a handle even when opening fails, and it must still be closed.
    sqlite3_close(db);
    throw std::runtime_error("cannot create a file map");
  }
  sqlite3_exec(db, "CREATE TABLE fileMap(filename TEXT, md5 TEXT, size INTEGER, row INTEGER, col INTEGER)", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO fileMap VALUES(?,?,?,?,?)", -1, &st, nullptr);
  for (const auto& r : rows) {
    sqlite3_bind_text(st, 1, r.filename.c_str(), static_cast<int>(r.filename.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, r.md5.c_str(), static_cast<int>(r.md5.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 3, r.size);
    sqlite3_bind_int64(st, 4, r.row);
    sqlite3_bind_int64(st, 5, r.col);
    sqlite3_step(st);
    // A statement must be reset before it can be bound and run for the next row.
    sqlite3_reset(st);
  }
  // sqlite3_close refuses while a statement is open, so this comes first.
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  in.close();
  fs::remove(file);
  return s.str();
}

}  // namespace tools::contentserver
