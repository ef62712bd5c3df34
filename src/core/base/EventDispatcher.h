// The listener registry of every object that announces changes.
//
// A registration is keyed by (event id, handler) alone; the first
// registration of a pair wins and keeps its listener object. Handlers have an
// identity key because C++ callables do not compare: a member function is its
// own key (so, as with any shared handler, two objects registering the same
// member function for one id share one entry: the first object is called, and
// the first removal removes it for both); a free callable is registered under
// an explicit HandlerKey token, or a per-object key made with
// HandlerKey::of(&C::method, obj) for objects that need their own entry.
//
// Re-entrancy: while an id is being dispatched on this dispatcher, a
// registration for that id waits for a 0.001 s one-shot timer on
// TimerManager::instance(), and a removal waits for the next registration,
// dispatch or listener query on this dispatcher. Handlers that were actually
// unregistered before their turn are skipped. Handler errors are not caught.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/Class.h"
#include "core/base/Event.h"
#include "core/base/Value.h"
#include "core/managers/TimerManager.h"

namespace core {

class EventDispatcher;

// The identity of a handler.
class HandlerKey {
 public:
  HandlerKey() = default;

  // A token key: any address that the registering code owns (a member, a
  // static) identifies its handler.
  static HandlerKey token(const void* address) { return HandlerKey(&typeid(void), address, nullptr); }
  // A fresh key, distinct from every other key of the process.
  static HandlerKey unique();
  // A member function as a key: shared by every object of the class.
  template <class M>
    requires std::is_member_function_pointer_v<M>
  static HandlerKey method(M m) {
    static_assert(sizeof(M) <= sizeof(Bits), "member function pointer too large");
    HandlerKey k;
    k.type_ = &typeid(M);
    std::memcpy(k.bits_.data(), &m, sizeof(M));
    return k;
  }
  // A member function of one object: an entry of that object's own.
  template <class M, class T>
    requires std::is_member_function_pointer_v<M>
  static HandlerKey of(M m, const T* obj) {
    HandlerKey k = method(m);
    k.object_ = obj;
    return k;
  }

  bool operator==(const HandlerKey& o) const {
    return bits_ == o.bits_ && object_ == o.object_ && (type_ == o.type_ || (type_ && o.type_ && *type_ == *o.type_));
  }
  size_t hash() const;
  bool empty() const { return type_ == nullptr; }

 private:
  using Bits = std::array<uintptr_t, 2>;
  HandlerKey(const std::type_info* t, const void* a, const void* o) : type_(t), object_(o) {
    bits_[0] = reinterpret_cast<uintptr_t>(a);
  }
  const std::type_info* type_ = nullptr;
  Bits bits_{};
  const void* object_ = nullptr;
};

// A handler as stored: called with the listener object, the payload and the dispatcher.
using EventHandler = std::function<void(void* listener, const Value& event, EventDispatcher& dispatcher)>;

class EventDispatcher : public Object {
  CLIENT_CLASS(EventDispatcher, Object, "core.base.EventDispatcher")

 public:
  EventDispatcher() = default;
  // A dispatcher that never had a listener nor a timer reads only its one
  // word here.
  ~EventDispatcher() override {
    if (tables_) releaseTables();
  }

  // The construction hook: nothing to prepare, the tables come on first use.
  void ctor() {}
  // Cancels the pending one-shot timer, so queued additions are never applied.
  void dtor() { cancelTimer(); }

  // Registers a handler under its key. `listener` is the object handed to the
  // handler (the dispatcher itself when none is given).
  void addEventListener(EventId etype, HandlerKey key, EventHandler func, void* listener = nullptr);
  // A member function of `obj`, keyed by the member function.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void addEventListener(EventId etype, M method, T* obj) {
    addEventListener(etype, HandlerKey::method(method), thunk<T>(method), obj);
  }
  // A free callable taking (payload), () or (payload, dispatcher), under a key.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, EventHandler>)
  void addEventListener(EventId etype, HandlerKey key, F&& f) {
    addHandler(etype, key, adapt(std::forward<F>(f)), nullptr);
  }

