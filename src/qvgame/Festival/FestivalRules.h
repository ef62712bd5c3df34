// The holiday events' rules that need no controller: module windows, time
// texts, reminder ticks, recharge tiers and prices, discounts, claimed bits,
// the holiday boss's state and the holiday group of an item's link. Every
// divisor is checked: a table row with a zero price or step gives no
// discount and no draw, never a division by zero.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace game::FestivalRules {

inline constexpr int64_t kDay = 86400;

// A module's window from its event's start and end and the row's start_day
// and open_day (0: with the event / until the event ends), counted from the
// event's start time of day.
struct Window {
  int64_t start = 0, end = 0;
};
Window moduleWindow(int64_t eventStart, int64_t eventEnd, int64_t startDay, int64_t openDay);

// The open flag and the rich time text of a window at `now`: green time left,
// red time to the opening, or the red ended text.
std::pair<bool, std::string> openTimeText(int64_t start, int64_t end, int64_t now);

// Whether a reminder value (start × 100 + state) counts as ticked for a module
// starting at `moduleStart`: no value, a value of another run of the module, or
// state 0.
bool tickWanted(std::optional<int64_t> stored, int64_t moduleStart);
inline int64_t tickValue(int64_t moduleStart, bool ticked) { return moduleStart * 100 + (ticked ? 0 : 1); }

// Bit i (1 = least significant) of a claimed-bits value; false outside 1..32.
bool bitSet(int64_t bits, int64_t i);

// The purchases left of a limit (0 when used up, never below 0).
inline int64_t leftOf(int64_t limit, int64_t used) { return limit - used > 0 ? limit - used : 0; }

// The daily-discount tiers {rmb, rebate} in ascending order against today's
// recharge: the bonus of the highest tier reached and the recharge still
// needed for the next (0 when all are reached).
struct TierBonus {
  int64_t extra = 0, gap = 0;
};
TierBonus tierBonus(const core::Value& tiers, int64_t recharge);
// A daily pack's price: ceil(list × max(10, rebate − extra) / 100).
int64_t packPrice(int64_t listPrice, int64_t rebate, int64_t extra);
// The discount of `now` against `old` as whole and tenth digits ("3", "0" for
// 30 of 100); nothing when `old` is not above 0.
std::optional<std::pair<std::string, std::string>> discountDigits(int64_t now, int64_t old);

// A table text with one number in it: the first "%s" or "%d" replaced by the
// number as text, never used as a format.
std::string fillNumber(std::string_view text, int64_t n);

// The holiday boss's state (1 can be fought, 2 killed, 3 not refreshed, 4 over)
// and the last boss time read, from the day's monster list (records
// {monster_type, px, py} or plain monster types), the boss list's time of each
// monster (2 no record, 1 killed, 0 standing, or its next refresh), today's
// refresh stamp, now, whether a stamp falls today and whether it lies in the
// owning event's window.
struct BossState {
  int64_t state = 4;
  std::optional<int64_t> time;
};
struct BossClock {
  std::function<int64_t(int64_t monsterType)> timeOf;
  std::function<bool(int64_t stamp)> isToday;
  std::function<bool(int64_t stamp)> inEvent;
};
BossState bossState(const core::Value& monsters, int64_t refresh, int64_t now, const BossClock& clock);
// The monster types of one day's boss entry (a list of records or one number).
std::vector<int64_t> bossMonsters(const core::Value& entry);

// The holiday group (floor(id / 100)) of an item's jump link: the third piece
// after removing ";" and splitting at "," (empty pieces dropped); 0 when
// missing or not a number.
int64_t linkGroup(std::string_view link);

}  // namespace game::FestivalRules
