// The maps that steer the player by a script of their own while the player
// is on them. One per-frame call at most runs at any time; on every map
// change the last map's script ends and the new map's starts afresh (the
// same map included).
//
// The novice siege (map 423): automatic play is kept off and the script
// fights itself, one automatic kill step whenever the player stands; with
// nothing to attack it walks toward the siege's goal cell, and breaks off
// the walk when a drop or a monster comes near. Leaving the map hands
// automatic play to the main quest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/managers/TimerManager.h"

namespace game {

class FubenSpecialScripts {
 public:
  static constexpr int64_t SPECIAL_XIN_SCZB = 423;
  static constexpr int kSiegeGoalX = 31, kSiegeGoalY = 30;
  static constexpr double kAtGoalPixels = 16;

  FubenSpecialScripts() = default;
  FubenSpecialScripts(const FubenSpecialScripts&) = delete;
  FubenSpecialScripts& operator=(const FubenSpecialScripts&) = delete;
  ~FubenSpecialScripts() { removeTime(); }

  // The special id of a map (0: none).
  static int64_t specialIdOf(int64_t mapId);
  // Exit script of the last map's id, then the enter script of this map's.
  void onMapChange(int64_t mapId);
  // Stops the running per-frame call (nothing when none runs).
  void removeTime();
  // Relogin: the call stops and no map's script is remembered.
  void reset() {
    removeTime();
    special_ = 0;
  }
  int64_t specialId() const { return special_; }
  bool running() const;

 private:
  void createTime(std::function<void(double)> func);
  void enterNoviceSiege();
  void exitNoviceSiege();

  int64_t special_ = 0;
  core::TimerId frame_ = core::kNoTimer;
  std::weak_ptr<void> life_;
};

}  // namespace game
