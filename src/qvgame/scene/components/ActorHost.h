// What the components and the actor states need of the actor scene object
// that holds them, of its value object and of the scene around it. The scene
// objects implement these; tests implement them with small fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/FindPath.h"
#include "core/utils/Math.h"
#include "qvgame/scene/components/base/Callback.h"
#include "qvgame/scene/components/base/ComponentsContainer.h"

namespace scene {

class DirectionComponent;
class MoveComponent;
class StateAnimationComponent;
class ActorStatesComponent;
class MapRegionComponent;

// What the components read and write of the actor's value object.
class ActorModel {
 public:
  virtual ~ActorModel() = default;
  virtual int64_t getId() const = 0;
  // The drawn position, in map pixels.
  virtual core::Point getPosition() const = 0;
  virtual void setPosition(double x, double y) = 0;
  // The duration of one straight step, in seconds.
  virtual double getSpeed() const = 0;
  // The area-of-interest type is the main player's.
  virtual bool isMainPlayer() const { return false; }
  virtual int getProfession() const { return 0; }
  virtual double getHp() const { return 1; }
  virtual int getWeapon() const { return 0; }
  virtual void setWeapon(int weapon) { (void)weapon; }
  // The gathering skill its configuration names (0 or none: the default).
  virtual int getCollectId() const { return 0; }
  virtual int getInitDir() const { return 7; }
};

// The drawn parts as the state animation and the states play them.
class RenderParts {
 public:
  virtual ~RenderParts() = default;
  // Plays the action on each listed part that exists and has state animations.
  virtual void playPartsAnimation(const std::vector<int>& parts, int action, int dir, bool loop, bool flip,
                                  Callback onEnd, bool delay, bool force) = 0;
  virtual void setAllPartVisible(bool visible) = 0;
  virtual void setPartVisible(int part, bool visible) = 0;
};

// A skill effect that flies with an actor (the jump's effect).
class FlyingEffect {
 public:
  virtual ~FlyingEffect() = default;
  // Whether its display node still exists.
  virtual bool hasNode() const = 0;
  virtual void setPosition(double x, double y) = 0;
};

// What the states ask of the scene, the connection and the tables.
class ActorWorld {
 public:
  virtual ~ActorWorld() = default;
  virtual int currentMapId() const { return 0; }
  virtual int64_t mainPlayerId() const { return 0; }
  // The pixel position of an actor in the scene, if it is there.
  virtual std::optional<core::Point> actorPosition(int64_t id) const {
    (void)id;
    return std::nullopt;
  }
  // Reports a walking step of the main player; answers the seconds by which
  // the message was postponed, if it was.
  virtual std::optional<double> trySendMapPlayermove(int dir, int64_t id, core::Point target) {
    (void)dir, (void)id, (void)target;
    return std::nullopt;
  }
  // Tells the server the main player stopped walking, facing `dir`.
  virtual void sendStopMove(int dir) { (void)dir; }
  // The main player's level of a skill, when it has the skill.
  virtual std::optional<int> skillLevel(int skillId) const {
    (void)skillId;
    return std::nullopt;
  }
  virtual bool isMainComboSkill(int skillId) const {
    (void)skillId;
    return false;
  }
  virtual void sendAttack(int64_t targetId, int gridX, int gridY, int skillId, int level) {
    (void)targetId, (void)gridX, (void)gridY, (void)skillId, (void)level;
  }
  virtual core::GridPos gridByPixel(core::Point p) const;
  virtual core::Point pixelByGrid(int gx, int gy) const;
  struct SkillSing {
    int singTimeMs = 0;
    std::string describe;
  };
  virtual std::optional<SkillSing> skillSing(int skillId) const {
    (void)skillId;
    return std::nullopt;
  }
  virtual void showProgress(double seconds, const std::string& text) { (void)seconds, (void)text; }
  virtual std::shared_ptr<FlyingEffect> addFiveDirEffect(int effectId, core::Point at, int dir) {
    (void)effectId, (void)at, (void)dir;
    return nullptr;
  }
};

// The scene world the states use; a quiet one (nothing in the scene, nothing
// sent) until the scene installs its own.
ActorWorld& actorWorld();
void setActorWorld(std::shared_ptr<ActorWorld> world);

class ActorHost : public ComponentsContainer {
 public:
  ~ActorHost() override;

  // The components, kept by the fields the components and states read.
  DirectionComponent* dirState = nullptr;
  MoveComponent* moveControl = nullptr;
  StateAnimationComponent* _stateAnimationManager = nullptr;
  ActorStatesComponent* states = nullptr;
  MapRegionComponent* regionState = nullptr;
  // The drawing; nothing while the actor is not drawn.
  RenderParts* ro = nullptr;

  virtual ActorModel& getVo() = 0;
  const ActorModel& getVo() const { return const_cast<ActorHost*>(this)->getVo(); }
  int64_t getId() const { return getVo().getId(); }
  core::Point getPosition() const { return getVo().getPosition(); }
  virtual bool isPlayerType() const { return false; }
  virtual bool isMainPlayerType() const { return false; }
  virtual bool isThingType() const { return false; }
  virtual bool isMonsterType() const { return false; }
  virtual bool isBoss() const { return false; }
  // The profession number that picks the attack action; none for monsters.
  virtual std::optional<int> getJob() const { return std::nullopt; }
  // An attack time of its own (monsters and pets: 0.75 s).
  virtual std::optional<double> getTotalTime() const { return std::nullopt; }
  virtual bool getIsRideUp() const { return false; }
  // A player sits on its mount (only players keep a ride state).
  virtual bool getRideState() const { return false; }
  virtual bool getRideIsChanging() const { return false; }
  // A step ended: start the next queued server step; `idle`: go idle when
  // nothing is queued.
  virtual void moveControlEnd(bool idle);
  virtual void updateMoveSceneEffect() {}
  virtual void setTargetID(int64_t id) { (void)id; }
  virtual ActorHost* getTarget() { return nullptr; }
  // The weapon part shows the digging tool and the current action replays.
  virtual void showWajueWeapon() {}
  virtual void doForceIdle();

  // Sets up the actor component set in the order the components rely on:
  // direction, move, state animation, actor states (entering Died or Idle),
  // map region (when a mask source is given).
  void initActorComponents(const ComponentArgs& mapRegionArgs = {});
  // Removes the actor's components in the reverse order of their listeners.
  void destroyActorComponents();

  // Forwards of the state animation requests.
  void playBodyPartStateAnimation(int action, bool loop, Callback onEnd = {}, bool force = false);
  void playDoubleHitPartStateAnimation(int action, Callback onEnd = {}, bool delay = false, bool force = false);
  void setDirState(int dir);
  // Faces the eight-way direction towards a pixel point.
  void updateDirection(double x, double y);
  // The current state's reported id, 0 with no current state.
  int getStatesConsts() const;
  // The frame step the owner runs: map region, actor states, move.
  void update(double dt);
};

}  // namespace scene
