/*
 * Decides when holiday modules are open, what their packs cost and whether their boss can be
 * fought. The functions keep no state: the current time, table rows and boss lookups all come in
 * as arguments. Boss states are built on the monster types that bossMonsters extracts from a day's
 * entry, while the window and price rules stand on their own.
 */
#include "qvgame/Festival/FestivalRules.h"

#include <charconv>
#include <cstdio>

#include "core/utils/Arith.h"

namespace game::FestivalRules {

Window moduleWindow(int64_t eventStart, int64_t eventEnd, int64_t startDay, int64_t openDay) {
  Window w;
  w.start = startDay != 0 ? core::plusTimes(eventStart, startDay - 1, kDay) : eventStart;
  // The length counts from the module's own start: start day 3 with 2 open days runs from two to
  // four days after the event starts.
  w.end = openDay != 0 ? core::plusTimes(w.start, openDay, kDay) : eventEnd;
  return w;
}

namespace {
// Leftover seconds are dropped, so 93784 becomes 1 day, 2 hours and 3 minutes.
std::string dhm(int64_t t) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%lld天%lld时%lld分", static_cast<long long>(t / kDay),
                static_cast<long long>(t % kDay / 3600), static_cast<long long>(t % 3600 / 60));
  return buf;
}
}  // namespace

std::pair<bool, std::string> openTimeText(int64_t start, int64_t end, int64_t now) {
  if (start <= now) {
    if (end - now <= 0) return {false, "<font color='#ff0000'>已结束</font>"};
    return {true, "<font color='#00ff00'>剩余" + dhm(end - now) + "结束</font>"};
  }
  return {false, "<font color='#ff0000'>" + dhm(start - now) + "后开启</font>"};
}

bool tickWanted(std::optional<int64_t> stored, int64_t moduleStart) {
  if (!stored || *stored == 0) return true;
  // With a module start of 5000, 500001 is this run unticked, while 499901 belongs to start 4999
  // and counts as ticked.
  if (*stored / 100 != moduleStart) return true;
  return *stored % 100 == 0;
}

bool bitSet(int64_t bits, int64_t i) {
  if (i < 1 || i > 32) return false;
  // The unsigned cast keeps the shift well defined when the stored value is negative.
  return ((static_cast<uint64_t>(bits) >> (i - 1)) & 1u) != 0;
}

TierBonus tierBonus(const core::Value& tiers, int64_t recharge) {
  TierBonus b;
  for (size_t i = 1; i <= tiers.size(); ++i) {
    const core::Value t = tiers.get(static_cast<int64_t>(i));
    const int64_t rmb = t.get("rmb").asInt();
    if (rmb <= recharge) {
      // Each reached tier replaces the bonus before it. With tiers 100 and 300 and a recharge of
      // 200, the first tier's rebate stands and the gap is 100.
      b.extra = t.get("rebate").asInt();
      continue;
    }
    b.gap = rmb - recharge;
    break;
  }
  return b;
}

int64_t packPrice(int64_t listPrice, int64_t rebate, int64_t extra) {
  // The 10 percent floor keeps a large bonus from making a pack free.
  const int64_t pct = rebate - extra > 10 ? rebate - extra : 10;
  if (listPrice <= 0) return 0;
  return core::mulDivUp(listPrice, pct, 100);
}

std::optional<std::pair<std::string, std::string>> discountDigits(int64_t now, int64_t old) {
  if (old <= 0) return std::nullopt;
  char buf[64];
  // Rounding happens before the split, so 2 of 3 gives "6" and "7", and 999 of 1000 gives "10" and
  // "0".
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(now) / static_cast<double>(old) * 10.0);
  const std::string t = buf;
  const auto dot = t.find('.');
  if (dot == std::string::npos) return std::make_pair(t, std::string("0"));
  return std::make_pair(t.substr(0, dot), t.substr(dot + 1));
}

std::string fillNumber(std::string_view text, int64_t n) {
  std::string out(text);
  for (const char* mark : {"%s", "%d"}) {
    const auto at = out.find(mark);
    if (at != std::string::npos) return out.replace(at, 2, std::to_string(n));
  }
  return out;
}

std::vector<int64_t> bossMonsters(const core::Value& entry) {
  std::vector<int64_t> out;
  if (entry.isNumber()) {
    out.push_back(entry.asInt());
    return out;
  }
  for (size_t i = 1; i <= entry.size(); ++i) {
    const core::Value r = entry.get(static_cast<int64_t>(i));
    out.push_back(r.isNumber() ? r.asInt() : r.get("monster_type").asInt());
  }
  return out;
}

BossState bossState(const core::Value& monsters, int64_t refresh, int64_t now, const BossClock& clock) {
  BossState s;
  s.state = 1;
  bool allKilled = true;
  int64_t time = 2;
  // A monster that yields state 3 or 4 ends the loop at once, even if another is standing.
  // Otherwise one standing monster is enough: a killed one sets state 2, and the check after the
  // loop turns it back to 1.
  for (int64_t type : bossMonsters(monsters)) {
    time = clock.timeOf ? clock.timeOf(type) : 2;
    if (time == 2) {
      s.state = 3;
      s.time = time;
      return s;
    }
    if (time == 1) {
      if (now >= refresh) {
        s.state = 2;
      } else {
        s.state = 3;
        s.time = time;
        return s;
      }
    } else if (time > now) {
      s.state = 2;
      // Today's refresh is tested before the event window, so a boss due back today is state 3
      // even if the event ends first.
      if (clock.isToday && clock.isToday(time)) {
        s.state = 3;
        s.time = time;
        return s;
      }
      if (clock.inEvent && !clock.inEvent(time)) {
        s.state = 4;
        s.time = time;
        return s;
      }
    } else {
      allKilled = false;
    }
  }
  if (s.state == 2 && !allKilled) s.state = 1;
  s.time = time;
  return s;
}

int64_t linkGroup(std::string_view link) {
  std::vector<std::string> pieces;
  std::string cur;
  for (char c : link) {
    if (c == ';') continue;
    if (c == ',') {
      if (!cur.empty()) pieces.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) pieces.push_back(cur);
  if (pieces.size() < 3) return 0;
  int64_t n = 0;
  const std::string& p = pieces[2];
  const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), n);
  // The whole piece must be digits: "@use,3,13412,7" gives 134, but "13412x" in third place gives
  // 0.
  if (ec != std::errc() || end != p.data() + p.size()) return 0;
  return n / 100;
}

}  // namespace game::FestivalRules
