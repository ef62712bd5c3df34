/*
 * Decides what a pet does from its distance to the master and the master's target, and carries it
 * out through the state objects defined below. Follow is the resting state; being too far from the
 * master leads to FastFollow, an attackable target to Fight or LockTarget. Fight goes to
 * LockTarget when the target is out of range, and LockTarget comes back once its approach ends.
 * Fight falls back to Follow when the target or skill is gone.
 */
#include "qvgame/scene/components/PetAIComponent.h"

#include <cmath>

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/pet_states/PetStates.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene {

using namespace StateConsts;

namespace {
core::Point add(core::Point a, core::Point b, double k = 1) { return {a.x + b.x * k, a.y + b.y * k}; }
// The vector turned a quarter turn anticlockwise (y up), made unit.
core::Point normalOf(core::Point v) {
  const double len = std::hypot(v.x, v.y);
  // A master standing on the target gives no direction; the zero vector then puts both side spots
  // on the same point.
  if (len == 0) return {0, 0};
  return {-v.y / len, v.x / len};
}
}  // namespace

PetApproach planApproach(const PetHost& pet, const PetTarget& target) {
  const core::Point master = pet.masterPosition(), t = target.position, p = pet.getPosition();
  const core::Point n = normalOf({t.x - master.x, t.y - master.y});
  PetApproach out;
  if (pet.isRemoteType()) {
    const core::Point mid{(master.x + t.x) / 2, (master.y + t.y) / 2};
    const int k = pet.random(50, 150);
    const core::Point a = add(mid, n, k), b = add(mid, n, -k);
    out.spot = Math::distance(a, master) < Math::distance(b, master) ? a : b;
  } else {
    // With master (0,0), target (100,0) and volume 20, n is (0,1) and the candidates are (100,20)
    // and (100,-20); the one nearer the pet wins.
    const core::Point a = add(t, n, target.volume), b = add(t, n, -target.volume);
    out.spot = Math::distance(a, p) < Math::distance(b, p) ? a : b;
    // n turned a further quarter points from the target back to the master, so (100,20) becomes
    // (80,20) in that example.
    out.spot = add(out.spot, core::Point{-n.y, n.x}, target.volume);
  }
  const auto skill = pet.curSkillId();
  const double range = skill ? pet.skillDis(*skill) * BattleConsts::GRID_LENGTH : PetAIComponent::kDefaultRange;
  // The distance still to cover before the skill reaches the target's edge: 400 away, range 200
  // and volume 20 leave 180. Zero or less needs no approach.
  const double gap = Math::distance(p, t) - range - target.volume;
  out.tooFar = Math::distance(out.spot, t) > range;
  using L = PetAIComponent::LockType;
  out.type = gap <= 0                                   ? L::None
             : gap < PetAIComponent::MoveMaxDisOffset ? L::Move
             : gap < PetAIComponent::RushMaxDisOffset ? L::Rush
                                                      : L::Flash;
  return out;
}

void PetAIComponent::ctor(ComponentsContainer* owner, const ComponentArgs& args) {
  (void)owner, (void)args;
  PetHost* p = pet();
  addState(PetAIStates::Follow, core::create<PetFollowState>(p));
  addState(PetAIStates::Fight, core::create<PetFightState>(p));
  addState(PetAIStates::FastFollow, core::create<PetFastFollowState>(p));
  addState(PetAIStates::LockTarget, core::create<PetLockTargetState>(p));
  changeStateForce(PetAIStates::Follow);
  // Registered after the states exist, since the handler may switch to LockTarget; dtor must
  // remove it by the same key because the listener holds this.
  core::EventBus::instance().addEventListener(core::Event::MainPlayerTargetChange, busKey_,
                                              [this] { onMasterTargetChangeHandler(); });
}

void PetAIComponent::dtor() {
  core::EventBus::instance().removeEventListener(core::Event::MainPlayerTargetChange, busKey_);
}

void PetAIComponent::onUpdate(double dt) {
  update(dt);
  updateTime_ += dt;
  if (updateTime_ < kDecisionPeriod) return;
  updateTime_ = 0;
  refreshDisFlag();
  // Distance comes first: a pet sent to FastFollow is not given a fight in the same pass.
  if (checkDistance()) return;
  checkFight();
}

void PetAIComponent::doFollow() { changeStateForce(PetAIStates::Follow); }
void PetAIComponent::doFastFollow() { changeStateForce(PetAIStates::FastFollow); }
void PetAIComponent::doFight() { changeStateForce(PetAIStates::Fight); }
void PetAIComponent::doLockTarget() { changeStateForce(PetAIStates::LockTarget); }
bool PetAIComponent::isFollowState() const { return getCurStateID() == PetAIStates::Follow; }
bool PetAIComponent::isAttackState() const { return getCurStateID() == PetAIStates::Fight; }
bool PetAIComponent::isFastFollowState() const { return getCurStateID() == PetAIStates::FastFollow; }
bool PetAIComponent::isLockTargetState() const { return getCurStateID() == PetAIStates::LockTarget; }

void PetAIComponent::refreshDisFlag() {
  if (PetHost* p = pet()) inFollowDis_ = Math::distance(p->masterPosition(), p->getPosition()) < 3 * PetFollowDis;
}

bool PetAIComponent::checkDistance() {
  // Follow and Fight are broken off here; FastFollow and LockTarget run on however far the master
  // is.
  if (isFastFollowState() || isLockTargetState() || inFollowDis_) return false;
  doFastFollow();
  return true;
}

void PetAIComponent::checkFight() {
  PetHost* p = pet();
  if (!p || !isFollowState() || !inFollowDis_ || !p->isIdleState()) return;
  const auto t = p->masterTarget();
  if (t && !t->isCollect && t->attackable) doFight();
}

void PetAIComponent::onMasterTargetChangeHandler() {
  PetHost* p = pet();
  if (!p) return;
  const auto t = p->masterTarget();
  // Unlike checkFight this asks for neither Follow nor idleness, so a new target interrupts the
  // current state. A missing or unattackable one changes nothing here; Fight notices a lost target
  // in its next step.
  if (t && !t->isCollect && t->attackable) doLockTarget();
}

// ---- states

void PetFollowState::onEnter(const std::vector<core::Value>&) {
  if (ai() && ai()->getPreStateID() == PetAIStates::FastFollow) return;
  so_->doIdle();
}
core::StateId PetFollowState::getStateConst() const { return PetAIStates::Follow; }

void PetFightState::onEnter(const std::vector<core::Value>&) {
  clock_ = 0;
  so_->doIdle();
  fightStep();
}
void PetFightState::onLeave(core::StateId) {
  if (so_->moveControl) so_->moveControl->stop();
}
void PetFightState::onUpdate(double dt) {
  clock_ += dt;
  if (clock_ < PetAIComponent::kDecisionPeriod) return;
  clock_ = 0;
  fightStep();
}
void PetFightState::fightStep() {
  const auto t = so_->masterTarget();
  const auto skill = so_->curSkillId();
  if (t && skill) {
    so_->setTargetID(t->id);
    const double range = so_->skillDis(*skill) * BattleConsts::GRID_LENGTH;
    if (!Math::isInCircle(so_->getPosition(), t->position, range, t->volume)) {
      // May run inside onEnter through fightStep, so the state can change again before the entry
      // has returned; no attack may follow.
      if (ai()) ai()->doLockTarget();
      return;
    }
    so_->doAttack(*skill, t->id, t->position);
    return;
  }
  so_->doForceIdle();
  if (ai()) ai()->doFollow();
}
core::StateId PetFightState::getStateConst() const { return PetAIStates::Fight; }

void PetFastFollowState::onEnter(const std::vector<core::Value>&) { started_ = so_->getCanChangeToMove(); }
void PetFastFollowState::onUpdate(double) {
  if (!started_ && so_->getCanChangeToMove()) started_ = true;
}
core::StateId PetFastFollowState::getStateConst() const { return PetAIStates::FastFollow; }

void PetLockTargetState::onEnter(const std::vector<core::Value>&) {
  // Numbers the entries so that the callback of an approach begun in entry 3 does nothing once
  // entry 4 has begun.
  ++entry_;
  approached_ = complete_ = false;
  type_ = PetAIComponent::LockType::None;
  ghostClock_ = 0;
  if (so_->getCanChangeToMove()) approach();
}
void PetLockTargetState::onUpdate(double dt) {
  // A pet that could not move on entry is tried again on each update until its one approach of
  // this entry starts.
  if (!approached_ && so_->getCanChangeToMove()) approach();
  if (type_ == PetAIComponent::LockType::Rush && !complete_) {
    ghostClock_ += dt;
    if (ghostClock_ >= PetAIComponent::kDecisionPeriod) {
      ghostClock_ = 0;
      so_->doShowGhost();
    }
  }
}
void PetLockTargetState::approach() {
  // Set before anything else because finish can lead through Fight back into onEnter, which clears
  // these flags for the next entry.
  approached_ = true;
  complete_ = false;
  const auto t = so_->masterTarget();
  if (!t) return finish();
  const PetApproach plan = planApproach(*so_, *t);
  if (plan.tooFar) return;
  type_ = plan.type;
  const int entry = entry_;
  Callback done = [this, entry] {
    if (entry == entry_) finish();
  };
  using L = PetAIComponent::LockType;
  switch (plan.type) {
    case L::None: return finish();
    case L::Move:
      so_->doForceIdle();
      so_->doMove(plan.spot, done, so_->masterFastFollowSpeed(), MoveType::FastFollow);
      return;
    case L::Rush:
      so_->doForceIdle();
      so_->doRush(plan.spot, done);
      return;
    default:
      so_->doForceIdle();
      // Flash has no action of its own: doMove carries it, with 1000 in place of the master's
      // fast-follow speed.
      so_->doMove(plan.spot, done, 1000, MoveType::Move);
  }
}
void PetLockTargetState::finish() {
  complete_ = true;
  if (ai()) ai()->doFight();
}
core::StateId PetLockTargetState::getStateConst() const { return PetAIStates::LockTarget; }

}  // namespace scene
