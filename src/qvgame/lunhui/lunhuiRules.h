// The reincarnation rules: a path level's tier and star, the path that
// levels next, the six-path badge, and the combo-suit slot's next level.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/Value.h"

namespace game::lunhuiRules {

inline constexpr int64_t kPaths = 6, kSlots = 10, kSlotTop = 10, kTierTop = 10;

struct Path {
  int64_t level = 0, chong = 0, xin = 0;
};
Path pathOf(int64_t level);
using Levels = std::array<int64_t, 6>;  // path 1 .. 6

// The first path among 2 to 6 below path 1, else path 1.
int64_t nextPath(const Levels& levels);
// The first path, 1 to 6, whose next row the power pays for; `rows(i)` is path i's level rows.
std::optional<int64_t> firstAffordable(const Levels& levels, int64_t power, const std::function<core::Value(int64_t)>& rows);

// The combo-suit slot at level L: its next row is row L + 1; a slot at its
// last level has none and can rise no further.
enum class SlotUp { Ok, AtTop, TierShort, MaterialShort };
SlotUp slotCheck(int64_t slotLevel, const core::Value& slotRows, int64_t tierOfPath1,
                 const std::function<int64_t(int64_t)>& countOf);

}  // namespace game::lunhuiRules
