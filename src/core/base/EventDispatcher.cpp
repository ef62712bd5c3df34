/*
 * Keeps handlers in one slot per event id and changes those slots without disturbing a dispatch in
 * progress. A dispatch walks a slot's call list up to its end mark; meanwhile new handlers for
 * that id are queued for a timer, and removals are queued until a later call applies them. A
 * removal applied under a walk just marks the entry dead, and sweep compacts the lists once the
 * last walk has ended.
 */
#include "core/base/EventDispatcher.h"

#include <algorithm>
#include <atomic>

namespace core {

// The counter makes each key differ from the others made here, and the type tag keeps it apart
// from token and member function keys, which carry other types.
HandlerKey HandlerKey::unique() {
  static std::atomic<uintptr_t> next{1};
  HandlerKey k;
  static const int uniqueTag = 0;
  k.type_ = &typeid(HandlerKey);
  k.bits_[0] = next.fetch_add(1);
  k.object_ = &uniqueTag;
  return k;
}

// The type is left out: operator== also accepts equal types held at different addresses, so
// hashing the pointer could give equal keys different hashes.
size_t HandlerKey::hash() const {
  size_t h = std::hash<uintptr_t>()(bits_[0]);
  h ^= std::hash<uintptr_t>()(bits_[1]) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= std::hash<const void*>()(object_) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

void EventDispatcher::releaseTables() {
  // The timer's callback holds this dispatcher, and cancelTimer reads the tables, so it must run
  // before they go.
  cancelTimer();
  tables_.reset();
}

EventDispatcher::Tables& EventDispatcher::tables() {
  if (!tables_) tables_ = std::make_unique<Tables>();
  return *tables_;
}

void EventDispatcher::cancelArmedTimer() {
  Tables& t = *tables_;
  // An expired life token means the manager is gone, and its raw pointer must not be followed.
  if (t.updateID != kNoTimer && !t.timerLife.expired()) t.timerOwner->removeTimer(t.updateID);
  t.updateID = kNoTimer;
  t.timerOwner = nullptr;
  t.timerLife.reset();
}

void EventDispatcher::addEventListener(EventId etype, HandlerKey key, EventHandler func, void* listener) {
  addHandler(etype, key, Handler{&runBoxed, nullptr, std::move(func)}, listener);
}

void EventDispatcher::addHandler(EventId etype, HandlerKey key, Handler&& h, void* listener) {
  if (etype == kNoEvent) return;
  // Without this, re-adding a key whose removal still waits would find the old live entry and be
  // ignored.
  applyRemovals();
  if (const Slot* slot = slotOf(etype); slot && slot->dispatching) {
    tables_->addEvents.push_back(Pending{etype, key, std::move(h), listener});
    if (tables_->updateID == kNoTimer) startTime();
    return;
  }
  registerNow(etype, key, std::move(h), listener);
}

// Searching the added list too makes a repeat registration during a walk count as a duplicate;
// dead entries are passed over, so a removed key can register again before the sweep.
std::pair<EventDispatcher::Entry*, EventDispatcher::Call*> EventDispatcher::Slot::find(const HandlerKey& key) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].alive && entries[i].key == key) return {&entries[i], &calls[i]};
  for (std::size_t i = 0; i < added.size(); ++i)
    if (added[i].alive && added[i].key == key) return {&added[i], &addedCalls[i]};
  return {nullptr, nullptr};
}

void EventDispatcher::noteHeard(EventId etype) {
  const uint32_t e = static_cast<uint32_t>(etype);
  // Id 70 sets bit 6 of word 1, and so does id 326, so a set bit means only that a slot may exist.
  tables().heard[(e >> 6) % Tables::kWords] |= uint64_t(1) << (e & 63);
}

EventDispatcher::Slot* EventDispatcher::slotOf(EventId etype) const {
  if (!tables_) return nullptr;
  auto it = tables_->events.find(etype);
  return it == tables_->events.end() ? nullptr : &it->second;
}

