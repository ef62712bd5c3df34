// The dragon seals' rules that need no window: the item type of a position
// and tier, which spare seals the decompose page offers, and where the
// footprint goes when a seal is put on or taken off.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::LongYinRules {

int64_t itemTypeFor(int64_t position, std::optional<int64_t> tier = std::nullopt);

struct Seal {
  int64_t id = 0, type = 0;
  bool recyclable = false;  // the seal has a decomposition row
};
// The spare seals no better than the worn seal of their position (a position
// with nothing worn keeps its seal) and within the tier limit.
std::vector<Seal> recyclable(const std::vector<Seal>& spare, const std::map<int64_t, int64_t>& wornTypeByPosition,
                             int64_t tierLimit);

// The footprint after a seal change: kind 1 put on, 2 taken off; `activates`
// tells whether a seal reaches its position's footprint tier; `current` is
// the footprint now (0: none) and `stillWorn` the seal worn at the position
// after the change, if any. Nothing when the footprint stays.
struct Change {
  int kind = 0;
  int64_t position = 0;
  bool activates = false;
  int64_t current = 0;
  bool stillWornActivates = false;
};
std::optional<int64_t> footprint(const Change& c);

// The lines of an attribute text (split at "<br/>"; empty lines do not count),
// one frame each on the exchange page.
int attributeLines(const std::string& text);

}  // namespace game::LongYinRules
