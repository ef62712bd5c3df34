/*
 * Each state reads its positional arguments in onEnter, starts an action and often a move, and
 * tells the requester of the end through a callback. canChangeTo is the gate for the next state:
 * the main player is mostly held until the action is over, while other actors are freer in some
 * states. Timed states count in onUpdate, and moving states wait for the move component. Callbacks
 * that may arrive late are wrapped in guards tied to the current entry, so newEntry has to run
 * before they are made. Undrawn actors skip the animation, and several states then complete at
 * once.
 */
#include "qvgame/scene/components/actor_states/ActorStates.h"

#include <algorithm>
#include <cmath>

#include "core/base/Logging.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene {

using core::Value;
using namespace StateConsts;

namespace {
// Rush and BeatBack interrupt most states that ask this; a real rush and the stricter states below
// do not consult it.
bool anyTime(core::StateId next) { return next == States::Rush || next == States::BeatBack; }
std::optional<double> optNumber(const Value& v) {
  // A value that is not a number becomes empty and not 0, so the move component can tell that no
  // time was given.
  if (v.isNumber()) return v.asNumber();
  return std::nullopt;
}
}  // namespace

// ---- Idle

void IdleState::onEnter(const std::vector<Value>&) {
  if (drawn()) so_->playBodyPartStateAnimation(Actions::Stand, true);
  if (move()) move()->stop();
}
core::StateId IdleState::getStateConst() const { return States::Idle; }
void IdleState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Stand, true); }

// ---- Move

void MoveState::onEnter(const std::vector<Value>& args) {
  if (drawn()) so_->playBodyPartStateAnimation(Actions::Move, true);
  // The arguments are target, callback, time and move kind, in that order. A missing kind means an
  // ordinary move.
  const Value kind = argAt(args, 3);
  if (move())
    move()->moveTo(kind.isNumber() ? static_cast<int>(kind.asInt()) : MoveType::Move, toPoint(argAt(args, 0)),
                   optNumber(argAt(args, 2)), toCallback(argAt(args, 1)), false, false, true);
}
void MoveState::onLeave(core::StateId next) {
  // The next state starts a move of its own in these three cases, so the current one is left
  // running for it to take over. Any other state would otherwise slide on.
  if (next == States::Move || next == States::Rush || next == States::Jump) return;
  if (move()) move()->stop();
}
core::StateId MoveState::getStateConst() const { return States::Move; }
Value MoveState::canChangeTo(core::StateId next) {
  // The main player keeps this state until the move has ended; other actors may change at once.
  if (!isMain() || anyTime(next)) return Value(true);
  return Value(!(move() && move()->isMoving()));
}
void MoveState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Move, true); }

// ---- Ready

void ReadyState::ctor(ActorHost* so) { poseTime_ = (so && so->getVo().getProfession() == 1) ? 0.45 : 0.8; }
void ReadyState::onEnter(const std::vector<Value>& args) {
  newEntry();
  clock_ = 0;
  done_ = cut_ = false;
  // The pose lasts 0.45 s for profession 1 and 0.8 s for the rest, as set in ctor. An undrawn
  // actor has no pose to wait for and completes straight away.
  total_ = poseTime_;
  cb_.set(toCallback(argAt(args, 0)));
  if (drawn())
    so_->playBodyPartStateAnimation(Actions::Ready, false, {}, true);
  else
    complete();
}
// Leaving early drops the callback, unlike an attack, which reports its end when it is cut off.
void ReadyState::onLeave(core::StateId) { cb_.clear(); }
void ReadyState::onUpdate(double dt) {
  if (done_) return;
  clock_ += dt;
  // In the last kCutWindow seconds the state may be cut short: it reports Idle and lets the main
  // player change, though the callback waits for the full time.
  if (total_ - clock_ < kCutWindow) cut_ = true;
  if (clock_ >= total_) complete();
}
void ReadyState::complete() {
  // The flags are set before the callback fires, so a state change requested from inside it is
  // already allowed.
  done_ = cut_ = true;
  clock_ = 0;
  cb_.fire();
}
core::StateId ReadyState::getStateConst() const { return cut_ ? States::Idle : States::Ready; }
Value ReadyState::canChangeTo(core::StateId next) {
  if (!isMain() || anyTime(next)) return Value(true);
  return Value(cut_);
}
void ReadyState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Ready, true); }

