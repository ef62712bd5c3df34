/*
 * Keeps priority-sorted updates and keyed timers, and runs both from update, updates first. During
 * that pass the lists lose no entries: cancelling only sets dead, and new updates wait in
 * pendingUpdates_. When the pass ends the waiting ones are sorted in and compact drops the dead.
 * Pausing is a separate set of target addresses, looked up when an entry's turn comes.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/base/Guard.h"

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Searches by priority, then seq. An entry held in pendingUpdates_ got its seq when it was
// scheduled, so a late insert still lands in scheduling order.
void Scheduler::insertUpdate(std::shared_ptr<UpdateEntry> e) {
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), e, [](const auto& a, const auto& b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->seq < b->seq;
  });
  updates_.insert(pos, std::move(e));
}

std::uint64_t Scheduler::scheduleUpdate(SchedulerFunc fn, int priority, const void* target,
                                        bool paused) {
  // A null target replaces nothing: several such updates can coexist, and they are removed by id
  // or by unscheduleAll.
  if (target) unscheduleUpdate(target);
  auto e = std::make_shared<UpdateEntry>();
  e->id = nextId_++;
  e->seq = nextSeq_++;
  e->priority = priority;
  e->target = target;
  e->fn = std::move(fn);
  // Passing paused as false does not resume a target that is already paused.
  if (paused && target) pauseTarget(target);
  std::uint64_t id = e->id;
  // Inserting into updates_ now would shift the entries that update is walking by index.
  if (updating_)
    pendingUpdates_.push_back(std::move(e));
  else
    insertUpdate(std::move(e));
  return id;
}

void Scheduler::unscheduleUpdate(const void* target) {
  if (!target) return;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (e->target == target) e->dead = true;
  if (!updating_) compact();
}

void Scheduler::cancelUpdate(std::uint64_t id) {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (e->id == id) e->dead = true;
  if (!updating_) compact();
}

bool Scheduler::hasUpdate(const void* target) const {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (e->target == target && !e->dead) return true;
  return false;
}

void Scheduler::schedule(SchedulerFunc fn, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (paused && target) pauseTarget(target);
  for (auto& t : timers_) {
    // A dead timer is not reused, so a key cancelled earlier in the frame gets a new entry.
    if (!t->dead && t->target == target && t->key == key) {
      t->fn = std::move(fn);
      t->interval = std::max(0.0f, interval);
      t->repeat = repeat;
      t->delay = delay;
      t->useDelay = delay > 0;
      t->runForever = repeat == REPEAT_FOREVER;
      return;
    }
  }
  auto t = std::make_shared<TimerEntry>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->interval = std::max(0.0f, interval);
  t->repeat = repeat;
  t->delay = delay;
  t->useDelay = delay > 0;
  t->runForever = repeat == REPEAT_FOREVER;
  // New timers go straight into timers_, and update counts timers only after the updates have run;
  // fresh keeps a timer made by an update callback from firing in the same frame.
  t->fresh = updating_;
  timers_.push_back(std::move(t));
}

void Scheduler::schedule(SchedulerFunc fn, const void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc fn, const void* target, float delay,
                             const std::string& key) {
  schedule(std::move(fn), target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  for (auto& t : timers_)
    if (t->target == target && t->key == key) t->dead = true;
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  for (auto& t : timers_)
    if (!t->dead && t->target == target && t->key == key) return true;
  return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto& t : timers_)
    if (t->target == target) t->dead = true;
  unscheduleUpdate(target);
  // Forgetting the pause too means a later object at the same address does not start out paused.
  paused_.erase(target);
  if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& t : timers_) t->dead = true;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list) e->dead = true;
  paused_.clear();
  if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }
void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) > 0; }

std::size_t Scheduler::timerCount() const {
  return std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; });
}

std::size_t Scheduler::updateCount() const {
  std::size_t n = 0;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list) n += e->dead ? 0 : 1;
  return n;
}

// Fires once per full interval reached. From elapsed 0, an interval of 0.5 and a dt of 1.2 fire
// twice with 0.5 and keep 0.2 for the next frame.
void Scheduler::runTimer(TimerEntry& t, float dt) {
  t.elapsed += dt;
  auto fire = [&](float arg) {
    // Keep the function alive even if the callback replaces or removes it.
    SchedulerFunc fn = t.fn;
    platform::guarded([&] { fn(arg); });
  };
  // repeat counts the runs after the first: with repeat 2 the timer is finished when timesExecuted
  // reaches 3.
  auto finished = [&] { return !t.runForever && t.timesExecuted > t.repeat; };
  if (t.useDelay) {
    if (t.elapsed < t.delay - 1e-6) return;
    t.useDelay = false;
    t.elapsed -= t.delay;
    fire(t.delay);
    ++t.timesExecuted;
    if (finished()) {
      t.dead = true;
      return;
    }
    if (t.dead) return;
  }
  if (t.interval <= 0) {
    if (t.elapsed <= 0 && dt <= 0) return;
    float passed = static_cast<float>(t.elapsed);
    t.elapsed = 0;
    fire(passed);
    ++t.timesExecuted;
    if (finished()) t.dead = true;
    return;
  }
  // The 1e-6 slack accepts a sum of frame times that falls a hair short, and the clamp below
  // removes the tiny negative rest. dead is tested on each turn because the callback may
  // unschedule its own timer.
  while (!t.dead && t.elapsed >= t.interval - 1e-6) {
    t.elapsed -= t.interval;
    if (t.elapsed < 0) t.elapsed = 0;
    fire(t.interval);
    ++t.timesExecuted;
    if (finished()) {
      t.dead = true;
      break;
    }
  }
}

void Scheduler::update(float dt) {
  dt *= timeScale_;
  updating_ = true;
  // Snapshot: the vectors may grow while callbacks run.
  std::size_t nu = updates_.size();
  for (std::size_t i = 0; i < nu; ++i) {
    std::shared_ptr<UpdateEntry> e = updates_[i];
    // Tested at each entry's turn, so an earlier callback can cancel or pause a later entry within
    // the same frame.
    if (e->dead || (e->target && paused_.count(e->target))) continue;
    platform::guarded([&] { e->fn(dt); });
  }
  std::size_t nt = timers_.size();
  for (std::size_t i = 0; i < nt; ++i) {
    std::shared_ptr<TimerEntry> t = timers_[i];
    if (t->dead || t->fresh || (t->target && paused_.count(t->target))) continue;
    runTimer(*t, dt);
  }
  updating_ = false;
  for (auto& t : timers_) t->fresh = false;
  for (auto& e : pendingUpdates_) insertUpdate(std::move(e));
  // The moved-from pointers are null and compact reads through the pointers in this list, so
  // clearing comes first.
  pendingUpdates_.clear();
  compact();
}

void Scheduler::compact() {
  std::erase_if(updates_, [](auto& e) { return e->dead; });
  std::erase_if(pendingUpdates_, [](auto& e) { return e->dead; });
  std::erase_if(timers_, [](auto& t) { return t->dead; });
}

}  // namespace engine
