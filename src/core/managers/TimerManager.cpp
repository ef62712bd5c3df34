/*
 * Drives callbacks from one frame tick: update() advances the clock, then runs the queued one-shot
 * calls, the every-frame calls and the interval timers, in that order. While one of the two
 * id-keyed lists is walked, its `live` part keeps its size and place: additions wait in `added`,
 * removals only mark entries, and endPass() settles both. Ids come from one rising counter, which
 * keeps the lists sorted for the binary searches. A callback that throws is reported to the global
 * error handler, and an every-frame or interval one is also removed.
 */
#include "core/managers/TimerManager.h"

#include <algorithm>
#include <utility>
#include <exception>
#include <limits>

#include "core/base/ErrorHandler.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "platform/engine/Director.h"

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

TimerManager::~TimerManager() {
  // The scheduled lambda captures `this`, so it must not outlive the manager. A manager that was
  // never hooked leaves the Director alone.
  if (engineTick_) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  // Expire first: callbacks destroyed below may own dispatchers whose
  // teardown would otherwise remove their timers from a half-gone scheduler.
  life_.reset();
}

void TimerManager::hookEngineTick() {
  if (engineTick_) return;
  engineTick_ = true;
  // `this` is also the target key under which the destructor unschedules the tick.
  engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, 0, this);
}

void TimerManager::init() {
  destroy();
  currentTime_ = 0;
  deltaTime_ = 0;
  currentFrame_ = 0;
  // Ids start again at 1, so an id kept from before init() may name a different timer afterwards.
  timerIDGenerator_ = 0;
}

// Drops the callbacks only; the clock, the id counter and the engine hook stay as they are.
void TimerManager::destroy() {
  delayFrameCalls_[0].clear();
  delayFrameCalls_[1].clear();
  eachFrameCalls_.clear();
  timers_.clear();
}

template <class E>
E* TimerManager::Entries<E>::find(TimerId id) {
  // With `live` holding ids 2 and 5 and `added` holding 7, a search for 7 runs off the end of
  // `live` and hits in `added`. The result may be a disposed entry, and it is valid only until its
  // list next changes.
  for (std::vector<E>* list : {&live, &added}) {
    auto it = std::lower_bound(list->begin(), list->end(), id, [](const E& e, TimerId v) { return e.id < v; });
    if (it != list->end() && it->id == id) return &*it;
  }
  return nullptr;
}

template <class E>
const E* TimerManager::Entries<E>::find(TimerId id) const {
  return const_cast<Entries*>(this)->find(id);
}

template <class E>
void TimerManager::Entries<E>::remove(TimerId id, bool force) {
  if (id == kNoTimer) return;
  E* e = find(id);
  if (!e) return;
  // `disposed` stops further calls and hides the entry from count(); `dead` marks it for erasing.
  // Without `force`, the next pass that meets the entry turns the first into the second.
  e->disposed = true;
  if (!force) return;
  e->dead = true;
  // update() is iterating `live` during a pass, so erasing there would pull the entries from under
  // its loop. No pass walks `added`, so that list can shrink at any time.
  if (!inPass) std::erase_if(live, [](const E& x) { return x.dead; });
  std::erase_if(added, [](const E& x) { return x.dead; });
}

template <class E>
void TimerManager::Entries<E>::clear() {
  if (inPass) {
    // The callback that asked for the clear may itself be in `live`; destroying it now would free
    // the callable while it runs.
    for (E& e : live) e.disposed = e.dead = true;
  } else {
    live.clear();
  }
  added.clear();
}

template <class E>
void TimerManager::Entries<E>::endPass(bool anyDead) {
  inPass = false;
  if (anyDead) std::erase_if(live, [](const E& e) { return e.dead; });
  if (!added.empty()) {
    for (E& e : added) live.push_back(std::move(e));
    added.clear();
  }
}

template <class E>
size_t TimerManager::Entries<E>::count() const {
  auto alive = [](const E& e) { return !e.disposed; };
  return std::count_if(live.begin(), live.end(), alive) + std::count_if(added.begin(), added.end(), alive);
}

// `hot` and `meta` are parallel arrays: one index names the same timer in both, so each change of
// order or size must be made to both.
size_t TimerManager::TimerList::indexOf(TimerId id) const {
  auto it = std::lower_bound(meta.begin(), meta.end(), id, [](const TimerMeta& m, TimerId v) { return m.id < v; });
  return it != meta.end() && it->id == id ? static_cast<size_t>(it - meta.begin()) : TimerList::npos;
}

