#include "core/base/EventDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/settings/Config.h"
#include "core/base/EventBus.h"
#include "core/base/KernelFixture.h"
#include "core/managers/Profiler.h"
#include "core/managers/TimerManager.h"
#include "platform/base/Error.h"

namespace {

using core::EventDispatcher;
using core::HandlerKey;
using core::Value;

constexpr core::EventId A = 1, B = 2;

// A listener object whose member handler is shared by every instance.
struct Listener : core::Object {
  CLIENT_CLASS(Listener, core::Object, "test.Listener")
 public:
  std::string name;
  std::vector<std::string>* calls = nullptr;
  void onA(const Value& e) { calls->push_back(name + ":" + e.toText()); }
};

// One random change to a dispatcher and its plain model: a registration
// (`add`) for `op` below `adds`, a removal below 50, dropping every listener
// below 52; false, changing nothing, when the operation is a dispatch.
bool changeAtRandom(EventDispatcher& d, unsigned op, unsigned adds, core::EventId id, int k, const HandlerKey& key,
                    const std::function<void()>& add, std::map<core::EventId, std::set<int>>& model) {
  if (op < adds) {
    add();
    model[id].insert(k);
  } else if (op < 50) {
    d.removeEventListener(id, key);
    model[id].erase(k);
  } else if (op < 52) {
    d.removeAllEventListener();
    model.clear();
  } else {
    return false;
  }
  return true;
}

class CoreEventDispatcher : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    d = core::create<EventDispatcher>();
  }
  void tick() { core::TimerManager::instance().update(0.016); }
  std::shared_ptr<EventDispatcher> d;
  std::vector<std::string> calls;
  // A recording handler under its own key.
  void on(core::EventId id, const std::string& tag, HandlerKey key) {
    d->addEventListener(id, key, [this, tag](const Value&) { calls.push_back(tag); });
  }
};

TEST_F(CoreEventDispatcher, FirstRegistrationOfAPairWins) {
  Listener p, q;
  p.name = "p", q.name = "q";
  p.calls = q.calls = &calls;
  d->addEventListener(A, &Listener::onA, &p);
  d->addEventListener(A, &Listener::onA, &q);  // same handler: shares the entry, keeps p
  d->dispatchEvent(A, 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"p:5"}));
  d->removeEventListener(A, &Listener::onA);  // one removal removes it for both
  d->dispatchEvent(A, 6);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(d->hasEventListener(A, &Listener::onA));
  // Objects that need their own entry key the handler by object.
  d->addEventListener(A, HandlerKey::of(&Listener::onA, &p), [&](const Value& e) { p.onA(e); });
  d->addEventListener(A, HandlerKey::of(&Listener::onA, &q), [&](const Value& e) { q.onA(e); });
  EXPECT_EQ(d->listenerCount(A), 2u);
}

TEST_F(CoreEventDispatcher, HandlerGetsListenerPayloadAndDispatcher) {
  void* seenListener = nullptr;
  EventDispatcher* seenDispatcher = nullptr;
  Value seenPayload;
  core::EventHandler h = [&](void* l, const Value& e, EventDispatcher& disp) {
    seenListener = l, seenPayload = e, seenDispatcher = &disp;
  };
  d->addEventListener(A, HandlerKey::unique(), h);
  d->dispatchEvent(A, Value::table({{"x", 1}}));
  EXPECT_EQ(seenListener, d.get());  // no listener given: the dispatcher itself
  EXPECT_EQ(seenDispatcher, d.get());
  EXPECT_EQ(seenPayload["x"], Value(1));
}

TEST_F(CoreEventDispatcher, AdditionDuringADispatchOfTheSameIdWaitsForTheOneShotTimer) {
  HandlerKey k = HandlerKey::unique();
  bool added = false;
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) {
    if (!added) on(A, "k", k), added = true;
  });
  d->dispatchEvent(A);
  EXPECT_TRUE(calls.empty());
  d->dispatchEvent(A);  // the timer has not fired yet
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(d->hasEventListener(A, k));
  tick();  // 0.016 > 0.001: fires on the first tick that considers it
  EXPECT_TRUE(d->hasEventListener(A, k));
  d->dispatchEvent(A);
  EXPECT_EQ(calls, (std::vector<std::string>{"k"}));
}

TEST_F(CoreEventDispatcher, AdditionForAnotherIdDuringADispatchIsImmediate) {
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) {
    on(B, "k", HandlerKey::unique());
    d->dispatchEvent(B);
  });
  d->dispatchEvent(A);
  EXPECT_EQ(calls, (std::vector<std::string>{"k"}));
}

