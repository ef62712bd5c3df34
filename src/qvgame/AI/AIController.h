// Automatic play, as far as the scene's summons and traps report to it: it
// notes whether the main player has a summon and counts the main player's
// traps per cell. The scene also sets its state (off, kill monsters, follow a
// quest) and tells it when the main player arrived from a teleport; the
// states' own play comes with automatic play.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

// Automatic play's states.
inline constexpr int AI_STATA_NONE = 0;
inline constexpr int AI_STATA_KILLLMONSTER = 1;
inline constexpr int AI_STATA_TASK = 2;  // data {task_id}

struct AIController {
  static void setAIState(int aiState, const core::Value& data = core::Value()) {
    state().aiState = aiState;
    state().aiData = data;
  }
  static int aiState() { return state().aiState; }
  // Automatic play's anchor point moved to pixel (x, y) (a walk the player
  // chose); automatic play keeps no anchor yet.
  static void resetDingdian(double /*x*/, double /*y*/) {}
  static const core::Value& aiData() { return state().aiData; }
  // The main player arrived from a teleport (a fixed-point battle re-anchors there).
  static void onMainPlayerTeleport() { ++state().arrivals; }
  static int arrivals() { return state().arrivals; }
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
    int aiState = AI_STATA_NONE;
    core::Value aiData;
    int arrivals = 0;
    std::map<std::pair<int, int>, int> traps;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace game
