// Steers the main player's combat pet beside its master: follow it, catch up
// when it falls behind, close in on the master's target and fight it with the
// pet's skills. Every change of this machine is forced; decisions are taken
// every 0.1 s.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/utils/Math.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/base/StatesComponent.h"

namespace scene {

// What the pet AI reads of a target.
struct PetTarget {
  int64_t id = 0;
  core::Point position;
  double volume = 0;
  bool isCollect = false;
  bool attackable = true;
};

// What the pet AI needs of the pet, its master and the pet's skills.
class PetHost : public ActorHost {
 public:
  virtual double getVolume() const { return 0; }
  virtual bool getCanChangeToMove() const = 0;
  virtual void doMove(core::Point to, Callback cb, double duration, int moveType) = 0;
  virtual void doRush(core::Point to, Callback cb) = 0;
  virtual void doAttack(int skillId, int64_t targetId, core::Point at) = 0;
  virtual void doIdle() = 0;
  virtual void doShowGhost() {}
  virtual bool isRemoteType() const { return false; }
  virtual bool isIdleState() const = 0;
  // The master.
  virtual core::Point masterPosition() const = 0;
  virtual std::optional<PetTarget> masterTarget() const = 0;
  virtual double masterFastFollowSpeed() const = 0;
  // The pet's ready skill and its reach in cells.
  virtual std::optional<int> curSkillId() const = 0;
  virtual double skillDis(int skillId) const = 0;
  // A whole number from lo to hi.
  virtual int random(int lo, int hi) const { return (lo + hi) / 2; }
};

class PetAIComponent : public StatesComponent {
  CLIENT_CLASS(PetAIComponent, StatesComponent, "qvgame.scene.components.PetAIComponent")

 public:
  struct Events {
    static constexpr core::EventId StateChange = 1;
  };
  static constexpr double kDecisionPeriod = 0.1;
  static constexpr double kDefaultRange = 200;
  static constexpr double MoveMaxDisOffset = 500;
  static constexpr double RushMaxDisOffset = 800;
  enum class LockType { None = 0, Move = 1, Rush = 2, Skill = 3, Flash = 4 };

  void ctor(ComponentsContainer* owner, const ComponentArgs& args = {});
  void dtor();
  void onUpdate(double dt);
  void doFollow();
  void doFastFollow();
  void doFight();
  void doLockTarget();
  bool isFollowState() const;
  bool isAttackState() const;
  bool isFastFollowState() const;
  bool isLockTargetState() const;
  void refreshDisFlag();
  // True when the decision ended here.
  bool checkDistance();
  void checkFight();
  void onMasterTargetChangeHandler();
  bool isInFollowDis() const { return inFollowDis_; }
  PetHost* pet() const { return dynamic_cast<PetHost*>(_owner); }

 private:
  double updateTime_ = 0;
  bool inFollowDis_ = true;
  core::HandlerKey busKey_ = core::HandlerKey::unique();
};

// The spot a pet approaches for its master's target, and the approach kind.
struct PetApproach {
  core::Point spot;
  PetAIComponent::LockType type = PetAIComponent::LockType::None;
  bool tooFar = false;  // the spot lies beyond the attack range from the target
};
PetApproach planApproach(const PetHost& pet, const PetTarget& target);

}  // namespace scene