TEST_F(CoreEventDispatcher, SelfRemovalIsQueuedAndAppliedByTheNextDispatch) {
  HandlerKey self = HandlerKey::unique();
  int n = 0;
  d->addEventListener(A, self, [&](const Value&) {
    ++n;
    d->removeEventListener(A, self);
  });
  d->dispatchEvent(A);
  d->dispatchEvent(B);  // any id applies the queued removal
  d->dispatchEvent(A);
  EXPECT_EQ(n, 1);
}

TEST_F(CoreEventDispatcher, RegistrationAppliesQueuedRemovalsSoAnUncalledHandlerIsSkipped) {
  // Two handlers, each removing the other and then registering something:
  // whichever runs first, the other is skipped in this very dispatch.
  HandlerKey h1 = HandlerKey::unique(), h2 = HandlerKey::unique();
  int runs = 0;
  d->addEventListener(A, h1, [&](const Value&) {
    ++runs;
    d->removeEventListener(A, h2);
    d->addEventListener(B, HandlerKey::unique(), [](const Value&) {});
  });
  d->addEventListener(A, h2, [&](const Value&) {
    ++runs;
    d->removeEventListener(A, h1);
    d->addEventListener(B, HandlerKey::unique(), [](const Value&) {});
  });
  d->dispatchEvent(A);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(d->listenerCount(A), 1u);
}

TEST_F(CoreEventDispatcher, QueuedRemovalStillCallsTheHandlerInThisDispatch) {
  HandlerKey h1 = HandlerKey::unique(), h2 = HandlerKey::unique();
  int runs = 0;
  d->addEventListener(A, h1, [&](const Value&) { ++runs, d->removeEventListener(A, h2); });
  d->addEventListener(A, h2, [&](const Value&) { ++runs, d->removeEventListener(A, h1); });
  d->dispatchEvent(A);
  EXPECT_EQ(runs, 2);  // only queued, so both run
  d->dispatchEvent(A);
  EXPECT_EQ(runs, 2);
}

TEST_F(CoreEventDispatcher, NoEventDoesNothing) {
  on(core::kNoEvent, "x", HandlerKey::unique());
  d->dispatchEvent(core::kNoEvent);
  d->removeEventListener(core::kNoEvent, HandlerKey::unique());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(d->listenerCount(core::kNoEvent), 0u);
}

TEST_F(CoreEventDispatcher, DestroyedDispatcherNeverAppliesQueuedAdditions) {
  HandlerKey k = HandlerKey::unique();
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) { on(A, "k", k); });
  d->dispatchEvent(A);
  d->destroy();
  EXPECT_EQ(core::TimerManager::instance().timerCount(), 0u);
  tick();
  EXPECT_FALSE(d->hasEventListener(A, k));
}

// The dispatcher's memory going (without destroy()) takes its armed
// one-shot timer along; one whose timer already fired leaves the other
// timers of the scheduler alone.
TEST_F(CoreEventDispatcher, AFreedDispatcherTakesOnlyItsOwnArmedTimerAlong) {
  auto& timers = core::TimerManager::instance();
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) { on(A, "late", HandlerKey::unique()); });
  d->dispatchEvent(A);
  ASSERT_EQ(timers.timerCount(), 1u);
  d.reset();
  EXPECT_EQ(timers.timerCount(), 0u);
  tick();

  auto fired = core::create<EventDispatcher>();
  fired->addEventListener(A, HandlerKey::unique(), [&](const Value&) {
    fired->addEventListener(A, HandlerKey::unique(), [&](const Value&) { calls.push_back("added"); });
  });
  fired->dispatchEvent(A);
  tick();  // the addition is applied and the timer forgotten
  bool otherRan = false;
  timers.addTimer([&](double) { otherRan = true; }, 0.001, 1);
  fired->destroy();
  fired.reset();
  EXPECT_EQ(timers.timerCount(), 1u);
  tick();
  EXPECT_TRUE(otherRan);
}

