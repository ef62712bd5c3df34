/*
 * Keeps the server's opening, merge and cross-server dates, and tells the features when the day at
 * UTC+8 changes. The constructor publishes the default dates, adds a hook that sends the merge and
 * cross-server records at world entry, and puts one day watch on both the tick and the clock.
 * Options pass through parseOption and apply, GM commands through lockedCommand; either way the
 * dates land in State, then in the server's own records, and are pushed to the clients. State's
 * mutex guards the dates and the callback list, and is released before day callbacks run, so they
 * may ask for the dates.
 */
#include "tools/gameserver/ServerCalendar.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "core/base/Value.h"
#include "core/utils/Calendar.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/World.h"

namespace gameserver {

using core::Value;

// Held by a shared_ptr so that the day watch can keep a weak_ptr to it and do nothing once the
// calendar has gone.
struct ServerCalendar::State {
  std::mutex mu;
  int64_t openDate = 0, mergeDate = 0, mergeCount = 0, crossDate = 0;
  // -1 until the first watch call, which only notes the day and runs no callbacks.
  int64_t lastDay = -1;  // days since the epoch at UTC+8 of the last tick
  std::vector<DayChange> dayChanges;
};

namespace {

// The whole text must be a number: "12x" or an empty text fails and leaves `out` as it was. A
// leading sign is accepted, which readDate needs for the "-3" of "today-3".
bool readInt(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end) return false;
  out = v;
  return true;
}

// Rounds down for negative seconds as well, where plain division would round towards zero: s = -1
// gives (-1 - 86399) / 86400 = -1, the day before day 0.
int64_t zoneDay(int64_t nowMs) {
  const int64_t s = nowMs / 1000 + ServerCalendar::kZoneSeconds;
  return s >= 0 ? s / 86400 : (s - 86399) / 86400;
}

ModuleRecord mergeCountRecord(int64_t count) {
  ModuleRecord r;
  r.ints[1] = count;
  return r;
}

// Key 1 is derived from the date, so the flag and the start date cannot disagree.
ModuleRecord crossRecord(int64_t date) {
  ModuleRecord r;
  r.ints[0] = date;
  r.ints[1] = date > 0 ? 1 : 0;
  return r;
}

const char* kHelp =
    "  --open-date DATE      the opening date (yyyymmdd, today, today-N); default today\n"
    "                        (the clock's day with --clock)\n"
    "  --merge-date DATE     the last merge date (0: never merged, the default)\n"
    "  --merge-count N       the merge count (default 1 with a merge date, else 0)\n"
    "  --cross-date DATE     the cross-server start date (0: none, the default)\n"
    "  --clock-offset SECS   the server clock runs that far ahead of the system clock\n"
    "  --clock MOMENT        the server clock starts at yyyymmddhhmmss (UTC+8)\n";

// yyyymmddhhmmss at UTC+8 as epoch milliseconds; nothing when it is no moment.
std::optional<int64_t> readMoment(const std::string& text) {
  int64_t v = 0;
  if (text.size() != 14 || !readInt(text, v)) return std::nullopt;
  // 20240305123000 splits into date 20240305 and hms 123000, then into 12, 30 and 0. An impossible
  // day such as 20240230 is caught by midnightOf returning 0.
  const int64_t date = v / 1000000, hms = v % 1000000;
  const int64_t mid = ServerCalendar::midnightOf(date);
  const int64_t h = hms / 10000, m = hms / 100 % 100, sec = hms % 100;
  if (mid == 0 || h > 23 || m > 59 || sec > 59) return std::nullopt;
  return mid + (h * 3600 + m * 60 + sec) * 1000;
}

}  // namespace

std::string ServerCalendar::optionsHelp() { return kHelp; }

