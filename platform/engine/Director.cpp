/*
 * Advances the process-wide frame and hands over between scenes, so that scene changes and work
 * from other threads land at fixed points of a tick. A replacement scene waits in nextScene_ until
 * setNextScene swaps it in, ahead of the scheduler and the actions. Tasks collect in queue_, move
 * to frameTasks_ as the frame opens and run after the step. The mutex covers queue_ alone; scenes,
 * flags and counters are used without a lock.
 */
#include "platform/engine/Director.h"

#include <optional>

#include "platform/base/Guard.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
  // Never destroyed: nodes freed during static destruction still reach it.
  static Director* director = new Director();
  return director;
}

Director::Director() : mainThread_(std::this_thread::get_id()) {}

TextureCache* Director::getTextureCache() { return TextureCache::getInstance(); }

void Director::setWinSize(const Size& s) {
  winSize_ = s;
  visibleRect_ = Rect(Vec2::ZERO, s);
}

// Enters the scene at once only when none is running; otherwise the request becomes a replacement
// that waits for a frame. A null scene is ignored.
void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  runningScene_ = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!runningScene_) {
    runWithScene(scene);
    return;
  }
  nextScene_ = scene;
}

// Empties nextScene_ before any scene callback runs, so a replaceScene made from the new scene's
// onEnter is kept for the following frame. Asking for the scene already running does nothing. The
// old scene exits and is cleaned up before the new one enters.
void Director::setNextScene() {
  RefPtr<Scene> next = std::move(nextScene_);
  nextScene_.reset();
  if (!next || next == runningScene_) return;
  if (RefPtr<Scene> old = std::move(runningScene_)) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  runningScene_ = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

void Director::tick(float dt) {
  if (inTick_) return;  // never re-entered from a callback
  inTick_ = true;
  {
    // The lock is held just for the swap; a task may therefore call runOnMainThread without
    // deadlocking.
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (!queue_.empty()) frameTasks_.swap(queue_);
  }
  if (animating_) {
    deltaTime_ = dt < 0 ? 0 : dt;
    ++frames_;
    totalTime_ += deltaTime_;
    if (nextScene_) setNextScene();
    // Pausing skips only the stepping: frames_ and totalTime_ have already advanced, and a waiting
    // scene has been swapped in.
    if (!paused_) {
      scheduler_.update(deltaTime_);
      // The time scale is read after the scheduler ran, so a change made by a timer counts in this
      // frame. With a step of 0.02 and a scale of 0.5, actions advance by 0.01.
      actionManager_.update(deltaTime_ * scheduler_.getTimeScale());
    }
  }
  runMainThreadTasks(frameTasks_);
  // Tested after the tasks, since one of them may have stopped the animation or purged the
  // director.
  if (animating_ && renderHook_ && runningScene_)
    platform::guarded([&] { renderHook_(runningScene_.get()); });
  AutoreleasePool::instance().drain();
  inTick_ = false;
}

void Director::tickFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) tick(dt);
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

void Director::runOnMainThread(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(task));
}

std::size_t Director::pendingMainThreadTasks() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return queue_.size();
}

void Director::runMainThreadTasks(std::deque<std::function<void()>>& tasks) {
  // Most frames have nothing queued: an empty deque still allocates, so the
  // batch is only made when there is something to run. The batch is the
  // caller's no longer, so a task that purges the director clears nothing
  // under the loop.
  if (tasks.empty()) return;
  std::optional<std::deque<std::function<void()>>> batch;
  batch.emplace().swap(tasks);
  for (auto& task : *batch) platform::guarded(task);
}

void Director::drainMainThreadQueue() {
  std::optional<std::deque<std::function<void()>>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queue_.empty()) return;
    batch.emplace().swap(queue_);
  }
  for (auto& task : *batch) platform::guarded(task);
}

// Drops a waiting scene without entering it. inTick_ is left as it is, so a purge from inside a
// frame does not open tick to re-entry.
void Director::purge() {
  nextScene_.reset();
  if (RefPtr<Scene> old = std::move(runningScene_)) {
    old->onExit();
    old->cleanup();
  }
  runningScene_.reset();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
  }
  frameTasks_.clear();
  actionManager_.removeAllActions();
  scheduler_.unscheduleAll();
  scheduler_.setTimeScale(1.0f);
  eventDispatcher_.removeAllEventListeners();
  eventDispatcher_.resetTouches();
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  TextureCache::getInstance()->unbindAllImageAsync();
  TextureCache::getInstance()->removeAllTextures();
  eventDispatcher_.setEnabled(true);
  AutoreleasePool::instance().drain();
  paused_ = false;
  animating_ = true;
  frames_ = 0;
  totalTime_ = 0;
  deltaTime_ = 0;
  renderHook_ = nullptr;
}

}  // namespace engine
