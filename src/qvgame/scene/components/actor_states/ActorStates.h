// The actor states: standing, walking, the ready pose, attack and combo, the
// hit reactions and death, rush and jump, gathering and digging.
#pragma once

#include <optional>
#include <string>

#include "core/managers/TimerManager.h"
#include "qvgame/scene/components/actor_states/ActorState.h"

namespace scene {

class IdleState : public ActorState {
  CLIENT_CLASS(IdleState, ActorState, "qvgame.scene.components.actor_states.IdleState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  core::StateId getStateConst() const override;
  void onCreateRo() override;
};

// Args: target point, completion callback, step time (optional), move kind (optional).
class MoveState : public ActorState {
  CLIENT_CLASS(MoveState, ActorState, "qvgame.scene.components.actor_states.MoveState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  void onLeave(core::StateId next) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
};

// Args: completion callback.
class ReadyState : public ActorState {
  CLIENT_CLASS(ReadyState, ActorState, "qvgame.scene.components.actor_states.ReadyState")
 public:
  // The last seconds of the pose in which it may be cut.
  static constexpr double kCutWindow = 0.15;
  void ctor(ActorHost* so);
  void onEnter(const std::vector<core::Value>& args) override;
  void onLeave(core::StateId next) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
  double getPoseTime() const { return poseTime_; }

 private:
  void complete();
  double poseTime_ = 0.8;
  double clock_ = 0, total_ = 0;
  bool cut_ = false, done_ = false;
  OnceCallback cb_;
};

// Args: skill id, target id, target point, completion callback, forward point (ignored).
class AttackState : public ActorState {
  CLIENT_CLASS(AttackState, ActorState, "qvgame.scene.components.actor_states.AttackState")
 public:
  // Six frames of 0.067 s.
  static constexpr double kAttackTime = 0.402;
  void onEnter(const std::vector<core::Value>& args) override;
  void onLeave(core::StateId next) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
  bool isDone() const { return done_; }

 private:
  void complete();
  void send();
  int action() const;
  int skillId_ = 0;
  int64_t targetId_ = 0;
  core::Point target_;
  double attackTime_ = 0, clock_ = 0;
  bool done_ = false;
  OnceCallback cb_;
};

// Args: completion callback, target grid x, target grid y, target id (unused), combo skill id.
class DoubleHitState : public ActorState {
  CLIENT_CLASS(DoubleHitState, ActorState, "qvgame.scene.components.actor_states.DoubleHitState")
 public:
  static constexpr double kComboTime = 2.5;
  // When the second combo action ends, in seconds after entry.
  static constexpr double kSecondActionEnd = 1.0;
  // The combo action of a skill for a profession; none when the table lists none.
  static std::optional<int> comboAction(int profession, int skillId);
  void onEnter(const std::vector<core::Value>& args) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
  void updatAction(int skillId);
  void addRush(core::Point target);
  std::optional<int> getShownAction() const { return shown_; }

 private:
  double clock_ = 0;
  bool done_ = false;
  std::optional<int> shown_;
  OnceCallback cb_;
};

// Args: target point, completion callback.
class BeatBackState : public ActorState {
  CLIENT_CLASS(BeatBackState, ActorState, "qvgame.scene.components.actor_states.BeatBackState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  void onLeave(core::StateId next) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;

 private:
  void complete();
  double clock_ = 0;
  bool arrived_ = false;
  OnceCallback cb_;
};

// Args: push origin point, completion callback, attacker id.
class BeatFlyState : public ActorState {
  CLIENT_CLASS(BeatFlyState, ActorState, "qvgame.scene.components.actor_states.BeatFlyState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
  core::Point getTarget() const { return target_; }

 private:
  core::Point target_;
};

class DizzyState : public ActorState {
  CLIENT_CLASS(DizzyState, ActorState, "qvgame.scene.components.actor_states.DizzyState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
  void stopDizzy() { stopped_ = true; }

 private:
  void playDizzy();
  bool stopped_ = false;
};

// Args: completion callback (optional).
class DiedState : public ActorState {
  CLIENT_CLASS(DiedState, ActorState, "qvgame.scene.components.actor_states.DiedState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
};

// Args: target point (x of -1: a placeholder until the server's message), completion callback.
class RushState : public ActorState {
  CLIENT_CLASS(RushState, ActorState, "qvgame.scene.components.actor_states.RushState")
 public:
  static constexpr double kPlaceholderTime = 1.0;
  void dtor();
  void onEnter(const std::vector<core::Value>& args) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;

 protected:
  void removeTimer();
  bool placeholder_ = false, mayChange_ = false;
  core::TimerId timer_ = core::kNoTimer;
};

class JumpState : public RushState {
  CLIENT_CLASS(JumpState, RushState, "qvgame.scene.components.actor_states.JumpState")
 public:
  // Six frames of 0.067 s, of which at most four are taken off for the placeholder.
  static constexpr double kJumpTime = 0.402;
  static constexpr double kMaxPlaceholderCredit = 0.268;
  static constexpr int kJumpEffectId = 100091;
  void dtor();
  void onEnter(const std::vector<core::Value>& args) override;
  void onLeave(core::StateId next) override;
  core::StateId getStateConst() const override;
  core::Value canChangeTo(core::StateId next) override;
  void onCreateRo() override;
  double getLastJumpTime() const { return lastJumpTime_; }

 private:
  void removeFollow();
  std::optional<double> placeholderStart_;
  std::shared_ptr<FlyingEffect> effect_;
  core::TimerId follow_ = core::kNoTimer;
  double lastJumpTime_ = 0;
};

// Args: target actor id, completion callback.
class GatherState : public ActorState {
  CLIENT_CLASS(GatherState, ActorState, "qvgame.scene.components.actor_states.GatherState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  void onCreateRo() override;
  std::pair<int, std::string> getGatherInfo() const { return {time_, describe_}; }
  int getSkillId() const { return skill_; }

 private:
  int skill_ = 0;
  int time_ = 0;
  std::string describe_;
  double clock_ = 0;
  OnceCallback cb_;
};

// Args: completion callback, target actor id (the dug corpse).
class WaJueState : public ActorState {
  CLIENT_CLASS(WaJueState, ActorState, "qvgame.scene.components.actor_states.WaJueState")
 public:
  static constexpr int kDiggingTool = 1001001;
  static constexpr double kDigLimit = 5.0;
  void onEnter(const std::vector<core::Value>& args) override;
  void onLeave(core::StateId next) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  void onCreateRo() override;

 private:
  double clock_ = 0;
  bool done_ = false;
  std::optional<int> weapon_;
  OnceCallback cb_;
};

}  // namespace scene