void TimerManager::TimerList::dispose(size_t i) {
  meta[i].disposed = true;
  // The tick reads only `hot`, never the disposed flag. No gathered time exceeds infinity, so the
  // timer is never due again.
  hot[i].expireTime = std::numeric_limits<double>::infinity();
}

// Compacts in place and keeps the id order: for A, B (disposed), C, the third entry moves to index
// 1 and both arrays shrink to 2.
void TimerManager::TimerList::eraseDisposed() {
  size_t out = 0;
  for (size_t i = 0; i < meta.size(); ++i) {
    if (meta[i].disposed) continue;
    if (out != i) {
      hot[out] = std::move(hot[i]);
      meta[out] = std::move(meta[i]);
    }
    ++out;
  }
  hot.resize(out);
  meta.resize(out);
}

std::pair<TimerManager::TimerList*, size_t> TimerManager::Timers::find(TimerId id) {
  for (TimerList* list : {&live, &added})
    if (size_t i = list->indexOf(id); i != TimerList::npos) return {list, i};
  return {nullptr, 0};
}

std::pair<const TimerManager::TimerList*, size_t> TimerManager::Timers::find(TimerId id) const {
  return const_cast<Timers*>(this)->find(id);
}

void TimerManager::Timers::add(TimerHot&& h, TimerMeta&& m) {
  // Growing `live` during a pass could reallocate it and break the raw pointers update() holds.
  TimerList& list = inPass ? added : live;
  list.hot.push_back(std::move(h));
  list.meta.push_back(std::move(m));
}

void TimerManager::Timers::remove(TimerId id, bool force) {
  if (id == kNoTimer) return;
  auto [list, i] = find(id);
  if (!list || list->meta[i].disposed) return;
  list->dispose(i);
  ++removals;
  if (list == &added) {
    // Not yet reached by any pass: nothing runs it.
    if (force) added.eraseDisposed();
    return;
  }
  // Without `force`, the slot stays in `live` until the end of the next pass sees this flag.
  anyDisposed = true;
  // A pass may be running this very callback: it is erased when the pass ends.
  if (force && !inPass) {
    live.eraseDisposed();
    anyDisposed = false;
  }
}

void TimerManager::Timers::clear() {
  ++removals;
  if (inPass) {
    for (size_t i = 0; i < live.size(); ++i) live.dispose(i);
    anyDisposed = !live.meta.empty();
  } else {
    live.clear();
    anyDisposed = false;
  }
  added.clear();
}

void TimerManager::Timers::endPass() {
  inPass = false;
  if (anyDisposed) {
    // Erasing comes before appending, so the waiting timers, with their later ids, land behind the
    // survivors.
    live.eraseDisposed();
    anyDisposed = false;
  }
  for (size_t i = 0; i < added.size(); ++i) {
    if (added.meta[i].disposed) continue;
    live.hot.push_back(std::move(added.hot[i]));
    live.meta.push_back(std::move(added.meta[i]));
  }
  added.clear();
}

size_t TimerManager::Timers::count() const {
  auto alive = [](const TimerMeta& m) { return !m.disposed; };
  return std::count_if(live.meta.begin(), live.meta.end(), alive) +
         std::count_if(added.meta.begin(), added.meta.end(), alive);
}