// False leaves `i` and `s` untouched, so the caller can try the option elsewhere. True does not
// mean the value was good: `error` has to be checked as well. Dates stay text here, because
// "today" can only be resolved by apply on the server's clock.
bool ServerCalendar::parseOption(int argc, char** argv, int& i, Settings& s, std::string& error) {
  const std::string a = argv[i];
  static const char* kNames[] = {"--open-date", "--merge-date", "--merge-count", "--cross-date", "--clock-offset", "--clock"};
  bool ours = false;
  for (const char* n : kNames) ours = ours || a == n;
  if (!ours) return false;
  if (i + 1 >= argc) {
    error = a + " wants a value";
    return true;
  }
  const std::string v = argv[++i];
  // Only the merge count is refused below 0; a negative clock offset is accepted.
  int64_t n = 0;
  if (a == "--open-date") s.openDate = v;
  else if (a == "--merge-date") s.mergeDate = v;
  else if (a == "--cross-date") s.crossDate = v;
  else if (a == "--clock") s.clock = v;
  else if (!readInt(v, n) || (a == "--merge-count" && n < 0)) error = a + " wants a whole number";
  else if (a == "--merge-count") s.mergeCount = n;
  else s.clockOffsetSeconds = n;
  return true;
}

// 0 can stand for "no date" because no real midnight gives it: at UTC+8 a day starts at 16:00 UTC,
// so 19700101 gives -28800000 and 19700102 gives 57600000.
int64_t ServerCalendar::midnightOf(int64_t d) {
  if (d <= 0) return 0;
  const int year = static_cast<int>(d / 10000), month = static_cast<int>(d / 100 % 100), day = static_cast<int>(d % 100);
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > core::calendar::daysInMonth(year, month)) return 0;
  return (core::calendar::daysFromCivil(year, month, day) * 86400 - kZoneSeconds) * 1000;
}

int64_t ServerCalendar::dateOf(int64_t nowMs) {
  int y = 0, m = 0, d = 0;
  core::calendar::civilFromDays(zoneDay(nowMs), y, m, d);
  return y * 10000LL + m * 100 + d;
}

int64_t ServerCalendar::secondsOfDay(int64_t nowMs) {
  const int64_t s = nowMs / 1000 + kZoneSeconds;
  // The second modulo keeps moments before the epoch in 0..86399: s = -1 gives 86399.
  return ((s % 86400) + 86400) % 86400;
}

int64_t ServerCalendar::dayOf(int64_t date, int64_t nowMs) {
  const int64_t mid = midnightOf(date);
  if (mid == 0 || nowMs < mid) return 0;
  // The added 1 makes the date itself day 1: one hour after its midnight gives 0 + 1, and 25 hours
  // after gives 1 + 1.
  return (nowMs - mid) / 86400000 + 1;
}

std::optional<int64_t> ServerCalendar::readDate(const std::string& text, int64_t nowMs) {
  int64_t v = 0;
  // Has to come before the general check, where midnightOf(0) == 0 would refuse it.
  if (text == "0") return 0;
  if (text.rfind("today", 0) == 0) {
    int64_t shift = 0;
    const std::string rest = text.substr(5);
    // Without this check "today5" would be read as five days ahead.
    if (!rest.empty() && (rest[0] != '+' && rest[0] != '-')) return std::nullopt;
    if (!rest.empty() && !readInt(rest, shift)) return std::nullopt;
    int y = 0, m = 0, d = 0;
    core::calendar::civilFromDays(zoneDay(nowMs) + shift, y, m, d);
    return y * 10000LL + m * 100 + d;
  }
  if (!readInt(text, v) || midnightOf(v) == 0) return std::nullopt;
  return v;
}

