// The pet AI: follow range, catching up, the approach to the master's
// target by its distance, and the fight steps.
#include <gtest/gtest.h>

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "core/base/KernelFixture.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/PetAIComponent.h"
#include "qvgame/scene/components/pet_states/PetStates.h"
#include "qvgame/scene/components/FakeActor.h"

namespace {

using namespace scene;
using namespace StateConsts;
using scene_test::FakeVo;

// Stands in for the pet's host: the fields answer what the AI asks, and the do... methods write
// down what it orders. The callbacks passed to doMove, doRush and doAttack are dropped, so an
// ordered movement never reports its end and the pet's position changes only when a test assigns
// it.
struct FakePet : PetHost {
  FakeVo vo;
  core::Point master{0, 0};
  std::optional<PetTarget> target;
  std::optional<int> skill;
  double dis = 10;
  bool canMove = true, idle = true, remote = false;
  std::vector<std::string> calls;
  FakePet() {
    // Pet and master both start at the origin, so a target's x is also its distance from each of
    // them.
    vo.pos = {0, 0};
    initActorComponents();
    // The default initializer of ai has already run when this body starts, so the pointer assigned
    // here stays.
    ai = addComponentAs<PetAIComponent>(ComponentsID::PetAI);
  }
  ~FakePet() override { destroyActorComponents(); }
  ActorModel& getVo() override { return vo; }
  bool getCanChangeToMove() const override { return canMove; }
  void doMove(core::Point to, Callback, double duration, int type) override {
    // The x is cut to a whole number and y is left out, while std::to_string writes six decimals:
    // 0.45 becomes "0.450000". Expected strings have to be spelled that way.
    calls.push_back("move " + std::to_string(int(to.x)) + " " + std::to_string(duration) + " " + std::to_string(type));
  }
  void doRush(core::Point to, Callback) override { calls.push_back("rush " + std::to_string(int(to.x))); }
  void doAttack(int s, int64_t id, core::Point) override {
    calls.push_back("attack " + std::to_string(s) + " " + std::to_string(id));
  }
  void doIdle() override { calls.push_back("idle"); }
  // Counted apart from calls, so after-images do not push the last movement order out of
  // calls.back().
  void doShowGhost() override { ++ghosts; }
  void doForceIdle() override { calls.push_back("force idle"); }
  bool isRemoteType() const override { return remote; }
  bool isIdleState() const override { return idle; }
  core::Point masterPosition() const override { return master; }
  std::optional<PetTarget> masterTarget() const override { return target; }
  double masterFastFollowSpeed() const override { return 0.45; }
  std::optional<int> curSkillId() const override { return skill; }
  double skillDis(int) const override { return dis; }
  PetAIComponent* ai = nullptr;
  int ghosts = 0;
};

class PetAI : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    // The kernel is set up first and the components after it, both before a test body builds its
    // first pet.
    KernelFixture::SetUp();
    initComponents();
  }
};

TEST_F(PetAI, APetAtThreeFollowDistancesIsOutOfRangeAndCatchesUp) {
  FakePet pet;
  EXPECT_TRUE(pet.ai->isFollowState());
  pet.master = {3 * PetFollowDis, 0};
  // Two steps of 0.05 add up to the 0.1 s between decisions, so the first leaves the state alone
  // and the second acts on the distance.
  pet.ai->onUpdate(0.05);
  EXPECT_TRUE(pet.ai->isFollowState()) << "decisions come every 0.1 s";
  pet.ai->onUpdate(0.05);
  EXPECT_TRUE(pet.ai->isFastFollowState());
  // Even with the master back at distance zero a full decision step changes nothing, so leaving
  // this state takes an order from outside the decisions.
  pet.master = {0, 0};
  pet.ai->onUpdate(0.1);
  EXPECT_TRUE(pet.ai->isFastFollowState()) << "no decision leaves the fast follow";
}

TEST_F(PetAI, AMasterTargetIsLockedOnlyWhenItMayBeAttacked) {
  FakePet pet;
  // Each row differs from the accepted target below in one flag: the first has true, true and the
  // second false, false, where false, true is needed. Either one alone is enough to keep the pet
  // following.
  for (PetTarget t : {PetTarget{9, {100, 0}, 0, true, true}, PetTarget{9, {100, 0}, 0, false, false}}) {
    pet.target = t;
    core::EventBus::instance().dispatchEvent(core::Event::MainPlayerTargetChange);
    EXPECT_TRUE(pet.ai->isFollowState());
  }
  pet.target = PetTarget{9, {100, 0}, 0, false, true};
  // The skill has to be set before the event, since the fight starts within the same dispatch and
  // without a skill it would fall back to following.
  pet.skill = 501;
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerTargetChange);
  EXPECT_TRUE(pet.ai->isAttackState()) << "already in range: the approach finishes at once into the fight";
  EXPECT_EQ(pet.calls.back(), "attack 501 9");
}

