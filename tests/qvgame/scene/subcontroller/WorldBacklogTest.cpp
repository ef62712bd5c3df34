// The scene's world messages under a burst: a frame spends its share on them,
// others about other actors wait in order for later frames, the main
// player's own go at once; a change of map handles what waits first, a
// reset forgets it.
#include "qvgame/scene/subcontroller/WorldBacklog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Clock.h"
#include "support/HeadlessHost.h"

namespace {

using scene::WorldBacklog;

class WorldBacklogTest : public testhost::HeadlessTest {
 protected:
  // Every message takes 1.5 ms: a frame's share is three of them.
  WorldBacklog::Handler handler = [this](const core::NetMessage& m) {
    host.clocks().advance(0.0015);
    handled.push_back(m.id);
  };
  core::NetMessage message(int64_t id) {
    core::NetMessage m;
    m.id = id;
    return m;
  }
  // One frame of the client: the director and the game's frame work.
  void frame() { host.step(1.0 / 60, 1.0 / 60); }
  std::vector<int64_t> handled;
};

TEST_F(WorldBacklogTest, ABurstIsSpreadOverFramesAndTheMainPlayersOwnGoFirst) {
  WorldBacklog backlog;
  for (int64_t i = 1; i <= 10; ++i) backlog.handle(message(i), false, &handler);
  EXPECT_EQ(handled, (std::vector<int64_t>{1, 2, 3})) << "this frame's share";
  EXPECT_EQ(backlog.waiting(), 7u);
  backlog.handle(message(100), true, &handler);
  EXPECT_EQ(handled.back(), 100) << "the main player's own message goes at once";
  backlog.handle(message(11), false, &handler);
  EXPECT_EQ(backlog.waiting(), 8u) << "another actor's waits behind the burst";
  frame();
  EXPECT_EQ(handled, (std::vector<int64_t>{1, 2, 3, 100, 4, 5, 6}));
  frame();
  frame();
  EXPECT_EQ(backlog.waiting(), 0u);
  EXPECT_EQ(handled, (std::vector<int64_t>{1, 2, 3, 100, 4, 5, 6, 7, 8, 9, 10, 11}));
  frame();
  backlog.handle(message(12), false, &handler);
  EXPECT_EQ(handled.back(), 12) << "a new frame with nothing waiting handles at once";
}

TEST_F(WorldBacklogTest, FlushHandlesAllClearForgetsAndTheBacklogIsBounded) {
  WorldBacklog backlog;
  for (int64_t i = 1; i <= 10; ++i) backlog.handle(message(i), false, &handler);
  backlog.flush();
  EXPECT_EQ(handled, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  handled.clear();
  frame();
  for (int64_t i = 1; i <= 10; ++i) backlog.handle(message(i), false, &handler);
  backlog.clear();
  EXPECT_EQ(backlog.waiting(), 0u);
  frame();
  EXPECT_EQ(handled.size(), 3u);
  // Past its bound the oldest waiting message goes at once to make room.
  handled.clear();
  const size_t many = WorldBacklog::kMaxWaiting + 5;
  for (size_t i = 0; i < many; ++i) backlog.handle(message(int64_t(i)), false, &handler);
  EXPECT_EQ(backlog.waiting(), WorldBacklog::kMaxWaiting);
  ASSERT_EQ(handled.size(), 5u);
  EXPECT_EQ(handled, (std::vector<int64_t>{0, 1, 2, 3, 4}));
}

// Cheap messages share their clock readings, and a span is charged whole:
// a slow message inside one still ends the frame's share, and a frame never
// runs more than a span past it.
TEST_F(WorldBacklogTest, CheapMessagesAreTimedInSpansThatStillChargeEverySlowOne) {
  struct Counting : platform::ManualClocks {
    int readings = 0;
    double monotonicSeconds() override {
      ++readings;
      return ManualClocks::monotonicSeconds();
    }
  };
  auto clock = std::make_shared<Counting>();
  platform::setClocks(clock);
  struct Case {
    const char* what;
    int before, after;  // cheap messages before and after the slow one
    double slowCost;    // 0: no slow one
    size_t leastHandled, mostHandled;
  };
  constexpr size_t span = WorldBacklog::kMaxSpan;
  const Case cases[] = {
      {"a thousand cheap messages all go", 1000, 0, 0, 1000, 1000},
      {"a slow one ends the share within a span", 100, 100, 0.0045, 101, 101 + span},
      {"a slow one first: the rest wait", 0, 100, 0.0045, 1, 1},
      {"a slow one that leaves some share: all go", 100, 100, 0.0020, 201, 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame();
    int64_t slowId = -1;
    WorldBacklog::Handler timed = [&](const core::NetMessage& m) {
      clock->advance(m.id == slowId ? c.slowCost : 0.000001);
      handled.push_back(m.id);
    };
    handled.clear();
    WorldBacklog backlog;
    clock->readings = 0;
    int64_t id = 0;
    for (int i = 0; i < c.before; ++i) backlog.handle(message(id++), false, &timed);
    if (c.slowCost > 0) {
      slowId = id;
      backlog.handle(message(id++), false, &timed);
    }
    for (int i = 0; i < c.after; ++i) backlog.handle(message(id++), false, &timed);
    EXPECT_GE(handled.size(), c.leastHandled);
    EXPECT_LE(handled.size(), c.mostHandled);
    EXPECT_EQ(handled.size() + backlog.waiting(), size_t(id)) << "every message goes or waits";
    if (c.slowCost == 0) {
      EXPECT_LT(clock->readings, c.before / 4) << "cheap messages share their readings";
    }
    // Later frames handle the rest in order.
    for (int f = 0; f < 10 && backlog.waiting() > 0; ++f) frame();
    ASSERT_EQ(handled.size(), size_t(id));
    for (int64_t i = 0; i < id; ++i) EXPECT_EQ(handled[size_t(i)], i);
  }
}

}  // namespace