// A dispatcher nobody ever listened to answers every question as empty,
// takes removals and clearing, and listens normally afterwards.
TEST_F(CoreEventDispatcher, ANeverHeardDispatcherAnswersEmptyAndListensAfterClearing) {
  EXPECT_FALSE(d->hasEventListener(A, HandlerKey::unique()));
  EXPECT_FALSE(d->isDispatching(A));
  EXPECT_EQ(d->listenerCount(A), 0u);
  d->removeEventListener(A, HandlerKey::unique());
  d->removeAllEventListener();
  d->dispatchEvent(A);
  const HandlerKey k = HandlerKey::unique();
  on(A, "a", k);
  EXPECT_TRUE(d->hasEventListener(A, k));
  EXPECT_EQ(d->listenerCount(A), 1u);
  d->dispatchEvent(A);
  d->removeAllEventListener();
  EXPECT_EQ(d->listenerCount(A), 0u);
  d->dispatchEvent(A);
  on(A, "again", k);
  d->dispatchEvent(A);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "again"}));
}

TEST_F(CoreEventDispatcher, RemoveAllDropsListenersAndPendingWork) {
  HandlerKey k = HandlerKey::unique();
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) {
    on(A, "late", k);
    d->removeAllEventListener();
  });
  on(B, "b", HandlerKey::unique());
  d->dispatchEvent(A);
  tick();  // the armed timer finds nothing to apply
  d->dispatchEvent(A);
  d->dispatchEvent(B);
  EXPECT_TRUE(calls.empty());
}

// Dispatches of the id dispatched last and of others (some never
// registered), mixed with registrations, removals and clearing, reach
// exactly the handlers that a plain map of ids to keys holds.
TEST_F(CoreEventDispatcher, DispatchesReachTheHandlersAPlainModelHolds) {
  std::mt19937 rng(7);
  std::map<core::EventId, std::set<int>> model;
  std::vector<HandlerKey> keys;
  for (int k = 0; k < 8; ++k) keys.push_back(HandlerKey::unique());
  std::vector<int> heard;
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    const unsigned op = rng() % 100;
    const core::EventId id = 1 + static_cast<core::EventId>(rng() % 5);
    const int k = static_cast<int>(rng() % keys.size());
    auto add = [&] { d->addEventListener(id, keys[k], [&heard, k](const Value&) { heard.push_back(k); }); };
    if (!changeAtRandom(*d, op, 30, id, k, keys[k], add, model)) {
      heard.clear();
      d->dispatchEvent(id);
      std::sort(heard.begin(), heard.end());
      const std::set<int>& want = model[id];
      ASSERT_EQ(heard, std::vector<int>(want.begin(), want.end()));
    }
  }
}

// Ids far apart and ids that share their low bits (a dispatch or a count
// of an id that was never registered is settled from the low bits alone):
// every dispatch and count answers as the plain model holds.
TEST_F(CoreEventDispatcher, IdsSharingLowBitsAnswerAsAPlainModelHolds) {
  const core::EventId ids[] = {1, 2, 65, 255, 256, 257, 1001, 1065, 1257, 1 << 20, -3, -259};
  std::mt19937 rng(13);
  std::map<core::EventId, std::set<int>> model;
  std::vector<HandlerKey> keys;
  for (int k = 0; k < 4; ++k) keys.push_back(HandlerKey::unique());
  std::vector<int> heard;
  for (int step = 0; step < 6000; ++step) {
    SCOPED_TRACE(step);
    const unsigned op = rng() % 100;
    const core::EventId id = ids[rng() % std::size(ids)];
    const int k = static_cast<int>(rng() % keys.size());
    auto add = [&] { d->addEventListener(id, keys[k], [&heard, k](const Value&) { heard.push_back(k); }); };
    if (!changeAtRandom(*d, op, 20, id, k, keys[k], add, model)) {
      heard.clear();
      if (op < 80) d->dispatchEvent(id);
      std::sort(heard.begin(), heard.end());
      const std::set<int>& want = model[id];
      if (op < 80) {
        ASSERT_EQ(heard, std::vector<int>(want.begin(), want.end()));
      }
      ASSERT_EQ(d->listenerCount(id), want.size());
    }
  }
}

// A removal queued during a dispatch is applied by the next dispatch of any
// id, one never registered on the dispatcher included.
TEST_F(CoreEventDispatcher, AQueuedRemovalIsAppliedByADispatchOfAnIdNeverRegistered) {
  HandlerKey self = HandlerKey::unique();
  d->addEventListener(A, self, [&] { d->removeEventListener(A, self); });
  d->dispatchEvent(A);
  EXPECT_EQ(d->listenerCount(A), 1u);  // still queued
  d->dispatchEvent(999);
  EXPECT_EQ(d->listenerCount(A), 0u);
  // The bus alike.
  auto& bus = core::EventBus::instance();
  bus.addEventListener(core::Event::UIOpen, self, [&] { bus.removeEventListener(core::Event::UIOpen, self); });
  bus.dispatchEvent(core::Event::UIOpen);
  EXPECT_EQ(bus.listenerCount(core::Event::UIOpen), 1u);
  bus.dispatchEvent(core::Event::UIClose);
  EXPECT_EQ(bus.listenerCount(core::Event::UIOpen), 0u);
}

