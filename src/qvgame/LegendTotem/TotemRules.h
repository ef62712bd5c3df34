// The totem collection's and the star-fate pieces' rules that need no
// window: which card a donation advances, the per-type badges, a star-fate
// piece's slot and whether its slot is open, which bag pieces may be eaten,
// a stage's badge and its suit quality.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace game::TotemRules {

// A card's record: its level (0 or absent: not activated).
using Records = std::map<int64_t, int64_t>;
// Bag counts by item type.
using Counts = std::map<int64_t, int64_t>;

// The card (type, index) when a donation advances it now; nothing otherwise.
// `card` is its catalogue row, `levels` its level rows 1..max.
std::optional<int64_t> advance(const core::Value& card, const core::Value& levels, const Records& records,
                               const Counts& counts, int64_t type);
// The cards of every type that can be advanced, and the types that have one.
struct Badges {
  std::set<int64_t> cards;
  std::map<int64_t, bool> types;
};
Badges badges(const core::Value& catalogue, const std::function<core::Value(int64_t id)>& levelsOf, const Records& records,
              const Counts& counts);

// --- star fate ---
inline int64_t slotOf(int64_t itemType) { return itemType % 1000000 / 10000; }
inline int64_t stageOf(int64_t slot) { return (slot - 1) / 6 + 1; }
// (open, open level) of a slot: open when the tower floors reach its open level.
std::pair<bool, int64_t> slotOpen(const core::Value& slotRow, int64_t towerFloors);

struct Piece {
  int64_t id = 0, type = 0, quality = 0, soulLevel = 1;
};
// The bag pieces whose slot holds a worn piece of equal or higher quality.
std::vector<Piece> edible(const std::vector<Piece>& bag, const std::map<int64_t, Piece>& wornBySlot);
// Adds what decomposing one piece yields into `sum`: the targets of its
// recycling row with a count above 0, then for every level from its own down
// to 2 that level's cost (`levelRows`[n].req_item x req_num) when the cost's
// item is one the piece's own targets hold; the server pays the same.
void addDecomposeYield(std::map<int64_t, int64_t>& sum, const core::Value& recycleRow, const core::Value& levelRows, int64_t level);
// The highest quality among the bag pieces of every slot.
std::map<int64_t, int64_t> bestBySlot(const std::vector<Piece>& bag);
// The best bag piece of a slot: highest quality, then highest item type; nothing when none.
std::optional<Piece> bestFor(int64_t slot, const std::vector<Piece>& bag);
// The suit quality of a stage: the highest quality that all six worn pieces reach (2 when none),
// and per quality 2..7 the count of pieces at that quality or above.
std::pair<int64_t, std::map<int64_t, int64_t>> suitQuality(const std::vector<int64_t>& wornQualities);
// The stage's suit tip (win_title, block 1 the suit in force, block 2 the next
// quality's, left out with no suit in force or at the top). `lines(step, name
// colour, value colour)` writes the attribute lines of a suit step (quality - 1).
using SuitLines = std::function<std::string(int64_t step, const std::string& nameColour, const std::string& valueColour)>;
core::Value suitTip(int64_t stage, const std::vector<int64_t>& wornQualities, const SuitLines& lines);

}  // namespace game::TotemRules
