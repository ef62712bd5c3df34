// The constants of the download-gift feature: the gift's record and prize row.
#pragma once

#include <cstdint>

namespace game::downConst {

// Key of the gift's module record that reads 1 once the gift is taken.
inline constexpr int64_t GIFT_TAKEN_KEY = 1;
// The gift's group in SystemPrizeData.
inline constexpr int64_t GIFT_PRIZE_ID = 10;
// Priority of a resource id the priority table does not list (fetched last).
inline constexpr int64_t NO_PRIORITY = 999999;
// Missing bytes below which the download counts as complete for the red dot.
inline constexpr int64_t COMPLETE_BYTES = 1024;
// Missing megabytes up to which the gift can be claimed on the screen.
inline constexpr double CLAIM_MB = 0.1;

}  // namespace game::downConst
