// The director: the one frame loop of the process. It belongs to the platform
// and outlives a restart of the game. Tests step it with tick(dt); the desktop
// back end calls tick from its main loop.
//
// One frame (tick):
//   1. a scene change asked for by replaceScene takes effect,
//   2. the scheduler runs (game frame scheduler, node updates and timers),
//   3. the action manager steps every action,
//   4. tasks queued for the main thread before the frame began run (network,
//      downloads, pool loads); one queued while it runs waits for the next,
//   5. the renderer hook, when one is installed, draws the running scene,
//   6. the autorelease pool is drained.
// Paused: steps 2 and 3 are skipped. Animation stopped (application in the
// background): only steps 4 and 6 run and the frame counter stands.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/ActionManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Scene;
class TextureCache;

class Director {
 public:
  static Director* getInstance();

  Scene* getRunningScene() const { return runningScene_.get(); }
  // Runs the first scene now.
  void runWithScene(Scene* scene);
  // Replaces the running scene at the start of the next frame (the old scene
  // exits and is cleaned up then).
  void replaceScene(Scene* scene);
  Scene* getNextScene() const { return nextScene_.get(); }

  void tick(float dt);
  // Like tick, but frame by frame: n frames of dt.
  void tickFrames(int n, float dt);

  Scheduler* getScheduler() { return &scheduler_; }
  ActionManager* getActionManager() { return &actionManager_; }
  EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }
  TextureCache* getTextureCache();

  Size getWinSize() const { return winSize_; }
  void setWinSize(const Size& s);
  Size getVisibleSize() const { return visibleRect_.size; }
  Vec2 getVisibleOrigin() const { return visibleRect_.origin; }
  void setVisibleRect(const Rect& r) { visibleRect_ = r; }
  // Size of the device's frame (window) in pixels.
  Size getFrameSize() const { return frameSize_; }
  void setFrameSize(const Size& s) { frameSize_ = s; }

  // The design resolution and the engine's policy for fitting it to the frame.
  void setDesignResolutionSize(const Size& s, std::string policy) {
    designResolution_ = s;
    resolutionPolicy_ = std::move(policy);
  }
  Size getDesignResolutionSize() const { return designResolution_; }
  const std::string& getResolutionPolicy() const { return resolutionPolicy_; }
  // The engine's statistics read-out.
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  double getAnimationInterval() const { return animationInterval_; }
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }

  std::uint64_t getTotalFrames() const { return frames_; }
  double getTotalTime() const { return totalTime_; }
  float getDeltaTime() const { return deltaTime_; }

  // Queues a task for the main thread; safe from any thread. Tasks run in the
  // order queued, inside tick, each through platform::guarded. A frame runs
  // the tasks queued before it began: one queued while it runs (by a worker
  // that finishes meanwhile, by the frame's own code or by a task) runs in the
  // next, so the frame a load's completion lands in never depends on how fast
  // the worker was.
  void runOnMainThread(std::function<void()> task);
  std::size_t pendingMainThreadTasks() const;
  // Runs the queued tasks now (main thread only).
  void drainMainThreadQueue();
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // The calling thread becomes the main thread (the test host calls this).
  void adoptCurrentThreadAsMain() { mainThread_ = std::this_thread::get_id(); }

  // Draws the running scene at the end of each frame; the desktop back end
  // installs it. Headless there is none.
  void setRenderHook(std::function<void(Scene*)> hook) { renderHook_ = std::move(hook); }

  // Tears down the scene, every action, timer, listener and queued task, and
  // the autorelease pool; the director is as new (tests call this between
  // cases, the client at exit).
  void purge();

 private:
  Director();
  void setNextScene();
  // Runs the tasks taken into `tasks`, leaving it empty.
  static void runMainThreadTasks(std::deque<std::function<void()>>& tasks);

  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher eventDispatcher_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  Size winSize_{1280, 720};
  Size frameSize_{1280, 720};
  Rect visibleRect_{0, 0, 1280, 720};
  double animationInterval_ = 1.0 / 60.0;
  Size designResolution_{1280, 720};
  std::string resolutionPolicy_;
  bool displayStats_ = false;
  bool paused_ = false;
  bool animating_ = true;
  bool inTick_ = false;
  std::uint64_t frames_ = 0;
  double totalTime_ = 0;
  float deltaTime_ = 0;
  mutable std::mutex queueMutex_;
  std::deque<std::function<void()>> queue_;
  // The tasks of the frame under way, taken when it began.
  std::deque<std::function<void()>> frameTasks_;
  std::thread::id mainThread_;
  std::function<void(Scene*)> renderHook_;
};

}  // namespace engine
