// The client's own counts of task goals the server leaves at 0: the tower
// floor reached (requirement kind 19), the training stage cleared (18), the
// pet's tier of ten levels (20); and the job change's progress, 0 to 4, which
// always replaces the server's number (16). Other features keep them; the
// wiring sets them, and an unset one leaves the server's number.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

struct TaskProgressCounts {
  std::function<int64_t()> towerFloor, trainingStage, petTier, jobChangeProgress;
  static TaskProgressCounts& instance() {
    static TaskProgressCounts counts;
    return counts;
  }
};

}  // namespace game
