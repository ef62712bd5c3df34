// The engine scheduler: per-frame updates ordered by priority and keyed
// interval timers, each belonging to a target (a node, a manager, any
// address). Every callback runs through platform::guarded, so a failing one is
// reported and the frame goes on. Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Repeat count meaning "until unscheduled".
inline constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler {
 public:
  // Priority of the engine's own updates, which run before everything else.
  static constexpr int PRIORITY_SYSTEM = INT_MIN;
  static constexpr int PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

  Scheduler();
  ~Scheduler();

  // Calls fn(dt) every frame. Lower priorities run first; equal priorities in
  // the order they were scheduled. A target has at most one update: scheduling
  // it again replaces the function and priority. Returns an id for cancelUpdate.
  std::uint64_t scheduleUpdate(SchedulerFunc fn, int priority = 0, const void* target = nullptr,
                               bool paused = false);
  void unscheduleUpdate(const void* target);
  void cancelUpdate(std::uint64_t id);
  bool hasUpdate(const void* target) const;

  // Calls fn(interval) every `interval` seconds (every frame for 0), first
  // after `delay`, then `repeat` more times (REPEAT_FOREVER: until
  // unscheduled). The same key on the same target replaces the earlier timer.
  void schedule(SchedulerFunc fn, const void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void schedule(SchedulerFunc fn, const void* target, float interval, bool paused,
                const std::string& key);
  // Calls fn once after delay seconds.
  void scheduleOnce(SchedulerFunc fn, const void* target, float delay, const std::string& key);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  // A paused target's updates and timers do not run (and their time stands).
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // One frame: updates by priority, then timers in the order they were made.
  // Work scheduled during the frame starts in the next one.
  void update(float dt);

  std::size_t timerCount() const;
  std::size_t updateCount() const;

 private:
  struct UpdateEntry {
    std::uint64_t id;
    std::uint64_t seq;
    int priority;
    const void* target;
    SchedulerFunc fn;
    bool dead = false;
  };
  struct TimerEntry {
    const void* target;
    std::string key;
    SchedulerFunc fn;
    float interval;
    unsigned repeat;
    float delay;
    bool useDelay;
    bool runForever;
    double elapsed = 0;
    unsigned timesExecuted = 0;
    bool dead = false;
    bool fresh = false;
  };

  void insertUpdate(std::shared_ptr<UpdateEntry> entry);
  void runTimer(TimerEntry& t, float dt);
  void compact();

  std::vector<std::shared_ptr<UpdateEntry>> updates_;
  std::vector<std::shared_ptr<UpdateEntry>> pendingUpdates_;
  std::vector<std::shared_ptr<TimerEntry>> timers_;
  std::unordered_set<const void*> paused_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSeq_ = 1;
  float timeScale_ = 1.0f;
  bool updating_ = false;
};

}  // namespace engine
