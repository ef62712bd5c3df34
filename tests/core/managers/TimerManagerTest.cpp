#include "core/managers/TimerManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/base/KernelFixture.h"
#include "platform/base/Error.h"

namespace {

using core::FrameResult;
using core::kNoTimer;
using core::TimerId;
using core::TimerManager;

class CoreTimerManager : public kernel_test::KernelFixture {
 protected:
  static TimerManager& tm() { return TimerManager::instance(); }
  // Ticks `n` times by dt and returns the tick numbers (1-based, from now) at which `calls` grew.
  std::vector<int> ticksWithCalls(int n, double dt, const int& calls) {
    std::vector<int> at;
    for (int i = 1; i <= n; ++i) {
      int before = calls;
      tm().update(dt);
      if (calls != before) at.push_back(i);
    }
    return at;
  }
};

TEST_F(CoreTimerManager, IntervalTimerFiresOnlyWhenAccumulatedTimeStrictlyExceedsIt) {
  struct Case {
    double interval;
    std::optional<int> count;
    double dt;
    int ticks;
    std::vector<int> firesAt;
  } cases[] = {
      {0.5, 3, 0.25, 10, {3, 5, 7}},             // counted: 3 calls, then gone
      {0.25, std::nullopt, 0.25, 3, {2, 3}},     // reaching the interval exactly is not enough
      {0.1, 1, 1.0, 3, {1}},                     // longer ticks: once, no catching up
      {0.1, std::nullopt, 1.0, 3, {1, 2, 3}},    // at most once per tick
      {0.0, std::nullopt, 0.016, 3, {1, 2, 3}},  // interval 0: every tick with a positive delta
      {0.0, std::nullopt, 0.0, 2, {}},
      {0.1, 0, 0.2, 3, {1}},                     // a count of 0 or less: one call
      {0.1, -2, 0.2, 3, {1}},
  };
  for (const auto& c : cases) {
    core::Runtime::rebuild();
    TimerManager& t = TimerManager::instance();
    int calls = 0;
    std::vector<double> deltas;
    TimerId id = t.addTimer([&](double d) { ++calls, deltas.push_back(d); }, c.interval, c.count);
    std::vector<int> at;
    for (int i = 1; i <= c.ticks; ++i) {
      int before = calls;
      t.update(c.dt);
      if (calls != before) at.push_back(i);
    }
    EXPECT_EQ(at, c.firesAt) << "interval " << c.interval << " dt " << c.dt;
    for (double d : deltas) EXPECT_DOUBLE_EQ(d, c.dt);  // called with the tick's delta, not the interval
    if (c.count) { EXPECT_FALSE(t.hasTimer(id)); }
  }
}

TEST_F(CoreTimerManager, DefaultIntervalIsATenthAndRunsUntilRemoved) {
  int calls = 0;
  TimerId id = tm().addTimer([&](double) { ++calls; });
  EXPECT_EQ(ticksWithCalls(4, 0.06, calls), (std::vector<int>{2, 4}));  // 0.12 > 0.1, remainder carries
  tm().removeTimer(id);
  EXPECT_EQ(ticksWithCalls(4, 0.06, calls), std::vector<int>{});
}

TEST_F(CoreTimerManager, IdsComeFromOneCounterAndAreNeverReused) {
  TimerId a = tm().addTimer([](double) {});
  TimerId b = tm().addEachFrame([](double) { return FrameResult::Keep; });
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // No callback: no id, and no number of the counter used.
  EXPECT_EQ(tm().addTimer(nullptr), kNoTimer);
  EXPECT_EQ(tm().addEachFrame(nullptr), kNoTimer);
  EXPECT_EQ(tm().delayToTime(nullptr, 1), kNoTimer);
  tm().removeTimer(a, true);
  EXPECT_EQ(tm().addTimer([](double) {}), 3);
  // The two kinds live apart: a timer id finds no every-frame call and back.
  tm().removeEachFrame(3, true);
  tm().removeTimer(b, true);
  EXPECT_TRUE(tm().hasTimer(3));
  EXPECT_TRUE(tm().hasEachFrame(b));
  // Absent or stale ids change nothing.
  tm().removeTimer(kNoTimer);
  tm().removeTimer(a);
  tm().removeTimer(99);
  EXPECT_EQ(tm().timerCount(), 1u);
}

int gPlainCalls = 0;
void plainTimerFunction(double) { ++gPlainCalls; }

// Every kind of callable a timer takes: kept inside the timer (small and
// trivially copyable) or on the heap (holding resources, large, move-only,
// a std::function). Each must be called with the delta after the timer
// store has grown and shrunk around it (its record moved many times), and
// whatever it holds must be released exactly once when its timer goes.
TEST_F(CoreTimerManager, EveryKindOfCallableSurvivesTheStoreMovingItAndIsReleasedOnce) {
  struct Case {
    const char* name;
    // Registers a timer that appends `tag` to `seen`; `token` is captured
    // by the kinds that hold resources.
    std::function<TimerId(std::vector<int>& seen, int tag, std::shared_ptr<int> token)> add;
    bool holdsToken;
  };
  const Case cases[] = {
      {"small lambda", [](std::vector<int>& seen, int tag, std::shared_ptr<int>) {
         return tm().addTimer([s = &seen, tag](double dt) { s->push_back(dt > 0 ? tag : -1); }, 0.0);
       }, false},
      {"lambda holding a shared pointer", [](std::vector<int>& seen, int tag, std::shared_ptr<int> token) {
         return tm().addTimer([s = &seen, tag, token](double) { s->push_back(tag); }, 0.0);
       }, true},
      {"large lambda", [](std::vector<int>& seen, int tag, std::shared_ptr<int>) {
         std::array<int, 8> wide{};
         wide[7] = tag;
         return tm().addTimer([s = &seen, wide](double) { s->push_back(wide[7]); }, 0.0);
       }, false},
      {"move-only lambda", [](std::vector<int>& seen, int tag, std::shared_ptr<int> token) {
         auto owned = std::make_unique<std::shared_ptr<int>>(std::move(token));
         return tm().addTimer([s = &seen, tag, owned = std::move(owned)](double) { s->push_back(tag); }, 0.0);
       }, true},
      {"std::function", [](std::vector<int>& seen, int tag, std::shared_ptr<int> token) {
         TimerManager::Callback f = [s = &seen, tag, token](double) { s->push_back(tag); };
         return tm().addTimer(f, 0.0);
       }, true},
      {"lambda answering a value", [](std::vector<int>& seen, int tag, std::shared_ptr<int>) {
         return tm().addTimer([s = &seen, tag](double) { s->push_back(tag); return tag; }, 0.0);
       }, false},
      {"counted", [](std::vector<int>& seen, int tag, std::shared_ptr<int> token) {
         return tm().addTimer([s = &seen, tag, token](double) { s->push_back(tag); }, 0.0, 1000);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::Runtime::rebuild();
    auto token = std::make_shared<int>(0);
    std::vector<int> seen;
    std::vector<TimerId> ids;
    for (int tag = 0; tag < 300; ++tag) ids.push_back(c.add(seen, tag, token));  // the store grows under them
    if (c.holdsToken) { EXPECT_EQ(token.use_count(), 301); }
    tm().update(0.016);
    std::vector<int> all(300);
    for (int tag = 0; tag < 300; ++tag) all[tag] = tag;
    EXPECT_EQ(seen, all);
    // Every other one goes, at once or at the end of a pass; the rest move down.
    for (size_t i = 0; i < ids.size(); i += 2) tm().removeTimer(ids[i], i % 4 == 0);
    seen.clear();
    tm().update(0.016);
    std::vector<int> odd;
    for (int tag = 1; tag < 300; tag += 2) odd.push_back(tag);
    EXPECT_EQ(seen, odd);
    if (c.holdsToken) { EXPECT_EQ(token.use_count(), 151); }
    tm().destroy();
    EXPECT_EQ(token.use_count(), 1);
  }
  gPlainCalls = 0;
  tm().addTimer(&plainTimerFunction, 0.0);
  tm().addTimer(static_cast<void (*)(double)>(nullptr), 0.0);  // a null pointer registers nothing
  EXPECT_EQ(tm().addTimer(TimerManager::Callback{}), kNoTimer);
  EXPECT_EQ(tm().timerCount(), 1u);
  tm().update(0.016);
  EXPECT_EQ(gPlainCalls, 1);
}

TEST_F(CoreTimerManager, NextFrameCallRunsOnTheSecondTickAfterItWasAdded) {
  for (int i = 0; i < 10; ++i) tm().update(0.01);
  ASSERT_EQ(tm().getCurrentFrame(), 10);
  std::vector<int64_t> ranAt;
  tm().delayToNextFrame([&](double) {
    ranAt.push_back(tm().getCurrentFrame());
    // Added from inside a running next-frame call: two ticks later again.
    tm().delayToNextFrame([&](double) { ranAt.push_back(tm().getCurrentFrame()); });
  });
  for (int i = 0; i < 6; ++i) tm().update(0.01);
  EXPECT_EQ(ranAt, (std::vector<int64_t>{12, 14}));
}

TEST_F(CoreTimerManager, EveryFrameCallEndsWithRemove) {
  int calls = 0;
  tm().addEachFrame([&](double) { return ++calls == 3 ? FrameResult::Remove : FrameResult::Keep; });
  for (int i = 0; i < 6; ++i) tm().update(0.01);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(tm().eachFrameCount(), 0u);
}

TEST_F(CoreTimerManager, FailingCallbacksAreReportedAndRepeatingOnesRemoved) {
  int eachCalls = 0, timerCalls = 0, nextCalls = 0, otherTimerCalls = 0;
  tm().addEachFrame([&](double) -> FrameResult {
    ++eachCalls;
    platform::raise("each frame broke");
  });
  tm().addTimer(
      [&](double) {
        if (++timerCalls == 2) platform::raise("timer broke");
      },
      0.0, 5);
  tm().addTimer([&](double) { ++otherTimerCalls; }, 0.0);
  tm().delayToNextFrame([&](double) { throw std::runtime_error("next frame broke"); });
  tm().delayToNextFrame([&](double) { ++nextCalls; });
  for (int i = 0; i < 5; ++i) tm().update(0.01);
  EXPECT_EQ(eachCalls, 1);
  EXPECT_EQ(timerCalls, 2);       // count 5, but not called after its failure
  EXPECT_EQ(otherTimerCalls, 5);  // the rest of each tick goes on
  EXPECT_EQ(nextCalls, 1);        // the rest of the bucket still runs
  ASSERT_EQ(errors.size(), 3u);
  // Tick 1: the every-frame call; tick 2: the next-frame bucket, then the timer.
  EXPECT_NE(errors[0].find("each frame broke"), std::string::npos);
  EXPECT_NE(errors[1].find("next frame broke"), std::string::npos);
  EXPECT_NE(errors[2].find("timer broke"), std::string::npos);
  // Logged with the backtrace of the raising place.
  EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos);
  EXPECT_EQ(uploads.size(), 3u);
  EXPECT_EQ(tm().timerCount(), 1u);
  EXPECT_EQ(tm().eachFrameCount(), 0u);
}

TEST_F(CoreTimerManager, RemovalFromInsideCallbacks) {
  int selfCalls = 0, victimCalls = 0;
  TimerId self = kNoTimer, victim = kNoTimer;
  self = tm().addTimer(
      [&](double) {
        ++selfCalls;
        tm().removeTimer(self);
        tm().removeTimer(victim);  // later in the same pass: never called
      },
      0.0);
  victim = tm().addTimer([&](double) { ++victimCalls; }, 0.0);
  TimerId frame = kNoTimer;
  int frameCalls = 0;
  frame = tm().addEachFrame([&](double) {
    ++frameCalls;
    tm().removeEachFrame(frame);
    return FrameResult::Keep;
  });
  for (int i = 0; i < 3; ++i) tm().update(0.1);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(victimCalls, 0);
  EXPECT_EQ(frameCalls, 1);
  EXPECT_EQ(tm().timerCount(), 0u);
}

TEST_F(CoreTimerManager, AdditionsDuringAPassAreConsideredByTheNextTick) {
  std::vector<int64_t> ranAt;
  tm().addTimer(
      [&](double) {
        tm().addTimer([&](double) { ranAt.push_back(tm().getCurrentFrame()); }, 0.0, 1);
      },
      0.0, 1);
  for (int i = 0; i < 3; ++i) tm().update(0.1);
  EXPECT_EQ(ranAt, std::vector<int64_t>{2});
}

TEST_F(CoreTimerManager, DelayUpdateRunsOnlyTheLastRequestOnce) {
  int which = 0, calls = 0;
  TimerId id = kNoTimer;
  for (int r = 1; r <= 3; ++r) {
    id = tm().delayUpdate(id, 0.3, [&, r](double) { which = r, ++calls; });
    tm().update(0.05);
  }
  // 0.05 has passed since the third request; it runs once more than 0.3 s after it.
  int tick = 0;
  while (calls == 0 && tick < 20) tm().update(0.05), ++tick;
  EXPECT_EQ(which, 3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tick, 6);  // 0.05 * 7 = 0.35 > 0.3
  for (int i = 0; i < 10; ++i) tm().update(0.05);
  EXPECT_EQ(calls, 1);
}

TEST_F(CoreTimerManager, SafeFormsReplaceTheOldEntry) {
  int a = 0, b = 0;
  TimerId id = tm().delayToTime([&](double) { ++a; }, 0.1);
  id = tm().safeDelayToTime(id, [&](double) { ++b; }, 0.1);
  id = tm().safeAddTimer(id, [&](double) { ++b; }, 0.1, 2);
  for (int i = 0; i < 5; ++i) tm().update(0.2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
}

TEST_F(CoreTimerManager, ClockIsTheSumOfTicks) {
  EXPECT_EQ(tm().getDeltaTime(), 0.0);
  tm().update(0.25);
  tm().update(0.25);
  tm().update(0.5);
  EXPECT_DOUBLE_EQ(tm().getCurrentTime(), 1.0);
  EXPECT_DOUBLE_EQ(tm().getDeltaTime(), 0.5);
  EXPECT_EQ(tm().getCurrentFrame(), 3);
  tm().init();
  EXPECT_EQ(tm().getCurrentTime(), 0.0);
  EXPECT_EQ(tm().addTimer([](double) {}), 1);
}

TEST_F(CoreTimerManager, DestroyFromInsideACallbackDropsEverything) {
  int later = 0;
  tm().addTimer([&](double) { tm().destroy(); }, 0.0);
  tm().addTimer([&](double) { ++later; }, 0.0);
  tm().update(0.1);
  tm().update(0.1);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(tm().timerCount(), 0u);
}

TEST_F(CoreTimerManager, ATickFromInsideItsOwnTickIsRefused) {
  int outer = 0;
  tm().addTimer(
      [&](double) {
        ++outer;
        tm().update(1.0);
      },
      0.0);
  tm().update(0.1);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(tm().getCurrentFrame(), 1);
  ASSERT_EQ(errors.size(), 1u);
}

// A counted timer that acts on the scheduler from inside its own call: it is
// called as its count allows up to the act, a timer it removes later in the
// pass is not called, and each timer that stops being live moves the
// removal count once.
TEST_F(CoreTimerManager, CountedTimersActingOnTheSchedulerInsideTheirOwnCall) {
  struct Case {
    const char* name;
    int actAt;                                      // the call of `self` that acts
    std::function<void(TimerId self, TimerId next)> act;
    int selfCalls, nextCalls;
    std::uint64_t removals;
    size_t errorsLogged;
  };
  const Case cases[] = {
      {"removes itself on its last call", 3, [](TimerId self, TimerId) { tm().removeTimer(self); }, 3, 2, 2, 0},
      {"removes itself before its last call", 2, [](TimerId self, TimerId) { tm().removeTimer(self); }, 2, 2, 2, 0},
      {"removes itself at once", 1, [](TimerId self, TimerId) { tm().removeTimer(self, true); }, 1, 2, 2, 0},
      {"removes the next one", 1, [](TimerId, TimerId next) { tm().removeTimer(next); }, 3, 0, 2, 0},
      {"drops every entry", 1, [](TimerId, TimerId) { tm().destroy(); }, 1, 0, 1, 0},
      {"fails", 2, [](TimerId, TimerId) { platform::raise("counted timer broke"); }, 2, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    int selfCalls = 0, nextCalls = 0;
    TimerId self = kNoTimer, next = kNoTimer;
    self = tm().addTimer(
        [&](double) {
          if (++selfCalls == c.actAt) c.act(self, next);
        },
        0.0, 3);
    next = tm().addTimer([&](double) { ++nextCalls; }, 0.0, 2);
    const std::uint64_t before = tm().timerRemovals();
    for (int i = 0; i < 4; ++i) tm().update(0.1);
    EXPECT_EQ(selfCalls, c.selfCalls);
    EXPECT_EQ(nextCalls, c.nextCalls);
    EXPECT_FALSE(tm().hasTimer(self));
    EXPECT_FALSE(tm().hasTimer(next));
    EXPECT_EQ(tm().timerCount(), 0u);
    EXPECT_EQ(tm().timerRemovals() - before, c.removals);
    EXPECT_EQ(errors.size(), c.errorsLogged);
  }
}

// The timer store against a plain model of the rules: timers in id order, a
// removed timer never called again, additions during a pass waiting for the
// next tick, counted timers ending after their calls. Firing timers remove
// and add timers mid-pass by a fixed rule, which the model follows at the
// same point, so every tick's calls and every id's liveness must agree.
// Each way a timer stops being live moves the removal count, so a holder
// that saw the count stand still may skip the lookup.
TEST_F(CoreTimerManager, EveryWayATimerStopsBeingLiveMovesTheRemovalCount) {
  struct Case {
    const char* name;
    std::function<void(TimerId)> end;  // ends the timer made by `make`
    std::optional<int> count;
    std::function<void(double)> body;
  };
  auto nothing = [](double) {};
  const Case cases[] = {
      {"removed", [](TimerId id) { tm().removeTimer(id); }, std::nullopt, nothing},
      {"removed at once", [](TimerId id) { tm().removeTimer(id, true); }, std::nullopt, nothing},
      {"its one call made", [](TimerId) { tm().update(0.2); }, 1, nothing},
      {"its last counted call made", [](TimerId) { tm().update(0.2), tm().update(0.2); }, 2, nothing},
      {"its callback failed", [](TimerId) { tm().update(0.2); }, std::nullopt,
       [](double) { platform::raise("timer broke"); }},
      {"removed by itself", [](TimerId) { tm().update(0.2); }, std::nullopt, nullptr},
      {"every entry dropped", [](TimerId) { tm().destroy(); }, std::nullopt, nothing},
      {"the scheduler started again", [](TimerId) { tm().init(); }, std::nullopt, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TimerId other = tm().addTimer(nothing, 5.0);  // stays
    auto self = std::make_shared<TimerId>(kNoTimer);
    auto body = c.body ? c.body : [self](double) { tm().removeTimer(*self); };
    const TimerId id = tm().addTimer(body, 0.1, c.count);
    *self = id;
    const std::uint64_t before = tm().timerRemovals();
    tm().update(0.05);  // no call is due: nothing stops
    tm().addTimer(nothing, 1.0);
    EXPECT_EQ(tm().timerRemovals(), before);
    c.end(id);
    EXPECT_FALSE(tm().hasTimer(id));
    EXPECT_NE(tm().timerRemovals(), before);
    tm().removeTimer(other);
  }
}

TEST_F(CoreTimerManager, RandomOperationsAgreeWithAPlainModel) {
  struct ModelTimer {
    double acc = 0, interval = 0;
    int count = 0;
    bool hasCount = false, removed = false;
  };
  // What a timer does on its n-th call, the same on both sides.
  enum Effect { kNothing, kRemoveOlder, kForceRemoveNext, kAddOne, kRemoveSelf, kForceRemoveSelf };
  auto effectOf = [](TimerId id, int n) {
    switch ((id * 7 + n) % 12) {
      case 0: return kRemoveOlder;
      case 1: return kForceRemoveNext;
      case 2: return kAddOne;
      case 3: return kRemoveSelf;
      case 4: return kForceRemoveSelf;
      default: return kNothing;
    }
  };

  std::map<TimerId, ModelTimer> model;
  std::map<TimerId, int> modelCalls, realCalls;
  TimerId modelLast = 0;
  std::vector<TimerId> fired, modelFired;
  std::uint64_t removalsSeen = tm().timerRemovals();
  std::vector<TimerId> liveSeen;
  auto addModel = [&](double interval, std::optional<int> count) {
    model[++modelLast] = ModelTimer{0, interval, count.value_or(0), count.has_value(), false};
  };
  auto removeModel = [&](TimerId id) {
    if (auto it = model.find(id); it != model.end()) it->second.removed = true;
  };
  std::function<TimerId(double, std::optional<int>)> addReal = [&](double interval, std::optional<int> count) {
    auto self = std::make_shared<TimerId>(kNoTimer);
    *self = tm().addTimer(
        [&, self](double) {
          const TimerId id = *self;
          fired.push_back(id);
          switch (effectOf(id, realCalls[id]++)) {
            case kRemoveOlder: tm().removeTimer(id - 2); break;
            case kForceRemoveNext: tm().removeTimer(id + 1, true); break;
            case kAddOne: addReal(0.03, 2); break;
            case kRemoveSelf: tm().removeTimer(id); break;
            case kForceRemoveSelf: tm().removeTimer(id, true); break;
            case kNothing: break;
          }
        },
        interval, count);
    return *self;
  };
  auto tickModel = [&](double dt) {
    std::vector<TimerId> pass;
    for (const auto& [id, t] : model)
      if (!t.removed) pass.push_back(id);
    for (TimerId id : pass) {
      ModelTimer& t = model[id];
      if (t.removed) continue;
      const double acc = t.acc + dt;
      if (!(acc > t.interval)) {
        t.acc = acc;
        continue;
      }
      t.acc = acc - t.interval;
      modelFired.push_back(id);
      switch (effectOf(id, modelCalls[id]++)) {
        case kRemoveOlder: removeModel(id - 2); break;
        case kForceRemoveNext: removeModel(id + 1); break;
        case kAddOne: addModel(0.03, 2); break;
        case kRemoveSelf:
        case kForceRemoveSelf: removeModel(id); break;
        case kNothing: break;
      }
      if (t.hasCount && --t.count <= 0) t.removed = true;
    }
  };
  auto agree = [&](int op) {
    ASSERT_EQ(fired, modelFired) << "operation " << op;
    fired.clear();
    modelFired.clear();
    size_t alive = 0;
    for (TimerId id = 1; id <= modelLast; ++id) {
      const bool live = model.count(id) && !model[id].removed;
      alive += live;
      ASSERT_EQ(tm().hasTimer(id), live) << "timer " << id << " after operation " << op;
    }
    ASSERT_EQ(tm().timerCount(), alive) << "operation " << op;
    // A timer live at the last check is live still while no removal was counted.
    if (tm().timerRemovals() == removalsSeen) {
      for (TimerId id : liveSeen) ASSERT_TRUE(tm().hasTimer(id)) << "timer " << id << " after operation " << op;
    }
    removalsSeen = tm().timerRemovals();
    liveSeen.clear();
    for (TimerId id = 1; id <= modelLast; ++id)
      if (model.count(id) && !model[id].removed) liveSeen.push_back(id);
  };

  std::mt19937 rng(40);
  const double intervals[] = {0.0, 0.01, 0.02, 0.05, 0.1};
  const double steps[] = {0.005, 0.016, 0.033};
  for (int op = 0; op < 3000; ++op) {
    const unsigned what = rng() % 10;
    if (what < 4) {
      const double interval = intervals[rng() % 5];
      const unsigned c = rng() % 4;
      const std::optional<int> count = c == 0 ? std::nullopt : std::optional<int>(static_cast<int>(c));
      ASSERT_EQ(addReal(interval, count), modelLast + 1);
      addModel(interval, count);
    } else if (what < 6 && modelLast > 0) {
      const TimerId id = 1 + static_cast<TimerId>(rng() % static_cast<unsigned>(modelLast));
      tm().removeTimer(id, rng() % 2 == 0);
      removeModel(id);
    } else {
      const double dt = steps[rng() % 3];
      tm().update(dt);
      tickModel(dt);
    }
    agree(op);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(modelCalls.size(), 100u);  // the run did reach many timers
}

}  // namespace