// Handlers kept in every stored form (small callables of three kinds, a
// callable too large to keep inline, a function handed its listener), mixed
// at random, some taking others out in the middle of a dispatch: each handler
// registered when a dispatch began is called once unless it was taken out
// before its turn, and none is called after that.
TEST_F(CoreEventDispatcher, MixedHandlersTakenOutMidDispatchAreCalledAsAPlainModelHolds) {
  struct Probe {
    std::function<void(int)>* fire;
    int k;
    void hear() { (*fire)(k); }
  };
  constexpr int kKeys = 24;
  constexpr core::EventId kOther = 50;
  std::mt19937 rng(11);
  std::vector<HandlerKey> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back(HandlerKey::unique());
  std::map<core::EventId, std::set<int>> model;
  core::EventId current = core::kNoEvent;
  std::vector<int> heard;
  std::set<int> takenOut;                  // during this dispatch
  std::map<int, std::vector<int>> victims;  // whom a handler takes out when it runs
  std::vector<std::string> faults;
  std::function<void(int)> fire = [&](int k) {
    if (std::count(heard.begin(), heard.end(), k)) faults.push_back("called twice: " + std::to_string(k));
    if (takenOut.count(k)) faults.push_back("called after it was taken out: " + std::to_string(k));
    heard.push_back(k);
    for (int v : victims[k]) {
      d->removeEventListener(current, keys[v]);  // queued: the id is being dispatched
      d->hasEventListener(kOther, keys[0]);      // applies the queued removal now
      if (model[current].erase(v)) takenOut.insert(v);
    }
  };
  std::vector<Probe> probes;
  for (int k = 0; k < kKeys; ++k) probes.push_back(Probe{&fire, k});
  auto add = [&](core::EventId id, int k) {
    Probe* p = &probes[k];
    switch (k % 5) {
      case 0: d->addEventListener(id, keys[k], [p](const Value&) { p->hear(); }); break;
      case 1: d->addEventListener(id, keys[k], [p](const Value&, EventDispatcher&) { p->hear(); }); break;
      case 2: d->addEventListener(id, keys[k], [p] { p->hear(); }); break;
      case 3: {
        std::array<int64_t, 3> pad{1, 2, 3};
        d->addEventListener(id, keys[k], [p, pad](const Value&) { p->hear(); });
        break;
      }
      default:
        d->addEventListener(
            id, keys[k],
            core::EventHandler([](void* l, const Value&, EventDispatcher&) { static_cast<Probe*>(l)->hear(); }), p);
    }
  };
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    const unsigned op = rng() % 100;
    const core::EventId id = 1 + static_cast<core::EventId>(rng() % 3);
    const int k = static_cast<int>(rng() % kKeys);
    if (!changeAtRandom(*d, op, 35, id, k, keys[k], [&] { add(id, k); }, model)) {
      const std::set<int> start = model[id];
      victims.clear();
      for (int h : start)
        if (rng() % 3 == 0)
          for (unsigned n = 1 + rng() % 2; n-- > 0;) victims[h].push_back(static_cast<int>(rng() % kKeys));
      heard.clear();
      takenOut.clear();
      current = id;
      d->dispatchEvent(id);
      current = core::kNoEvent;
      ASSERT_EQ(faults, std::vector<std::string>{});
      for (int h : heard) ASSERT_TRUE(start.count(h)) << "not registered: " << h;
      for (int h : start)
        ASSERT_TRUE(std::count(heard.begin(), heard.end(), h) || takenOut.count(h)) << "never called: " << h;
    }
    ASSERT_EQ(d->listenerCount(id), model[id].size());
  }
}

