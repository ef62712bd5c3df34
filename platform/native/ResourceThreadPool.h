// The resource thread pool: pictures and packed sprites are read on worker
// threads and handed over on the main thread (through the director's queue).
//
// Five queues, 0 served first and 4 last. A priority 0..4 appends to that
// queue; a "front" priority -5..-1 (base minus 5) puts the request at the head
// of queue priority + 5. Fast mode lets more workers run at once.
//
// Deterministic mode (tests): no worker takes anything; runQueued() does the
// work on the calling thread, in queue order, when the test says.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Texture2D.h"

class CSprite;

class ResourceThreadPool {
 public:
  static constexpr int PRIORITY_COUNT = 5;
  static constexpr int PRIORITY_HIGHEST = 0;
  static constexpr int PRIORITY_LOWEST = 4;

  static ResourceThreadPool* getInstance();

  // Loads now (main thread): afterwards the picture is in the engine's
  // texture cache under the path. nullptr when it cannot be read.
  engine::Texture2D* syncLoadImage(const std::string& path);
  // Queues a load; the callback runs once on the main thread, also when the
  // file cannot be read (the texture is then nullptr). A picture already in
  // the texture cache is answered at once, inside the call.
  void asyncLoadImage(const std::string& path, int priority, std::function<void(engine::Texture2D*)> callback);
  // The same for packed sprites, kept in CSpriteRuntimeCache under the path.
  CSprite* syncLoadCSprite(const std::string& path);
  void asyncLoadCSprite(const std::string& path, int priority, std::function<void(CSprite*)> callback);

  // Any work: `work` runs on a worker, `done` afterwards on the main thread.
  void submit(int priority, std::function<void()> work, std::function<void()> done);

  // Drops the requests still waiting in queue 0..4; their callbacks never run.
  void clearAsyncLoadQueue(int queue);
  void enableFastMode(bool on);
  bool isFastMode() const;

  void setDeterministic(bool on);
  bool isDeterministic() const;
  // Deterministic mode: runs up to `max` waiting requests in queue order.
  // Returns how many ran.
  std::size_t runQueued(std::size_t max = static_cast<std::size_t>(-1));
  std::size_t queuedCount() const;
  std::size_t queuedCount(int queue) const;
  // Threaded mode: waits (bounded) until nothing is queued or running.
  bool waitIdle(double seconds);

  // Queue and place of a priority: {queue, at the head}.
  static std::pair<int, bool> placeOf(int priority);

 private:
  ResourceThreadPool();
  struct Job {
    std::function<void()> work;
    std::function<void()> done;
  };
  void push(int priority, Job job);
  bool takeLocked(Job& job);
  void workerLoop();
  void runJob(Job& job);

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idle_;
  std::deque<Job> queues_[PRIORITY_COUNT];
  int running_ = 0;
  bool fast_ = false;
  bool deterministic_ = false;
  std::vector<std::thread> workers_;
};
