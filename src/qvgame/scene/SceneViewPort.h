// What the scene controller needs of the scene view and the scene objects it
// shows. The scene view implements it; the controller reaches the view only
// through this interface, made once by the factory the wiring installs.
//
// Actors are named by their server id, other shown objects by their AOI id;
// points are map pixels. Operations past the movement block have inert
// defaults (nothing done, nothing answered), so a view shows what it
// implements and the controller's rules run without the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/Math.h"

namespace engine {
class Node;
}
class DropVo;

namespace scene {

// The parts of an actor's display that the display settings switch.
enum class ActorShowPart {
  Body,           // the whole actor (setShowState)
  OtherGuild,     // a player of another guild (setShowStateGuild)
  WeaponAndDress, // a player's weapon and clothes (setShowWeaponState)
  Wing,           // a player's wings (setShowWingState)
  Title,          // a player's titles (setShowTitleState)
  SpiritSkin,     // a player's spirit skin (setShowHuanLingState)
};

class SceneViewPort {
 public:
  virtual ~SceneViewPort() = default;

  // --- movement ---
  // A server move of an actor: another actor walks to the pixel point (or is
  // placed there for the teleport mode); the main player is placed only for
  // the teleport mode. The actor's blocking cell follows.
  virtual void onServerEntityMove(int64_t actorId, double x, double y, int dir, int moveType) = 0;
  // Whether the actor has a displayed object.
  virtual bool hasActor(int64_t actorId) const = 0;
  // The actor's displayed object stops and turns to `dir`.
  virtual void stopActor(int64_t actorId, int dir) = 0;
  // Another actor's displayed object goes idle.
  virtual void actorIdle(int64_t actorId) = 0;
  // One step of an actor in a direction (the view's one-step move).
  virtual void actorMoveToOne(int64_t actorId, int dir) = 0;
  // The main player's object searches a new path to the goal of its current
  // walk and walks on.
  virtual void mainPlayerTryMovePath() = 0;
  // The main player's walk stops where it stands.
  virtual void stopMainPlayerMove() = 0;
  // Whether the main player's object is in its move state.
  virtual bool mainPlayerIsMoving() const = 0;
  // The points of the main player's walk, in pixels, and the index of the
  // point he walks to now; none while he walks no path.
  struct WalkPath {
    std::vector<core::Point> points;
    size_t index = 0;
  };
  virtual std::optional<WalkPath> mainPlayerPath() const { return std::nullopt; }
  // Whether a step of the main player's walk is under way (the move state
  // lasts a short grace after the step ends).
  virtual bool mainPlayerStepRunning() const { return false; }
  // The main player's object's state id (StateConsts::States), 0 without one.
  virtual int mainPlayerState() const { return 0; }
  // Whether the main player's object stands in a safe zone of the map.
  virtual bool mainPlayerInSafeArea() const { return false; }
  // The render-part queue's map entry (the first of the scene controller's
  // entry hooks).
  virtual void createEnterScene() {}
  // Mounts or dismounts the main player through his own checks (mount
  // activated, not in a fight, riding allowed here); he tells the server.
  virtual void mainPlayerRideToHorse(bool) {}
  // The goal of the main player's path walk under way (pixels) and the
  // walk's completion action; nothing while no path is walked.
  struct MainPlayerWalk {
    double x = 0, y = 0;
    std::function<void()> done;
  };
  virtual std::optional<MainPlayerWalk> mainPlayerWalk() const { return std::nullopt; }

  // --- speech ---
  // A speech bubble over a player's displayed object; false when it has none.
  virtual bool actorSay(int64_t /*actorId*/, const std::string& /*richText*/) { return false; }
  // A new name line over an NPC's displayed object; false when it has none.
  virtual bool upateNpcName(int64_t /*npcId*/, const std::string& /*text*/) { return false; }
  // The name line an NPC's displayed object shows ("" without one).
  virtual std::string npcShownName(int64_t /*npcId*/) const { return ""; }

