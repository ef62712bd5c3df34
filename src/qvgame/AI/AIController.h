// AIController: automatic play of the main character (module AI). It holds
// one state (off, auto-battle, quest run, keep attacking the current target,
// gathering) with a data record for that state, and a tick that runs once
// per frame on the game-wide scheduler dispatches to the state's step. The
// steps act only while the main player stands idle, through the world the
// wiring installs (AIWorld). Many features switch the state; the steps leave
// it themselves only where a quest run or a target is done.
//
// The state lives in the runtime, so features may switch it before the
// controller of the module registry exists; the controller's init starts
// the tick and its dtor is the reset on relogin.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/AI/AIWorld.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class AIController : public BaseController {
  CLIENT_CLASS(AIController, BaseController, "qvgame.AI.AIController")

 public:
  void ctor(int modId) { BaseController::ctor(modId); }
  // The base's initialisation, then the tick timer (never removed).
  void init() override;
  // Reset on relogin, server switch or role change.
  void dtor() override;

  // The world automatic play acts on (the wiring's; none: an inert one).
  static void setWorld(std::shared_ptr<AIWorld> world);
  static AIWorld& world();

  // --- states ---
  // A new state with its record (a fresh empty record when none).
  static void setAIState(int state, const core::Value& aiData = core::Value());
  static int getAIStata();
  static int aiState() { return getAIStata(); }
  static bool isNoAI() { return getAIStata() == AI_STATA_NONE; }
  static const core::Value& aiData();
  // Ends a quest run of that quest, whatever the state.
  static void deleteTaskId(int64_t taskId);
  static void setAutoTaskTime(double seconds);
  static double idleTime();
  // The main player entered a map or was teleported; changes nothing.
  static void onMainPlayerTeleport();
  static int arrivals();
  // The minimap's tap-to-walk; changes nothing.
  static void resetDingdian(double /*x*/, double /*y*/) {}
  // The config id of the running quest's monster (0: none).
  static int64_t aiMonsterId();
  static bool killEffect();

  // The tick: once per frame with that frame's delta time.
  static void onTimer(double dt);

  // --- battle step, target step and drops ---
  // True only when the player stands idle and there was nothing to do.
  static std::optional<bool> _killMonster(double dt);
  static void _killTarget();
  static void addBoss(int64_t actorId);
  static void deleteBoss(int64_t actorId);
  // One remembered corpse whose scene object exists, or nothing.
  static std::optional<int64_t> getBossSo();
  // The boss corpses the main player may still dig (their actor ids).
  static const std::set<int64_t>& bossList();
  static void onRemoveDropHandler(int64_t dropId);
  static void setCantDrop(int64_t dropId);

  // --- quest run and gathering ---
  static void _autoTask(double dt);
  static void _caiji(std::optional<int64_t> configId);
  // A monster of that config id came near the screen.
  static void addMonster(int64_t configId);

  // --- skills, traps and the summon ---
  // The skill for a target and, for skills cast on oneself, the replacement target.
  struct SkillChoice {
    int64_t skillId = 0;
    std::optional<int64_t> target;
  };
  static std::optional<SkillChoice> getSkillID(int64_t targetId, bool guaji = false);
  static void setNextSkillId(int64_t skillId);
  static std::optional<int64_t> nextSkillId();
  static void onAlwaysSkillRelease(double dt);
  static double alwaysTime();
  static void addTrap(int64_t ownerId, int gx, int gy);
  static void deleteTrap(int64_t ownerId, int gx, int gy);
  static bool havaTrap(double x, double y);
  static int trapsOn(int gx, int gy);
  static void addSummon(int64_t ownerId);
  static void deleteSummon(int64_t ownerId);
  static bool havaSummon();
  static bool hasSummon() { return havaSummon(); }

  // How automatic play makes the main player idle (doIdle; the wiring sets it).
  static std::function<void()>& idleMainPlayer();

  // The tick timer's id (kNoTimer before the first one).
  static core::TimerId timerId();
  // Makes sure the tick's timer runs on the game-wide scheduler.
  static void startTick();

 private:
  static void takeDownKillEffect();
  static void doIdle();
  static void idleTick(double dt);
  static bool isPickTarget(int64_t dropId);
  // No queued skill, always-on countdown 1 s.
  static void resetSkillChoice();
};

}  // namespace game
