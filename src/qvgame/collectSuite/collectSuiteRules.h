// The equipment collection's rules: which worn piece fits a stage, whether
// the feature shows, which prize can be claimed and when a stage ends.
#pragma once

#include <cstdint>

namespace game::collectSuiteRules {

inline constexpr int64_t kShowLevel = 138;
inline constexpr int64_t kLastStage = 5;
inline constexpr int64_t kAllClaimed = 15;
inline constexpr int64_t kTargets[5] = {0, 3, 5, 8, 10};  // prize k needs kTargets[k] pieces

// `levelRequire` the piece's required level; `special` a legend-suit or
// blood-suit piece; `legend` a piece of legend equipment.
bool fits(int64_t stage, int64_t levelRequire, bool special, bool legend);
bool shown(int64_t playerLevel, int64_t stage, int64_t claimedBits);
inline bool claimed(int64_t bits, int64_t prize) { return prize >= 1 && prize <= 4 && (bits >> (prize - 1)) & 1; }
// Only the first unclaimed prize is looked at.
bool claimable(bool isShown, int64_t pieces, int64_t bits);
// Whether the claim button of prize k is enabled.
inline bool canClaim(int64_t pieces, int64_t bits, int64_t k) { return pieces >= kTargets[k] && !claimed(bits, k); }
int64_t endTime(int64_t stage, int64_t start);
// The progress bar's value for `pieces` fitting pieces.
double barValue(int64_t pieces);

}  // namespace game::collectSuiteRules
