// Drawn actors in tests: a search path with the sheets of a few models, the
// model tables of those models, a fresh runtime and a deterministic loader.
#pragma once

#include <memory>
#include <string>

#include "../../../platform/engine/ResourceFixture.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "core/sdk/Sdk.h"
#include "platform/native/CSpriteRuntimeCache.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/native/ResourceThreadPool.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/AnimationRoReleaseUtil.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene_test {

using namespace scene;
using core::Value;
namespace Actions = StateConsts::Actions;

// Two models: 3001 with stand and run, and its offset row; 2010991 stores eight directions.
struct TestFrames : ModelFrames {
  // Models with every action.
  static constexpr long long kFullModel = 3003, kFullWeapon = 3004;
  // A wing of stage 3 (the model id modulo 30000).
  static constexpr long long kWing = 30003;
  // Directions take consecutive, inclusive frame ranges of n frames: entry(1, 2) gives dir_1 = {1,
  // 2}, dir_2 = {3, 4} and so on to dir_5 = {9, 10}; with dirs = 8 the last range is {15, 16}.
  static Value entry(int first, int n, int dirs = 5) {
    Value e = Value::table({{"delay", 0.1}, {"fileNum", 1}});
    for (int d = 1; d <= dirs; ++d) e.set("dir_" + std::to_string(d), Value::array({first + (d - 1) * n, first + d * n - 1}));
    return e;
  }
  // An id that matches no branch gets an empty Value, which is how a test asks for a model without
  // a table.
  Value getResFrameConfig(long long id) const override {
    if (id == 3001 || id == 3002 || id == kWing)
      return Value::table({{"scale", 0}, {"frame", Value::table({{"stand", entry(1, 2)}, {"run", entry(1, 2)}})}});
    // The names come from the game's own action table, so an action added there gets its row here
    // without an edit. All of them share the same ten frames.
    if (id == kFullModel || id == kFullWeapon) {
      Value frame = Value::table();
      for (const auto& [name, action] : BattleConsts::MODEL_RES_ACTION_NAME()) frame.set(name, entry(1, 2));
      return Value::table({{"scale", 100}, {"frame", frame}});
    }
    if (id == 2010991) return Value::table({{"scale", 100}, {"frame", Value::table({{"stand", entry(1, 2, 8)}})}});
    // The sparse case: a single direction, with neither delay nor fileNum in the row.
    if (id == 3666) return Value::table({{"scale", 100}, {"frame", Value::table({{"stand", Value::table({{"dir_1", Value::array({1, 2})}})}})}});
    return Value();
  }
  // Among the ids here 3002 alone has an offset row; 3001 has the same frames without one, so the
  // two can be compared.
  Value getFrameOffset(long long id) const override {
    return id == 3002 ? Value::table({{"x", 12}, {"y", 4}}) : Value();
  }
};

// Reports iOS and answers both overloads with a default result, so code that branches on the
// platform can run with no native side.
struct IosBridge : core::sdk::NativeBridge {
  core::sdk::Platform platform() const override { return core::sdk::Platform::Ios; }
  core::sdk::NativeResult callStaticMethod(const std::string&, const std::string&, const std::vector<Value>&,
                                           const std::string&) override {
    return {};
  }
  core::sdk::NativeResult callStaticMethod(const std::string&, const std::string&, const Value&) override { return {}; }
};

// Much of what a drawn actor uses is process-wide, so SetUp starts from emptied caches and
// TearDown empties them again. Sheet loads wait in the pool until a test calls load().
class SceneRenderTest : public engine::testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    core::Runtime::rebuild();
    AnimationRoReleaseUtil::reset();
    // The animation and sheet caches are process-wide: sets an earlier test
    // of another suite loaded would otherwise count as this test's loads.
    FrameAnimationCache::getInstance()->removeAllAnimationSets();
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    pool()->setDeterministic(true);
    setModelFrames(std::make_shared<TestFrames>());
    for (long long m : {3001LL, 3002LL}) {
      // Ten frames of 10 by 10 side by side in a 100 by 10 sheet, frame f starting at x = f * 10.
      // Ten is what entry(1, 2) addresses: five directions of two frames.
      std::string sheet = "CSPRITE 1\nsize 100 10\n";
      for (int f = 0; f < 10; ++f) sheet += "frame " + std::to_string(f * 10) + " 0 10 10 0 0\n";
      // The path comes from the drawing code's own naming function, so the sheet lies where the
      // loader will look for it.
      for (int a : {Actions::Stand, Actions::Move}) write(SplitModelAnimationRo::files(m, a, 1, false)[0], sheet);
    }
    for (long long m : {TestFrames::kFullModel, TestFrames::kFullWeapon}) {
      std::string sheet = "CSPRITE 1\nsize 100 10\n";
      for (int f = 0; f < 10; ++f) sheet += "frame " + std::to_string(f * 10) + " 0 10 10 0 0\n";
      for (int a : Actions::All) write(SplitModelAnimationRo::files(m, a, 1, false)[0], sheet);
    }
    write("ui/scene/shadow.png", placeholder(32, 16, 0, 0, 0, 120));
    initComponents();
  }
  void TearDown() override {
    // Jobs still queued run here, while the model tables and caches are in place; left over, they
    // would run inside a later test.
    pool()->runQueued();
    pool()->setDeterministic(false);
    setModelFrames(nullptr);
    setRenderScene(nullptr);
    AnimationRoReleaseUtil::reset();
    FrameAnimationCache::getInstance()->removeAllAnimationSets();
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    core::Runtime::rebuild();
    ResourceTest::TearDown();
  }
  static ResourceThreadPool* pool() { return ResourceThreadPool::getInstance(); }
  static FrameAnimationCache* cache() { return FrameAnimationCache::getInstance(); }
  // Runs the queued jobs, then a tick of zero length, so results that arrive with a tick do so
  // without game time passing.
  void load() {
    pool()->runQueued();
    tick(0);
  }
  // Seconds of the game-wide scheduler.
  void advance(double seconds, double dt = 0.25) {
    // Steps are whole: advance(0.3) with dt 0.25 makes two updates, 0.5 seconds in total. The 1e-9
    // absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and without it advance(1,
    // 0.1) would make an eleventh update.
    for (double t = 0; t + 1e-9 < seconds; t += dt) core::TimerManager::instance().update(dt);
  }
};


}  // namespace scene_test
