// The stand-in server's calendar: the opening date, the last merge date and
// the merge count, the cross-server start date and a clock offset. Days are
// counted at midnight UTC+8, as the real servers count them; the calendar is
// pushed to the client as the real server does (server_date with the dates
// and the clock, the merge count and the cross-server start as server-wide
// records) at world entry and whenever the calendar moves. Its settings come
// from the program's options (parseOption) or a GM command:
//
//   @calendar open <date>      the opening date
//   @calendar merge <date> [n] the last merge date (0: never merged) and the merge count
//   @calendar count <n>        the merge count
//   @calendar cross <date>     the cross-server start (0: none)
//   @calendar clock <moment>   moves the clock to yyyymmddhhmmss (UTC+8)
//   @calendar offset <seconds> the clock runs that far ahead of the system clock
//
// A date is yyyymmdd, "today", or "today-N" / "today+N" (days from today on
// the server's clock).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
class Gm;
class World;

class ServerCalendar {
 public:
  static constexpr int64_t kZoneSeconds = 8 * 3600;  // the servers' days turn at midnight UTC+8
  static constexpr int64_t kMergeCountType = 5013;   // the server-wide merge-count record (key 1)
  static constexpr int64_t kCrossInfoType = 5006;    // the cross-server record: key 0 the start, key 1 set
  static constexpr int64_t kMsgUsage = 50010;        // the GM command's usage line

  struct Settings {
    std::optional<std::string> openDate, mergeDate, crossDate;
    std::optional<int64_t> mergeCount;
    std::optional<int64_t> clockOffsetSeconds;
    std::optional<std::string> clock;  // yyyymmddhhmmss, UTC+8
  };

  // The program's options, one line each, for --help.
  static std::string optionsHelp();
  // Takes the option at argv[i] (and its value) into `s`: true when it was
  // one of the calendar's options (i then stands on its value); an option of
  // the calendar without a valid value sets `error`.
  static bool parseOption(int argc, char** argv, int& i, Settings& s, std::string& error);

  // The calendar of `server`; a server opened today unless set otherwise.
  explicit ServerCalendar(GameServer& server);
  ~ServerCalendar();
  ServerCalendar(const ServerCalendar&) = delete;
  ServerCalendar& operator=(const ServerCalendar&) = delete;

  // Applies settings (dates relative to the server's clock now, after a
  // clock setting moved it; with a clock and no opening date the server
  // opened on the clock's day); false with `error` set when a value is not a
  // date.
  bool apply(const Settings& s, std::string& error);
  // The GM command "@calendar ..." on `gm`.
  void installGmCommand(const std::shared_ptr<Gm>& gm);

  // The calendar, for the server's features (any thread; under the server's
  // lock use the locked forms).
  int64_t openDate() const;
  int64_t mergeDate() const;
  int64_t mergeCount() const;
  int64_t crossDate() const;
  // Server day since a date (yyyymmdd, day 1 on the date itself; 0 before it or for none) at a moment.
  static int64_t dayOf(int64_t yyyymmdd, int64_t nowMs);
  int64_t openDay(int64_t nowMs) const { return dayOf(openDate(), nowMs); }
  int64_t mergeDay(int64_t nowMs) const { return dayOf(mergeDate(), nowMs); }
  int64_t crossDay(int64_t nowMs) const { return dayOf(crossDate(), nowMs); }
  // The calendar date (yyyymmdd) and the seconds since midnight of a moment, at UTC+8.
  static int64_t dateOf(int64_t nowMs);
  static int64_t secondsOfDay(int64_t nowMs);
  // The epoch milliseconds of midnight UTC+8 starting a date; 0 for no date.
  static int64_t midnightOf(int64_t yyyymmdd);
  // A date text (yyyymmdd, today, today±N) read on the server's clock; nothing when it is none.
  static std::optional<int64_t> readDate(const std::string& text, int64_t nowMs);

  // Runs at each midnight UTC+8 under the server's lock (daily resets of the
  // features' records), in the order added.
  using DayChange = std::function<void(World& w, int64_t nowMs)>;
  void onDayChange(DayChange f);

 private:
  struct State;
  void lockedPush(World& w);
  // Carries out "@calendar ..." (the words after the verb's); false for a bad command.
  bool lockedCommand(const std::vector<std::string>& words);
  GameServer& server_;
  std::shared_ptr<State> state_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