void TimerManager::update(double deltaTime) {
  // A tick from inside one of this scheduler's own callbacks would walk the
  // lists that the running tick holds; it is refused.
  if (updating_) {
    log_error("TimerManager:update called from inside its own tick");
    return;
  }
  struct Updating {
    bool& flag;
    explicit Updating(bool& f) : flag(f) { flag = true; }
    ~Updating() { flag = false; }
  } updating(updating_);
  currentTime_ += deltaTime;
  deltaTime_ = deltaTime;
  ++currentFrame_;

  // Next-frame calls of this tick's parity; calls added meanwhile go to a fresh bucket.
  std::vector<Callback>& bucket = delayFrameCalls_[currentFrame_ % 2];
  if (!bucket.empty()) {
    std::vector<Callback> calls;
    // Swapping the bucket out lets a running call queue more without growing the vector being
    // iterated.
    calls.swap(bucket);
    for (Callback& c : calls) isolated(c, deltaTime);
  }

  // Every-frame calls.
  {
    eachFrameCalls_.inPass = true;
    bool anyDead = false;
    for (EachFrame& e : eachFrameCalls_.live) {
      if (e.disposed) {
        e.dead = anyDead = true;
        continue;
      }
      FrameResult r = FrameResult::Keep;
      bool ok = true;
      try {
        r = e.func(deltaTime);
      } catch (...) {
        __G__TRACKBACK__(std::current_exception());
        ok = false;
      }
      if (!ok || r == FrameResult::Remove) e.disposed = e.dead = anyDead = true;
    }
    eachFrameCalls_.endPass(anyDead);
  }

  // Interval timers.
  {
    // Set only now, so a timer added by an every-frame call earlier in this tick is already in
    // `live` and gathers this tick's delta; one added by a timer callback waits for the next tick.
    timers_.inPass = true;
    // The list neither grows nor shrinks during the pass (see Timers), so
    // its bounds are read once, not again after every callback. A removed
    // timer is never due (its interval is infinite).
    TimerHot* const first = timers_.live.hot.data();
    TimerHot* const end = first + timers_.live.size();
    TimerMeta* const meta = timers_.live.meta.data();
    std::exception_ptr failure;
    for (TimerHot* t = first; t != end;) {
      // Returns at the first timer holding another kind of callable, at `end`, or at the timer
      // that threw.
      t = TimerCall::tick(t, end, deltaTime, failure);
      if (!failure) continue;
      __G__TRACKBACK__(std::exchange(failure, nullptr));
      meta[t - first].disposed = true;
      t->expireTime = std::numeric_limits<double>::infinity();
      timers_.anyDisposed = true;
      ++timers_.removals;
      // Steps past the failed timer, so the rest of the list still runs in this tick.
      ++t;
    }
    timers_.endPass();
  }
}

void TimerManager::runCounted(TimerId id, double deltaTime) {
  // Only the pass over `live` calls this, and the pass keeps `live` in place.
  TimerList& live = timers_.live;
  const size_t i = live.indexOf(id);
  if (i == TimerList::npos) return;
  TimerMeta& m = live.meta[i];
  m.counted(deltaTime);  // a failure goes to the pass, which removes the timer
  // A count of 3 goes to 2, 1, 0 and the timer is disposed after its third call; a count of 0 or
  // less still gets one call. The disposed check covers a callback that removed its own timer.
  if (--m.count <= 0 && !m.disposed) {
    live.dispose(i);
    timers_.anyDisposed = true;
    ++timers_.removals;
  }
}

void TimerManager::delayToNextFrame(Callback func) {
  if (!func) return;
  delayFrameCalls_[currentFrame_ % 2].push_back(std::move(func));
}

TimerId TimerManager::addEachFrame(FrameCallback func) {
  if (!func) return kNoTimer;
  TimerId id = ++timerIDGenerator_;
  eachFrameCalls_.add(EachFrame{id, std::move(func)});
  return id;
}

void TimerManager::removeEachFrame(TimerId id, bool force) { eachFrameCalls_.remove(id, force); }

// The first call needs strictly more than `time` seconds: with 1.0 and ticks of 0.5, it comes on
// the third tick and carries 0.5 over. Without `count` the timer repeats until it is removed or
// throws.
TimerId TimerManager::addTimerCall(TimerCall func, double time, std::optional<int> count) {
  if (!func) return kNoTimer;
  TimerId id = ++timerIDGenerator_;
  if (!count) {
    timers_.add(TimerHot{0.0, time, std::move(func)}, TimerMeta{id, 0, false, {}});
  } else {
    // The slot holds a small wrapper that finds the timer by id, since its index can shift between
    // passes; the caller's callable sits in the meta entry beside its count.
    timers_.add(TimerHot{0.0, time, TimerCall::of([this, id](double dt) { runCounted(id, dt); })},
                TimerMeta{id, *count, false, std::move(func)});
  }
  return id;
}

void TimerManager::removeTimer(TimerId id, bool force) { timers_.remove(id, force); }

bool TimerManager::hasTimer(TimerId id) const {
  auto [list, i] = timers_.find(id);
  // A removed timer can still be in the list, so being found is not enough.
  return list && !list->meta[i].disposed;
}

bool TimerManager::hasEachFrame(TimerId id) const {
  const EachFrame* e = eachFrameCalls_.find(id);
  return e && !e->disposed;
}

size_t TimerManager::timerCount() const { return timers_.count(); }

size_t TimerManager::eachFrameCount() const { return eachFrameCalls_.count(); }

}  // namespace core
