// The actor state machine: which requests each state accepts, and when each
// state calls its requester back, drawn and not drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "core/base/KernelFixture.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/components/FakeActor.h"

namespace {

using namespace scene_test;
using namespace StateConsts;
using core::Value;
using scene::callbackValue;
using scene::pointValue;

// A power of two, so sums of ticks are exact in a double: 16 ticks make exactly 0.25 s.
constexpr double kDt = 1.0 / 64;

// Gives each test its own FakeWorld, which the states reach through the pointer set by
// setActorWorld. Tests change that same object while actors are running and read back what was
// sent through it.
class ActorStates : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    world = std::make_shared<FakeWorld>();
    world->skills[3001] = 2;
    // 2500 ms is not a whole number of seconds, which lets the callback table show that the part
    // below a second is dropped: the gather ends after 2.0 s.
    world->sings[GatherSkillID] = {2500, "采集中"};
    scene::setActorWorld(world);
  }
  void TearDown() override {
    scene::setActorWorld(nullptr);
    KernelFixture::TearDown();
  }
  std::shared_ptr<FakeWorld> world;
};

// Advances the actor by whole ticks until at least the given time has passed, so the time is
// rounded up: 0.28 s is 17.92 ticks and runs 18, or 0.28125 s. The 1e-9 keeps a rounding error in
// a computed time from adding a tick when the time is a whole number of ticks.
void run(FakeActor& a, double seconds) {
  for (double t = 0; t + 1e-9 < seconds; t += kDt) tick({&a}, kDt);
}

