// The stand-in's daily liveness: the day's records come with the world (a
// record of an earlier day starts over empty), and a chest is given once a
// day for a tier that exists and that today's points reach.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/Activities.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Activities;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class LivenessServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 60, 1});
    hero = server.roles("hero").at(0).id;
  }
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  int64_t liveness(int64_t key) {
    return server.module(hero, Activities::kLiveness).value_or(gameserver::ModuleRecord{}).ints[key];
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  const int64_t today = gameserver::DailyTasks::dayOf(kNow);
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  Activities acts{server, bag};
  int64_t hero = 0;
};

TEST_F(LivenessServerTest, AnEarlierDaysRecordStartsOverWhenTheRoleEnters) {
  server.setModule(hero, Activities::kLiveness,
                   {{{0, today - 1}, {Activities::kPointsKey, 250}, {Activities::kPointsKey + 1, 1}}, {}});
  server.setModule(hero, Activities::kLivenessTasks, {{{0, today - 1}, {8, 1}}, {}});
  nettest::Probe p;
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "hero", hero));
  ASSERT_TRUE(p.pumpUntil([&] { return p.seen("module_info") >= 2 && liveness(0) == today; }, 10));
  EXPECT_EQ(liveness(Activities::kPointsKey), 0);
  EXPECT_EQ(liveness(Activities::kPointsKey + 1), 0);
  EXPECT_EQ(server.module(hero, Activities::kLivenessTasks)->ints.count(8), 0u);
}

TEST_F(LivenessServerTest, AChestIsGivenOnceForAnExistingTierThePointsReach) {
  server.setModule(hero, Activities::kLiveness, {{{0, today}, {Activities::kPointsKey, 60}}, {}});
  nettest::Probe p;
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "hero", hero));
  struct Case {
    int64_t tier;
    Refusal expected;
  };
  // 60 points: tiers 1 (20) and 2 (50) within reach, 3 (80) not.
  const Case cases[] = {{0, Refusal::BadCount},   {8, Refusal::BadCount},       {3, Refusal::NotReached},
                        {1, Refusal::None},       {1, Refusal::AlreadyClaimed}, {2, Refusal::None},
                        {7, Refusal::NotReached}};
  for (const Case& c : cases) {
    // A claim is answered by the record's change, a refusal by its number.
    const bool given = c.expected == Refusal::None;
    const int64_t said =
        p.ask("take_active_prize", {L(c.tier)}, [&] { return given && liveness(Activities::kPointsKey + c.tier) == 1; });
    EXPECT_EQ(said, gameserver::errorNo(c.expected)) << "tier " << c.tier;
  }
  EXPECT_EQ(liveness(Activities::kPointsKey + 1), 1);
  EXPECT_EQ(liveness(Activities::kPointsKey + 2), 1);
  EXPECT_EQ(liveness(Activities::kPointsKey + 3), 0);
  EXPECT_EQ(liveness(Activities::kPointsKey), 60) << "a claim spends no points";
}

}  // namespace