// ---- Attack

int AttackState::action() const {
  // A missing job and job 1 both give Atk1; job 2 and above give Atk2.
  auto job = so_->getJob();
  return job && *job > 1 ? Actions::Atk2 : Actions::Atk1;
}
void AttackState::onEnter(const std::vector<Value>& args) {
  newEntry();
  done_ = false;
  // The actor's own total time sets the length, with kAttackTime as the fallback.
  attackTime_ = so_->getTotalTime().value_or(kAttackTime);
  clock_ = 0;
  skillId_ = static_cast<int>(argAt(args, 0).asInt());
  targetId_ = argAt(args, 1).asInt();
  target_ = toPoint(argAt(args, 2));
  cb_.set(toCallback(argAt(args, 3)));
  // A combo skill of the main player plays nothing here: the state completes at once and the
  // request is sent.
  if (isMain() && actorWorld().isMainComboSkill(skillId_)) {
    complete();
    send();
    return;
  }
  if (!drawn()) {
    // Completion waits one frame, so the requester's callback does not run inside onEnter. The
    // guard drops it if a new attack has been entered by then.
    core::TimerManager::instance().delayToNextFrame(guardTick([this] { complete(); }));
    return;
  }
  so_->setDirState(Math::getDirectionByPoint(so_->getPosition(), target_));
  so_->playBodyPartStateAnimation(action(), false);
  // On the arena map the attack is shown but not sent.
  if (isMain() && actorWorld().currentMapId() != MoveComponent::kArenaMapId) send();
}
void AttackState::send() {
  // The request carries a grid cell, so the pixel target is converted first. A skill without a
  // known level is logged and not sent.
  const core::GridPos g = actorWorld().gridByPixel(target_);
  const auto level = actorWorld().skillLevel(skillId_);
  if (!level) {
    core::log_info("~~~~~mainPlayerUseSkill : 怎么可能没有这个技能信息 " + std::to_string(skillId_));
    return;
  }
  actorWorld().sendAttack(targetId_, g.x, g.y, skillId_, *level);
}
void AttackState::onLeave(core::StateId) {
  clock_ = 0;
  attackTime_ = 0;
  // An attack that is cut off still tells its requester. done_ is set first, so that the callback
  // finds the state finished.
  if (cb_.pending()) {
    done_ = true;
    cb_.fire();
  }
}
void AttackState::onUpdate(double dt) {
  if (done_) return;
  // attackTime_ is zeroed on completion, so the done_ test above is what keeps later ticks from
  // completing again.
  clock_ += dt;
  if (clock_ >= attackTime_) complete();
}
void AttackState::complete() {
  done_ = true;
  clock_ = 0;
  attackTime_ = 0;
  cb_.fire();
}
core::StateId AttackState::getStateConst() const { return States::Attack; }
Value AttackState::canChangeTo(core::StateId next) {
  // Jump may break off an attack as well. Other actors may also move away in the middle of one;
  // the main player has to wait for the end.
  if (anyTime(next) || next == States::Jump) return Value(true);
  if (next == States::Move && !isMain()) return Value(true);
  return Value(done_);
}
void AttackState::onCreateRo() { so_->playBodyPartStateAnimation(action(), false); }

// ---- DoubleHit

