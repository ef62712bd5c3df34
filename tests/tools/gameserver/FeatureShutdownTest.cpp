// A stand-in feature that goes while its server runs takes what it added with
// it: its messages fall back to what answered them before (or to nothing),
// its world-entry hooks no longer run, and its world watchers no longer fire,
// so neither a message nor a tick reaches a freed feature. (The sanitizer
// build turns any such reach into a failure here.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "support/Probe.h"
#include "tools/gameserver/Achievements.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Friends.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Heroes.h"
#include "tools/gameserver/InviteCodes.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::GameServer;
Value L(long long v) { return Value(v); }

class FeatureShutdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClockMillis(1767225600000LL);
    server.start();
    server.addRole("s", {0, "s", 11, 90, 1});
    server.addRole("t", {0, "t", 11, 90, 1});
    role = server.roles("s").at(0).id;
    other = server.roles("t").at(0).id;
  }
  void TearDown() override { server.stop(); }
  // The number of messages the probe got so far, once the server answered a
  // heart beat sent after everything before it: whatever the earlier
  // messages drew has arrived by then.
  size_t settled(nettest::Probe& p) {
    const size_t beats = p.seen("heart_beat");
    p.send("heart_beat", {L(0)});
    EXPECT_TRUE(p.pumpUntil([&] { return p.seen("heart_beat") > beats; }));
    return p.got.size();
  }
  GameServer server;
  int64_t role = 0, other = 0;
};

// Each feature, made while a role plays, answers its message; once it went,
// the same message draws none of those answers, a minute of ticks and a new
// role's entry reach nothing of it, and the server goes on answering.
TEST_F(FeatureShutdownTest, AFeatureThatWentIsReachedByNoMessageEntryOrTick) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<void>(GameServer&)> make;
    const char* message;  // one the feature alone answers
    std::vector<Value> args;
  };
  const Case cases[] = {
      {"daily tasks (handlers and a tick watcher)",
       [](GameServer& s) { return std::make_shared<gameserver::DailyTasks>(s); }, "buy_day_task_tiems", {L(1), L(1)}},
      {"friends", [](GameServer& s) { return std::make_shared<gameserver::Friends>(s); }, "query_friend_info", {}},
      {"heroes (a tick watcher only)", [](GameServer& s) { return std::make_shared<gameserver::Heroes>(s); }, "", {}},
      {"the bag (handlers and an enter hook)", [](GameServer& s) { return std::make_shared<gameserver::Bag>(s); },
       "query_package", {L(1)}},
      {"achievements over a shop and its bag",
       [](GameServer& s) {
         struct Three {
           explicit Three(GameServer& s) : bag(s), shop(bag), achievements(s, shop) {}
           gameserver::Bag bag;
           gameserver::ItemShop shop;
           gameserver::Achievements achievements;
         };
         return std::make_shared<Three>(s);
       },
       "query_achieve_info", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<void> feature = c.make(server);
    nettest::Probe p;
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "s", role));
    // What the feature answers its message with while it is there.
    std::set<std::string> answers;
    const size_t before = settled(p);
    if (*c.message) {
      p.send(c.message, c.args);
      const size_t after = settled(p);
      for (size_t i = before; i < after; ++i)
        if (p.got[i].name() != "heart_beat") answers.insert(p.got[i].name());
      EXPECT_FALSE(answers.empty()) << "the feature did not answer while it was there";
    }
    server.step(2000);
    feature.reset();
    const size_t gone = settled(p);
    if (*c.message) p.send(c.message, c.args);
    server.step(60000);
    const size_t end = settled(p);
    for (size_t i = gone; i < end; ++i)
      EXPECT_EQ(answers.count(p.got[i].name()), 0u) << p.got[i].name() << " came for the feature that went";
    // A role entering now meets none of its hooks, and the server still answers.
    nettest::Probe q;
    ASSERT_NO_FATAL_FAILURE(q.enter(server, "t", other));
    settled(q);
  }
}

// A watcher guarded by a feature's registrations runs while they stand and
// never after, however the world is ticked; a server that went before the
// registrations is left alone.
TEST_F(FeatureShutdownTest, AGuardedWatcherStopsWithItsRegistrations) {
  int ticks = 0, kills = 0;
  auto regs = std::make_unique<gameserver::FeatureRegistrations>(server);
  server.withWorld([&](gameserver::World& w) {
    w.tickWatchers.push_back(regs->guard([&](gameserver::World&, int64_t) { ++ticks; }));
    w.killWatchers.push_back(
        regs->guard([&](gameserver::World::Player&, const gameserver::World::Monster&, int64_t) { ++kills; }));
  });
  server.step(1000);
  EXPECT_GT(ticks, 0);
  regs.reset();
  const int seen = ticks;
  server.step(5000);
  server.withWorld([&](gameserver::World& w) {
    gameserver::World::Player killer;
    gameserver::World::Monster monster;
    for (const auto& watch : w.killWatchers) watch(killer, monster, 0);
  });
  EXPECT_EQ(ticks, seen);
  EXPECT_EQ(kills, 0);

  auto other = std::make_unique<GameServer>();
  auto outliving = std::make_unique<gameserver::FeatureRegistrations>(*other);
  outliving->addHandler("heart_beat", [](gameserver::FeatureContext&, const core::NetMessage&) {});
  other.reset();
  outliving.reset();  // the server went first: nothing to remove
}


// A feature's handler may hold the last reference to another feature on the
// same server (the activities keep the GM commands that way): when the first
// goes, the second goes inside the first's removal and takes its own
// registrations off the server too, without waiting on the server's lock
// (the stand-in hung on its way out like this), and the message falls back
// to what answered it before both.
TEST_F(FeatureShutdownTest, AFeatureHeldOnlyByAnotherFeaturesHandlerGoesWithIt) {
  struct Feature {
    explicit Feature(GameServer& s) : regs(s) {}
    gameserver::FeatureRegistrations regs;
  };
  int inner = 0, outer = 0;
  auto held = std::make_shared<Feature>(server);
  held->regs.addHandler("inner_probe", [&](gameserver::FeatureContext&, const core::NetMessage&) { ++inner; });
  auto holder = std::make_unique<Feature>(server);
  holder->regs.addHandler("outer_probe", [&, held](gameserver::FeatureContext&, const core::NetMessage&) { ++outer; });
  std::weak_ptr<Feature> watch = held;
  held.reset();
  ASSERT_FALSE(watch.expired()) << "only the holder's handler keeps it now";
  holder.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(server.handler("inner_probe"));
  EXPECT_FALSE(server.handler("outer_probe"));
  EXPECT_EQ(inner + outer, 0);
}

}  // namespace
