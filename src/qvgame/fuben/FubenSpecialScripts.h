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
//
// The castle siege's waiting map (200): when today's siege is still to
// start, the map-change handling runs once more just after the start, so
// the siege's panel opens then. The activity hall builds today's schedule
// after the world entry, so a player already on the map when it appears
// is checked then.
//
// The seventh dungeon (199): automatic fighting the player switched off
// comes back on at each 30-second mark.
//
// The arena (505): the main screen gives way to the arena's scene while the
// player is there.
//
// The legend title's boss map (special id 407): ten times a second, with
// the player standing, one automatic kill step; with nothing to attack the
// player is walked to the first boss of the day's row still standing (the
// legend-boss record), once per boss, after waiting 5 s for the drops of the
// last fight and picking up what lies in view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

class FubenSpecialScripts {
 public:
  static constexpr int64_t SPECIAL_SIEGE_WAIT = 301;
  static constexpr int64_t SPECIAL_XIN_SCZB = 423;
  static constexpr int64_t SPECIAL_FIGHT_NUDGE = 199;
  static constexpr int64_t SPECIAL_ARENA = 505;
  // The legend title's boss map, whose bosses the player is walked to in turn.
  static constexpr int64_t SPECIAL_BOSS_WALKER = 407;
  static constexpr int64_t MAP_LEGEND_BOSS = 47003;
  static constexpr double kWalkerStep = 0.1, kWalkerDropWait = 5;
  static constexpr int kSiegeGoalX = 31, kSiegeGoalY = 30;
  static constexpr double kAtGoalPixels = 16;
  // Seconds past the siege's start after which the waiting map re-checks.
  static constexpr int64_t kSiegeGrace = 5;
  static constexpr double kNudgeEvery = 30;

  // Today's siege as the activity hall knows it.
  struct SiegeToday {
    bool known = false;              // false: the hall's schedule is not built yet
    std::optional<int64_t> start;    // start stamp (server seconds); none: no siege today
  };
  // What the scripts read and do outside the scene and automatic play.
  struct Hooks {
    std::function<double()> serverNow;
    std::function<SiegeToday()> siegeToday;
    std::function<void()> rerunMapChange;  // the controller's map-change handling, current map
    std::function<void(bool hide)> mainScreen;
    std::function<void(bool show)> arenaScene;
  };

  // Today's siege, as the activity hall sets it in its hook block (not known while unset).
  static HookSlot<SiegeToday()>& hallSiege();

  FubenSpecialScripts();
  FubenSpecialScripts(const FubenSpecialScripts&) = delete;
  FubenSpecialScripts& operator=(const FubenSpecialScripts&) = delete;
  ~FubenSpecialScripts() { removeTime(); }

  Hooks& hooks() { return hooks_; }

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
  void enter(int64_t id);
  void exit(int64_t id);
  void enterSiegeWait();
  void enterNoviceSiege();
  void exitNoviceSiege();
  void enterFightNudge();
  void enterArena();
  void exitArena();
  void enterBossWalker();

  Hooks hooks_;
  int64_t special_ = 0;
  core::TimerId frame_ = core::kNoTimer;
  std::weak_ptr<void> life_;
};

}  // namespace game