  void removeEventListener(EventId etype, HandlerKey key);
  template <class M>
    requires std::is_member_function_pointer_v<M>
  void removeEventListener(EventId etype, M method) {
    removeEventListener(etype, HandlerKey::method(method));
  }

  // Calls every handler registered for the id; their order is not defined.
  void dispatchEvent(EventId etype, const Value& event = Value()) {
    // An id never registered here, with no removal waiting to be applied:
    // there is nothing to do (the common case of an announcement nobody
    // hears, decided without leaving the caller).
    if (quietFor(etype)) return;
    dispatchRegistered(etype, event);
  }

  // Applies pending removals, then tells whether the pair is registered.
  bool hasEventListener(EventId etype, HandlerKey key);
  template <class M>
    requires std::is_member_function_pointer_v<M>
  bool hasEventListener(EventId etype, M method) {
    return hasEventListener(etype, HandlerKey::method(method));
  }

  // Drops every listener, pending addition and pending removal. An armed
  // one-shot timer stays and finds nothing to apply.
  void removeAllEventListener();

  // Arms the one-shot timer that applies the pending additions.
  void startTime();
  // Applies the pending additions and forgets the timer.
  void updateEventDispatcher();

  // Whether a dispatch of the id is running on this dispatcher.
  bool isDispatching(EventId etype) const;
  // How many handlers are registered for the id (pending changes not applied).
  size_t listenerCount(EventId etype) const { return mayBeHeard(etype) ? countListeners(etype) : 0; }

 protected:
  // False when the id certainly has no slot here (no handler was ever
  // registered for it since the slots were last dropped); true when it may.
  bool mayBeHeard(EventId etype) const { return tables_ && tables_->heardBit(etype) != 0; }
  // Whether a dispatch of the id here would call nobody and apply nothing.
  bool quietFor(EventId etype) const {
    // Without tables nothing was ever heard nor queued: one test.
    return !tables_ || (tables_->heardBit(etype) | tables_->removalsWaiting) == 0;
  }

 private:
  // A stored handler as a dispatch walks it: `run` calls the handler at
  // `at` and every handler after it stored the same way (one direct call
  // each, no call through a pointer per handler), and returns the first
  // entry it did not call. A small callable lives in the bytes of `ctx`; a
  // function handler is boxed and `ctx` points at the box. An unregistered
  // entry runs nothing. Each walk list ends with an entry whose `run` is
  // null, so a run only has to compare the next entry's `run` with its own.
  // The first entry's `run` is handed the slot being dispatched: that call
  // opens the dispatch's walk, goes on to the list's end and closes the walk
  // (so the dispatch enters the handlers with one call, not two); every later
  // run is handed null.
  struct Call;
  struct Slot;
  using Run = Call* (*)(Call* at, const Value& event, EventDispatcher& d, Slot* opening);
  struct Call {
    Run run = nullptr;
    void* ctx = nullptr;
  };
  struct Handler {
    Run run = nullptr;
    void* ctx = nullptr;
    EventHandler func;
  };
  // A handler kept as a function, with the object handed to it.
  struct Boxed {
    EventHandler func;
    void* listener;
  };
  // What a registration keeps beside its call.
  struct Entry {
    bool alive = true;
    HandlerKey key;
    std::unique_ptr<Boxed> box;  // the function handler the call's `ctx` points at, when boxed
  };
  struct Slot {
    // While a walk runs, `calls` and `entries` neither grow nor shrink:
    // registrations wait in `added` (reached by the next dispatch) and
    // removals are marks. calls[i] belongs to entries[i]; `calls` has one
    // more, the end mark.
    std::vector<Call> calls{Call{}};
    std::vector<Entry> entries;
    std::vector<Call> addedCalls;
    std::vector<Entry> added;
    bool dispatching = false;  // the id's mark; a nested dispatch clears it when it ends
    int walking = 0;           // dispatches of the id on the stack
    bool dirty = false;        // dead entries to sweep once no walk runs
    // The live registration of the key: its entry and call, or nulls.
    std::pair<Entry*, Call*> find(const HandlerKey& key);
  };
  // A dispatch's hold on its slot (none when made with null): while held,
  // the slot's lists neither grow nor shrink; the last walk to end sweeps.
  struct Walk {
    Slot* slot;
    explicit Walk(Slot* s) : slot(s) {
      if (!slot) return;
      slot->dispatching = true;
      ++slot->walking;
    }
    ~Walk() {
      if (!slot) return;
      slot->dispatching = false;
      if (--slot->walking == 0 && slot->dirty) sweep(*slot);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
  };
  struct Pending {
    EventId etype;
    HandlerKey key;
    Handler handler;
    void* listener;
  };

