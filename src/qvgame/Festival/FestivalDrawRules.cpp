/*
 * Works out the numbers behind the holiday draw pages: spin distances and angles, board cells,
 * remaining draws and prize notices. Each function depends on its arguments alone, so they share
 * no state and need no call order. Divisors that come from arguments are checked before use.
 */
#include "qvgame/Festival/FestivalDrawRules.h"

#include <algorithm>
#include <cmath>

namespace game::FestivalDrawRules {

int64_t wheelTravel(int64_t slots, int64_t from, int64_t to) {
  if (slots <= 0) return 0;
  // The added turns keep the target slot: with 8 slots, from 6 to 2 travels 16 + 2 - 6 = 12.
  return to >= from ? slots + to - from : 2 * slots + to - from;
}

double wheelProgress(double elapsed) {
  const double d = std::max(0.0, elapsed) * 1.25;
  const double x = d / 2;
  const double ease = x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x);
  return d * ease;
}

double wheelRest(int64_t slots, int64_t w) {
  if (slots <= 0) return 0;
  return std::floor(std::fmod(360.0 / static_cast<double>(slots) * static_cast<double>(std::max<int64_t>(0, w - 1)), 360.0));
}

int64_t drawsLeft(int64_t recharge, int64_t step, int64_t used) {
  if (step <= 0) return 0;
  return std::max<int64_t>(0, recharge / step - used);
}

double prizeAngle(int64_t prizes, int64_t k) {
  const double a = prizes == 6 ? 60.0 * static_cast<double>(k) - 30 : prizes > 0 ? 360.0 / static_cast<double>(prizes) * static_cast<double>(k - 1) : 0;
  return std::max(0.0, a);
}

// For angles within one turn, 300 to 30 gives 720 - 300 + 30 = 450, ending at 750, which is 30
// again.
double prizeTurn(double have, double target) { return have > target ? 720 - have + target : 360 - have + target; }

Cell diceCell(int64_t p) {
  if (p >= 0 && p <= 8) return {static_cast<int>(p), 0};
  if (p >= 9 && p <= 13) return {8, static_cast<int>(p - 8)};
  // Row 5 runs backwards, from column 7 at 14 to column 0 at 21.
  if (p >= 14 && p <= 21) return {static_cast<int>(21 - p), 5};
  if (p >= 22 && p <= 24) return {0, static_cast<int>(26 - p)};
  if (p >= 25 && p <= 30) return {static_cast<int>(p - 24), 2};
  return {0, 0};
}

std::pair<int64_t, int64_t> diceRollsLeft(int64_t count, int64_t portion, int64_t perPortion, int64_t used, int64_t cost) {
  // Only whole portions earn points: 250 at 100 per portion and 5 points each earn 10. With 3 used
  // and a cost of 2, 7 points make 3 rolls.
  const int64_t earned = portion > 0 ? count / portion * perPortion : 0;
  const int64_t left = std::max<int64_t>(0, earned - used);
  return {left / (cost > 0 ? cost : 1), left};
}

std::vector<int64_t> diceWalk(int64_t from, int64_t steps, int64_t cells) {
  std::vector<int64_t> out;
  if (from >= cells) return out;  // already on the last cell (or past it, as the server says)
  for (int64_t i = 1; i <= steps; ++i) {
    const int64_t p = from + i;
    if (p > cells) break;
    out.push_back(p);
    if (p == cells) break;
  }
  return out;
}

std::pair<double, double> wishTile(int64_t i, int64_t n) {
  const int64_t perRow = std::min<int64_t>(5, n);
  // Centres the columns on 0, so 3 tiles stand at -100, 0 and 100.
  const double x = -static_cast<double>(perRow - 1) * 50 + static_cast<double>((i - 1) % 5) * 100;
  const double y = static_cast<double>((i - 1) / 5) * 100 + (n > 5 ? -43 : 0);
  return {x, y};
}

int64_t eggsOnFloor(int64_t floor, int64_t poolSize) {
  static constexpr int64_t eggs[] = {6, 5, 4};
  if (floor < 1 || floor > 3) return 0;
  return std::max<int64_t>(0, std::min(eggs[floor - 1], poolSize));
}

// The lower bound is applied last, so an empty list still gives 1.
int64_t spreeIndex(int64_t key, int64_t size) { return std::max<int64_t>(1, std::min(key, size)); }

LuckyDraw luckyDraw(std::optional<int64_t> code) {
  if (!code) return LuckyDraw::NotDrawn;
  return *code == 0 ? LuckyDraw::Failed : LuckyDraw::Drawn;
}

std::optional<int64_t> jigsawAnnounce(const std::vector<int64_t>& before, const std::vector<int64_t>& now, bool first,
                                      int64_t latest) {
  if (first || latest <= 0) return std::nullopt;
  for (size_t i = 0; i < now.size(); ++i) {
    const bool wasLit = i < before.size() && before[i] > 0;
    // Returns the newly lit piece's own value; latest only decides whether to announce.
    if (now[i] > 0 && !wasLit) return now[i];
  }
  return std::nullopt;
}

}  // namespace game::FestivalDrawRules