  // --- the main player's object ---
  // Whether the main player has a displayed object.
  virtual bool hasMainPlayer() const { return false; }
  // Whether it is in its idle state / in its attack state.
  virtual bool mainPlayerIsIdle() const { return false; }
  virtual bool mainPlayerIsAttacking() const { return false; }
  // Enters the idle state: a stop is sent when it leaves the move state, and
  // a queued command runs once idle.
  virtual void mainPlayerIdle() {}
  // Whether it stands in its ready state (the state before an attack).
  virtual bool mainPlayerIsReady() const { return false; }
  // Forces the idle state at once.
  virtual void mainPlayerForceIdle() {}
  // Drops the path walk without going idle (the step under way finishes).
  virtual void mainPlayerStopPathNoIdle() {}
  // Queues one command that runs when the idle state is reached within
  // `seconds`; a command whose time passed is dropped.
  virtual void addMainPlayerCommand(std::function<void()> /*command*/, double /*seconds*/) {}
  // Walks the main player to a pixel point of a map within `radius` cells and
  // runs `onArrive` there (at once when it already stands there). True when a
  // walk on the current map started; another map goes through the cross-map
  // mover (which cancels a cross-map walk under way) and answers false.
  virtual bool playerSnapMapMoveTo(int /*mapId*/, double /*x*/, double /*y*/, std::function<void()> /*onArrive*/,
                                   int /*radius*/) {
    return false;
  }
  // Cancels a cross-map walk under way.
  virtual void clearCrossMapMove() {}
  // Walks the main player to a pixel point of the current map within
  // `radius` cells; `onArrive` gets whether it already stood there (then it
  // runs at once). True when a walk started.
  virtual bool mainPlayerWalkTo(double /*x*/, double /*y*/, std::function<void(bool alreadyThere)> /*onArrive*/,
                                int /*radius*/) {
    return false;
  }
  // Runs the command cached on the main player when it is free; true when one ran.
  virtual bool mainPlayerDoCommand() { return false; }
  // The main player's facing (one of eight directions).
  virtual int mainPlayerFacing() const { return 0; }
  // The mage's shield on the main player (userMFD).
  virtual void mainPlayerShield() {}
  // The dig action of a boss corpse's object (doWaJue).
  virtual void digCorpse(int64_t /*actorId*/) {}

  // --- skill use (the main player's object does the range check) ---
  // The skill the player chose for attacks by tap; none: the normal attack.
  virtual std::optional<int64_t> playerCurSkillId() const { return std::nullopt; }
  // Skill use on a target: range check, walk into range, cast; `ground` is
  // the point of a skill cast on a place.
  virtual void playerUseSkill(int64_t /*skillId*/, int64_t /*targetId*/, std::optional<core::Point> /*ground*/) {}
  // A combo skill's range check: casts in range, walks into range and casts,
  // or casts in place when no closer cell is found and the range is 1.
  virtual void checkDistance(int64_t /*skillId*/, int64_t /*targetId*/) {}

  // --- what the server reports of a fight ---
  // The actor's object plays its hurt reaction.
  virtual void actorHurt(int64_t /*actorId*/) {}
  // The actor's object plays its death; `killerName` is empty when the
  // killer is not in view.
  virtual void actorDied(int64_t /*actorId*/, const std::string& /*killerName*/) {}
  // The actor turns to `dir` and is knocked (or pulled) to the point; its
  // blocking cell follows.
  virtual void beatback(int64_t /*actorId*/, double /*x*/, double /*y*/, int /*dir*/) {}
  // The actor turns and jumps to the point; its blocking cell follows.
  virtual void jump(int64_t /*actorId*/, double /*x*/, double /*y*/, int /*dir*/) {}
  // The actor rushes to the point.
  virtual void rush(int64_t /*actorId*/, double /*x*/, double /*y*/, int /*dir*/) {}

