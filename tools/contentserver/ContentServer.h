// A small stand-in for the content server, for tests: serves files by path
// (the version record, the file maps, content files and map tiles) on
// loopback, on an ephemeral port, from a thread of its own. Faults can be set
// per path: wrong bytes, a file cut short, a connection closed in the middle,
// 404, 500, a slow answer; stop() takes the whole server down.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tools::contentserver {

enum class Fault {
  None,
  WrongMd5,     // one byte of the file is changed
  CutShort,     // the answer is whole but holds only the first half of the file
  CloseMidway,  // the full length is announced, half is sent, the connection closes
  NotFound,     // 404
  ServerError,  // 500
  Slow,         // sent in small pieces with a pause between them
};

struct RequestRecord {
  std::string path;   // without the leading "/"
  std::string query;  // the parameters as "k=v&k=v", in the order received
  std::string range;  // the Range header, "" when none
};

struct MapRow {
  std::string filename;
  std::string md5;
  int64_t size = 0;
  int64_t row = 0;
  int64_t col = 0;
};

class ContentServer {
 public:
  ContentServer();
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Starts listening on 127.0.0.1: the given port, or an ephemeral one (0).
  // Returns the port, or 0 when it could not bind.
  int start(int port = 0);
  // Takes the server down: connections to its port are refused until start().
  void stop();
  bool running() const;
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" followed by the path.
  std::string url(const std::string& path = "") const;

  void put(const std::string& path, std::string bytes);
  void remove(const std::string& path);
  bool has(const std::string& path) const;

  // The next `times` requests of the path get the fault (-1: every request).
  void setFault(const std::string& path, Fault fault, int times = -1);
  // A fault for every path without one of its own.
  void setDefaultFault(Fault fault, int times = -1);
  void clearFaults();
  // Pause between pieces of a slow answer (default 50 ms per 1 KB).
  void setSlowPause(std::chrono::milliseconds pause);
  // Slow answers stop once they have sent `bytes` until openSlowGate() (or
  // stop()): a test sees the moment between two pieces for as long as it
  // needs, whatever the machine's load.
  void holdSlowAnswersAfter(size_t bytes);
  void openSlowGate();
  // Waits until `count` slow answers wait at the gate (false when `within` ran out first).
  bool waitForHeldAnswers(size_t count, std::chrono::milliseconds within);
  // Whether range requests are answered with the asked part (default true);
  // without, every answer is the whole file with status 200.
  void setRangesAllowed(bool allowed);

  int hits(const std::string& path) const;
  std::vector<RequestRecord> requests() const;
  void clearRequests();

  static std::string md5(const std::string& bytes);
  // The bytes of an SQLite database holding the table fileMap with the rows.
  static std::string fileMapBytes(const std::vector<MapRow>& rows);

 private:
  struct FaultSlot {
    Fault fault = Fault::None;
    int times = 0;
  };
  Fault takeFault(const std::string& path);
  void serve(const void* request, void* response);

  mutable std::mutex m_;
  std::map<std::string, std::shared_ptr<const std::string>> files_;
  std::map<std::string, FaultSlot> faults_;
  FaultSlot defaultFault_;
  std::vector<RequestRecord> requests_;
  std::chrono::milliseconds slowPause_{50};
  size_t slowHold_ = SIZE_MAX;  // slow answers wait at this many bytes sent
  std::condition_variable slowGate_;
  size_t held_ = 0;  // slow answers waiting at the gate
  bool stopping_ = false;  // stop() has begun: held answers end short
  bool rangesAllowed_ = true;

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace tools::contentserver
