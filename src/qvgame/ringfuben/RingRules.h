// The ring dungeon's rules as the client applies them before it asks: which
// throw is refused and why, the prices of the ordinary and the golden die,
// the boxes of a floor and which of them are taken.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace game::ring {

// Map value keys of the ring map.
inline constexpr int64_t VALUE_FLOOR = 1, VALUE_BOXES = 2, VALUE_GOLD_USED = 3, VALUE_BOSS_KILLED = 4;
// The ring record's key of the day's ordinary throws.
inline constexpr int64_t KEY_FREE_USED = 1;

// The refusal's tip, or nothing when the throw may go.
std::optional<std::string> throwRefusal(int64_t floor, int64_t maxFloor, const std::array<bool, 3>& boxes,
                                        bool bossKilled);
// Boxes 1 to 3 taken: bits 1 to 3 of the value (bit 0 is no box).
std::array<bool, 3> boxBits(int64_t value);
// The golden throw's price for the n-th golden throw; none when no row holds n.
std::optional<int64_t> goldPrice(const core::Value& highCost, int64_t n);
struct NormalPrice {
  int64_t price = 0;  // 0 free
  std::string label;
};
// The ordinary throw's price after `used` of the day's throws.
NormalPrice normalPrice(int64_t freeCount, int64_t normalCost, int64_t used);
struct Box {
  int64_t item = 0, count = 0, cost = 0;
};
// The boxes of a floor: its own list, or floor 10's.
std::vector<Box> boxesOf(const core::Value& boxAward, int64_t floor);
std::string costText(int64_t cost);

}  // namespace game::ring
