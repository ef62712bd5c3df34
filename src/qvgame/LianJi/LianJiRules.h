// The combo suit's rules, shared by the client and the stand-in server: a
// piece's kind and tier from its item type, the tile order of the slots, the
// combo stage, the suit summary of the worn pieces, the stage a tier raise
// needs and the suit's bonus on combo damage.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/Value.h"

namespace game::LianJiRules {

// Widget index <-> grid: 2 and 3 exchanged, every other index stays.
int64_t chang_pos(int64_t index);
// A piece's kind (1 to 8; the bracelets share one, the rings another) and tier.
int64_t getPos(int64_t itemType);
double tierOf(int64_t itemType);
// The combo stage of a combo level: ceil(level / 10), 0 at level 0.
int64_t stageOf(int64_t comboLevel);
// The combo stage a tier raise needs: ceil(req_level / 10000000).
int64_t requiredStage(const core::Value& upgradeRow);

struct SuitSummary {
  std::string text;
  bool complete = false;
  std::optional<int64_t> reference;  // the lowest-tier piece below tier 10, lowest grid first
  double tier = 10;
  int worn = 0;
};
// `worn` maps grid (1 to 10) to the item type worn there; other grids are ignored.
SuitSummary summarize(const std::map<int64_t, int64_t>& worn);
// The tier of the suit figure: the suit's tier when complete, else 1, at most 5.
int64_t figureTier(const SuitSummary& s);
// The bonus on combo damage in per cent of a suit skill's power_addition.
double bonusOf(const core::Value& powerAddition);

// A worn piece can be raised now: its row exists, the combo stage reaches the
// row's and the bag holds the first material's count.
bool canRaise(const core::Value& upgradeRow, int64_t comboStage, int64_t materialHeld);

// How the skill page draws a combo level: the stage and step numerals (none at
// stage 0; from stage 11 a tens numeral of ten before the units), the markers
// lit up to the step, the next marker (0 at step 10) and the bar of the steps
// still to go in per cent.
struct StageLook {
  bool shown = false;
  int64_t tens = 0, units = 0, step = 0;  // numerals; tens 0 hides that picture
  int64_t lit = 0, next = 1;
  double bar = 100;
};
StageLook stageLook(int64_t comboLevel);

// A number as the pages show it: whole numbers without a fraction.
std::string figure(double v);

}  // namespace game::LianJiRules
