/*
 * Backs two debug tools with one process-wide state whose single hook field says which tool is
 * live, so they never run together. The profiler stores corrected memory and clock readings when a
 * call starts and adds the differences to that key's entry when it returns. The line recorder
 * compares each reading with the previous one and books growth under a source line. Both take
 * memory from memoryKB(), so an injected source serves them alike.
 */
#include "core/utils/MemoryUtil.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "core/base/Logging.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"

namespace {

enum class Hook { None, Profiler, Recorder };

// Each hook invocation costs the runtime this much memory; it is taken off
// the figures so the profiler does not count itself.
constexpr double kHookCostKB = 0.46025;

struct State {
  Hook hook = Hook::None;
  std::map<std::string, MemoryUtil::Entry> log;
  int excuteCount = 0;
  bool isPrintingLog = false;
  std::string reportPath = "callProfile.txt";
  // Left empty, these two sources fall back to the process's resident size and its CPU time.
  std::function<double()> memory;
  std::function<double()> clock;
  // Line recorder.
  std::optional<std::map<std::string, Memdetect::Stat>> stats = std::map<std::string, Memdetect::Stat>{};
  // The reading the next onLine call is measured against.
  double notedKB = 0;
  bool perLine = true;
};

State& st() {
  static State s;
  return s;
}

// The second field of statm is the resident size in pages, so 2560 pages of 4096 bytes give 10240
// KB. An unreadable file gives 0.
double residentKB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

}  // namespace

namespace MemoryUtil {

void setMemorySource(std::function<double()> kb) { st().memory = std::move(kb); }
void setClockSource(std::function<double()> ms) { st().clock = std::move(ms); }
double memoryKB() { return st().memory ? st().memory() : residentKB(); }
double clockMs() { return st().clock ? st().clock() : platform::clocks().processSeconds() * 1000.0; }

std::string functionKey(const std::string& source, int line, const std::string& name) {
  return (source.empty() ? std::string("C_FUNC") : source) + ":" + std::to_string(line) + ":" +
         (name.empty() ? std::string("anonymous") : name);
}

// The count must fall together with the log, because open entries hold readings corrected by it. A
// call still open at this point finds no entry on return and is skipped.
void MemeryClearAllLog() {
  st().log.clear();
  st().excuteCount = 0;
}

void Start() { st().hook = Hook::Profiler; }
bool isStarted() { return st().hook == Hook::Profiler; }

void Init() {
  MemeryClearAllLog();
  Start();
}

void MemeryAddLog(const std::string& key) {
  State& s = st();
  ++s.excuteCount;
  if (s.isPrintingLog) return;
  Entry& e = s.log[key];
  e.key = key;
  // Both ends subtract the running count, so just the hooks run in between are charged: a count of
  // 10 here and 13 at the return takes 3 * 0.46025 = 1.38075 KB off the growth.
  e.lastMem = memoryKB() - s.excuteCount * kHookCostKB;
  e.startTime = clockMs();
  e.count += 1;
}

void MemeryRecord(const std::string& key) {
  State& s = st();
  ++s.excuteCount;
  if (s.isPrintingLog) return;
  auto it = s.log.find(key);
  // A call that began before the profiler was started, or before the log was cleared, has no entry
  // to close.
  if (it == s.log.end()) return;
  Entry& e = it->second;
  const double ran = clockMs() - e.startTime;
  const double added = memoryKB() - e.lastMem - s.excuteCount * kHookCostKB;
  e.totalTime += ran;
  e.totalAdd += added;
  if (e.count > 0) {
    e.Average = e.totalAdd / e.count;
    e.averageTime = e.totalTime / e.count;
  }
  // MaxAdd starts at 0, so a call that frees memory never lowers it.
  if (added > e.MaxAdd) e.MaxAdd = added;
}

void PrintAllLog() {
  State& s = st();
  // While this is set, the two hook functions leave the map alone, which keeps the collected entry
  // pointers and their figures steady. The hook count still advances.
  s.isPrintingLog = true;
  std::vector<const Entry*> sorted;
  for (const auto& [k, e] : s.log) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
    if (a->averageTime != b->averageTime) return a->averageTime > b->averageTime;
    return a->totalTime > b->totalTime;
  });
  std::string text;
  char line[1024];
  for (const Entry* e : sorted) {
    // Entries with neither average growth nor measured time are left out of the report.
    if (!(e->Average > 0 || e->totalTime > 0)) continue;
    std::snprintf(line, sizeof line, " %s  totalTime=%d  Count=%d  averageTime=%d\n", e->key.c_str(),
                  static_cast<int>(e->totalTime), e->count, static_cast<int>(e->averageTime));
    text += line;
  }
  std::ofstream out(s.reportPath, std::ios::binary | std::ios::trunc);
  if (out)
    out << text;
  else
    core::log_error("can't open file:" + s.reportPath);
  s.isPrintingLog = false;
}

void PrintCurrentMem() { platform::raise(std::to_string(memoryKB())); }

const std::map<std::string, Entry>& entries() { return st().log; }
int ExcuteCount() { return st().excuteCount; }
void setReportPath(const std::string& path) { st().reportPath = path; }
const std::string& reportPath() { return st().reportPath; }

}  // namespace MemoryUtil

namespace Memdetect {

void StartRecordAlloc(bool igoreLine) {
  State& s = st();
  // With either hook active the call ends it and dumps instead of starting a recording, so a
  // second call acts as the stop.
  if (s.hook != Hook::None) {
    StopRecordAllocAndDumpStat();
    return;
  }
  s.stats = std::map<std::string, Stat>{};
  s.notedKB = MemoryUtil::memoryKB();
  s.perLine = !igoreLine;
  s.hook = Hook::Recorder;
}

void StopRecordAllocAndDumpStat(const std::string& filename) {
  State& s = st();
  s.hook = Hook::None;
  if (!s.stats) return;
  std::vector<std::pair<std::string, Stat>> sorted(s.stats->begin(), s.stats->end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.kb > b.second.kb; });
  std::ofstream out(filename, std::ios::binary | std::ios::trunc);
  // Returning here keeps the statistics, so another dump can be tried with a different filename.
  if (!out) {
    core::log_error("can't open file:" + filename);
    return;
  }
  out << "fileLine, count, mem K, avg K\n";
  char line[1024];
  for (const auto& [key, stat] : sorted) {
    // An entry is created together with its first increment, so the divisor is at least 1.
    std::snprintf(line, sizeof line, "%s, %d, %f, %f\n", key.c_str(), stat.count, stat.kb, stat.kb / stat.count);
    out << line;
  }
  s.stats.reset();
}

bool isRecording() { return st().hook == Hook::Recorder; }

void onLine(const std::string& source, int line) {
  State& s = st();
  if (s.hook != Hook::Recorder || !s.stats) return;
  const double growth = MemoryUtil::memoryKB() - s.notedKB;
  if (growth > 0.000001) {
    const std::string key = s.perLine ? source + "__" + std::to_string(line - 1) : source;
    Stat& stat = (*s.stats)[key];
    stat.count += 1;
    stat.kb += growth;
  }
  // Read again after the update, so memory taken by the statistics map itself is not charged to
  // the next line. The baseline also follows a drop.
  s.notedKB = MemoryUtil::memoryKB();
}

const std::optional<std::map<std::string, Stat>>& stats() { return st().stats; }

// Injected sources and the report path survive this.
void reset() {
  State& s = st();
  s.hook = Hook::None;
  s.log.clear();
  s.excuteCount = 0;
  s.stats = std::map<std::string, Stat>{};
}

}  // namespace Memdetect
