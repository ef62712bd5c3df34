/*
 * Drives director frames by hand with tick() and checks what ran, in what order and in which
 * frame. Work enters through runOnMainThread, the scheduler, actions or the render hook, and each
 * callback writes to a counter or log that the test reads between ticks. Those callbacks hold
 * references to the test's locals, so a task must have run before its test returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Guard.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Weak.h"

namespace engine::testing {
namespace {

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, TaskQueuedFromAnotherThreadRunsInsideTickInOrder) {
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) director()->runOnMainThread([&seen, i] { seen.push_back(i); });
  });
  worker.join();
  // The join means all 100 tasks are queued by now, so an empty vector shows that they wait for
  // tick() instead of running on the worker.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(director()->pendingMainThreadTasks(), 100u);
  tick();
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST_F(DirectorTest, TaskQueuedByATaskWaitsForTheNextFrame) {
  int runs = 0;
  director()->runOnMainThread([&] {
    ++runs;
    // Queued while the queue is being run: draining until empty would bring runs to 2 on the first
    // tick.
    director()->runOnMainThread([&] { ++runs; });
  });
  tick();
  EXPECT_EQ(runs, 1);
  tick();
  EXPECT_EQ(runs, 2);
}

// A worker that finishes while a frame runs (here inside the frame's
// scheduler step, so it is never a race) hands over a completion that the
// next frame runs, as does the frame's own code: the frame a completion lands
// in never depends on how fast the worker was.
TEST_F(DirectorTest, TaskQueuedWhileAFrameRunsWaitsForTheNextFrame) {
  std::vector<std::string> seen;
  director()->runOnMainThread([&] { seen.push_back("before"); });
  int key = 0, frame = 0;
  director()->getScheduler()->scheduleUpdate([&](float) {
    // The update fires again on the second tick; without this check it would queue another pair of
    // tasks that refer to this test's locals.
    if (++frame != 1) return;
    std::thread worker([&] { director()->runOnMainThread([&] { seen.push_back("worker"); }); });
    // Joining here puts the worker's task in the queue ahead of the frame's own, the order the
    // last expectation needs.
    worker.join();
    director()->runOnMainThread([&] { seen.push_back("frame"); });
  }, 0, &key);
  tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"before"}));
  EXPECT_EQ(director()->pendingMainThreadTasks(), 2u);
  tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "worker", "frame"}));
}

TEST_F(DirectorTest, FailingTaskDoesNotStopTheQueue) {
  int failures = 0, runs = 0;
  platform::setFailureHandler([&](std::exception_ptr) { ++failures; });
  director()->runOnMainThread([] { throw std::runtime_error("x"); });
  director()->runOnMainThread([&] { ++runs; });
  tick();
  // The handler refers to the local failures, so it is removed before that variable goes away.
  platform::setFailureHandler(nullptr);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(runs, 1);
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectNextFrameAndFreesTheOldScene) {
  Weak<Scene> old(scene());
  Node* child = Node::create();
  scene()->addChild(child);
  child->runAction(RepeatForever::create(RotateBy::create(1, 10)));
  Scene* next = Scene::create();
  director()->replaceScene(next);
  EXPECT_EQ(director()->getRunningScene(), old.get());
  tick();
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_TRUE(next->isRunning());
  // The fixture's scene_ still holds the old address, so scene() must not be used from here on.
  EXPECT_TRUE(old.expired());
  // The endless rotation on the child would keep this at 1 if actions outlived their scene.
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, PauseAndStoppedAnimation) {
  Node* n = Node::create();
  scene()->addChild(n);
  n->runAction(MoveBy::create(1, Vec2(10, 0)));
  int tasks = 0;
  director()->pause();
  director()->runOnMainThread([&] { ++tasks; });
  tick(0.5f);
  EXPECT_EQ(n->getPositionX(), 0);
  // Pausing holds actions back, but queued tasks still run.
  EXPECT_EQ(tasks, 1);
  director()->resume();
  director()->stopAnimation();
  std::uint64_t frames = director()->getTotalFrames();
  director()->runOnMainThread([&] { ++tasks; });
  tick(0.5f);
  EXPECT_EQ(director()->getTotalFrames(), frames);
  EXPECT_EQ(tasks, 2);
  director()->startAnimation();
  tick(0.5f);
  // Ten units over one second give 5 after half a second, so neither the paused nor the stopped
  // tick moved the node.
  EXPECT_FLOAT_EQ(n->getPositionX(), 5);
  EXPECT_DOUBLE_EQ(director()->getTotalTime(), 1.0);
}

TEST_F(DirectorTest, OneFrameRunsSchedulerActionsTasksThenDrainsThePool) {
  std::vector<std::string> order;
  int key = 0;
  director()->getScheduler()->scheduleUpdate([&](float) { order.push_back("scheduler"); }, 0, &key);
  scene()->runAction(CallFunc::create([&] { order.push_back("action"); }));
  director()->runOnMainThread([&] { order.push_back("task"); });
  Weak<Node> orphan(Node::create());
  // The orphan has no parent, so only the pool keeps it; "draw-late" would show that the pool was
  // drained before drawing.
  director()->setRenderHook([&](Scene*) { order.push_back(orphan.expired() ? "draw-late" : "draw"); });
  tick();
  EXPECT_EQ(order, (std::vector<std::string>{"scheduler", "action", "task", "draw"}));
  EXPECT_TRUE(orphan.expired());
}

TEST_F(DirectorTest, SceneFillsTheWindow) {
  EXPECT_EQ(scene()->getContentSize(), director()->getWinSize());
  EXPECT_EQ(scene()->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
}

}  // namespace
}  // namespace engine::testing