std::optional<int> DoubleHitState::comboAction(int profession, int skillId) {
  // A skill id is the profession's base plus the combo step. For profession 2, 20102 minus 20100
  // is step 2 and gives Atk4, while 20104 is step 4 and gives nothing. Professions without a base
  // have no combo.
  int base = 0;
  switch (profession) {
    case 1: base = 10100; break;
    case 2: base = 20100; break;
    case 4: base = 30100; break;
    default: return std::nullopt;
  }
  switch (skillId - base) {
    case 1: return Actions::Atk3;
    case 2: return Actions::Atk4;
    case 3: return Actions::Atk5;
    default: return std::nullopt;
  }
}
void DoubleHitState::onEnter(const std::vector<Value>& args) {
  newEntry();
  done_ = false;
  clock_ = 0;
  cb_.set(toCallback(argAt(args, 0)));
  // Forgetting the last shown step lets a new combo begin with the same action.
  shown_.reset();
  // The facing comes from a grid cell in arguments 1 and 2, converted to pixels. The skill id is
  // argument 4.
  const core::Point p = actorWorld().pixelByGrid(static_cast<int>(argAt(args, 1).asInt()),
                                                 static_cast<int>(argAt(args, 2).asInt()));
  so_->updateDirection(p.x, p.y);
  if (drawn())
    updatAction(static_cast<int>(argAt(args, 4).asInt()));
  else
    cb_.fire();
}
void DoubleHitState::updatAction(int skillId) {
  auto a = comboAction(so_->getVo().getProfession(), skillId);
  // A step that is already showing is not restarted, and an unknown skill leaves the current
  // action running.
  if (!a || a == shown_) return;
  shown_ = a;
  so_->playDoubleHitPartStateAnimation(*a, {}, false, true);
}
void DoubleHitState::addRush(core::Point target) {
  // The first step has no dash. For later steps the dash lasts what is left until
  // kSecondActionEnd, and the lower bound of 0 covers a call that comes after it.
  if (!shown_ || *shown_ == Actions::Atk3 || !move()) return;
  move()->moveTo(MoveType::FastMove, target, std::max(0.0, kSecondActionEnd - clock_), {});
}
void DoubleHitState::onUpdate(double dt) {
  if (done_) return;
  clock_ += dt;
  if (clock_ > kComboTime) {
    done_ = true;
    // The main player puts itself back to idle. Other actors stay here with done_ set, which opens
    // the gate for their next state.
    if (isMain()) so_->doForceIdle();
  }
}
core::StateId DoubleHitState::getStateConst() const { return States::DoubleHit; }
Value DoubleHitState::canChangeTo(core::StateId next) { return Value(anyTime(next) || done_); }
void DoubleHitState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Atk3, true); }

// ---- BeatBack

void BeatBackState::onEnter(const std::vector<Value>& args) {
  newEntry();
  clock_ = 0;
  arrived_ = false;
  cb_.set(toCallback(argAt(args, 1)));
  if (move())
    move()->moveTo(MoveType::Move, toPoint(argAt(args, 0)), BattleConsts::BEAK_BACK_SPEED, guard([this] { complete(); }),
                   false, true, false);
}
void BeatBackState::complete() {
  // Arrival and the timeout in onUpdate both lead here, and the first one wins.
  if (arrived_) return;
  arrived_ = true;
  cb_.fire();
}
void BeatBackState::onLeave(core::StateId) {
  // Clearing the callback silences the requester, and the new entry makes an arrival still under
  // way inert.
  cb_.clear();
  newEntry();
}
void BeatBackState::onUpdate(double dt) {
  if (arrived_) return;
  clock_ += dt;
  // The same constant is the flight time given to the move. The extra 0.1 s lets the real arrival
  // come first; if it does not, the state completes anyway.
  if (clock_ > BattleConsts::BEAK_BACK_SPEED + 0.1) complete();
}
core::StateId BeatBackState::getStateConst() const { return States::BeatBack; }
Value BeatBackState::canChangeTo(core::StateId next) {
  if (anyTime(next)) return Value(true);
  return Value(!(move() && move()->isMoving()));
}

// ---- BeatFly

