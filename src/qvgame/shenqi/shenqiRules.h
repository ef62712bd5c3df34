// The artifacts' rules on plain numbers: the next row of a track, the draw
// milestones' thresholds and states, the bar fill, the step icons, the
// ring's walk and the result collector of the draw page.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace game::shenqiRules {

// The next row of a track with current value c over `rows`: min(N, c + 1);
// `top` when c >= N.
struct Next {
  core::Value row;
  bool top = false;
};
Next nextRow(const core::Value& rows, int64_t current);

// Whether the draw badge's milestones ask attention: a reached milestone
// whose threshold (1, 3, 7, 15, 31) the claimed bits stay below.
bool milestoneUnclaimed(int64_t count, int64_t claimed);
enum class Milestone { Ahead, Claimable, Claimed };
Milestone milestoneState(int64_t i, int64_t count, int64_t claimed);  // i from 1
// Bar i (from 1) of the five segments for a lifetime count.
int64_t barFill(int64_t i, int64_t count);
// Moons and stars of a step: steps 1-5 stars, 6-10 moons then stars.
std::pair<int64_t, int64_t> stepIcons(int64_t step);
// The fraction a bonus code stands for ((code - 1000000) / 10000), 0 for none.
double bonusFraction(int64_t code);
// One row of the artifact attribute table: its label, its attribute and, for a
// range, the attribute of its upper end.
struct AttrDefRow {
  const char* label;
  const char* key;
  const char* key2 = nullptr;
};
// Attribute sums by key (a missing key counts 0).
using AttrSums = std::map<std::string, double>;
// The table's two texts: each row's label and value, and beside it the step's
// share "进阶+(...)". value = floor(base); step share = floor(step + own +
// fraction * value). Row 5 holds hundredths of a percent and prints "x.xx%";
// a row with a second key prints "low-high". Rows 1-4 in the plain colours,
// the special rows from 5 on in their own.
struct AttrTexts {
  std::string rows, steps;
};
AttrTexts attrRowTexts(const std::vector<AttrDefRow>& def, const AttrSums& base, const AttrSums& step, const AttrSums& own,
                       double fraction);
// The pauses of the single-draw walk from `position` to `target` (one per step).
std::vector<double> walkPauses(int64_t position, int64_t target);

// The results of a draw as the server sends them: one record update per draw,
// each naming the slot it landed on. A press locks the buttons and awaits its
// results; results outside an awaited draw are dropped; a timeout unlocks.
class DrawCollector {
 public:
  void lock(int64_t awaited);
  void unlock();
  // A slot from the record (0: none). Returns the finished results when the
  // last awaited one arrived.
  std::optional<std::vector<int64_t>> collect(int64_t slot);
  bool locked() const { return locked_; }
  bool awaiting() const { return awaiting_; }
  int64_t awaited() const { return awaited_; }
  const std::vector<int64_t>& results() const { return results_; }

 private:
  bool locked_ = false, awaiting_ = false;
  int64_t awaited_ = 0;
  std::vector<int64_t> results_;
};

}  // namespace game::shenqiRules
