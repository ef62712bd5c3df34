// Three hundred drawn actors cycling through their states for ten minutes
// of scheduler time, their drawings rebuilt now and then, end with the node
// pool, the animation cache and the texture cache back where they started:
// nothing leaks and nothing is held past its release time.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/engine/TextureCache.h"
#include "qvgame/scene/components/FakeActor.h"
#include "qvgame/scene/components/SceneRenderFixture.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/view/NodePool.h"

namespace {

using namespace scene_test;
using namespace StateConsts;
namespace Parts = RenderObjectConsts::Parts;

// Large enough that a single node or texture leaked per actor shows up clearly in the final
// counts.
constexpr int kActors = 300;
// Seconds per simulated frame. At 0.2 the ten minutes take 600 / 0.2 = 3000 frames, and a 0.1 s
// animation delay passes twice within one frame.
constexpr double kDt = 0.2;
constexpr double kMinutes = 10;

// The actor is held by pointer so its address stays fixed: the callbacks made in the test capture
// that raw address.
struct Drawn {
  std::unique_ptr<FakeActor> actor;
  // Scheduler time in seconds from which the actor may pick its next random action.
  double nextAt = 0;
};

// Builds the full drawing of an actor: shadow, body and weapon under the given layer. The parts
// exist before onCreateRo tells the state machine that there is a drawing. Used for the first
// drawing and again after a drawing was removed.
void draw(FakeActor& a, engine::Node* layer) {
  auto* ro = a.addComponentAs<RenderObjectsComponent>(scene::ComponentsID::RenderObjects);
  ro->setParent(layer);
  ro->createParts(Parts::Shadow);
  ro->createParts(Parts::Body, {TestFrames::kFullModel});
  ro->createParts(Parts::Weapon, {TestFrames::kFullWeapon});
  ro->setPosition(a.vo.pos.x, a.vo.pos.y);
  a.states->onCreateRo();
}

class ActorSoak : public SceneRenderTest {
 protected:
  // Writes an effect table and one small four-frame sprite file per effect, so the effects load
  // from the test's own folder, then installs a fake world for the actors to ask.
  void SetUp() override {
    SceneRenderTest::SetUp();
    write("config/effect.txt",
          "-- workbook: CfgEffect\n-- keys: id id\n{\n"
          "  [79863] = { id = 79863, frames = 4, delay = 0.1 },\n"
          "  [99973] = { id = 99973, frames = 4, delay = 0.1 },\n"
          "  [79834] = { id = 79834, frames = 4, delay = 0.1 },\n}\n");
    for (int id : {79863, 99973, 79834})
      write(scene::EffectAnimationRo::filePath(id),
            "CSPRITE 1\nsize 40 10\nframe 0 0 10 10 0 0\nframe 10 0 10 10 0 0\nframe 20 0 10 10 0 0\nframe 30 0 10 10 0 0\n");
    world = std::make_shared<FakeWorld>();
    world->sings[GatherSkillID] = {1500, "采集中"};
    world->skills[3001] = 1;
    scene::setActorWorld(world);
  }
  // The world was installed through a free function and would outlive the test, so it is taken out
  // before the base fixture goes down.
  void TearDown() override {
    scene::setActorWorld(nullptr);
    SceneRenderTest::TearDown();
  }
  // One step without actor updates: timers first, then the queued pool work, then the engine tick,
  // all by the same kDt. The main loop repeats this order after updating its actors.
  void frame() {
    core::TimerManager::instance().update(kDt);
    pool()->runQueued();
    tick(static_cast<float>(kDt));
  }
  std::shared_ptr<FakeWorld> world;
};

TEST_F(ActorSoak, StatesAndDrawingsOverTenMinutesLeaveTheCachesAtTheirBaseline) {
  // Warm-up: the shadow picture is loaded once and shared for good.
  {
    // The inner scope destroys this actor at once, so its own drawing is not part of the baseline.
    FakeActor one(Kind::Monster, false);
    draw(one, scene());
  }
  // 300 frames of 0.2 s give 60 s for delayed releases to finish before the baseline is read.
  for (int i = 0; i < 300; ++i) frame();
  const size_t textures = engine::TextureCache::getInstance()->getTextureCount();
  const size_t sets = cache()->size();
  size_t inUse[4];
  for (int k = 0; k < 4; ++k) inUse[k] = NodePool::inUseCount(static_cast<NodePool::Kind>(k));

  // The fixed seed makes a failing run repeatable with the same standard library.
  std::mt19937 rng(22);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  std::vector<Drawn> actors(kActors);
  for (int i = 0; i < kActors; ++i) {
    // Gives one main player, 99 monsters (indices 3, 6, up to 297) and 200 other players.
    const Kind kind = i == 0 ? Kind::MainPlayer : i % 3 == 0 ? Kind::Monster : Kind::Player;
    actors[i].actor = std::make_unique<FakeActor>(kind, false);
    FakeActor& a = *actors[i].actor;
    a.vo.id = 100 + i;
    a.vo.pos = {uniform(200, 2000), uniform(200, 2000)};
    if (kind == Kind::Monster) a.totalTime = 0.75;
    draw(a, scene());
    // Spreads the first actions over two seconds so the actors do not all change in the same
    // frame.
    actors[i].nextAt = uniform(0, 2);
  }
  world->mainId = actors[0].actor->vo.id;

  size_t changes = 0;
  const int frames = static_cast<int>(kMinutes * 60 / kDt);
  for (int f = 0; f < frames; ++f) {
    const double now = f * kDt;
    for (Drawn& d : actors) {
      FakeActor& a = *d.actor;
      a.update(kDt);
      // Looked up anew each frame, because the off-screen action below can have removed the
      // drawing.
      if (auto* ro = a.getComponentAs<RenderObjectsComponent>(scene::ComponentsID::RenderObjects)) {
        ro->setPosition(a.vo.pos.x, a.vo.pos.y);
        if (f % 2 == 0) ro->updateZOrder();
      }
      if (now < d.nextAt) continue;
      // The next action comes 0.3 to 3 s later, often before the current state has ended, so
      // interrupted states are exercised as well.
      d.nextAt = now + uniform(0.3, 3);
      FakeActor* self = &a;
      const core::Value toIdle = scene::callbackValue([self] { self->request(States::Idle); });
      const core::Point near{a.vo.pos.x + uniform(-150, 150), a.vo.pos.y + uniform(-150, 150)};
      const int before = a.cur();
      switch (std::uniform_int_distribution<int>(0, 13)(rng)) {
        case 0:
        case 1: a.request(States::Move, {scene::pointValue(near), toIdle}); break;
        case 2: a.request(States::Attack, {3001, 9, scene::pointValue(near), scene::callbackValue([self] {
                                              self->request(States::Ready, {scene::callbackValue([self] {
                                                              self->request(States::Idle);
                                                            })});
                                            })});
          break;
        case 3: a.request(States::Rush, {scene::pointValue(near), toIdle}); break;
        case 4: a.request(States::Jump, {scene::pointValue(near), toIdle}); break;
        case 5: a.request(States::BeatBack, {scene::pointValue(near), toIdle}); break;
        case 6: a.request(States::BeatFly, {scene::pointValue(near), toIdle, world->mainId}); break;
        case 7:
          if (a.cur() == States::Dizzy) {
            std::static_pointer_cast<scene::DizzyState>(a.states->getState(States::Dizzy))->stopDizzy();
            a.request(States::Idle);
          } else {
            a.request(States::Dizzy);
          }
          break;
        case 8:
          if (a.cur() == States::Died || a.cur() == States::BeatFly)
            a.force(States::Idle);  // revival
          else
            a.force(States::Died, {toIdle});
          break;
        case 9:
          if (a.kind == Kind::MainPlayer)
            a.request(States::Gather, {0, toIdle});
          else if (a.kind == Kind::Player)
            a.force(States::DoubleHit, {toIdle, 10, 10, 9, 10101 + static_cast<int>(rng() % 3)});
          break;
        case 10:
          if (a.kind != Kind::Monster) a.force(States::WaJue, {toIdle, 9});
          break;
        case 11: {
          auto* ro = a.getComponentAs<RenderObjectsComponent>(scene::ComponentsID::RenderObjects);
          if (ro) ro->setChoosed(rng() % 2 == 0);
          if (ro) ro->playTempEffect(79834);
          break;
        }
        case 12:
          // The drawing goes off screen and comes back.
          a.removeComponent(scene::ComponentsID::RenderObjects);
          // Half of the time the actor stays undrawn and goes on changing states without a
          // drawing, until the default action draws it again.
          if (rng() % 2) draw(a, scene());
          break;
        default:
          if (!a.ro) draw(a, scene());
          a.request(States::Idle);
      }
      // Counts only actions that leave the actor in another state right away; changes made later
      // by callbacks or updates are not counted.
      if (a.cur() != before) ++changes;
    }
    core::TimerManager::instance().update(kDt);
    pool()->runQueued();
    tick(static_cast<float>(kDt));
  }
  // The bound is 300 * 10 * 10 = 30000, or 100 changes per actor. Without it, actors that refused
  // every request would pass the leak checks unnoticed.
  EXPECT_GT(changes, static_cast<size_t>(kActors * kMinutes * 10)) << "the actors did cycle";

  // The actors must go first, since their drawings hold nodes and animations; the 125 frames that
  // follow (25 s) let the delayed releases run out before anything is compared.
  actors.clear();
  for (int i = 0; i < static_cast<int>(25 / kDt); ++i) frame();
  EXPECT_EQ(scene::AnimationRoReleaseUtil::pendingCount(), 0u);
  EXPECT_EQ(cache()->size(), sets);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), textures);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(NodePool::inUseCount(static_cast<NodePool::Kind>(k)), inUse[k]) << k;
}

}  // namespace
