#include "qvgame/shenqi/shenqiRules.h"

#include <algorithm>

#include "qvgame/shenqi/constData/shenqiConst.h"

namespace game::shenqiRules {

using core::Value;
namespace SQ = shenqiConst;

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

Milestone milestoneState(int64_t i, int64_t count, int64_t claimed) {
  if (i < 1 || i > static_cast<int64_t>(SQ::kMilestones.size()) || count < SQ::kMilestones[static_cast<size_t>(i - 1)])
    return Milestone::Ahead;
  return (claimed & 0xffffffff) < threshold(i) ? Milestone::Claimable : Milestone::Claimed;
}

bool milestoneUnclaimed(int64_t count, int64_t claimed) {
  for (int64_t i = 1; i <= static_cast<int64_t>(SQ::kMilestones.size()); ++i) {
    const Milestone m = milestoneState(i, count, claimed);
    if (m == Milestone::Ahead) return false;
    if (m == Milestone::Claimable) return true;
  }
  return false;
}

int64_t barFill(int64_t i, int64_t count) {
  int64_t before = 0;
  for (int64_t k = 1; k < i; ++k) before += SQ::kSegments[static_cast<size_t>(k - 1)];
  const int64_t remaining = std::max<int64_t>(0, count - before);
  return std::min(remaining, SQ::kSegments[static_cast<size_t>(i - 1)]);
}

std::pair<int64_t, int64_t> stepIcons(int64_t step) {
  if (step <= 0) return {0, 0};
  if (step <= 5) return {0, step};
  return {step - 5, 10 - step};
}

double bonusFraction(int64_t code) { return code > 0 ? static_cast<double>(code - 1000000) / 10000.0 : 0.0; }

std::vector<double> walkPauses(int64_t position, int64_t target) {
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
