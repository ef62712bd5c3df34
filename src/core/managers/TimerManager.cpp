#include "core/managers/TimerManager.h"

#include <algorithm>

#include "core/base/ErrorHandler.h"
#include "core/base/Runtime.h"

namespace core {

namespace {

// Runs one callback isolated; a failure goes to the global error handler.
template <class F, class... A>
bool isolated(F& f, A... args) {
  try {
    f(args...);
    return true;
  } catch (...) {
    __G__TRACKBACK__(std::current_exception());
    return false;
  }
}

}  // namespace

TimerManager& TimerManager::instance() { return Runtime::current().get<TimerManager>(); }

TimerManager::TimerManager() : life_(std::make_shared<int>(0)) {}

TimerManager::~TimerManager() = default;

void TimerManager::init() {
  destroy();
  currentTime_ = 0;
  deltaTime_ = 0;
  currentFrame_ = 0;
  timerIDGenerator_ = 0;
}

void TimerManager::destroy() {
  delayFrameCalls_[0].clear();
  delayFrameCalls_[1].clear();
  if (inEachPass_) {
    for (auto& e : eachFrameCalls_) e.disposed = e.dead = true;
  } else {
    eachFrameCalls_.clear();
  }
  if (inTimerPass_) {
    for (auto& t : timers_) t.disposed = t.dead = true;
  } else {
    timers_.clear();
  }
}

template <class E>
E* TimerManager::find(std::deque<E>& list, TimerId id) {
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const E& e, TimerId v) { return e.id < v; });
  return it != list.end() && it->id == id ? &*it : nullptr;
}

template <class E>
const E* TimerManager::find(const std::deque<E>& list, TimerId id) {
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const E& e, TimerId v) { return e.id < v; });
  return it != list.end() && it->id == id ? &*it : nullptr;
}

template <class E>
void TimerManager::remove(std::deque<E>& list, bool inPass, TimerId id, bool force) {
  if (id == kNoTimer) return;
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const E& e, TimerId v) { return e.id < v; });
  if (it == list.end() || it->id != id) return;
  it->disposed = true;
  if (!force) return;
  if (inPass)
    it->dead = true;  // the running pass deletes it; entries never move while a pass runs
  else
    list.erase(it);
}

void TimerManager::update(double deltaTime) {
  currentTime_ += deltaTime;
  deltaTime_ = deltaTime;
  ++currentFrame_;

  // Next-frame calls of this tick's parity; calls added meanwhile go to a fresh bucket.
  std::vector<Callback>& bucket = delayFrameCalls_[currentFrame_ % 2];
  if (!bucket.empty()) {
    std::vector<Callback> calls;
    calls.swap(bucket);
    for (Callback& c : calls) isolated(c, deltaTime);
  }

  // Every-frame calls. Entries added during the pass wait for the next tick.
  {
    inEachPass_ = true;
    bool anyDead = false;
    const size_t n = eachFrameCalls_.size();
    for (size_t i = 0; i < n; ++i) {
      EachFrame& e = eachFrameCalls_[i];
      if (e.dead) {
        anyDead = true;
        continue;
      }
      if (e.disposed) {
        e.dead = anyDead = true;
        continue;
      }
      FrameResult r = FrameResult::Keep;
      bool ok;
      try {
        r = e.func(deltaTime);
        ok = true;
      } catch (...) {
        __G__TRACKBACK__(std::current_exception());
        ok = false;
      }
      if (!ok || r == FrameResult::Remove) e.dead = anyDead = true;
    }
    inEachPass_ = false;
    if (anyDead) std::erase_if(eachFrameCalls_, [](const EachFrame& e) { return e.dead; });
  }

  // Interval timers.
  {
    inTimerPass_ = true;
    bool anyDead = false;
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
      Timer& t = timers_[i];
      if (t.dead) {
        anyDead = true;
        continue;
      }
      if (t.disposed) {
        t.dead = anyDead = true;
        continue;
      }
      t.currentTime += deltaTime;
      if (!(t.currentTime > t.expireTime)) continue;
      if (!isolated(t.func, deltaTime)) {
        t.disposed = t.dead = anyDead = true;
        continue;
      }
      t.currentTime -= t.expireTime;
      if (t.count) {
        *t.count -= 1;
        if (*t.count <= 0) t.dead = anyDead = true;
      }
    }
    inTimerPass_ = false;
    if (anyDead) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
  }
}

void TimerManager::delayToNextFrame(Callback func) {
  if (!func) return;
  delayFrameCalls_[currentFrame_ % 2].push_back(std::move(func));
}

TimerId TimerManager::addEachFrame(FrameCallback func) {
  if (!func) return kNoTimer;
  TimerId id = ++timerIDGenerator_;
  eachFrameCalls_.push_back(EachFrame{id, std::move(func)});
  return id;
}

void TimerManager::removeEachFrame(TimerId id, bool force) { remove(eachFrameCalls_, inEachPass_, id, force); }

TimerId TimerManager::addTimer(Callback func, double time, std::optional<int> count) {
  if (!func) return kNoTimer;
  TimerId id = ++timerIDGenerator_;
  timers_.push_back(Timer{id, std::move(func), time, count});
  return id;
}

void TimerManager::removeTimer(TimerId id, bool force) { remove(timers_, inTimerPass_, id, force); }

TimerId TimerManager::safeAddTimer(TimerId oldId, Callback func, double time, std::optional<int> count) {
  if (oldId != kNoTimer) removeTimer(oldId);
  return addTimer(std::move(func), time, count);
}

TimerId TimerManager::delayToTime(Callback func, double time) { return addTimer(std::move(func), time, 1); }

TimerId TimerManager::safeDelayToTime(TimerId oldId, Callback func, double time) {
  if (oldId != kNoTimer) removeTimer(oldId);
  return delayToTime(std::move(func), time);
}

TimerId TimerManager::delayUpdate(TimerId oldId, double time, Callback func) {
  if (oldId != kNoTimer) removeTimer(oldId);
  return addTimer(std::move(func), time, 1);
}

bool TimerManager::hasTimer(TimerId id) const {
  const Timer* t = find(timers_, id);
  return t && !t->disposed;
}

bool TimerManager::hasEachFrame(TimerId id) const {
  const EachFrame* e = find(eachFrameCalls_, id);
  return e && !e->disposed;
}

size_t TimerManager::timerCount() const {
  return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.disposed; });
}

size_t TimerManager::eachFrameCount() const {
  return std::count_if(eachFrameCalls_.begin(), eachFrameCalls_.end(), [](const EachFrame& e) { return !e.disposed; });
}

}  // namespace core
