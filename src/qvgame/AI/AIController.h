// Automatic play, as far as the scene's summons and traps report to it: it
// notes whether the main player has a summon and counts the main player's
// traps per cell. The scene also sets its state (off, kill monsters, follow a
// quest) and tells it when the main player arrived from a teleport; the
// states' own play comes with automatic play.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

// Automatic play's states.
inline constexpr int AI_STATA_NONE = 0;
inline constexpr int AI_STATA_KILLLMONSTER = 1;
inline constexpr int AI_STATA_TASK = 2;  // data {task_id}
inline constexpr int AI_STATA_CAIJI = 4;  // gathering

struct AIController {
  // A new state with its data record (a fresh empty record when none).
  static void setAIState(int aiState, const core::Value& data = core::Value()) {
    state().aiState = aiState;
    state().aiData = data.isTable() ? data : core::Value::table();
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
  // A drop the player may pick left the map: when it is the pickup target
  // the target goes, and the wait after arriving shortens to what is left of
  // 0.2 s (a drop gone during the walk lets the next tick go on at once).
  static void onRemoveDropHandler(int64_t dropId) {
    core::Value& data = state().aiData;
    if (!isPickTarget(dropId)) return;
    const double pick = data.get("pick").asNumber(0);
    data.set("pickTarget", core::Value());
    data.set("pick", 0.2 - std::max(0.0, 1.0 - pick));
  }
  // Another player will get the drop: when it is the pickup target the
  // target goes, the wait ends and the main player stops walking to it.
  static void setCantDrop(int64_t dropId) {
    core::Value& data = state().aiData;
    if (!isPickTarget(dropId)) return;
    data.set("pickTarget", core::Value());
    data.set("pick", 0);
    if (const auto& idle = state().idleMainPlayer) idle();
  }
  // How automatic play makes the main player idle (the wiring sets it).
  static std::function<void()>& idleMainPlayer() { return state().idleMainPlayer; }
  static bool hasSummon() { return state().hasSummon; }
  static int trapsOn(int gx, int gy) {
    auto it = state().traps.find({gx, gy});
    return it == state().traps.end() ? 0 : it->second;
  }

 private:
  static bool isPickTarget(int64_t dropId) {
    const core::Value target = state().aiData.get("pickTarget");
    return !target.isNil() && target.asInt() == dropId;
  }
  struct State {
    std::function<void()> idleMainPlayer;
    bool hasSummon = false;
    int aiState = AI_STATA_NONE;
    core::Value aiData = core::Value::table();
    int arrivals = 0;
    std::map<std::pair<int, int>, int> traps;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace game