void BeatFlyState::onEnter(const std::vector<Value>& args) {
  using RenderObjectConsts::Parts::Body;
  using RenderObjectConsts::Parts::SwimBody;
  if (drawn()) {
    so_->playBodyPartStateAnimation(Actions::Hurt, false, {}, true);
    // The swimming body is hidden and the ordinary one shown, so the hurt action is seen on the
    // ordinary body.
    so_->ro->setPartVisible(SwimBody, false);
    so_->ro->setPartVisible(Body, true);
  }
  Callback cb = toCallback(argAt(args, 1));
  const int64_t attacker = argAt(args, 2).asInt();
  std::optional<core::Point> origin;
  // For a hit by the main player the origin comes with the request; for any other attacker it is
  // looked up in the scene and may be missing.
  if (attacker == actorWorld().mainPlayerId())
    origin = toPoint(argAt(args, 0));
  else
    origin = actorWorld().actorPosition(attacker);
  const core::Point pos = so_->getPosition();
  const double len = origin ? std::hypot(pos.x - origin->x, pos.y - origin->y) : 0;
  // No attacker in the scene, or no way to tell the throwing direction: no flight.
  if (!origin || len == 0) {
    target_ = pos;
    if (cb) cb();
    return;
  }
  // The actor flies straight away from the origin. With the origin at (0, 0) and the actor at (30,
  // 40), the length is 50, the direction (0.6, 0.8), and the actor lands 0.6 and 0.8 of
  // BeatFlyDistance further on. A length of 0 was ruled out above, so the division is defined.
  target_ = {pos.x + (pos.x - origin->x) / len * BeatFlyDistance, pos.y + (pos.y - origin->y) / len * BeatFlyDistance};
  if (move()) move()->moveTo(MoveType::Move, target_, BattleConsts::BEAK_BACK_SPEED, std::move(cb), false, false, false);
}
core::StateId BeatFlyState::getStateConst() const { return States::BeatFly; }
Value BeatFlyState::canChangeTo(core::StateId next) { return Value(next == States::Died); }
void BeatFlyState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Hurt, false, {}, true); }

// ---- Dizzy

void DizzyState::playDizzy() {
  // While the mount is changing nothing is played; onCreateRo comes back here when a part has been
  // made.
  if (so_->getRideIsChanging()) return;
  so_->playBodyPartStateAnimation(so_->getIsRideUp() ? Actions::RideStand : Actions::Stand, true);
}
void DizzyState::onEnter(const std::vector<Value>&) {
  if (drawn()) playDizzy();
  stopped_ = false;
}
core::StateId DizzyState::getStateConst() const { return States::Dizzy; }
Value DizzyState::canChangeTo(core::StateId next) {
  // Dizziness holds against everything but death and being thrown until stopped_ is set.
  return Value(next == States::Died || next == States::BeatFly || stopped_);
}
void DizzyState::onCreateRo() { playDizzy(); }

// ---- Died

void DiedState::onEnter(const std::vector<Value>& args) {
  Callback cb = toCallback(argAt(args, 0));
  if (drawn())
    // Every drawn part reports the end of its death action; the requester hears it once.
    so_->playBodyPartStateAnimation(Actions::Die, false,
                                    cb ? Callback([cb, fired = std::make_shared<bool>(false)] {
                                      if (*fired) return;
                                      *fired = true;
                                      cb();
                                    })
                                       : Callback(),
                                    true);
  else if (cb)
    cb();
}
core::StateId DiedState::getStateConst() const { return States::Died; }
// Death refuses every change that asks for permission.
Value DiedState::canChangeTo(core::StateId) { return Value(false); }
void DiedState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Die, false, {}, true); }

// ---- Rush

