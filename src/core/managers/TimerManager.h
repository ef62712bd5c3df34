// The game-wide frame scheduler. Its single game-wide object is
// TimerManager::instance(); the engine's frame loop calls update(dt) on it
// once per frame. It runs, per tick and in this order: the next-frame calls of
// the tick's parity, the every-frame calls and the interval timers. Every
// callback is isolated: a failing one goes to the global error handler and,
// when it repeats, is removed; the tick goes on.
//
// Ids of every-frame calls and timers come from one counter, starting at 1,
// and are never reused, so a stale id can never reach a later entry. 0 is
// "no id": a registration without a callback returns it and uses no id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/managers/TimerCall.h"

namespace core {

using TimerId = int64_t;
inline constexpr TimerId kNoTimer = 0;

// What an every-frame call answers: go on, or remove me.
enum class FrameResult { Keep, Remove };

class TimerManager {
 public:
  // Called with the delta of the current tick in seconds.
  using Callback = std::function<void(double deltaTime)>;
  using FrameCallback = std::function<FrameResult(double deltaTime)>;

  // The scheduler the whole client uses; lives in the runtime object.
  static TimerManager& instance();

  TimerManager();
  ~TimerManager();
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  // Clears the clock, the tick counter, every entry and the id counter.
  void init();
  // Drops every entry (the clock and the id counter stay).
  void destroy();

  // One tick of `deltaTime` seconds.
  void update(double deltaTime);
  // Hooks update() into the engine's frame scheduler, every frame, for the
  // life of this scheduler. The start-up does it before the stage pump is
  // registered, so each frame runs this tick first. Once per scheduler.
  void hookEngineTick();

  // Runs func once, on the second tick that starts after this call.
  void delayToNextFrame(Callback func);

  // Calls func every tick until it answers Remove, fails or is removed.
  TimerId addEachFrame(FrameCallback func);
  // Without force the entry is marked and never called again (deleted by the
  // next pass that meets it); with force it is deleted at once.
  void removeEachFrame(TimerId id, bool force = false);

  // A repeating timer: func runs on each tick at which the time accumulated
  // since its last call is strictly greater than `time` seconds, at most once
  // per tick. `count` limits the calls (1, 0 or less: one call); none: endless.
  // func is any callable of the tick's delta (double); a null one (nullptr,
  // an empty std::function) registers nothing and answers kNoTimer.
  template <class F>
  TimerId addTimer(F&& func, double time = kDefaultInterval, std::optional<int> count = std::nullopt) {
    return addTimerCall(TimerCall::of(std::forward<F>(func)), time, count);
  }
  void removeTimer(TimerId id, bool force = false);

  // removeTimer(oldId) when given, then addTimer.
  template <class F>
  TimerId safeAddTimer(TimerId oldId, F&& func, double time = kDefaultInterval,
                       std::optional<int> count = std::nullopt) {
    if (oldId != kNoTimer) removeTimer(oldId);
    return addTimer(std::forward<F>(func), time, count);
  }
  // One call after more than `time` seconds.
  template <class F>
  TimerId delayToTime(F&& func, double time) {
    return addTimer(std::forward<F>(func), time, 1);
  }
  template <class F>
  TimerId safeDelayToTime(TimerId oldId, F&& func, double time) {
    if (oldId != kNoTimer) removeTimer(oldId);
    return delayToTime(std::forward<F>(func), time);
  }
  // Debounce: callers pass back the id they got last time, so only the last
  // request's callback runs, once more than `time` seconds have passed since it.
  template <class F>
  TimerId delayUpdate(TimerId oldId, double time, F&& func) {
    if (oldId != kNoTimer) removeTimer(oldId);
    return addTimer(std::forward<F>(func), time, 1);
  }

  double getCurrentTime() const { return currentTime_; }
  int64_t getCurrentFrame() const { return currentFrame_; }
  double getDeltaTime() const { return deltaTime_; }