// The requests each state lets through (forced changes pass regardless).
TEST_F(ActorStates, EachStateAcceptsTheRequestsOfItsTable) {
  const core::Point far{480 + 480, 320};
  using Setup = std::function<void(FakeActor&)>;
  // The third parameter is the duration of the step, 0.5 s here. The row that waits 0.55 s runs 36
  // ticks, 0.5625 s, and so makes its request after arrival.
  const Setup moving = [&](FakeActor& a) { a.force(States::Move, {pointValue(far), Value(), Value(0.5)}); };
  const Setup attacking = [&](FakeActor& a) { a.force(States::Attack, {Value(3001), Value(9), pointValue(far)}); };
  const Setup rushing = [&](FakeActor& a) { a.force(States::Rush, {pointValue(far)}); };
  // The point (-1, -1) means no destination yet: the state is entered as a placeholder and the
  // actor waits in it. A placeholder accepts other requests than a flight does, so both have rows.
  const Setup rushHolding = [&](FakeActor& a) { a.force(States::Rush, {pointValue({-1, -1})}); };
  const Setup jumpHolding = [&](FakeActor& a) { a.force(States::Jump, {pointValue({-1, -1})}); };
  const Setup jumping = [&](FakeActor& a) { a.force(States::Jump, {pointValue(far)}); };
  const Setup pushed = [&](FakeActor& a) { a.force(States::BeatBack, {pointValue({500, 320})}); };
  // The attacker with id 9 must be in the world before the state is entered, because the throw is
  // worked out from its position; with an unknown attacker the throw completes during entry.
  const Setup thrown = [&](FakeActor& a) {
    world->actors[9] = {400, 320};
    a.force(States::BeatFly, {Value(), Value(), Value(9)});
  };
  const Setup dizzy = [&](FakeActor& a) { a.force(States::Dizzy); };
  const Setup dead = [&](FakeActor& a) { a.force(States::Died); };
  const Setup ready = [&](FakeActor& a) { a.force(States::Ready); };
  const Setup combo = [&](FakeActor& a) { a.force(States::DoubleHit, {Value(), 10, 10, 9, 10101}); };
  // Builds a setup that enters a state and then lets time pass. The inner lambda holds the first
  // setup by value, since the parameter s is gone by the time the returned setup is called.
  auto then = [](Setup s, double seconds) { return Setup([s, seconds](FakeActor& a) { s(a); run(a, seconds); }); };
  const Setup stoppedDizzy = [&](FakeActor& a) {
    a.force(States::Dizzy);
    std::static_pointer_cast<scene::DizzyState>(a.states->getState(States::Dizzy))->stopDizzy();
  };

  struct Row {
    const char* name;
    Kind kind;
    Setup setup;
    int request;
    bool accepted;
  };
  // Rows with a wait sit on either side of a limit. For the main player's pose the limit is 0.30
  // s: 0.28 s runs 18 ticks, 0.28125 s, and the attack is refused, while 0.32 s runs 21 ticks,
  // 0.328125 s, and it is accepted. The kind matters as much as the state: the step that refuses
  // an attack for the main player lets a monster attack at once.
  const Row rows[] = {
      {"idle takes anything", Kind::Monster, [](FakeActor&) {}, States::Attack, true},
      {"idle takes death", Kind::Monster, [](FakeActor&) {}, States::Died, true},
      {"gather takes anything", Kind::MainPlayer, [](FakeActor& a) { a.force(States::Gather, {Value(0)}); },
       States::Move, true},
      {"dig takes anything", Kind::Player, [](FakeActor& a) { a.force(States::WaJue); }, States::Idle, true},
      {"another actor may leave a step", Kind::Monster, moving, States::Attack, true},
      {"another player may walk again", Kind::Player, moving, States::Move, true},
      {"main player finishes its step", Kind::MainPlayer, moving, States::Attack, false},
      {"main player's step refuses a new step", Kind::MainPlayer, moving, States::Move, false},
      {"main player's step takes a rush", Kind::MainPlayer, moving, States::Rush, true},
      {"main player's step takes a push", Kind::MainPlayer, moving, States::BeatBack, true},
      {"main player after its step", Kind::MainPlayer, then(moving, 0.55), States::Attack, true},
      {"another actor's pose is cut at once", Kind::Player, ready, States::Attack, true},
      {"main player's pose holds", Kind::MainPlayer, ready, States::Attack, false},
      {"main player's pose takes a rush", Kind::MainPlayer, ready, States::Rush, true},
      {"main player's pose before its cut", Kind::MainPlayer, then(ready, 0.28), States::Attack, false},
      {"main player's pose in its cut", Kind::MainPlayer, then(ready, 0.32), States::Attack, true},
      {"attack takes a rush", Kind::MainPlayer, attacking, States::Rush, true},
      {"attack takes a push", Kind::MainPlayer, attacking, States::BeatBack, true},
      {"attack takes a jump", Kind::MainPlayer, attacking, States::Jump, true},
      {"another actor's attack takes a step", Kind::Monster, attacking, States::Move, true},
      {"main player's attack refuses a step", Kind::MainPlayer, attacking, States::Move, false},
      {"attack refuses idle", Kind::Monster, attacking, States::Idle, false},
      {"attack complete takes idle", Kind::Monster, then(attacking, 0.42), States::Idle, true},
      {"combo takes a rush", Kind::Player, combo, States::Rush, true},
      {"combo refuses idle", Kind::Player, combo, States::Idle, false},
      {"combo done takes idle", Kind::Player, then(combo, 2.52), States::Idle, true},
      {"rush in flight refuses idle", Kind::Monster, rushing, States::Idle, false},
      {"rush in flight refuses a rush", Kind::Monster, rushing, States::Rush, false},
      {"rush in flight refuses a push", Kind::Monster, rushing, States::BeatBack, false},
      {"rush arrived takes idle", Kind::Monster, then(rushing, 0.3), States::Idle, true},
      {"rush placeholder takes a rush", Kind::MainPlayer, rushHolding, States::Rush, true},
      {"rush placeholder takes a push", Kind::MainPlayer, rushHolding, States::BeatBack, true},
      {"rush placeholder refuses an attack", Kind::MainPlayer, rushHolding, States::Attack, false},
      {"rush placeholder refuses a jump", Kind::MainPlayer, rushHolding, States::Jump, false},
      {"rush placeholder after a second", Kind::MainPlayer, then(rushHolding, 1.05), States::Attack, true},
      {"jump placeholder takes a jump", Kind::MainPlayer, jumpHolding, States::Jump, true},
      {"jump placeholder refuses an attack", Kind::MainPlayer, jumpHolding, States::Attack, false},
      {"jump in flight refuses a jump", Kind::Monster, jumping, States::Jump, false},
      {"jump arrived takes idle", Kind::Monster, then(jumping, 0.45), States::Idle, true},
      {"push takes a rush", Kind::Monster, pushed, States::Rush, true},
      {"push takes a push", Kind::Monster, pushed, States::BeatBack, true},
      {"push in its slide refuses idle", Kind::Monster, pushed, States::Idle, false},
      {"push arrived takes idle", Kind::Monster, then(pushed, 0.25), States::Idle, true},
      {"thrown refuses idle", Kind::Monster, thrown, States::Idle, false},
      {"thrown at rest still refuses idle", Kind::Monster, then(thrown, 0.5), States::Idle, false},
      {"thrown takes death", Kind::Monster, thrown, States::Died, true},
      {"dizzy takes death", Kind::Monster, dizzy, States::Died, true},
      {"dizzy takes a throw", Kind::Monster, dizzy, States::BeatFly, true},
      {"dizzy refuses idle", Kind::Monster, dizzy, States::Idle, false},
      {"dizzy stopped takes idle", Kind::Monster, stoppedDizzy, States::Idle, true},
      {"death refuses idle", Kind::Monster, dead, States::Idle, false},
      {"death refuses a move", Kind::Player, dead, States::Move, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeActor a(row.kind);
    row.setup(a);
    const int before = a.cur();
    const bool answer = a.request(row.request, {pointValue({100, 100})});
    // The answer is needed besides the id: when a step refuses a step, or a rush a rush, the
    // current id is the same whether the request was taken or not.
    EXPECT_EQ(answer, row.accepted);
    if (row.accepted)
      EXPECT_EQ(a.cur(), row.request);
    else
      EXPECT_EQ(a.cur(), before);
  }
}

TEST_F(ActorStates, NamedButUnregisteredStatesChangeNothing) {
  for (int id : {States::Fly, States::JumpPoint, States::FlyShoe, States::ChangeMapUp, States::ChangeMapDown,
                 States::FakeAnimation}) {
    FakeActor a(Kind::MainPlayer);
    a.request(id);
    EXPECT_EQ(a.cur(), States::Idle) << id;
    EXPECT_NE(a.getStatesConsts(), id);
  }
  // A monster has no combo, dig or gather state. Forcing skips the acceptance check, yet it cannot
  // enter a state that is not registered, so the monster stays idle.
  FakeActor monster(Kind::Monster);
  monster.force(States::DoubleHit);
  monster.force(States::WaJue);
  EXPECT_EQ(monster.cur(), States::Idle);
  EXPECT_EQ(monster.states->getState(States::Gather), nullptr);
}

// When each state calls back its requester, on both paths: drawn (a render
// object exists) and not drawn.
TEST_F(ActorStates, EachStateCallsBackOnceAtItsTime) {
  // These negative marks share a field with real times in seconds, so a real time must not be
  // negative. The == comparisons further down are exact because the marks are copied, not
  // computed.
  constexpr double kDuringEntry = -1, kNextFrame = -2, kNever = -3;
  const core::Point far{480 + 480, 320};
  using Enter = std::function<void(FakeActor&, Value cb)>;
  struct Row {
    const char* name;
    Kind kind;
    bool drawn;
    Enter enter;
    double at;
  };
  // Each state reads its callback from its own place in the parameter list: fourth for an attack,
  // second for a step, first for a pose. These helpers hide that, so the table can treat the
  // states alike.
  const Enter attack = [&](FakeActor& a, Value cb) { a.force(States::Attack, {3001, 9, pointValue(far), cb}); };
  const Enter monsterAttack = [&](FakeActor& a, Value cb) {
    a.totalTime = 0.75;
    attack(a, cb);
  };
  const Enter readyJob1 = [](FakeActor& a, Value cb) { a.force(States::Ready, {cb}); };
  const Enter move = [&](FakeActor& a, Value cb) { a.force(States::Move, {pointValue(far), cb}); };
  const Enter push = [&](FakeActor& a, Value cb) { a.force(States::BeatBack, {pointValue({520, 320}), cb}); };
  const Enter rush = [&](FakeActor& a, Value cb) { a.force(States::Rush, {pointValue(far), cb}); };
  const Enter jump = [&](FakeActor& a, Value cb) { a.force(States::Jump, {pointValue(far), cb}); };
  const Enter gather = [](FakeActor& a, Value cb) { a.force(States::Gather, {0, cb}); };
  const Enter die = [](FakeActor& a, Value cb) { a.force(States::Died, {cb}); };
  const Enter combo = [](FakeActor& a, Value cb) { a.force(States::DoubleHit, {cb, 10, 10, 9, 10101}); };
  const Enter dig = [](FakeActor& a, Value cb) { a.force(States::WaJue, {cb, 9}); };
  const Enter thrown = [&](FakeActor& a, Value cb) {
    world->actors[9] = {400, 320};
    a.force(States::BeatFly, {Value(), cb, 9});
  };
  // Movements end at the same time drawn or not. States built on shown actions finish early when
  // not drawn: the pose, combo, dig and death call back during entry, the attack soon after. A
  // drawn death has no row because it ends with its action and not at a fixed time; a test of its
  // own covers it.
  const Row rows[] = {
      {"player attack", Kind::Player, true, attack, scene::AttackState::kAttackTime},
      {"player attack not drawn", Kind::Player, false, attack, kNextFrame},
      {"monster attack", Kind::Monster, true, monsterAttack, 0.75},
      {"monster attack not drawn", Kind::Monster, false, monsterAttack, kNextFrame},
      {"pose of profession 1", Kind::Player, true, readyJob1, 0.45},
      {"pose not drawn", Kind::Player, false, readyJob1, kDuringEntry},
      {"step", Kind::Monster, true, move, 0.3},
      {"step not drawn", Kind::Monster, false, move, 0.3},
      {"push", Kind::Monster, true, push, BattleConsts::BEAK_BACK_SPEED},
      {"push not drawn", Kind::Monster, false, push, BattleConsts::BEAK_BACK_SPEED},
      {"throw", Kind::Monster, true, thrown, BattleConsts::BEAK_BACK_SPEED},
      {"throw not drawn", Kind::Monster, false, thrown, BattleConsts::BEAK_BACK_SPEED},
      {"rush", Kind::Monster, true, rush, BattleConsts::ROLE_FAST_MOVE_SPEED},
      {"rush not drawn", Kind::Monster, false, rush, BattleConsts::ROLE_FAST_MOVE_SPEED},
      {"jump", Kind::Monster, true, jump, scene::JumpState::kJumpTime},
      {"jump not drawn", Kind::Monster, false, jump, scene::JumpState::kJumpTime},
      {"gather of 2500 ms takes 2 s", Kind::MainPlayer, true, gather, 2.0},
      {"gather not drawn", Kind::MainPlayer, false, gather, 2.0},
      {"death not drawn", Kind::Monster, false, die, kDuringEntry},
      {"combo", Kind::Player, true, combo, kNever},
      {"combo not drawn", Kind::Player, false, combo, kDuringEntry},
      {"dig", Kind::Player, true, dig, kNever},
      {"dig not drawn", Kind::Player, false, dig, kDuringEntry},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeActor a(row.kind, row.drawn);
    int calls = 0;
    row.enter(a, callbackValue([&] { ++calls; }));
    if (row.at == kDuringEntry) {
      EXPECT_EQ(calls, 1);
    } else if (row.at == kNextFrame) {
      EXPECT_EQ(calls, 0);
      tick({&a}, kDt);
      EXPECT_EQ(calls, 0);
      tick({&a}, kDt);
      EXPECT_EQ(calls, 1);
    } else if (row.at == kNever) {
      run(a, 6);
      EXPECT_EQ(calls, 0);
    } else {
      // Brackets the time with whole ticks. For 0.75 s the first run makes 47 ticks, 0.734375 s,
      // and the second brings it to 49, 0.765625 s; for 0.3 s the counts are 19 and 21. The
      // callback has to fall between the two.
      run(a, row.at - kDt);
      EXPECT_EQ(calls, 0) << "early";
      run(a, 2 * kDt);
      EXPECT_EQ(calls, 1) << "late";
    }
    // More time passes to catch a second call. The bound is at most one, not exactly one, because
    // the rows marked kNever have had none.
    run(a, 3);
    EXPECT_LE(calls, 1) << "called twice";
  }
}

// The fake parts record each play and keep its end callback, so the test ends the action itself by
// calling ends[0].
TEST_F(ActorStates, DeathCallsBackWhenTheDeathActionEnds) {
  FakeActor a(Kind::Monster);
  int calls = 0;
  a.force(States::Died, {callbackValue([&] { ++calls; })});
  EXPECT_EQ(a.parts.lastAction(), Actions::Die);
  EXPECT_FALSE(a.parts.plays.back().loop);
  ASSERT_EQ(a.parts.ends.size(), 1u);
  EXPECT_EQ(calls, 0);
  a.parts.ends[0]();
  EXPECT_EQ(calls, 1);
}

// cur() gives the state the actor is in and getStatesConsts() the one it reports; towards the end
// of the pose the two differ.
TEST_F(ActorStates, ReadyPoseReportsIdleInItsLastPart) {
  struct Row {
    int profession;
    double cut, total;
  };
  for (Row row : {Row{1, 0.30, 0.45}, Row{2, 0.65, 0.8}}) {
    SCOPED_TRACE(row.profession);
    FakeActor a(Kind::Player);
    a.vo.profession = row.profession;
    // The actor was built with its states already made, so they are destroyed and made again after
    // the profession has changed, for the pose to take its times from the new one.
    a.states->destroyStates();
    a.states->initActorStates();
    a.force(States::Ready);
    // With a cut at 0.30 s the first run stops after 19 ticks, 0.296875 s, and the second after
    // 21, 0.328125 s, just past it. At 0.65 s the counts are 41 and 43.
    run(a, row.cut - kDt);
    EXPECT_EQ(a.getStatesConsts(), States::Ready);
    run(a, 2 * kDt);
    EXPECT_EQ(a.getStatesConsts(), States::Idle);
    EXPECT_EQ(a.cur(), States::Ready);
  }
}

// Leaving an attack early makes the call that its end would have made, so the requester is not
// left waiting. By the time request() returns, the callback has run and the actor is in the
// requested state.
TEST_F(ActorStates, AttackLeftEarlyStillCallsBackAndTheRequestedStateWins) {
  FakeActor a(Kind::Player);
  int calls = 0;
  a.force(States::Attack, {3001, 9, pointValue({600, 320}), callbackValue([&] { ++calls; })});
  EXPECT_EQ(a.parts.lastAction(), Actions::Atk1);
  EXPECT_EQ(a.dirState->getDir(), Directions::Right);
  EXPECT_TRUE(a.request(States::Rush, {pointValue({700, 320})}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a.cur(), States::Rush);
  run(a, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActorStates, MainPlayerAttackSendsExceptInTheArena) {
  {
    FakeActor a(Kind::MainPlayer);
    a.job = 2;
    a.force(States::Attack, {3001, 9, pointValue({600, 320})});
    EXPECT_EQ(a.parts.lastAction(), Actions::Atk2);
    ASSERT_EQ(world->sent.size(), 1u);
    EXPECT_EQ(world->sent[0], "attack 9 3001 2");
    a.force(States::Attack, {3999, 9, pointValue({600, 320})});
    EXPECT_EQ(world->sent.size(), 1u) << "a skill the player does not have is not sent";
    EXPECT_EQ(a.cur(), States::Attack) << "but the blow is still shown";
  }
  world->sent.clear();
  world->mapId = scene::MoveComponent::kArenaMapId;
  {
    FakeActor a(Kind::MainPlayer);
    a.force(States::Attack, {3001, 9, pointValue({600, 320})});
    EXPECT_TRUE(world->sent.empty());
    world->comboSkills.insert(3001);
    int calls = 0;
    const size_t plays = a.parts.plays.size();
    a.force(States::Attack, {3001, 9, pointValue({600, 320}), callbackValue([&] { ++calls; })});
    EXPECT_EQ(calls, 1) << "a combo skill completes during entry";
    EXPECT_EQ(a.parts.plays.size(), plays) << "and plays nothing";
    EXPECT_EQ(world->sent.size(), 1u) << "and is sent in the arena too";
  }
  // Map and combo set go back to the ordinary case, so that in the last block only the missing
  // drawing can keep the attack from being sent.
  world->mapId = 1001;
  world->comboSkills.clear();
  world->sent.clear();
  {
    FakeActor a(Kind::MainPlayer, false);
    a.force(States::Attack, {3001, 9, pointValue({600, 320})});
    EXPECT_TRUE(world->sent.empty()) << "an attack not drawn sends nothing";
  }
}

TEST_F(ActorStates, JumpTimeTakesThePlaceholderIntoAccount) {
  struct Row {
    double wait;
    double flight;
  };
  // The time spent in the placeholder is taken off the full 0.402 s: a wait of 0.1 s leaves 0.302
  // s. A wait of 0.5 s is longer than the whole jump, yet the flight still gets 0.134 s instead of
  // a negative time.
  for (Row row : {Row{0.1, 0.302}, Row{0.5, 0.134}, Row{0.0, 0.402}}) {
    SCOPED_TRACE(row.wait);
    FakeActor a(Kind::MainPlayer);
    if (row.wait > 0) {
      a.force(States::Jump, {pointValue({-1, -1})});
      // Ticks of 1/640 s meet the wait closely enough for the 1e-6 tolerance: 0.1 s is 64 of them,
      // while it would be 6.4 ticks of kDt. lround keeps a product just under a whole number from
      // losing a tick.
      for (int i = 0; i < static_cast<int>(std::lround(row.wait * 640)); ++i) tick({&a}, 1.0 / 640);
    }
    ASSERT_TRUE(a.request(States::Jump, {pointValue({800, 320})}));
    auto jump = std::static_pointer_cast<scene::JumpState>(a.states->getState(States::Jump));
    EXPECT_NEAR(jump->getLastJumpTime(), row.flight, 1e-6);
    // The speed of the move control is the duration of the move in seconds, so it equals the
    // flight time.
    EXPECT_NEAR(a.moveControl->getSpeed(), row.flight, 1e-6);
    EXPECT_EQ(a.parts.allVisible, false) << "parts hidden in flight";
    run(a, row.flight + kDt);
    EXPECT_EQ(a.parts.allVisible, true) << "and shown again at arrival";
    EXPECT_EQ(a.vo.pos, (core::Point{800, 320}));
  }
}

TEST_F(ActorStates, BeatBackFacesThePusherAndCompletesByItsClockWhenTheSlideStops) {
  FakeActor a(Kind::Monster);
  int calls = 0;
  a.force(States::BeatBack, {pointValue({400, 320}), callbackValue([&] { ++calls; })});
  EXPECT_EQ(a.dirState->getDir(), Directions::Right) << "it looks back to where it came from";
  // With the slide stopped the actor does not arrive, so arrival cannot call back. The state's own
  // clock does it instead, 0.1 s after the slide would have ended, which keeps the requester from
  // waiting for good.
  a.moveControl->stop();
  a.moveControl->stopMove();
  run(a, BattleConsts::BEAK_BACK_SPEED + 0.1 - kDt);
  EXPECT_EQ(calls, 0);
  run(a, 2 * kDt);
  EXPECT_EQ(calls, 1);

  int first = 0;
  a.force(States::BeatBack, {pointValue({300, 320}), callbackValue([&] { ++first; })});
  // Unlike an attack, a push does not call back when it is left early. The second push gets in
  // because a push accepts a push.
  a.request(States::BeatBack, {pointValue({200, 320}), callbackValue([] {})});
  run(a, 1);
  EXPECT_EQ(first, 0) << "a push replaced before arrival drops its callback";
}

TEST_F(ActorStates, BeatFlyWithoutAnAttackerDoesNotMove) {
  FakeActor a(Kind::Monster);
  int calls = 0;
  // Id 99 is not in the world, so there is no side to be thrown from. The throw completes during
  // entry, and the point in the first parameter is not used as a destination.
  a.force(States::BeatFly, {pointValue({0, 0}), callbackValue([&] { ++calls; }), 99});
  EXPECT_EQ(calls, 1);
  run(a, 0.5);
  EXPECT_EQ(a.vo.pos, (core::Point{480, 320}));
  world->actors[9] = {380, 320};
  a.force(States::BeatFly, {Value(), Value(), 9});
  run(a, 0.5);
  EXPECT_NEAR(a.vo.pos.x, 480 + BeatFlyDistance, 1e-9);
  EXPECT_EQ(a.parts.visible[RenderObjectConsts::Parts::SwimBody], false);
}

TEST_F(ActorStates, GatherAndDig) {
  FakeActor main(Kind::MainPlayer);
  FakeActor ore(Kind::Monster);
  // From (480, 320) the ore is 120 to the right and 80 higher; y grows upward, so the facing is
  // RightUp.
  ore.vo.pos = {600, 400};
  ore.vo.collectId = 90002;
  world->sings[90002] = {999, "挖矿"};
  main.target = &ore;
  int calls = 0;
  main.force(States::Gather, {ore.vo.id, callbackValue([&] { ++calls; })});
  EXPECT_EQ(main.dirState->getDir(), Directions::RightUp);
  auto g = std::static_pointer_cast<scene::GatherState>(main.states->getState(States::Gather));
  EXPECT_EQ(g->getSkillId(), 90002);
  EXPECT_EQ(g->getGatherInfo().first, 0) << "999 ms is 0 whole seconds";
  tick({&main}, kDt);
  EXPECT_EQ(calls, 1) << "done on the first frame";
  EXPECT_EQ(world->sent.back(), "progress 0 挖矿");

  FakeActor digger(Kind::MainPlayer);
  world->actors[9] = {480, 500};
  digger.force(States::WaJue, {Value(), 9});
  EXPECT_EQ(digger.vo.weapon, scene::WaJueState::kDiggingTool);
  EXPECT_EQ(digger.wajueShown, 1);
  EXPECT_EQ(digger.dirState->getDir(), Directions::Up);
  EXPECT_EQ(digger.parts.lastAction(), Actions::Atk1);
  // Exactly 320 ticks bring the dig to 5.0 s, where it still holds; three more take it past the
  // limit.
  run(digger, 5.0);
  EXPECT_EQ(digger.cur(), States::WaJue);
  run(digger, 3 * kDt);
  EXPECT_EQ(digger.cur(), States::Idle) << "the main player stops digging after 5 s";
  EXPECT_EQ(digger.vo.weapon, 2002) << "and gets its weapon back";

  FakeActor hidden(Kind::Player, false);
  hidden.force(States::WaJue, {Value(), 9});
  hidden.force(States::Idle);
  EXPECT_EQ(hidden.vo.weapon, 2002);
  EXPECT_EQ(hidden.wajueShown, 0);
}

TEST_F(ActorStates, ComboShowsItsActionsAndMovesAfterTheFirst) {
  FakeActor a(Kind::Player);
  a.force(States::DoubleHit, {Value(), 10, 10, 9, 10101});
  auto c = std::static_pointer_cast<scene::DoubleHitState>(a.states->getState(States::DoubleHit));
  EXPECT_EQ(a.parts.plays.back().parts, std::vector<int>{RenderObjectConsts::Parts::DoubleHit});
  EXPECT_EQ(a.parts.lastAction(), Actions::Atk3);
  const size_t plays = a.parts.plays.size();
  // A displacement is dropped while 10101 is shown and taken once 10102 has started, so the order
  // of addRush and updatAction matters to the caller.
  c->addRush({700, 320});
  EXPECT_FALSE(a.moveControl->isMoving()) << "no displacement during the first action";
  c->updatAction(10101);
  EXPECT_EQ(a.parts.plays.size(), plays) << "the same action again changes nothing";
  c->updatAction(10102);
  EXPECT_EQ(a.parts.lastAction(), Actions::Atk4);
  c->addRush({700, 320});
  EXPECT_TRUE(a.moveControl->isMoving());
  c->updatAction(20101);
  EXPECT_EQ(c->getShownAction(), Actions::Atk4) << "another profession's skill shows nothing";
}

TEST_F(ActorStates, ADeadActorStartsDeadAndStaysThere) {
  FakeActor a(Kind::Monster, true, 0);
  EXPECT_EQ(a.cur(), States::Died);
  EXPECT_FALSE(a.request(States::Idle));
  a.force(States::Idle);
  EXPECT_EQ(a.cur(), States::Idle);
}

TEST_F(ActorStates, IdleStopsAStepAndANewDrawingReplaysTheState) {
  FakeActor a(Kind::Monster);
  a.force(States::Move, {pointValue({900, 320})});
  // 0.1 s runs 7 ticks, about 0.109 s, well inside the 0.3 s step, so the actor is between start
  // and target when idle is requested.
  run(a, 0.1);
  EXPECT_TRUE(a.moveControl->isMoving());
  const core::Point mid = a.vo.pos;
  a.request(States::Idle);
  EXPECT_FALSE(a.moveControl->isMoving());
  run(a, 0.5);
  EXPECT_EQ(a.vo.pos, mid);
  a.force(States::Ready);
  a.parts.plays.clear();
  // An actor may get its drawing after it has entered a state, so onCreateRo plays the action of
  // the current state again on the new parts.
  a.states->onCreateRo();
  ASSERT_EQ(a.parts.plays.size(), 1u);
  EXPECT_EQ(a.parts.plays[0].action, Actions::Ready);
  EXPECT_TRUE(a.parts.plays[0].loop);
}

}  // namespace