  template <class T, class M>
  static EventHandler thunk(M method) {
    return [method](void* l, const Value& e, EventDispatcher& d) {
      T* obj = static_cast<T*>(l);
      if constexpr (std::is_invocable_v<M, T*, const Value&, EventDispatcher&>)
        (obj->*method)(e, d);
      else if constexpr (std::is_invocable_v<M, T*, const Value&>)
        (obj->*method)(e);
      else
        (obj->*method)();
    };
  }
  template <class G>
  static void callWith(G& g, const Value& e, EventDispatcher& d) {
    if constexpr (std::is_invocable_v<G&, const Value&, EventDispatcher&>)
      g(e, d);
    else if constexpr (std::is_invocable_v<G&, const Value&>)
      g(e);
    else
      g();
  }
  // The run of one kind of entry: `Loop` calls the entries of that kind from
  // `at` on. Handed the slot, it also holds the walk and calls the rest of
  // the list, whatever its kinds.
  template <Call* (*Loop)(Call*, const Value&, EventDispatcher&)>
  [[gnu::always_inline]] static Call* runAs(Call* at, const Value& event, EventDispatcher& d, Slot* opening) {
    Walk walk(opening);
    at = Loop(at, event, d);
    if (opening && at->run) at = runRest(at, event, d);
    return at;
  }
  // The rest of a list from `at` to its end mark.
  static Call* runRest(Call* at, const Value& event, EventDispatcher& d);
  [[gnu::always_inline]] static Call* boxedLoop(Call* at, const Value& event, EventDispatcher& d) {
    do {
      Boxed* b = static_cast<Boxed*>(at->ctx);
      b->func(b->listener, event, d);
      ++at;
    } while (at->run == &runBoxed);
    return at;
  }
  static Call* runBoxed(Call* at, const Value& event, EventDispatcher& d, Slot* opening) {
    return runAs<&boxedLoop>(at, event, d, opening);
  }
  [[gnu::always_inline]] static Call* skipLoop(Call* at, const Value&, EventDispatcher&) {
    do ++at;
    while (at->run == &runNothing);
    return at;
  }
  static Call* runNothing(Call* at, const Value& event, EventDispatcher& d, Slot* opening) {
    return runAs<&skipLoop>(at, event, d, opening);
  }
  // One stored callable of kind D at `at`, then whether the next entry is of
  // the same kind (a handler may unregister the next ones: their `run` is
  // read again after each call).
  template <class D>
  [[gnu::always_inline]] static bool callOne(Call*& at, const Value& event, EventDispatcher& d) {
    callWith(*std::launder(reinterpret_cast<D*>(&at->ctx)), event, d);
    ++at;
    return __builtin_expect(at->run == &runInline<D>, 1);
  }
  template <class D, std::size_t... I>
  [[gnu::always_inline]] static bool callBlock(Call*& at, const Value& event, EventDispatcher& d,
                                               std::index_sequence<I...>) {
    return ((static_cast<void>(I), callOne<D>(at, event, d)) && ...);
  }
  // A run of up to kBlock entries of one kind is called by straight code, one call
  // site per entry, and a longer run goes round it again. The last entry of a
  // list is then left from its own branch, which the processor learns to
  // predict as the list keeps its length from one dispatch to the next,
  // where a loop's single exit branch is mispredicted at every dispatch.
  static constexpr std::size_t kBlock = 128;
  template <class D>
  [[gnu::always_inline]] static Call* inlineLoop(Call* at, const Value& event, EventDispatcher& d) {
    while (callBlock<D>(at, event, d, std::make_index_sequence<kBlock>{})) {
    }
    return at;
  }
  template <class D>
  static Call* runInline(Call* at, const Value& event, EventDispatcher& d, Slot* opening) {
    return runAs<&inlineLoop<D>>(at, event, d, opening);
  }
  template <class F>
  static Handler adapt(F&& f) {
    using D = std::decay_t<F>;
    Handler h;
    if constexpr (std::is_trivially_copyable_v<D> && sizeof(D) <= sizeof(void*) && alignof(D) <= alignof(void*)) {
      // A callable of a word or less (a lambda holding one pointer) is kept
      // in the entry itself and called without a second indirection.
      ::new (static_cast<void*>(&h.ctx)) D(std::forward<F>(f));
      h.run = &runInline<D>;
    } else {
      h.run = &runBoxed;
      h.func = [g = D(std::forward<F>(f))](void*, const Value& e, EventDispatcher& d) mutable { callWith(g, e, d); };
    }
    return h;
  }
  void addHandler(EventId etype, HandlerKey key, Handler&& h, void* listener);
  // dispatchEvent past its check: the tables exist, and the id may have a
  // slot or removals wait.
  void dispatchRegistered(EventId etype, const Value& event);
  size_t countListeners(EventId etype) const;
  // Notes that the id has a slot.
  void noteHeard(EventId etype);

