// The rules of the holiday draws and boards that need no controller: the
// treasure wheel's spin, the dice board's cells and rolls, the wishes'
// pop-up layout, the egg floors, the shopping spree's prices, the lucky
// number's draw state and the jigsaw's prize announcement.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/Arith.h"

namespace game::FestivalDrawRules {

// ---- the treasure wheel (N slots, slot i resting at (i - 1) × 360 / N degrees)
// Slots travelled from the resting slot to the won one: always forward, at
// least one full turn and less than two.
int64_t wheelTravel(int64_t slots, int64_t from, int64_t to);
// The share of the spin done after `elapsed` seconds of the frame clock
// (d = elapsed × 1.25, eased in and out); 1 or more once it has stopped.
double wheelProgress(double elapsed);
// The resting angle of slot w.
double wheelRest(int64_t slots, int64_t w);
// Draws left: floor(recharge / step) − used, never below 0; none when the step is not above 0.
int64_t drawsLeft(int64_t recharge, int64_t step, int64_t used);

// ---- the prize wheel of 6 or 7 prizes: the arrow's angle at prize k (never
// below 0) and the forward turn from one angle to another (one to two turns).
double prizeAngle(int64_t prizes, int64_t k);
double prizeTurn(double have, double target);

// ---- the dice board: the start cell and 30 cells along a spiral
struct Cell {
  int col = 0, row = 0;
};
// The grid place of a board position (0 the start cell, 1..30 the cells); the
// start cell for anything else.
Cell diceCell(int64_t position);
// Rolls and points left: floor(count / portion) × perPortion − used points, in
// rolls of `cost` (1 when not above 0); no points when the portion is not above 0.
std::pair<int64_t, int64_t> diceRollsLeft(int64_t count, int64_t portion, int64_t perPortion, int64_t used, int64_t cost);
// The cells a walk of `steps` from `from` passes, stopping at the lap's last cell.
std::vector<int64_t> diceWalk(int64_t from, int64_t steps, int64_t cells);

// ---- the wishes' pop-up: tile i (1-based) of n, relative to the placeholder
std::pair<double, double> wishTile(int64_t i, int64_t n);
// The price index of wishing again: 2 after ten wishes, 1 otherwise.
inline int64_t wishPriceIndex(int64_t n) { return n == 10 ? 2 : 1; }

// ---- the egg floors: eggs shown on floor f (6, 5, 4) within the pool's size
int64_t eggsOnFloor(int64_t floor, int64_t poolSize);

// ---- the shopping spree
inline int64_t spreePrice(int64_t gold, int64_t discount) {
  return gold <= 0 || discount <= 0 ? 0 : core::mulDivUp(gold, discount, 100);
}
// The goods index of a slot within its list (1..size).
int64_t spreeIndex(int64_t key, int64_t size);

// ---- the lucky number of a day: absent is not drawn yet, 0 a failed draw
enum class LuckyDraw { NotDrawn, Failed, Drawn };
LuckyDraw luckyDraw(std::optional<int64_t> code);

// ---- the jigsaw: the prize to announce at a redraw, if any. A prize is
// announced once, when a piece turned lit since the last redraw (never at the
// page's first redraw); a change of the chances alone announces nothing.
std::optional<int64_t> jigsawAnnounce(const std::vector<int64_t>& before, const std::vector<int64_t>& now, bool first,
                                      int64_t latest);

}  // namespace game::FestivalDrawRules
