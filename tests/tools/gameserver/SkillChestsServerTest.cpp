// The stand-in's skill-chest field: closed, it refuses the way in; open, a
// player gathers its chests by grade until ten, and the eleventh is refused
// with the cap's refusal however the gathering is asked for; the chests left
// on the field count down as silver and gold ones go.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/Activities.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gather.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Activities;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class SkillChestsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 08:00 at the server: outside the field's hours.
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 60, 1});
    hero = server.roles("hero").at(0).id;
  }
  void TearDown() override { server.stop(); }
  // The hero put beside a chest (as if he had walked there).
  void standAt(int64_t chest) {
    server.withWorld([&](gameserver::World& w) {
      const auto& i = w.interactives().at(chest);
      if (auto* p = w.mutablePlayerByRole(hero)) p->cell = i.cell;
    });
  }
  // The latest values of the field sent to the hero: key -> value.
  std::map<int64_t, int64_t> lastValues(const nettest::Probe& p) {
    std::map<int64_t, int64_t> out;
    for (const auto& m : p.got)
      if (m.name() == "map_param" && m.values.at(0).asInt() == Activities::kChestMap) {
        const Value& keys = m.values.at(1);
        const Value& vals = m.values.at(2);
        for (size_t k = 1; k <= keys.size(); ++k)
          out[keys.get(static_cast<int64_t>(k)).asInt()] = vals.get(static_cast<int64_t>(k)).asInt();
      }
    return out;
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  Activities acts{server, bag};
  int64_t hero = 0;
};

TEST_F(SkillChestsServerTest, ChestsAreGatheredByGradeUpToTheCap) {
  nettest::Probe p;
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "hero", hero));
  EXPECT_EQ(p.ask("teleport_event", {L(Activities::kChestMap)}, [] { return false; }),
            gameserver::errorNo(Refusal::ActivityClosed));

  ASSERT_TRUE(acts.openNow(Activities::kChestRow, 600));
  const size_t entries = p.seen("enter_map");
  p.send("teleport_event", {L(Activities::kChestMap)});
  ASSERT_TRUE(p.pumpUntil([&] { return p.seen("enter_map") > entries && lastValues(p).count(5); }));
  EXPECT_EQ(lastValues(p)[5], 3) << "silver left";
  EXPECT_EQ(lastValues(p)[6], 2) << "gold left";

  std::vector<int64_t> chests;
  server.withWorld([&](gameserver::World&) { chests = acts.lockedChests(); });
  ASSERT_EQ(chests.size(), 11u);  // six bronze, three silver, two gold
  // Ten chests: the six bronze, the three silver and one gold.
  for (size_t k = 0; k < 10; ++k) {
    standAt(chests[k]);
    const size_t before = p.seen("map_param");
    ASSERT_EQ(p.ask("active_mapinteractive", {L(chests[k])}, [&] { return p.seen("mapinteractive_active") > k; }), 0)
        << "chest " << k;
    server.step(gameserver::Gather::kGatherMs + 200);
    ASSERT_TRUE(p.pumpUntil([&] { return p.seen("map_param") > before; })) << "chest " << k << " not counted";
  }
  auto v = lastValues(p);
  EXPECT_EQ(v[2], 6);
  EXPECT_EQ(v[3], 3);
  EXPECT_EQ(v[4], 1);
  EXPECT_EQ(v[5], 0) << "no silver left";
  EXPECT_EQ(v[6], 1) << "one gold left";
  // The eleventh is refused with the cap's refusal, and nothing is begun.
  standAt(chests[10]);
  const size_t begun = p.seen("mapinteractive_active");
  EXPECT_EQ(p.ask("active_mapinteractive", {L(chests[10])}, [] { return false; }),
            gameserver::errorNo(Refusal::ChestCapReached));
  EXPECT_EQ(p.seen("mapinteractive_active"), begun);
  int64_t score = 0;
  server.withWorld([&](gameserver::World&) { score = acts.lockedScoreIn(Activities::kChestRow, hero); });
  EXPECT_EQ(score, 10 * Activities::kScorePerKill);
}

}  // namespace