void EventDispatcher::registerNow(EventId etype, const HandlerKey& key, Handler&& h, void* listener) {
  noteHeard(etype);
  Slot& slot = tables_->events[etype];
  if (slot.find(key).first) return;  // the first registration wins
  Entry e{true, key, nullptr};
  Call c{h.run, h.ctx};
  if (h.run == &runBoxed) {
    // The box lives on the heap, so ctx stays valid when the entry is moved between lists.
    e.box = std::make_unique<Boxed>(Boxed{std::move(h.func), listener ? listener : this});
    c.ctx = e.box.get();
  }
  if (slot.walking > 0) {
    slot.added.push_back(std::move(e));
    slot.addedCalls.push_back(c);
    slot.dirty = true;  // the walk's end moves it into the walked lists
  } else {
    slot.entries.push_back(std::move(e));
    // The old end mark becomes the new call and a fresh mark follows, keeping calls one longer
    // than entries.
    slot.calls.back() = c;
    slot.calls.push_back(Call{});
  }
}

void EventDispatcher::unregisterNow(EventId etype, const HandlerKey& key) {
  Slot* found = slotOf(etype);
  if (!found) return;
  Slot& slot = *found;
  if (auto [e, c] = slot.find(key); e) {
    kill(*e, *c);
    slot.dirty = true;
  }
  if (slot.walking == 0) sweep(slot);
}

// Compacts in place: with dead A and live B in entries, and C and D in added, B moves to place 0,
// C to place 1 and D is appended at 2.
void EventDispatcher::sweep(Slot& slot) {
  if (!slot.dirty && slot.added.empty()) return;
  // The live entries of both lists, in order, each with its call.
  std::size_t kept = 0;
  auto keep = [&](Entry& e, const Call& c) {
    if (!e.alive) return;
    if (kept < slot.entries.size()) {
      if (&e != &slot.entries[kept]) {
        slot.entries[kept] = std::move(e);
        slot.calls[kept] = c;
      }
    } else {
      // Reached from the added list alone, since kept cannot pass the index of the first loop; so
      // growing the vector leaves no reference into it dangling.
      slot.entries.push_back(std::move(e));
      slot.calls.push_back(c);
    }
    ++kept;
  };
  const std::size_t walked = slot.entries.size();
  slot.calls.pop_back();  // the end mark, put back below
  for (std::size_t i = 0; i < walked; ++i) keep(slot.entries[i], slot.calls[i]);
  for (std::size_t i = 0; i < slot.added.size(); ++i) keep(slot.added[i], slot.addedCalls[i]);
  slot.entries.resize(kept);
  slot.calls.resize(kept);
  slot.calls.push_back(Call{});
  slot.added.clear();
  slot.addedCalls.clear();
  slot.dirty = false;
}

void EventDispatcher::removeEventListener(EventId etype, HandlerKey key) {
  if (etype == kNoEvent) return;
  if (const Slot* walked = slotOf(etype); walked && walked->dispatching) {
    auto alive = [](const Entry& e) { return e.alive; };
    const Slot& slot = *walked;
    if (std::any_of(slot.entries.begin(), slot.entries.end(), alive) ||
        std::any_of(slot.added.begin(), slot.added.end(), alive)) {
      // The entry stays alive until the removal is applied, so the running walk still calls it if
      // its turn comes first.
      tables_->delEvents.emplace_back(etype, key);
      tables_->removalsWaiting = true;
    }
    return;
  }
  unregisterNow(etype, key);
}

// Each run consumes its own kind: for boxed, boxed, inline, one run calls two handlers and the
// next run calls one. Passing null keeps these runs from opening another walk.
EventDispatcher::Call* EventDispatcher::runRest(Call* at, const Value& event, EventDispatcher& d) {
  while (Run run = at->run) at = run(at, event, d, nullptr);
  return at;
}

void EventDispatcher::applyRemovals() {
  if (!tables_ || !tables_->removalsWaiting) return;
  std::vector<std::pair<EventId, HandlerKey>> pending;
  pending.swap(tables_->delEvents);
  tables_->removalsWaiting = false;
  for (const auto& [etype, key] : pending) unregisterNow(etype, key);
}

