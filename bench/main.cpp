// Benchmark entry point. Comparisons are named "<Group>:<variant>[/args]"; the
// variant "ours" is the client's own code and every other variant of the same
// group and arguments is a reference. After the run one line per pair prints
// time(ours) / time(reference), so a ratio below 1 means ours is faster.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string group;
  std::string variant;
  std::string args;
  double seconds = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      auto colon = name.find(':');
      if (colon == std::string::npos) continue;
      Entry e;
      e.group = name.substr(0, colon);
      std::string rest = name.substr(colon + 1);
      auto slash = rest.find('/');
      e.variant = rest.substr(0, slash);
      e.args = slash == std::string::npos ? "" : rest.substr(slash);
      e.seconds = run.GetAdjustedRealTime();
      entries_.push_back(e);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::map<std::string, double> ours;
    for (const Entry& e : entries_)
      if (e.variant == "ours") ours[e.group + e.args] = e.seconds;
    std::printf("\nRatios, time(ours) / time(reference):\n");
    for (const Entry& e : entries_) {
      if (e.variant == "ours") continue;
      auto it = ours.find(e.group + e.args);
      if (it == ours.end() || e.seconds <= 0) continue;
      std::printf("  %-50s ours / %-22s = %7.3f\n", (e.group + e.args).c_str(), e.variant.c_str(),
                  it->second / e.seconds);
    }
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