void RushState::dtor() { removeTimer(); }
void RushState::removeTimer() {
  // The id is reset after removal, so calling this again does nothing.
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
}
void RushState::onEnter(const std::vector<Value>& args) {
  newEntry();
  mayChange_ = placeholder_ = false;
  removeTimer();
  const core::Point target = toPoint(argAt(args, 0));
  // A target x of -1 marks a rush whose goal is not given yet. The state is held without moving
  // until kPlaceholderTime has passed or a permitted change comes.
  if (target.x == -1) {
    placeholder_ = true;
    timer_ = core::TimerManager::instance().addTimer(
        guardTick([this] {
          mayChange_ = true;
          // The timer runs once and has now fired, so its id must not be removed later.
          timer_ = core::kNoTimer;
        }),
        kPlaceholderTime, 1);
    return;
  }
  if (drawn()) so_->playBodyPartStateAnimation(Actions::Move, true);
  Callback cb = toCallback(argAt(args, 1));
  if (move())
    move()->moveTo(MoveType::FastMove, target, BattleConsts::ROLE_FAST_MOVE_SPEED, guard([this, cb] {
                     mayChange_ = true;
                     if (cb) cb();
                   }));
}
core::StateId RushState::getStateConst() const { return States::Rush; }
Value RushState::canChangeTo(core::StateId next) {
  // A real rush is held until the move stops, even against another rush or a beat back. A
  // placeholder gives way to those two at once and to the rest after its timer.
  if (!placeholder_) return Value(!(move() && move()->isMoving()));
  return Value(anyTime(next) || mayChange_);
}
void RushState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Move, true); }

// ---- Jump

void JumpState::dtor() { removeFollow(); }
void JumpState::removeFollow() {
  if (follow_ != core::kNoTimer) core::TimerManager::instance().removeTimer(follow_);
  follow_ = core::kNoTimer;
}
void JumpState::onEnter(const std::vector<Value>& args) {
  newEntry();
  mayChange_ = placeholder_ = false;
  removeTimer();
  const core::Point target = toPoint(argAt(args, 0));
  auto& timers = core::TimerManager::instance();
  if (target.x == -1) {
    placeholder_ = true;
    // The start is kept across entries, so the real jump that follows can subtract the time
    // already waited.
    placeholderStart_ = timers.getCurrentTime();
    timer_ = timers.addTimer(
        guardTick([this] {
          mayChange_ = true;
          timer_ = core::kNoTimer;
        }),
        kPlaceholderTime, 1);
    return;
  }
  effect_ = actorWorld().addFiveDirEffect(kJumpEffectId, so_->getPosition(), so_->dirState ? so_->dirState->getDir() : 0);
  // A jump can be entered again while an earlier follow timer is running, and a second timer would
  // be left without an id to remove it by.
  removeFollow();
  follow_ = timers.addTimer(guardTick([this] {
                              // The effect may have no node yet, in which case this tick does
                              // nothing. Afterwards it follows the actor 60 above its position,
                              // and the parts are hidden again each time, which covers parts
                              // created during the jump.
                              if (!effect_ || !effect_->hasNode()) return;
                              const core::Point p = so_->getPosition();
                              effect_->setPosition(p.x, p.y + 60);
                              if (so_->ro) so_->ro->setAllPartVisible(false);
                            }),
                            0.01);
  if (drawn()) {
    so_->playBodyPartStateAnimation(Actions::Stand, true);
    so_->ro->setAllPartVisible(false);
  }
  double time = kJumpTime;
  // A wait of 0.2 s shortens the flight by 0.2 s, as far as kMaxPlaceholderCredit allows; a longer
  // wait counts as the maximum. The stored start is then cleared, so it is not credited twice.
  if (placeholderStart_) time -= std::min(timers.getCurrentTime() - *placeholderStart_, kMaxPlaceholderCredit);
  placeholderStart_.reset();
  lastJumpTime_ = time;
  Callback cb = toCallback(argAt(args, 1));
  if (move())
    move()->moveTo(MoveType::FastMove, target, time, guard([this, cb] {
                     mayChange_ = true;
                     if (so_->ro) so_->ro->setAllPartVisible(true);
                     if (cb) cb();
                   }));
}
void JumpState::onLeave(core::StateId) {
  // A jump may be left before it arrives, so the hidden parts are shown again here, and both
  // timers and the effect are let go.
  removeTimer();
  if (so_->ro) so_->ro->setAllPartVisible(true);
  effect_.reset();
  removeFollow();
}
core::StateId JumpState::getStateConst() const { return States::Jump; }
Value JumpState::canChangeTo(core::StateId next) {
  // The real jump may replace its placeholder at any moment; everything else follows the rules of
  // a rush.
  if (placeholder_ && next == States::Jump) return Value(true);
  return RushState::canChangeTo(next);
}
void JumpState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Stand, true); }

