// Automatic play, as far as the scene's summons and traps report to it: it
// notes whether the main player has a summon and counts the main player's
// traps per cell.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "qvgame/global/model/MainPlayData.h"

namespace game {

struct AIController {
  static void addSummon(int64_t ownerId) {
    if (ownerId == MainPlayData::instance().playerId) state().hasSummon = true;
  }
  static void deleteSummon(int64_t ownerId) {
    if (ownerId == MainPlayData::instance().playerId) state().hasSummon = false;
  }
  static void addTrap(int64_t ownerId, int gx, int gy) {
    if (ownerId == MainPlayData::instance().playerId) ++state().traps[{gx, gy}];
  }
  static void deleteTrap(int64_t ownerId, int gx, int gy) {
    if (ownerId != MainPlayData::instance().playerId) return;
    auto it = state().traps.find({gx, gy});
    if (it != state().traps.end() && --it->second <= 0) state().traps.erase(it);
  }
  static bool hasSummon() { return state().hasSummon; }
  static int trapsOn(int gx, int gy) {
    auto it = state().traps.find({gx, gy});
    return it == state().traps.end() ? 0 : it->second;
  }

 private:
  struct State {
    bool hasSummon = false;
    std::map<std::pair<int, int>, int> traps;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace game