// Handlers of one shape are walked many to a turn: in a run of n such
// handlers, the one at `killer` takes out the one at `victim` mid-dispatch,
// for every pair of places in short runs and, in long runs, for the places
// at both ends and where one turn of 128 ends and the next begins. The victim is skipped exactly when its turn had not
// come; everyone else is called once, in registration order, and the next
// dispatch calls the rest.
TEST_F(CoreEventDispatcher, ARunOfOneShapeSkipsWhomeverItsHandlersTakeOut) {
  std::vector<std::pair<int, std::vector<int>>> runs;
  for (int n = 1; n <= 11; ++n) {
    std::vector<int> all(n);
    for (int i = 0; i < n; ++i) all[i] = i;
    runs.emplace_back(n, all);
  }
  for (int n : {100, 127, 128, 129, 130, 255, 256, 257, 300}) {
    std::vector<int> places;
    for (int p : {0, 1, 98, 99, 100, 126, 127, 128, 129, 254, 255, 256, 257, n - 2, n - 1})
      if (p < n && std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    runs.emplace_back(n, places);
  }
  for (const auto& [n, places] : runs) {
    for (int killer : places) {
      for (int victim : places) {
        SCOPED_TRACE("n " + std::to_string(n) + ", " + std::to_string(killer) + " takes out " + std::to_string(victim));
        auto disp = core::create<EventDispatcher>();
        std::vector<HandlerKey> keys;
        for (int i = 0; i < n; ++i) keys.push_back(HandlerKey::unique());
        std::vector<int> heard;
        struct Turn {
          std::function<void(int)>* act;
          int i;
        };
        std::function<void(int)> act = [&](int i) {
          heard.push_back(i);
          if (i == killer && disp->isDispatching(A)) {
            disp->removeEventListener(A, keys[victim]);
            disp->hasEventListener(B, keys[0]);  // applies the queued removal now
          }
        };
        std::vector<Turn> turns;
        for (int i = 0; i < n; ++i) turns.push_back(Turn{&act, i});
        for (int i = 0; i < n; ++i) {
          Turn* t = &turns[i];
          disp->addEventListener(A, keys[i], [t](const Value&) { (*t->act)(t->i); });
        }
        disp->dispatchEvent(A);
        std::vector<int> expected;
        for (int i = 0; i < n; ++i)
          if (i != victim || victim <= killer) expected.push_back(i);
        EXPECT_EQ(heard, expected);
        heard.clear();
        disp->dispatchEvent(A);
        expected.clear();
        for (int i = 0; i < n; ++i)
          if (i != victim) expected.push_back(i);
        EXPECT_EQ(heard, expected);
      }
    }
  }
}

// A dispatch walks the handlers of one shape several to a turn, from the
// first one on. Whatever changes which handler comes first (taking it out
// before or during a dispatch, a dispatch nested after that, dropping
// everyone, a registration made while the slot is walked) leaves each
// dispatch calling the live handlers once each, in registration order,
// whatever their shapes: on a dispatcher and on the bus.
TEST_F(CoreEventDispatcher, WhoeverComesFirstAfterAChangeIsWalkedInOrder) {
  enum Shape { Payload, Bare, Wide, Boxed };
  struct Front {
    EventDispatcher* d;
    core::EventId id;
    std::vector<HandlerKey> keys;
    std::vector<int> heard;
    std::map<int, std::function<void(Front&)>> during;  // what handler i does in the checked dispatch
    bool acting = false;
    // What a handler holds: one pointer, so that the small shapes are kept inline.
    struct Turn {
      Front* f;
      int i;
    };
    std::array<Turn, 4> turns{};
    void hear(int i) {
      heard.push_back(i);
      if (auto it = during.find(i); acting && it != during.end()) it->second(*this);
    }
    void add(int i, Shape shape) {
      while (keys.size() <= static_cast<size_t>(i)) keys.push_back(HandlerKey::unique());
      Turn* t = &turns.at(i);
      *t = Turn{this, i};
      switch (shape) {
        case Payload: d->addEventListener(id, keys[i], [t](const Value&) { t->f->hear(t->i); }); break;
        case Bare: d->addEventListener(id, keys[i], [t] { t->f->hear(t->i); }); break;
        case Wide: {
          std::array<int64_t, 2> pad{0, 1};
          d->addEventListener(id, keys[i], [t, pad](const Value&) { t->f->hear(t->i + static_cast<int>(pad[0])); });
          break;
        }
        case Boxed:
          d->addEventListener(
              id, keys[i],
              core::EventHandler([i](void* l, const Value&, EventDispatcher&) { static_cast<Front*>(l)->hear(i); }),
              this);
      }
    }
    // A removal, applied at once even when it was queued by a running dispatch.
    void remove(int i) {
      d->removeEventListener(id, keys[i]);
      d->hasEventListener(B, keys[0]);
    }
  };
  struct Case {
    const char* name;
    std::vector<Shape> shapes;
    std::function<void(Front&)> before;
    std::map<int, std::function<void(Front&)>> during;
    std::vector<int> first, second;
  };
  const Case cases[] = {
      {"first taken out before", {Payload, Boxed, Payload, Payload}, [](Front& f) { f.remove(0); }, {},
       {1, 2, 3}, {1, 2, 3}},
      {"first and a boxed second taken out before", {Bare, Boxed, Wide, Bare},
       [](Front& f) { f.remove(0), f.remove(1); }, {}, {2, 3}, {2, 3}},
      {"first takes itself out", {Payload, Bare, Bare}, {}, {{0, [](Front& f) { f.remove(0); }}}, {0, 1, 2}, {1, 2}},
      {"first takes itself out and dispatches again", {Payload, Payload, Bare}, {},
       {{0,
         [](Front& f) {
           f.remove(0);
           f.d->dispatchEvent(f.id);
         }}},
       {0, 1, 2, 1, 2}, {1, 2}},
      {"first takes out the next of its shape", {Bare, Bare, Wide}, {}, {{0, [](Front& f) { f.remove(1); }}},
       {0, 2}, {0, 2}},
      {"last takes out the first", {Wide, Payload, Payload}, {}, {{2, [](Front& f) { f.remove(0); }}}, {0, 1, 2},
       {1, 2}},
      {"everyone dropped, another shape first", {Payload, Payload},
       [](Front& f) {
         f.d->removeAllEventListener();
         f.add(2, Wide);
         f.add(3, Payload);
       },
       {}, {2, 3}, {2, 3}},
      {"the only one leaves and registers another shape", {Payload}, {},
       {{0,
         [](Front& f) {
           f.remove(0);
           f.add(1, Boxed);
         }}},
       {0}, {1}},
  };
  auto& bus = core::EventBus::instance();
  const std::pair<EventDispatcher*, core::EventId> targets[] = {{d.get(), A}, {&bus, core::Event::UIOpen}};
  for (const auto& [target, id] : targets) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(target == d.get() ? "dispatcher, " : "bus, ") + c.name);
      target->removeAllEventListener();
      Front f{target, id, {}, {}, c.during};
      for (size_t i = 0; i < c.shapes.size(); ++i) f.add(static_cast<int>(i), c.shapes[i]);
      target->dispatchEvent(id);  // the walk is made for the first handler as registered
      f.heard.clear();
      if (c.before) c.before(f);
      f.acting = true;
      target->dispatchEvent(id);
      f.acting = false;
      EXPECT_EQ(f.heard, c.first);
      f.heard.clear();
      tick();  // registrations made during the dispatch are applied
      target->dispatchEvent(id);
      EXPECT_EQ(f.heard, c.second);
    }
  }
}

