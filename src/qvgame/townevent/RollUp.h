// A running total that climbs toward what is still to be added, one step per
// roll-up tick, the step a sixtieth of what waits. A new portion adds to what
// is still waiting, so the total ends at the sum of every portion received.
#pragma once

#include <algorithm>
#include <cstdint>

namespace game::townevent {

class RollUp {
 public:
  static constexpr int64_t kSteps = 60;
  void add(int64_t amount) {
    if (amount <= 0) return;
    left_ += amount;
    step_ = (left_ + kSteps - 1) / kSteps;
  }
  // One tick: true while something was added.
  bool tick() {
    if (left_ <= 0) return false;
    const int64_t n = std::min(step_, left_);
    total_ += n;
    left_ -= n;
    return true;
  }
  int64_t total() const { return total_; }
  int64_t left() const { return left_; }
  int64_t step() const { return step_; }

 private:
  int64_t total_ = 0, left_ = 0, step_ = 0;
};

}  // namespace game::townevent