ServerCalendar::ServerCalendar(GameServer& server) : server_(server), state_(std::make_shared<State>()) {
  state_->openDate = dateOf(server.clockMillis());
  server.setStartDate(state_->openDate);
  server.setMergeDate(0);
  server.setSystemData(kMergeCountType, mergeCountRecord(0));
  server.setSystemData(kCrossInfoType, crossRecord(0));
  // The merge count and the cross-server start come with the world, beside server_date.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    // The values are copied under the mutex and sent after it is released.
    int64_t count = 0, cross = 0;
    {
      std::lock_guard<std::mutex> lock(state_->mu);
      count = state_->mergeCount;
      cross = state_->crossDate;
    }
    for (auto [type, rec] : {std::pair{kMergeCountType, mergeCountRecord(count)}, std::pair{kCrossInfoType, crossRecord(cross)}}) {
      Value k = Value::array(), v = Value::array();
      for (auto& [key, val] : rec.ints) {
        k.push(Value(static_cast<long long>(key)));
        v.push(Value(static_cast<long long>(val)));
      }
      ctx.send("systemdata_info", {Value(static_cast<long long>(type)), k, v, Value::array(), Value::array()});
    }
  });
  std::weak_ptr<State> weak = state_;
  server.withWorld([this, weak](World& w) {
    auto dayWatch = [weak](World& world, int64_t nowMs) {
      auto st = weak.lock();
      if (!st) return;
      const int64_t day = zoneDay(nowMs);
      std::vector<DayChange> run;
      {
        std::lock_guard<std::mutex> lock(st->mu);
        // Both watchers share lastDay, so a change of day runs the callbacks once, whichever
        // notices it first. The test is for a different day, not a later one, so a clock moved
        // back also counts.
        if (st->lastDay == day) return;
        const bool first = st->lastDay < 0;
        st->lastDay = day;
        if (first) return;
        run = st->dayChanges;
      }
      // Works on a copy with the mutex released: a callback that calls openDate() or onDayChange()
      // would otherwise lock it a second time.
      for (auto& f : run) f(world, nowMs);
    };
    // A message handled after the clock moved past midnight sees the new day,
    // whether or not a tick has run since.
    w.tickWatchers.push_back(registrations_.guard(dayWatch));
    w.clockWatchers.push_back(registrations_.guard(dayWatch));
  });
}

ServerCalendar::~ServerCalendar() = default;

int64_t ServerCalendar::openDate() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->openDate;
}
int64_t ServerCalendar::mergeDate() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->mergeDate;
}
int64_t ServerCalendar::mergeCount() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->mergeCount;
}
int64_t ServerCalendar::crossDate() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->crossDate;
}

void ServerCalendar::onDayChange(DayChange f) {
  std::lock_guard<std::mutex> lock(state_->mu);
  state_->dayChanges.push_back(std::move(f));
}

bool ServerCalendar::apply(const Settings& s, std::string& error) {
  // The clock is set before any date is read, so with a clock of 20240310000000 an opening date of
  // "today-3" becomes 20240307.
  if (s.clockOffsetSeconds) server_.setClockOffsetMillis(*s.clockOffsetSeconds * 1000);
  if (s.clock) {
    const auto at = readMoment(*s.clock);
    if (!at) {
      error = "--clock wants yyyymmddhhmmss";
      return false;
    }
    server_.moveClockMillis(*at);
  }
  const int64_t now = server_.clockMillis();
  // A setting that was not given succeeds and leaves `out` at the value already in force.
  auto date = [&](const std::optional<std::string>& text, const char* name, int64_t& out) {
    if (!text) return true;
    const auto d = readDate(*text, now);
    if (!d) {
      error = std::string(name) + " wants a date (yyyymmdd, today, today-N, or 0)";
      return false;
    }
    out = *d;
    return true;
  };
  // Working copies: the dates and the count reach State only after every check has passed, so a
  // bad date changes none of them.
  int64_t open, merge, cross, count;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    // A server whose clock starts on another day opened on that day, unless
    // told otherwise (a GM's later "@calendar clock" keeps the opening date).
    open = s.clock && !s.openDate ? dateOf(now) : state_->openDate;
    merge = state_->mergeDate;
    cross = state_->crossDate;
    count = state_->mergeCount;
  }
  if (!date(s.openDate, "--open-date", open) || !date(s.mergeDate, "--merge-date", merge) ||
      !date(s.crossDate, "--cross-date", cross))
    return false;
  // readDate accepts "0" as no date, which suits a merge or cross-server date but not the opening
  // date.
  if (open == 0) {
    error = "--open-date wants a date";
    return false;
  }
  // An explicit count wins. A merge date alone raises the count to at least 1 (0 becomes 1, 3
  // stays 3), and merge date 0 resets it to 0.
  if (s.mergeCount) count = *s.mergeCount;
  else if (s.mergeDate) count = merge > 0 ? std::max<int64_t>(count, 1) : 0;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    state_->openDate = open;
    state_->mergeDate = merge;
    state_->crossDate = cross;
    state_->mergeCount = count;
  }
  // State's mutex is free again here. The day watch takes it while the server's lock is held, so
  // holding it across calls into the server would reverse that order.
  server_.setStartDate(open);
  server_.setMergeDate(merge);
  server_.setSystemData(kMergeCountType, mergeCountRecord(count));
  server_.setSystemData(kCrossInfoType, crossRecord(cross));
  server_.withWorld([this](World& w) { lockedPush(w); });
  return true;
}

