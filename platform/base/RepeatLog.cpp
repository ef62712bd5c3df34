/*
 * Thins out floods of similar log lines. write opens a one-second window for a kind, passes its
 * first lines on and only counts the rest; the count goes out as one summary when a later write or
 * a flush finds the window over. Both work on the same table of kinds, so without either call a
 * finished burst stays unreported.
 */
#include "platform/base/RepeatLog.h"

#include "platform/base/Clock.h"

namespace platform::log {

void appendSummaryStart(std::string& out, std::string_view kind, size_t repeats) {
  out += kind;
  out += ": ";
  out += std::to_string(repeats);
  out += " more like it in the last second, the last: ";
}

void RepeatLog::summarise(const std::string& kind, Kind& k) {
  if (k.repeats == 0) return;
  std::string line;
  appendSummaryStart(line, kind, k.repeats);
  line += k.last;
  platform::log::write(k.level, line);
  k.repeats = 0;
  k.last.clear();
}

void RepeatLog::write(Level level, std::string_view kind, std::string_view text) {
  if (level < platform::log::level()) return;
  const double now = platform::clocks().coarseMonotonicSeconds();
  auto it = kinds_.find(kind);
  // With the table full, an unknown kind falls back to the shared entry, which may come on top of
  // the limit: 257 entries at most.
  if (it == kinds_.end() && kinds_.size() >= kMaxKinds) it = kinds_.find(std::string_view("other lines"));
  if (it == kinds_.end()) it = kinds_.emplace(kinds_.size() >= kMaxKinds ? "other lines" : std::string(kind), Kind{}).first;
  else if (now - it->second.since < kIntervalSeconds) {
    Kind& k = it->second;
    if (k.written < firstLines_) {
      ++k.written;
      platform::log::write(level, text);
      return;
    }
    ++k.repeats;
    // The summary is written at the level of the last counted line.
    k.level = level;
    k.last.assign(text);
    return;
  }
  Kind& k = it->second;
  summarise(it->first, k);
  k.since = now;
  k.written = 1;
  platform::log::write(level, text);
}

void RepeatLog::flush() {
  const double now = platform::clocks().coarseMonotonicSeconds();
  for (auto it = kinds_.begin(); it != kinds_.end();) {
    if (now - it->second.since < kIntervalSeconds) {
      ++it;
      continue;
    }
    summarise(it->first, it->second);
    // A kind quiet for a whole second is forgotten, so ids seen once cost nothing later.
    it = kinds_.erase(it);
  }
}

size_t RepeatLog::pending() const {
  size_t n = 0;
  for (const auto& [kind, k] : kinds_) n += k.repeats;
  return n;
}

}  // namespace platform::log