TEST_F(CoreEventDispatcher, HandlerErrorEndsTheDispatchAndPropagates) {
  int after = 0;
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) { platform::raise("handler broke"); });
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) { ++after; });
  EXPECT_THROW(d->dispatchEvent(A), platform::Error);
  EXPECT_LE(after, 1);
  EXPECT_FALSE(d->isDispatching(A));  // the mark does not outlive the failed dispatch
  // Through the protected call it reaches the global handler once.
  EXPECT_FALSE(core::pcall([&] { d->dispatchEvent(A); }));
  EXPECT_EQ(uploads.size(), 1u);
}

// Wherever the failing handler stands (first, or behind handlers of other
// shapes) the failed dispatch lets go of its slot: a registration made
// after it is at once, and the next dispatch calls everyone still there,
// the newcomer too, once each.
TEST_F(CoreEventDispatcher, AHandlerErrorAnywhereLetsGoOfTheSlot) {
  enum Shape { Small, Boxed, Failing };
  const std::vector<Shape> lines[] = {
      {Failing, Small, Boxed},
      {Small, Failing, Small},
      {Boxed, Small, Failing},
      {Small, Small, Boxed, Failing},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE("failing at " + std::to_string(std::find(line.begin(), line.end(), Failing) - line.begin()));
    auto disp = core::create<EventDispatcher>();
    std::vector<std::string> heard;
    bool failing = true;
    for (size_t i = 0; i < line.size(); ++i) {
      const std::string tag = std::to_string(i);
      std::vector<std::string>* out = &heard;
      switch (line[i]) {
        case Small: disp->addEventListener(A, HandlerKey::unique(), [out] { out->push_back("small"); }); break;
        case Boxed:
          disp->addEventListener(A, HandlerKey::unique(),
                                 core::EventHandler([out, tag](void*, const Value&, EventDispatcher&) {
                                   out->push_back("boxed " + tag);
                                 }));
          break;
        case Failing:
          disp->addEventListener(A, HandlerKey::unique(), [&failing] {
            if (failing) platform::raise("handler broke");
          });
      }
    }
    EXPECT_THROW(disp->dispatchEvent(A), platform::Error);
    EXPECT_FALSE(disp->isDispatching(A));
    disp->addEventListener(A, HandlerKey::unique(), [&heard] { heard.push_back("newcomer"); });
    EXPECT_EQ(disp->listenerCount(A), line.size() + 1);
    failing = false;
    heard.clear();
    disp->dispatchEvent(A);
    EXPECT_EQ(heard.size(), line.size());  // all but the quiet failing one, and the newcomer
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "newcomer"), 1);
  }
}