TEST_F(PetAI, TheApproachDependsOnTheGap) {
  struct Row {
    double targetX;
    PetAIComponent::LockType type;
    const char* call;
  };
  // The rows at 699 and 700 fix the border between walking and rushing to a single pixel. A walk
  // hands on the host's fast follow speed, 0.45, with type 3; a flash is also a doMove, told apart
  // by 1000 and type 1. With a volume of 0 the spot is the target's own position.
  const Row rows[] = {{150, PetAIComponent::LockType::None, "idle"},
                      {699, PetAIComponent::LockType::Move, "move 699 0.450000 3"},
                      {700, PetAIComponent::LockType::Rush, "rush 700"},
                      {1000, PetAIComponent::LockType::Flash, "move 1000 1000.000000 1"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.targetX);
    FakePet pet;
    pet.target = PetTarget{9, {r.targetX, 0}, 0, false, true};
    // Planned before doLockTarget() on the same pet and target, so the plan and the recorded call
    // describe one situation.
    const PetApproach plan = planApproach(pet, *pet.target);
    EXPECT_EQ(plan.type, r.type);
    pet.ai->doLockTarget();
    ASSERT_FALSE(pet.calls.empty());
    EXPECT_EQ(pet.calls.back(), r.call);
  }
}

TEST_F(PetAI, AMeleeSpotComesFromTheTargetsVolume) {
  FakePet pet;
  // The ends beside the target are (100, 20) and (100, -20). From (0, 50) they lie about 104 and
  // 122 px away, which is why the first is taken.
  pet.vo.pos = {0, 50};
  pet.master = {0, 0};
  const PetTarget t{9, {100, 0}, 20, false, true};
  const PetApproach plan = planApproach(pet, t);
  // Perpendicular to master->target is (0, 1): the end nearer the pet is
  // (100, 20), then a further 20 towards the master's side.
  EXPECT_NEAR(plan.spot.x, 80, 1e-9);
  EXPECT_NEAR(plan.spot.y, 20, 1e-9);
}

TEST_F(PetAI, AFightWithoutASkillGoesBackToFollowing) {
  FakePet pet;
  pet.target = PetTarget{9, {100, 0}, 0, false, true};
  pet.ai->doFight();
  EXPECT_TRUE(pet.ai->isFollowState());
  // Searched for anywhere in the list, because the order to stand still need not be the last one
  // the fallback gives.
  EXPECT_NE(std::find(pet.calls.begin(), pet.calls.end(), "force idle"), pet.calls.end());
  pet.skill = 501;
  pet.ai->doFight();
  EXPECT_EQ(pet.calls.back(), "attack 501 9");
  // The target jumps away during the fight; one full decision step of 0.1 s is enough for the AI
  // to notice.
  pet.target->position = {1000, 0};
  pet.ai->onUpdate(0.1);
  EXPECT_TRUE(pet.ai->isLockTargetState()) << "a target out of the skill's reach is approached again";
}

// A ranged pet waits until it may move, rushes to a spot beside the line from
// its master to the target, leaves after-images while rushing, and may leave
// the state unforced only once the approach is complete.
TEST_F(PetAI, ARangedPetWaitsThenRushesBesideTheLine) {
  FakePet pet;
  pet.remote = true;
  pet.vo.pos = {-600, 0};
  pet.target = PetTarget{9, {200, 0}, 0, false, true};
  // Both ends are 100 px from the line's midpoint and equally far from the
  // master: the end against the normal (0, 1) is taken.
  const PetApproach plan = planApproach(pet, *pet.target);
  EXPECT_NEAR(plan.spot.x, 100, 1e-9);
  EXPECT_NEAR(plan.spot.y, -100, 1e-9);
  EXPECT_EQ(plan.type, PetAIComponent::LockType::Rush) << "gap 800 - 200 = 600";

  // Planning works without leave to move; only carrying out the plan waits for it. The state is
  // entered all the same and then holds.
  pet.canMove = false;
  pet.calls.clear();
  pet.ai->doLockTarget();
  EXPECT_TRUE(pet.calls.empty()) << "no approach while the pet may not move";
  EXPECT_FALSE(pet.ai->changeState(StateConsts::PetAIStates::Follow)) << "an incomplete approach holds the state";
  pet.canMove = true;
  // Half a decision interval is enough here: a waiting approach starts on the next update after
  // movement is allowed.
  pet.ai->onUpdate(0.05);
  ASSERT_FALSE(pet.calls.empty());
  EXPECT_EQ(pet.calls.back(), "rush 100");
  EXPECT_EQ(pet.ghosts, 0);
  // The update that started the rush counts towards the interval: 0.05 + 0.05 gives the first
  // after-image, and 0.1 more the second.
  pet.ai->onUpdate(0.05);
  EXPECT_EQ(pet.ghosts, 1) << "one after-image per 0.1 s of rushing";
  pet.ai->onUpdate(0.1);
  EXPECT_EQ(pet.ghosts, 2);

  // The do... calls get through where changeState() is refused: the rush is still incomplete here,
  // yet the catch-up begins, and below doFollow() ends the catch-up in the same way.
  pet.ai->doFastFollow();
  pet.calls.clear();
  EXPECT_FALSE(pet.ai->changeState(StateConsts::PetAIStates::Follow)) << "the catch-up never completes";
  pet.ai->doFollow();
  EXPECT_TRUE(pet.calls.empty()) << "following after a fast follow leaves the pet as it is";
  // Plain following does not hold its state, so the unforced request that was refused twice above
  // is granted now.
  EXPECT_TRUE(pet.ai->changeState(StateConsts::PetAIStates::Fight));
}

}  // namespace
