/*
 * Computes the artifact feature's numbers and texts without touching the game state, apart from
 * DrawCollector, which keeps the progress of one draw. Milestone checks build on one another:
 * milestoneUnclaimed walks milestoneState, which compares the claimed bits with threshold. Slot
 * count, milestones and bar segments come from shenqiConst, and milestones, bars and ring steps
 * are counted from 1.
 */
#include "qvgame/shenqi/shenqiRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qvgame/shenqi/constData/shenqiConst.h"

namespace game::shenqiRules {

using core::Value;
namespace SQ = shenqiConst;

// With 10 rows, current 3 gives row 4, and current 10 gives row 10 with top set. An empty or
// missing table leaves the row unset and reports top for any current from 0 up.
Next nextRow(const Value& rows, int64_t current) {
  Next n;
  const int64_t count = rows.isTable() ? static_cast<int64_t>(rows.size()) : 0;
  n.top = current >= count;
  if (count > 0) n.row = rows.get(std::min(count, current + 1));
  return n;
}

namespace {
int64_t threshold(int64_t i) { return (int64_t{1} << i) - 1; }  // 1, 3, 7, 15, 31
}  // namespace

// With count 60 and claimed 1, milestone 1 is Claimed (1 is not below 1), milestone 2 is Claimable
// (1 < 3) and milestone 3 is Ahead (60 < 100). An index outside the table also reads Ahead.
Milestone milestoneState(int64_t i, int64_t count, int64_t claimed) {
  if (i < 1 || i > static_cast<int64_t>(SQ::kMilestones.size()) || count < SQ::kMilestones[static_cast<size_t>(i - 1)])
    return Milestone::Ahead;
  return (claimed & 0xffffffff) < threshold(i) ? Milestone::Claimable : Milestone::Claimed;
}

bool milestoneUnclaimed(int64_t count, int64_t claimed) {
  for (int64_t i = 1; i <= static_cast<int64_t>(SQ::kMilestones.size()); ++i) {
    const Milestone m = milestoneState(i, count, claimed);
    // Milestones rise, so the first one not reached ends the search.
    if (m == Milestone::Ahead) return false;
    if (m == Milestone::Claimable) return true;
  }
  return false;
}

// Count 60 fills the bars with 20, 30, 10, 0 and 0. The index must be 1 to 5, as it addresses
// kSegments directly.
int64_t barFill(int64_t i, int64_t count) {
  int64_t before = 0;
  for (int64_t k = 1; k < i; ++k) before += SQ::kSegments[static_cast<size_t>(k - 1)];
  const int64_t remaining = std::max<int64_t>(0, count - before);
  return std::min(remaining, SQ::kSegments[static_cast<size_t>(i - 1)]);
}

// The pair is moons, then stars: step 7 gives {2, 3} and step 10 gives {5, 0}. The formula fits
// steps up to 10.
std::pair<int64_t, int64_t> stepIcons(int64_t step) {
  if (step <= 0) return {0, 0};
  if (step <= 5) return {0, step};
  return {step - 5, 10 - step};
}

// Code 1001500 gives 0.15.
double bonusFraction(int64_t code) { return code > 0 ? static_cast<double>(code - 1000000) / 10000.0 : 0.0; }

AttrTexts attrRowTexts(const std::vector<AttrDefRow>& def, const AttrSums& base, const AttrSums& step, const AttrSums& own,
                       double fraction) {
  const auto at = [](const AttrSums& sums, const char* key) {
    const auto it = sums.find(key);
    return it == sums.end() ? 0.0 : it->second;
  };
  const auto values = [&](const char* key) {
    // The fraction applies to the floored base: base 100.7, step 5.5, own 2 and fraction 0.15 show
    // 100 and floor(22.5) = 22.
    const double value = std::floor(at(base, key));
    return std::pair<double, double>{value, std::floor(at(step, key) + at(own, key) + fraction * value)};
  };
  AttrTexts out;
  for (size_t i = 0; i < def.size(); ++i) {
    // Styling goes by position, so reordering the attribute table changes which row prints as a
    // percentage; there 1250 shows as 12.50%.
    const bool percent = i == 4, special = i >= 4;
    const auto shown = [percent](double v) {
      char buf[48];
      if (percent)
        std::snprintf(buf, sizeof buf, "%0.2f%%", v / 100.0);
      else
        std::snprintf(buf, sizeof buf, "%.0f", v);
      return std::string(buf);
    };
    auto [value, share] = values(def[i].key);
    std::string v = shown(value), s = shown(share);
    if (def[i].key2) {
      const auto [high, highShare] = values(def[i].key2);
      v += "-" + shown(high);
      s += "-" + shown(highShare);
    }
    out.rows += "<br/><font color='" + std::string(special ? "#ff00ff" : "#b9ad9f") + "'>" + def[i].label + "</font> <font color='" +
                (special ? "#00e500" : "#d9d5cd") + "'>" + v + "</font>";
    out.steps += "<br/><font color='#00e500'>进阶+(" + s + ")</font>";
  }
  return out;
}

std::vector<double> walkPauses(int64_t position, int64_t target) {
  // The second modulo keeps the distance in 0 to 19 when the target lies behind: from 18 to 3 it
  // is 5. A full round is added, giving 25 steps, of which the last 20 slow from 0.021 to 0.42
  // seconds.
  const int64_t d = ((target - position) % SQ::kSlots + SQ::kSlots) % SQ::kSlots;
  const int64_t steps = d + SQ::kSlots;
  std::vector<double> out;
  for (int64_t i = 1; i <= steps; ++i)
    out.push_back(i > steps - SQ::kSlots ? 0.02 * 21.0 / static_cast<double>(steps - i + 1) : 0.02);
  return out;
}

void DrawCollector::lock(int64_t awaited) {
  locked_ = true;
  awaiting_ = true;
  awaited_ = awaited;
  results_.clear();
}

void DrawCollector::unlock() {
  locked_ = false;
  awaited_ = 0;
  results_.clear();
}

// Returns nothing until the last awaited slot arrives, then hands over all slots in arrival order.
// The buttons stay locked after that until unlock is called.
std::optional<std::vector<int64_t>> DrawCollector::collect(int64_t slot) {
  if (!awaiting_ || slot <= 0) return std::nullopt;
  results_.push_back(slot);
  if (--awaited_ > 0) return std::nullopt;
  awaiting_ = false;
  std::vector<int64_t> done = std::move(results_);
  results_.clear();
  awaited_ = 0;
  return done;
}

}  // namespace game::shenqiRules
