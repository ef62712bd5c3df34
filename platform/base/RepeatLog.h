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

#include "platform/base/Clock.h"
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

// Appends the start of a summary line ("<kind>: <count> more like it in
// the last second, the last: "); the last line's words follow it.
void appendSummaryStart(std::string& out, std::string_view kind, size_t repeats);

// One kind of line, as RepeatLog writes it, whose words are made only when
// a line is written: the caller hands the facts of each line and a way to
// word them. A repeat costs a coarse clock read and a copy of its facts (the
// last are kept for the summary): nothing is worded, made or looked up.
template <class Facts>
class WordedRepeats {
 public:
  static constexpr double kIntervalSeconds = RepeatLog::kIntervalSeconds;
  // Appends the line of `facts` to `out`.
  using Wording = std::function<void(const Facts& facts, std::string& out)>;

  WordedRepeats(Level level, std::string kind, Wording word, size_t firstLines = 1)
      : level_(level), kind_(std::move(kind)), word_(std::move(word)), firstLines_(firstLines > 0 ? firstLines : 1) {}

  void write(const Facts& facts) {
    if (level_ < platform::log::level()) return;
    const double now = platform::clocks().coarseMonotonicSeconds();
    if (running_ && now - since_ < kIntervalSeconds) {
      if (written_ < firstLines_) {
        ++written_;
        say(facts);
        return;
      }
      ++repeats_;
      last_ = facts;
      return;
    }
    summarise();
    running_ = true;
    since_ = now;
    written_ = 1;
    say(facts);
  }
  // Writes the summary once the second is over (as RepeatLog::flush).
  void flush() {
    if (!running_ || platform::clocks().coarseMonotonicSeconds() - since_ < kIntervalSeconds) return;
    summarise();
    running_ = false;
  }
  // Lines counted and not yet summarised.
  size_t pending() const { return repeats_; }

 private:
  void say(const Facts& facts) {
    line_.clear();
    word_(facts, line_);
    platform::log::write(level_, line_);
  }
  void summarise() {
    if (repeats_ == 0) return;
    line_.clear();
    appendSummaryStart(line_, kind_, repeats_);
    word_(last_, line_);
    repeats_ = 0;
    platform::log::write(level_, line_);
  }

  Level level_;
  std::string kind_;
  Wording word_;
  size_t firstLines_;
  bool running_ = false;  // a second is being counted
  double since_ = 0;
  size_t written_ = 0;  // in this second
  size_t repeats_ = 0;
  Facts last_{};
  std::string line_;  // the room every line is worded in
};

}  // namespace platform::log