  void applyRemovals();
  void registerNow(EventId etype, const HandlerKey& key, Handler&& h, void* listener);
  void unregisterNow(EventId etype, const HandlerKey& key);
  static void sweep(Slot& slot);
  static void kill(Entry& e, Call& c) {
    e.alive = false;
    c.run = &runNothing;
  }
  // Lets the one-shot timer go, if one was ever armed.
  void cancelTimer() {
    if (tables_ && (tables_->updateID != kNoTimer || tables_->timerOwner)) cancelArmedTimer();
  }
  void cancelArmedTimer();
  // The destructor's work once the tables exist: the timer, then the tables.
  void releaseTables();
  // The tables, made on first need.
  struct Tables;
  Tables& tables();
  // The id's slot, or nullptr.
  Slot* slotOf(EventId etype) const;
  // removeAllEventListener's work on the slots: only those being walked stay.
  void dropSlots();

  // Everything beyond the one word that a dispatcher nobody listens to
  // keeps: made with the first slot (or the first timer), so such an object
  // costs one null word, and its destruction reads nothing else. The words a
  // dispatch reads come first: the ids with a slot as bits by the id's low
  // bits (ids that share bits share one), whether removals wait, and the
  // slot of the id dispatched last (the same ids are dispatched again and
  // again, and a slot stays put until its id is erased from the map).
  struct Tables {
    static constexpr uint32_t kWords = 4;
    uint64_t heard[kWords] = {};
    EventId lastId = kNoEvent;
    bool removalsWaiting = false;  // delEvents is not empty
    Slot* lastSlot = nullptr;
    std::vector<std::pair<EventId, HandlerKey>> delEvents;
    std::unordered_map<EventId, Slot> events;
    std::vector<Pending> addEvents;
    // The one-shot timer that applies the pending additions.
    TimerId updateID = kNoTimer;
    TimerManager* timerOwner = nullptr;
    std::weak_ptr<void> timerLife;

    uint64_t heardBit(EventId etype) const {
      const uint32_t e = static_cast<uint32_t>(etype);
      return (heard[(e >> 6) % kWords] >> (e & 63)) & 1;
    }
  };
  std::unique_ptr<Tables> tables_;
};

}  // namespace core
