// Benchmark entry point. Comparisons are named "<Group>:<variant>[/args]"; the
// variant "ours" is the client's own code and every other variant of the same
// group and arguments is a reference. After the run one line per pair prints
// time(ours) / time(reference), so a ratio below 1 means ours is faster.
//
// Ours and its reference run at different moments of the run, and on a shared
// machine one moment can be a quarter slower than the next. So unless the
// command line says otherwise, every benchmark runs three times in a row and
// each ratio is that of the medians: one slow run alone cannot decide a
// ratio. (The runs are not shuffled among benchmarks: some benchmarks keep a
// fixture that another one's set-up would overturn.) Given
// --benchmark_repetitions, the run is as asked, but for the benchmarks of a
// few nanoseconds, which always take the runs bench_steady.h gives them,
// ours and its reference in turn. The files benchmarks write go
// to a temporary folder of the run's own.
//
// A comparison whose figure is not a time (a memory, the slowest of a set of
// windows against its goal) gives it as the counter "measure": the ratio is
// then that of the measures.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "run_folder.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The arguments of a run's name ("/512"), without the parts that only say
  // how it was run (iterations, repetitions, minimum time, manual time): a
  // pair compares the same arguments however each side is run.
  static std::string arguments(const std::string& suffix) {
    std::string out;
    for (size_t at = 0; at < suffix.size();) {
      size_t next = suffix.find('/', at + 1);
      if (next == std::string::npos) next = suffix.size();
      const std::string part = suffix.substr(at, next - at);
      bool how = false;
      for (const char* p : {"/iterations:", "/repeats:", "/min_time:", "/manual_time", "/real_time", "/threads:"})
        how = how || part.rfind(p, 0) == 0;
      if (!how) out += part;
      at = next;
    }
    return out;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The repetitions' own runs when they are shown, else their median.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      std::string name = run.run_name.str();
      auto colon = name.find(':');
      if (colon == std::string::npos) continue;
      std::string rest = name.substr(colon + 1);
      auto slash = rest.find('/');
      const std::string pair = name.substr(0, colon) + arguments(slash == std::string::npos ? "" : rest.substr(slash));
      const std::string variant = rest.substr(0, slash);
      Times& t = times_[pair][variant];
      auto measure = run.counters.find("measure");
      (median ? t.medians : t.runs).push_back(measure != run.counters.end() ? double(measure->second)
                                                                            : run.GetAdjustedRealTime());
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios, time(ours) / time(reference), of the medians of each one's runs:\n");
    for (const auto& [pair, variants] : times_) {
      auto ours = variants.find("ours");
      if (ours == variants.end()) continue;
      for (const auto& [variant, theirs] : variants) {
        if (variant == "ours") continue;
        const double mine = ours->second.median(), reference = theirs.median();
        if (mine <= 0 || reference <= 0) continue;
        std::printf("  %-50s ours / %-22s = %7.3f  (%zu and %zu runs)\n", pair.c_str(), variant.c_str(),
                    mine / reference, ours->second.count(), theirs.count());
      }
    }
  }

 private:
  struct Times {
    std::vector<double> runs, medians;
    size_t count() const { return runs.empty() ? medians.size() : runs.size(); }
    double median() const {
      std::vector<double> v = runs.empty() ? medians : runs;
      if (v.empty()) return 0;
      std::sort(v.begin(), v.end());
      const size_t n = v.size();
      return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
  };
  std::map<std::string, std::map<std::string, Times>> times_;
};

}  // namespace

// The crowded town's memory, measured in a run of its own (player_waits_bench.cpp).
int clientBenchTownMemory();

int main(int argc, char** argv) {
  // The benchmarks' files go to a temporary folder of this run's own (the
  // system's temporary folder, for the run), so two runs on one machine never
  // share a name; it is removed at the end.
  std::string own = (std::filesystem::temp_directory_path() / "client_bench_XXXXXX").string();
  if (::mkdtemp(own.data()) == nullptr) {
    std::fprintf(stderr, "client_bench: cannot make a temporary folder under %s\n",
                 std::filesystem::temp_directory_path().c_str());
    return 1;
  }
  bench::setRunFolder(own);
  // Whatever a library or a child process puts in the system's temporary
  // folder lands in the run's folder too.
  ::setenv("TMPDIR", own.c_str(), 1);
  if (argc == 2 && std::strcmp(argv[1], "--town-memory") == 0) {
    const int status = clientBenchTownMemory();
    std::fflush(stdout);
    std::error_code ec;
    std::filesystem::remove_all(own, ec);
    // What the measuring run built is not taken down: the process ends here.
    std::_Exit(status);
  }
  std::vector<char*> args(argv, argv + argc);
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitionsGiven = true;
  char repetitions[] = "--benchmark_repetitions=3";
  if (!repetitionsGiven) args.insert(args.begin() + 1, repetitions);
  int count = int(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    std::error_code ec;
    std::filesystem::remove_all(own, ec);
    return 1;
  }
  // The client always runs worker threads (the network's, the texture
  // loader's), and once a process has started one, the C++ library counts
  // every shared reference with atomic operations for the rest of its life.
  // A thread started before any benchmark puts each one in the client's own
  // state, however the run is filtered: else a benchmark run alone counts
  // plainly, and the same one in the whole run counts atomically once some
  // earlier benchmark has started a thread.
  std::thread([] {}).join();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(own, ec);
  return 0;
}
