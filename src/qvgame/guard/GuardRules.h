// The guardians' rules that need no window: the last level of a guardian
// (its own row count), the stage and step a level shows, the set state of the
// eight worn parts, the part a touch on the figure picks, the level-up
// refusals in the order they are checked, and the scaling of a piece.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/Value.h"

namespace game::GuardRules {

// The number of level rows of one guardian (each guardian stops at its own last row).
int64_t lastLevel(const core::Value& rows);
// The row a guardian at `level` levels up with: row level + 1, or the last row at the top; nil without rows.
core::Value nextRow(const core::Value& rows, int64_t level);

struct Stage {
  int64_t stage = 0, step = 0;
};
// Level 0: 0/0; 10: 1/10; 11: 2/1; 20: 2/10.
Stage stageOf(int64_t level);

struct SuitState {
  std::string heading;
  bool active = false;
  int64_t tier = 1;            // shown, at most 10
  int64_t lowestItemType = 0;  // the item type of the lowest piece (0: a missing part)
  int64_t count = 0;           // worn parts at the tier or above
};
// `worn` maps part (1-8) to the worn piece's item type.
SuitState suitInfo(int64_t type, const std::map<int64_t, int64_t>& worn, std::optional<int64_t> forceLevel = std::nullopt);
// The item types whose suits are the current and the next set effect.
std::pair<int64_t, int64_t> suitItemTypes(int64_t type, bool active, int64_t lowestItemType);

// The part (1-8) a touch at (x, y) of the figure picks, around its centre (130, 125).
int partAtTouch(double x, double y);

struct Asking {
  int64_t mergeDay = 0;
  int64_t allLevel = 0;  // rebirths * 1000 + level
  int64_t level = 0, last = 0;
  int64_t have = 0, need = 0;
};
// The refusal of a level-up press, or nothing when it may be sent.
std::optional<std::string> levelUpRefusal(int64_t type, const Asking& a);

// A piece's value scaled by its percentage (extra-data key 7), floored; unscaled without one.
int64_t scaled(int64_t value, std::optional<int64_t> percent);

}  // namespace game::GuardRules