void ServerCalendar::lockedPush(World& w) {
  (void)w;
  server_.lockedPushServerDate();
  server_.lockedPushSystemData(kMergeCountType);
  server_.lockedPushSystemData(kCrossInfoType);
}

void ServerCalendar::installGmCommand(const std::shared_ptr<Gm>& gm) {
  gm->addCommand("calendar", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    if (!lockedCommand(words)) {
      ctx.send("system_msg", {Value(static_cast<long long>(kMsgUsage)), Value::array()});
      return;
    }
    lockedPush(ctx.world);
    // A moved calendar is a new day for the features' daily records.
    std::vector<DayChange> run;
    {
      std::lock_guard<std::mutex> lock(state_->mu);
      run = state_->dayChanges;
      // Noting the day here keeps the next tick from running the same callbacks again for this
      // move.
      state_->lastDay = zoneDay(server_.lockedClockMillis());
    }
    for (auto& f : run) f(ctx.world, server_.lockedClockMillis());
  });
}

// Runs under the server's lock, hence the locked forms of the server's calls. words[1] is the verb
// and words[2] its value, so fewer than three words are refused.
bool ServerCalendar::lockedCommand(const std::vector<std::string>& words) {
  if (words.size() < 3) return false;
  const std::string& what = words[1];
  const int64_t now = server_.lockedClockMillis();
  std::lock_guard<std::mutex> lock(state_->mu);
  int64_t n = 0;
  if (what == "open" || what == "merge" || what == "cross") {
    const auto d = readDate(words[2], now);
    if (!d || (what == "open" && *d == 0)) return false;
    if (what == "open") state_->openDate = *d;
    if (what == "cross") state_->crossDate = *d;
    if (what == "merge") {
      state_->mergeDate = *d;
      if (words.size() > 3) {
        if (!readInt(words[3], n) || n < 0) return false;
        state_->mergeCount = n;
      } else {
        // The same rule as in apply: a merge date implies at least one merge, and date 0 means
        // none.
        state_->mergeCount = *d > 0 ? std::max<int64_t>(state_->mergeCount, 1) : 0;
      }
    }
  } else if (what == "count") {
    if (!readInt(words[2], n) || n < 0) return false;
    state_->mergeCount = n;
  } else if (what == "clock") {
    const auto at = readMoment(words[2]);
    if (!at) return false;
    server_.lockedMoveClock(*at);
  } else if (what == "offset") {
    if (!readInt(words[2], n)) return false;
    server_.lockedSetClockOffsetMillis(n * 1000);
  } else {
    return false;
  }
  // Reached by every accepted verb; after "clock" and "offset" it hands over unchanged values.
  server_.lockedSetDates(state_->openDate, state_->mergeDate);
  server_.lockedSetSystemData(kMergeCountType, mergeCountRecord(state_->mergeCount));
  server_.lockedSetSystemData(kCrossInfoType, crossRecord(state_->crossDate));
  return true;
}

}  // namespace gameserver