  // --- the main player's target (0: none) ---
  virtual int64_t mainPlayerTargetId() const { return 0; }
  // Selects a target; the main player's object then fires MainPlayerTargetChange.
  virtual void setMainPlayerTargetId(int64_t /*actorId*/) {}
  virtual void resetMainPlayerTargetId() {}
  // Clears the target only when it is `actorId`.
  virtual void cancelMainPlayerTargetId(int64_t /*actorId*/) {}
  // The actor's object shows (onSelected) or drops (onUnSelected) the selection mark.
  virtual void setSelected(int64_t /*actorId*/, bool /*selected*/) {}

  // --- gatherable objects ---
  // The gatherable object's displayed object redraws its gatherer label (onFlagChange).
  virtual void interactiveFlagChanged(int64_t /*interactiveId*/) {}

  // --- ground drops (the drop controller's) ---
  // Shows a drop in view: a drop object from the drop controller's pool,
  // bound to the drop.
  virtual void addSceneDrop(const std::shared_ptr<DropVo>& /*drop*/) {}
  // Removes the drop's object (it returns to the pool).
  virtual void removeSceneDrop(int64_t /*dropId*/) {}
  // Shows a drop of a display effect: kept apart from the world's drops (its
  // id may equal a world drop's), never offered for pickup; a second one
  // with the same id replaces the first. Gone on leaving the map.
  virtual void addEffectDrop(const std::shared_ptr<DropVo>& /*drop*/) {}

  // --- display settings ---
  // Applies a display switch to one actor's object: `hide` true hides the
  // part. False when the actor has no object or its kind lacks that part.
  virtual bool setActorShow(int64_t /*actorId*/, ActorShowPart /*part*/, bool /*hide*/) { return false; }
  // Whether the actor's object shows its body (isShowbody); false without one.
  virtual bool actorBodyShown(int64_t /*actorId*/) const { return false; }
  // The actor's object re-applies its display state with the quick hide
  // (setShowStateAll), which hides bodies while the scene controller's
  // curMapIsHideAll() holds.
  virtual void reapplyShowState(int64_t /*actorId*/) {}
  // Shows or hides the root of the displayed object of a registered object.
  virtual void setObjectRootVisible(int64_t /*aoiId*/, bool /*visible*/) {}
  // Shows or hides the two shadow layers (setLayerVisible).
  virtual void setShadowLayersVisible(bool /*visible*/) {}
  // The view's switch for the skill effects of other actors.
  virtual void setIsShowEffect(bool /*shown*/) {}
  // A player's or a monster's object redraws its name (colour) / a player's its guild name.
  virtual void actorNameColourChanged(int64_t /*actorId*/) {}
  virtual void actorGuildNameChanged(int64_t /*actorId*/) {}

  // --- queries served by the view ---
  // The cross-map mover's route points between two map points; empty when
  // there is no route.
  virtual std::vector<core::Point> getRouteList(int /*startSceneId*/, int /*targetSceneId*/, double /*startX*/,
                                                double /*startY*/, double /*targetX*/, double /*targetY*/,
                                                int /*targetRadius*/) {
    return {};
  }
  // Draws the displayed object of the actor `actorId` into a widget instead
  // of the map; the drawn node, or nullptr.
  virtual engine::Node* addUISo(int64_t /*actorId*/, engine::Node* /*parent*/) { return nullptr; }
  // Draws the walk grid of the map around the player (developer aid).
  virtual void showMapRect() {}
  // The view's layers (nullptr while not made).
  virtual engine::Node* sceneNode() const { return nullptr; }
  virtual engine::Node* shadowLayer() const { return nullptr; }
  virtual engine::Node* shadowLayer2() const { return nullptr; }
  virtual engine::Node* titleLayer() const { return nullptr; }
  virtual engine::Node* textFlyLayer() const { return nullptr; }
  // Adds a node to the effect layer below the actors.
  virtual void addToBackEffectLayer(engine::Node* /*node*/) {}
};

}  // namespace scene
