/*
 * Answers the collection's questions from plain numbers and keeps no changing state, so the
 * controller and the window reach the same verdicts from the same inputs.
 */
#include "qvgame/collectSuite/collectSuiteRules.h"
#include "core/utils/Arith.h"

#include <algorithm>

namespace game::collectSuiteRules {

bool fits(int64_t stage, int64_t r, bool special, bool legend) {
  switch (stage) {
    case 1: return r >= 1000 || special;
    case 2: return r >= 11000 || special;
    case 3: return r >= 21000 || special;
    case 4: return r >= 41000 || special;
    case 5: return legend;
    default: return false;
  }
}

bool shown(int64_t playerLevel, int64_t stage, int64_t bits) {
  return playerLevel >= kShowLevel && stage != 0 && stage <= kLastStage && !(stage == kLastStage && bits == kAllClaimed);
}

// Stops at the first unclaimed prize. With bits 3, prizes 1 and 2 are claimed, so the answer rests
// on prize 3 and its 8 pieces.
bool claimable(bool isShown, int64_t pieces, int64_t bits) {
  if (!isShown) return false;
  for (int64_t k = 1; k <= 4; ++k)
    if (!claimed(bits, k)) return pieces >= kTargets[k];
  return false;
}

int64_t endTime(int64_t stage, int64_t start) { return core::plusTimes(start, stage == kLastStage ? int64_t{999999} : int64_t{3}, core::kSecondsPerDay); }

// The scale runs backwards: 10 pieces give 0, 3 pieces give f[7] = 7.1. The clamp keeps the index
// inside the table.
double barValue(int64_t pieces) {
  static const double f[] = {0, 1, 2, 3, 4.1, 5.1, 6.1, 7.1, 8, 9, 10};
  return f[std::clamp<int64_t>(10 - pieces, 0, 10)];
}

}  // namespace game::collectSuiteRules
