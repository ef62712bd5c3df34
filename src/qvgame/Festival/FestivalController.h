// The holiday events, as far as the daily tasks ask them: whether the
// double-task holiday is open (the holiday feature keeps no such event yet,
// so it is closed) and the award multiple it gives.
#pragma once

namespace game {

struct FestivalController {
  static bool is_task_double_open() { return false; }
  static int get_task_double() { return is_task_double_open() ? 2 : 1; }
};

}  // namespace game