TEST_F(CoreEventDispatcher, NestedDispatchOfTheSameIdIsSafe) {
  int depth = 0, calls = 0;
  HandlerKey k = HandlerKey::unique();
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) {
    ++calls;
    if (depth++ == 0) {
      d->dispatchEvent(A);
      // The inner dispatch has cleared the mark: this registration is at once.
      on(A, "k", k);
      for (int i = 0; i < 64; ++i) on(A, "more", HandlerKey::unique());
    }
  });
  d->dispatchEvent(A);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(d->hasEventListener(A, k));
  // What the outer walk took in is walked by the next dispatch, once each.
  this->calls.clear();
  d->dispatchEvent(A);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(std::count(this->calls.begin(), this->calls.end(), "k"), 1);
  EXPECT_EQ(std::count(this->calls.begin(), this->calls.end(), "more"), 64);
  EXPECT_EQ(this->calls.size(), 65u);
}

// A removal queued during a dispatch waits for the next registration,
// dispatch or listener query (a count applies nothing); each of them applies
// it, on a dispatcher and on the bus (which has its own quick check in front
// of the dispatch), and the same dispatcher then queues and applies again.
TEST_F(CoreEventDispatcher, EachKindOfNextCallAppliesAQueuedRemoval) {
  struct Target {
    const char* name;
    EventDispatcher* d;
    core::EventId a;
    std::function<void(core::EventId)> dispatch;
  };
  auto& bus = core::EventBus::instance();
  const Target targets[] = {
      {"dispatcher", d.get(), A, [this](core::EventId id) { d->dispatchEvent(id); }},
      {"bus", &bus, core::Event::UIOpen, [&bus](core::EventId id) { bus.dispatchEvent(id); }},
  };
  struct Case {
    const char* name;
    std::function<void(const Target&)> next;
    size_t countAfter;  // of the id whose handler took itself out
  };
  const Case cases[] = {
      {"dispatch of the same id", [](const Target& t) { t.dispatch(t.a); }, 0},
      {"dispatch of an id heard here", [](const Target& t) { t.dispatch(B); }, 0},
      {"dispatch of an id never heard", [](const Target& t) { t.dispatch(777); }, 0},
      {"registration for the same id",
       [](const Target& t) { t.d->addEventListener(t.a, HandlerKey::unique(), [] {}); }, 1},
      {"registration for another id",
       [](const Target& t) { t.d->addEventListener(900, HandlerKey::unique(), [] {}); }, 0},
      {"query", [](const Target& t) { t.d->hasEventListener(B, HandlerKey::unique()); }, 0},
  };
  for (const Target& t : targets) {
    for (const Case& c : cases) {
      for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(std::string(t.name) + ", " + c.name + ", round " + std::to_string(round));
        t.d->removeAllEventListener();
        const HandlerKey self = HandlerKey::unique();
        int runs = 0;
        t.d->addEventListener(t.a, self, [&] {
          ++runs;
          t.d->removeEventListener(t.a, self);
        });
        t.d->addEventListener(B, HandlerKey::unique(), [] {});
        t.dispatch(t.a);
        ASSERT_EQ(t.d->listenerCount(t.a), 1u);  // queued: a count applies nothing
        c.next(t);
        EXPECT_EQ(t.d->listenerCount(t.a), c.countAfter);
        t.dispatch(t.a);
        EXPECT_EQ(runs, 1);
      }
    }
  }
}

// The timer's public calls on a dispatcher that never had a listener: an
// armed timer goes with the dispatcher's memory, one that fires applies
// nothing, and applying with nothing pending arms nothing.
TEST_F(CoreEventDispatcher, TimerCallsOnADispatcherThatNeverListened) {
  auto& timers = core::TimerManager::instance();
  const size_t before = timers.timerCount();
  auto fresh = core::create<EventDispatcher>();
  fresh->updateEventDispatcher();
  EXPECT_EQ(timers.timerCount(), before);
  fresh->startTime();
  EXPECT_EQ(timers.timerCount(), before + 1);
  fresh.reset();
  EXPECT_EQ(timers.timerCount(), before);

  auto fired = core::create<EventDispatcher>();
  fired->startTime();
  tick();
  EXPECT_EQ(timers.timerCount(), before);
  EXPECT_EQ(fired->listenerCount(A), 0u);
  fired->destroy();
  EXPECT_EQ(timers.timerCount(), before);
}

