// What automatic play reads of the world and asks of it: the main player's
// data and scene object, the scene controller's walks and casts, the target
// rules, the drop controller, the main screen, the quest and NPC tables and
// the skill list. The client's wiring installs the world that reaches the
// real features; until then (and while no main player is shown) every
// answer is empty, so each step does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/Value.h"
#include "core/utils/FindPath.h"
#include "core/utils/Math.h"

class DropVo;

namespace game {

// A gatherable object as the gathering step uses it.
struct AIGatherable {
  int64_t interactiveId = 0;
  core::GridPos cell;  // its server grid cell
  int range = 1;       // its reach in cells
};

// A target as the skill rules read it.
struct AITarget {
  bool isPlayer = false;
  bool isMonster = false;
  core::Point position;
  int64_t tokenPrice = 0;  // demon tokens a monster asks for (getMMLNum)
  int64_t curseLimit = 0;  // a monster's curse limit (getZZZNum)
  bool poisoned = false;
};

class AIWorld {
 public:
  virtual ~AIWorld() = default;

  // --- the main player ---
  // Its data have arrived (its level is known).
  virtual bool hasMainPlayerData() const { return false; }
  virtual int64_t mainPlayerLevel() const { return 0; }
  // Its value object and scene object exist.
  virtual bool hasMainPlayer() const { return false; }
  virtual bool mainPlayerIdle() const { return false; }
  // Runs the command queued on the main player; true when one ran.
  virtual bool doCommand() { return false; }
  virtual int64_t mainPlayerId() const { return 0; }
  virtual core::Point mainPlayerPosition() const { return {}; }
  // The main player's facing (one of eight directions).
  virtual int mainPlayerFacing() const { return 0; }
  // Its current target's actor id; 0 without one.
  virtual int64_t mainPlayerTargetId() const { return 0; }
  virtual bool isPublicCd() const { return false; }
  // Movement blocked after a server kick-back.
  virtual bool canNotMove() const { return false; }
  virtual bool mainPlayerHasStatus(int /*status*/) const { return false; }
  virtual int64_t anger() const { return 0; }
  virtual int64_t tokenCount() const { return 0; }
  virtual int64_t curseCount() const { return 0; }
  virtual int profession() const { return 0; }
  // The connection's heartbeat runs (nothing is sent while it does not).
  virtual bool heartRunning() const { return false; }

  // --- walks and casts ---
  // Walks to a pixel point of the current map within `radius` cells;
  // `arrive` gets whether the player already stood there.
  virtual void moveTo(double /*x*/, double /*y*/, int /*radius*/, std::function<void(bool alreadyThere)> /*arrive*/) {}
  // The scene controller's skill use on a target (playerSkillAttack).
  virtual void castSkill(int64_t /*skillId*/, int64_t /*targetId*/) {}
  // The mage's shield on the main player (userMFD of its scene object).
  virtual void castShield() {}
  // An attack sent as is (sendAttack), on the main player's own cell.
  virtual void sendAttack(int64_t /*targetId*/, core::GridPos /*cell*/, int64_t /*skillId*/, int64_t /*level*/) {}

  // --- targets, drops and corpses ---
  virtual bool isAttackableMonster(int64_t /*actorId*/) const { return false; }
  virtual std::optional<int64_t> nearestMonster() const { return std::nullopt; }
  virtual std::optional<int64_t> nearestMonsterById(int64_t /*configId*/) const { return std::nullopt; }
  virtual std::shared_ptr<DropVo> nearestDrop() const { return nullptr; }
  // The drop of that id when the drop controller lists it as pickable.
  virtual std::shared_ptr<DropVo> listedDrop(int64_t /*dropId*/) const { return nullptr; }
  // Requests the drop's pickup (getSelf).
  virtual void pickUp(DropVo& /*drop*/) {}
  // The actor's scene object exists and its value object lives.
  virtual bool actorShownAlive(int64_t /*actorId*/) const { return false; }
  virtual bool hasActorSo(int64_t /*actorId*/) const { return false; }
  // The corpse's dig action (doWaJue(true)).
  virtual void digCorpse(int64_t /*actorId*/) {}
  virtual std::optional<AITarget> target(int64_t /*actorId*/) const { return std::nullopt; }
  // Monsters whose positions lie in the rectangle of that size centred on the point.
  virtual int monstersAround(core::Point /*centre*/, double /*width*/, double /*height*/) const { return 0; }
  // What the warrior's half-moon and thrust would hit (the target rules' counts).
  virtual int banYueNum(int /*dir*/, double /*x*/, double /*y*/) const { return 1; }
  virtual int ciShaNum(int /*dir*/, double /*x*/, double /*y*/) const { return 1; }

  // --- the map ---
  virtual core::Point tileSize() const { return {48, 32}; }
  // The server grid cell of a pixel point of the current map.
  virtual std::optional<core::GridPos> cellOf(core::Point /*pixel*/) const { return std::nullopt; }
  virtual std::optional<core::Point> pixelOnMap(int /*mapId*/, int /*gx*/, int /*gy*/) const { return std::nullopt; }

  // --- the main screen ---
  virtual void addMainEffect(int /*id*/) {}
  virtual void removeMainEffect(int /*id*/) {}
  virtual void setGuaJiStata(bool /*on*/) {}
  // The main-quest prompt of the idle counter (showZhuXianEffect).
  virtual void showZhuXianEffect() {}
  virtual bool isInCaiji() const { return false; }
  virtual bool taskIsFinished(int64_t /*taskId*/) const { return false; }
  // Walks to the quest's target; true when the player already stands there.
  virtual bool onClickTask(int64_t /*taskId*/) { return false; }

  // --- quests, NPCs and gathering ---
  virtual core::Value taskConfig(int64_t /*taskId*/) const { return {}; }
  virtual core::Value npcConfig(int64_t /*npcId*/) const { return {}; }
  // Runs at once when the player is idle, else queued on it for 10 s.
  virtual void addMainCommand(std::function<void()> /*command*/) {}
  virtual void gotoNpc(int /*mapId*/, int64_t /*npcId*/, core::Point /*goal*/) {}
  virtual void taskTeleport(int64_t /*taskId*/) {}
  virtual bool hasLivingMonster(int64_t /*configId*/) const { return false; }
  // The first gatherable object of the config id (of any kind without one).
  virtual std::optional<AIGatherable> gatherable(std::optional<int64_t> /*configId*/) const { return std::nullopt; }
  virtual void activateInteractive(int64_t /*interactiveId*/) {}
  // Walks within `radius` cells of a pixel point of the current map (playerGotoMonster).
  virtual void walkNear(double /*x*/, double /*y*/, int /*radius*/) {}

  // --- the skill list and settings ---
  // The profession's auto-release rows (SkillAutoReleaseData).
  virtual core::Value autoReleaseRows() const { return {}; }
  virtual bool skillLearned(int64_t /*skillId*/) const { return false; }
  virtual int64_t skillLevel(int64_t /*skillId*/) const { return 0; }
  virtual bool skillOnCd(int64_t /*skillId*/) const { return false; }
  // Starts the skill's local cooldown (setCd).
  virtual void startSkillCd(int64_t /*skillId*/) {}
  // The player's auto-use switch of the skill (isStatus).
  virtual bool skillSwitchOn(int64_t /*skillId*/) const { return false; }
  // The combo toggle of the settings (isAutoReleaseLJ).
  virtual bool comboToggleOn() const { return false; }
};

}  // namespace game