// ---- Gather

void GatherState::onEnter(const std::vector<Value>& args) {
  newEntry();
  if (drawn()) so_->playBodyPartStateAnimation(so_->getIsRideUp() ? Actions::RideStand : Actions::Stand, true);
  // The id has to be set first, because getTarget is asked for the target right after.
  so_->setTargetID(argAt(args, 0).asInt());
  ActorHost* target = so_->getTarget();
  skill_ = GatherSkillID;
  if (target) {
    // A target with a collect id of its own overrides the general gathering skill; 0 means it has
    // none.
    if (const int c = target->getVo().getCollectId(); c != 0) skill_ = c;
    so_->setDirState(Math::getFourDirectionByPoint(so_->getPosition(), target->getPosition()));
  }
  clock_ = 0;
  cb_.set(toCallback(argAt(args, 1)));
  const auto sing = actorWorld().skillSing(skill_);
  // The record holds milliseconds, while the clock counts seconds.
  time_ = sing ? sing->singTimeMs / 1000 : 0;
  describe_ = sing ? sing->describe : std::string();
  if (!sing) {
    // A gathering skill without a record gathers nothing: the requester is told at once.
    cb_.fire();
    return;
  }
  if (isMain()) actorWorld().showProgress(time_, describe_);
}
void GatherState::onUpdate(double dt) {
  // The pending callback doubles as the running flag: once it has fired, the clock stands still
  // and it cannot fire again.
  if (!cb_.pending()) return;
  clock_ += dt;
  if (clock_ >= time_) cb_.fire();
}
core::StateId GatherState::getStateConst() const { return States::Gather; }
void GatherState::onCreateRo() {
  so_->playBodyPartStateAnimation(so_->getIsRideUp() ? Actions::RideStand : Actions::Stand, true);
}

// ---- WaJue

void WaJueState::onEnter(const std::vector<Value>& args) {
  done_ = false;
  clock_ = 0;
  cb_.set(toCallback(argAt(args, 0)));
  // Undrawn actors finish before the weapon is touched, so weapon_ stays empty and onLeave has
  // nothing to restore.
  if (!drawn()) {
    cb_.fire();
    return;
  }
  // The actor's weapon must be saved before the digging tool takes its place; onLeave puts it
  // back.
  weapon_ = so_->getVo().getWeapon();
  so_->getVo().setWeapon(kDiggingTool);
  so_->showWajueWeapon();
  // When the corpse is not in the scene the actor keeps its facing.
  if (auto corpse = actorWorld().actorPosition(argAt(args, 1).asInt()))
    so_->setDirState(Math::getDirectionByPoint(so_->getPosition(), *corpse));
  so_->playBodyPartStateAnimation(Actions::Atk1, true);
}
void WaJueState::onLeave(core::StateId) {
  if (weapon_) so_->getVo().setWeapon(*weapon_);
  weapon_.reset();
}
void WaJueState::onUpdate(double dt) {
  if (done_) return;
  clock_ += dt;
  if (clock_ > kDigLimit) {
    // done_ stops the clock, so the forced idle is requested once. Other actors wait here for
    // their next state.
    done_ = true;
    if (isMain()) so_->doForceIdle();
  }
}
core::StateId WaJueState::getStateConst() const { return States::WaJue; }
void WaJueState::onCreateRo() { so_->playBodyPartStateAnimation(Actions::Atk1, true); }

}  // namespace scene
