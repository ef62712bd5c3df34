// Developer memory diagnostics of the desktop build.
//
// MemoryUtil, the call profiler: time and memory per function key. Memdetect,
// the line recorder: memory growth per source line. Both share one debug hook:
// starting one replaces the other. A script runtime would call them from its
// call/return and line hooks; compiled code has no such hooks, so here they
// are fed by explicit instrumentation points (MemoryUtil::Scope,
// Memdetect::onLine) and measure the process's resident memory.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace MemoryUtil {

struct Entry {
  std::string key;
  double lastMem = 0;      // KB at the call, corrected
  double totalAdd = 0;     // KB added over all calls
  double MaxAdd = 0;       // largest KB added by one call
  double startTime = 0;    // clock in ms at the call
  double totalTime = 0;    // ms over all calls
  double averageTime = 0;  // totalTime / count
  int count = 0;
  double Average = 0;      // totalAdd / count
};

// Memory in KB and the CPU clock in ms used by both tools (replaceable in tests).
void setMemorySource(std::function<double()> kb);
void setClockSource(std::function<double()> ms);
double memoryKB();
double clockMs();

// The function key: source ":" line ":" name ("C_FUNC" for native code, line
// 0 when unknown, "anonymous" without a name).
std::string functionKey(const std::string& source, int line, const std::string& name);

void Init();
void Start();
bool isStarted();
void MemeryClearAllLog();
void MemeryAddLog(const std::string& key);
void MemeryRecord(const std::string& key);
// Writes the report (the log and the hook stay as they are).
void PrintAllLog();
// Raises an error whose message is the memory in KB.
[[noreturn]] void PrintCurrentMem();
const std::map<std::string, Entry>& entries();
int ExcuteCount();
void setReportPath(const std::string& path);
const std::string& reportPath();

// An instrumentation point: a call on construction, its return on destruction.
class Scope {
 public:
  explicit Scope(std::string key) : key_(std::move(key)) {
    if (isStarted()) MemeryAddLog(key_);
  }
  ~Scope() {
    if (isStarted()) MemeryRecord(key_);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  std::string key_;
};

}  // namespace MemoryUtil

namespace Memdetect {

void StartRecordAlloc(bool igoreLine = false);
void StopRecordAllocAndDumpStat(const std::string& filename = "memAlloc.csv");
bool isRecording();
// A line has just finished in `source` (the instrumentation point).
void onLine(const std::string& source, int line);
// Recorded statistics: key -> {count, KB}; nullopt once dumped.
struct Stat {
  int count = 0;
  double kb = 0;
};
const std::optional<std::map<std::string, Stat>>& stats();
// Forgets everything (a restart, tests).
void reset();

}  // namespace Memdetect