TEST(EventIds, EveryNameIsADistinctPresentIdWithAName) {
  // One id and one name per line of the list, however long it has grown.
#define CLIENT_COUNT_EVENT(name) +1
  constexpr int listed = 0 CLIENT_EVENT_LIST(CLIENT_COUNT_EVENT);
#undef CLIENT_COUNT_EVENT
  const auto& names = core::EventNames();
  EXPECT_EQ(core::Event::kCount, listed);
  EXPECT_EQ(names.size(), static_cast<size_t>(listed));
  for (const auto& [id, name] : names) {
    EXPECT_NE(id, core::kNoEvent);
    EXPECT_EQ(core::eventName(id), name);
  }
  EXPECT_EQ(core::eventName(core::Event::UIOpen), "UIOpen");
  EXPECT_EQ(core::eventName(core::Event::GAME_START), "GAME_START");
  EXPECT_EQ(core::eventName(core::kNoEvent), "nil");
}

TEST_F(CoreEventDispatcher, AnIdReachesOnlyTheDispatcherItIsDispatchedOn) {
  auto other = core::create<EventDispatcher>();
  int onBus = 0, onOther = 0;
  core::EventBus::instance().addEventListener(core::Event::TouchEvent, HandlerKey::unique(),
                                              [&](const Value&) { ++onBus; });
  other->addEventListener(core::Event::TouchEvent, HandlerKey::unique(), [&](const Value&) { ++onOther; });
  other->dispatchEvent(core::Event::TouchEvent);
  EXPECT_EQ(onBus, 0);
  EXPECT_EQ(onOther, 1);
}

TEST_F(CoreEventDispatcher, BusDispatchIsAProfilerSectionOnlyWithDebugAndProfiling) {
  struct Case {
    bool debug, profiling, disabled;
    bool opensSection;
  } cases[] = {{true, true, false, true}, {true, false, false, false}, {false, true, false, false},
               {true, true, true, false}};
  for (const auto& c : cases) {
    core::Runtime::rebuild();
    Config::instance().set("Debug", c.debug);
    Config::instance().set("ProfilerEnabled", c.profiling);
    std::string sectionDuringHandler;
    auto& bus = core::EventBus::instance();
    bus.addEventListener(core::Event::UIOpen, HandlerKey::unique(), [&](const Value&) {
      auto& p = core::Profiler::instance();
      sectionDuringHandler = p.hasSection() ? p.sectionName() : "";
    });
    bus.dispatchEvent(core::Event::UIOpen, Value(), c.disabled);
    EXPECT_EQ(sectionDuringHandler, c.opensSection ? "GlobalEvent : UIOpen" : "")
        << c.debug << c.profiling << c.disabled;
  }
}

TEST_F(CoreEventDispatcher, BusFollowsProfilingSettingsChangedBetweenDispatches) {
  core::Runtime::rebuild();
  auto& bus = core::EventBus::instance();
  std::string sectionDuringHandler;
  bus.addEventListener(core::Event::UIOpen, HandlerKey::unique(),
                       [&](const Value&) { sectionDuringHandler = core::Profiler::instance().sectionName(); });
  for (bool on : {false, true, true, false, true}) {
    Config::instance().set("Debug", on);
    Config::instance().set("ProfilerEnabled", true);
    core::Profiler::instance().beginFrame("before");
    bus.dispatchEvent(core::Event::UIOpen);
    EXPECT_EQ(sectionDuringHandler, on ? "GlobalEvent : UIOpen" : "before") << on;
  }
}

TEST_F(CoreEventDispatcher, SchedulerTornDownWithAPendingTimerOwningItsDispatcher) {
  // The one-shot timer is armed; a second timer's callback owns the dispatcher,
  // so the dispatcher goes while the scheduler is being destroyed.
  d->addEventListener(A, HandlerKey::unique(), [&](const Value&) { on(A, "late", HandlerKey::unique()); });
  d->dispatchEvent(A);
  core::TimerManager::instance().addTimer([owned = d](double) {}, 10.0);
  d.reset();
  core::Runtime::rebuild();
  SUCCEED();
}

}  // namespace
