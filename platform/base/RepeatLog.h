// Lines that a peer can make repeat without bound (one per refused frame,
// say). The first line of a kind in each second (or the first few, as the
// log is made) is written as it comes; the others of that second are only
// counted, and one summary line with their count and the last of them
// follows once the second is over. A kind's cost per repeat is a lookup and
// a clock read, never a line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/Log.h"

namespace platform::log {

class RepeatLog {
 public:
  static constexpr double kIntervalSeconds = 1.0;
  // Kinds followed at once; lines of further kinds share one kind.
  static constexpr size_t kMaxKinds = 256;

  // `firstLines`: the lines of a kind written as they come in each second (at least one).
  explicit RepeatLog(size_t firstLines = 1) : firstLines_(firstLines > 0 ? firstLines : 1) {}

  // `kind` groups the lines; `text` is the line itself, written as it stands.
  void write(Level level, std::string_view kind, std::string_view text);
  // Writes the summaries of the kinds whose second is over (the owner calls
  // it now and then, so a last burst is summarised without a later line).
  void flush();
  // Lines counted and not yet summarised, over all kinds.
  size_t pending() const;

 private:
  struct Kind {
    double since = 0;
    size_t written = 0;  // in this second
    size_t repeats = 0;
    Level level = Level::Info;
    std::string last;
  };
  static void summarise(const std::string& kind, Kind& k);

  size_t firstLines_;
  // Looked up by the caller's view of a kind, with no string made for it.
  struct KindHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Kind, KindHash, std::equal_to<>> kinds_;
};

}  // namespace platform::log