void EventDispatcher::dispatchRegistered(EventId etype, const Value& event) {
  // The handlers registered when this dispatch began; one that is actually
  // unregistered before its turn is skipped. A running handler is never
  // moved or destroyed under itself. The first entry's run holds the walk
  // and calls the whole list; an empty list is still walked.
  static constexpr auto walk = [](EventDispatcher& d, Slot* slot, const Value& e) __attribute__((always_inline)) {
    Call* first = slot->calls.data();
    if (Run run = first->run) [[likely]] {
      run(first, e, d, slot);
      return;
    }
    Walk empty(slot);
  };
  Tables& t = *tables_;  // dispatchEvent's check found the tables
  // The id dispatched last, with no removal waiting: its slot is at hand.
  if (Slot* slot = t.lastSlot; etype == t.lastId && !t.removalsWaiting && slot) [[likely]] {
    walk(*this, slot, event);
    return;
  }
  // Any other id, or removals to apply first: found and walked out of line,
  // so that the common case needs no frame of its own.
  [](EventDispatcher& d, EventId id, const Value& e) __attribute__((noinline)) {
    if (id == kNoEvent) return;
    Tables& tt = *d.tables_;
    if (tt.removalsWaiting) d.applyRemovals();
    if (id != tt.lastId) {
      Slot* found = d.slotOf(id);
      if (!found) return;
      tt.lastId = id;
      tt.lastSlot = found;  // nodes of the map stay put while other ids are added
    }
    walk(d, tt.lastSlot, e);
  }(*this, etype, event);
}

bool EventDispatcher::hasEventListener(EventId etype, HandlerKey key) {
  if (etype == kNoEvent) return false;
  applyRemovals();
  Slot* slot = slotOf(etype);
  return slot && slot->find(key).first != nullptr;
}

void EventDispatcher::removeAllEventListener() {
  if (!tables_) return;
  Tables& t = *tables_;
  // The cached slot may be erased below, and a later dispatch would walk freed memory.
  t.lastId = kNoEvent;
  t.lastSlot = nullptr;
  dropSlots();
  t.addEvents.clear();
  t.delEvents.clear();
  t.removalsWaiting = false;
}

void EventDispatcher::dropSlots() {
  auto& events = tables_->events;
  for (auto it = events.begin(); it != events.end();) {
    Slot& slot = it->second;
    if (slot.walking > 0) {
      // A walk still points into these lists, so entries are marked dead in place and the boxes of
      // running handlers survive.
      for (std::size_t i = 0; i < slot.entries.size(); ++i) kill(slot.entries[i], slot.calls[i]);
      slot.added.clear();
      slot.addedCalls.clear();
      slot.dirty = true;
      ++it;
    } else {
      it = events.erase(it);
    }
  }
  // Only the slots still walked are left.
  std::fill(std::begin(tables_->heard), std::end(tables_->heard), uint64_t(0));
  for (const auto& [etype, slot] : events) noteHeard(etype);
}

void EventDispatcher::startTime() {
  TimerManager& timers = TimerManager::instance();
  Tables& t = tables();
  t.timerOwner = &timers;
  t.timerLife = timers.lifeToken();
  t.updateID = timers.addTimer([this](double) { updateEventDispatcher(); }, 0.001, 1);
}

void EventDispatcher::updateEventDispatcher() {
  if (!tables_) return;
  std::vector<Pending> pending;
  pending.swap(tables_->addEvents);
  // Goes through registerNow, so a queued duplicate is dropped here, and an id being walked gets
  // its entry in the added list.
  for (Pending& p : pending) registerNow(p.etype, p.key, std::move(p.handler), p.listener);
  Tables& t = *tables_;
  t.updateID = kNoTimer;
  t.timerOwner = nullptr;
  t.timerLife.reset();
}

}  // namespace core

namespace core {

bool EventDispatcher::isDispatching(EventId etype) const {
  const Slot* slot = slotOf(etype);
  return slot && slot->dispatching;
}

// Entries in added count as registered; those still queued in addEvents do not.
size_t EventDispatcher::countListeners(EventId etype) const {
  const Slot* found = slotOf(etype);
  if (!found) return 0;
  auto alive = [](const Entry& e) { return e.alive; };
  const Slot& slot = *found;
  return std::count_if(slot.entries.begin(), slot.entries.end(), alive) +
         std::count_if(slot.added.begin(), slot.added.end(), alive);
}

}  // namespace core