  // Whether an entry is live (registered and not removed).
  bool hasTimer(TimerId id) const;
  // Moves whenever a timer stops being live (removed, run out of calls,
  // failed, or dropped with every entry): while it stands still, a timer
  // that was live at an earlier reading still is, with no lookup.
  std::uint64_t timerRemovals() const { return timers_.removals; }
  bool hasEachFrame(TimerId id) const;
  size_t timerCount() const;
  size_t eachFrameCount() const;

  // Expires when this scheduler is destroyed; holders of ids check it before
  // removing their entries from a scheduler that may be gone.
  std::weak_ptr<void> lifeToken() const { return life_; }

  static constexpr double kDefaultInterval = 0.1;

 private:
  bool engineTick_ = false;
  struct EachFrame {
    TimerId id;
    FrameCallback func;
    bool disposed = false;
    bool dead = false;  // listed for deletion
  };
  // Every-frame calls in ascending id. While a pass walks `live`, it
  // neither grows nor shrinks: additions wait in `added` and deletions are
  // marks, so the walk can hold references into it.
  template <class E>
  struct Entries {
    std::vector<E> live;
    std::vector<E> added;
    bool inPass = false;
    E* find(TimerId id);
    const E* find(TimerId id) const;
    void add(E&& e) { (inPass ? added : live).push_back(std::move(e)); }
    void remove(TimerId id, bool force);
    void clear();
    // Deletes the listed entries and takes in the additions.
    void endPass(bool anyDead);
    size_t count() const;
  };
  // A timer is kept in two parallel arrays: what every tick reads (the clock
  // and the callback, 40 bytes) and what only a call or a lookup reads (id,
  // count, state). A removed timer's interval becomes infinite, so the tick
  // never calls it and needs no state check of its own. The tick calls
  // every due timer the same way: a counted timer's callback is kept in its
  // `meta` and the one the tick calls runs it and counts the call (see
  // runCounted), so the tick has no count to look at.
  using TimerHot = TimerSlot;
  struct TimerMeta {
    TimerId id;
    int count;  // calls still allowed, when the timer is counted
    bool disposed = false;
    TimerCall counted;  // a counted timer's own callback; empty for an endless one
  };
  struct TimerList {
    std::vector<TimerHot> hot;
    std::vector<TimerMeta> meta;
    static constexpr size_t npos = ~size_t{0};
    size_t size() const { return meta.size(); }
    // The index of a timer, or npos.
    size_t indexOf(TimerId id) const;
    void dispose(size_t i);
    void eraseDisposed();
    void clear() {
      hot.clear();
      meta.clear();
    }
  };
  // Timers in ascending id. While a pass walks `live`, it neither grows nor
  // shrinks: additions wait in `added` and removals are marks, erased when
  // the pass ends, so the walk can hold references into it.
  struct Timers {
    TimerList live;
    TimerList added;
    bool inPass = false;
    bool anyDisposed = false;  // removed timers still in `live`
    std::uint64_t removals = 0;  // see timerRemovals()
    // The list and index of a timer, or a null list.
    std::pair<TimerList*, size_t> find(TimerId id);
    std::pair<const TimerList*, size_t> find(TimerId id) const;
    void add(TimerHot&& h, TimerMeta&& m);
    void remove(TimerId id, bool force);
    void clear();
    void endPass();
    size_t count() const;
  };

  TimerId addTimerCall(TimerCall func, double time, std::optional<int> count);
  // Runs the counted timer `id` of the running pass and counts the call.
  void runCounted(TimerId id, double deltaTime);

  std::shared_ptr<int> life_;
  double currentTime_ = 0;
  double deltaTime_ = 0;
  int64_t currentFrame_ = 0;
  std::vector<Callback> delayFrameCalls_[2];
  Entries<EachFrame> eachFrameCalls_;
  Timers timers_;
  TimerId timerIDGenerator_ = 0;
  bool updating_ = false;
};

}  // namespace core
