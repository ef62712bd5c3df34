// The stand-in's rankings of what other features keep rank the roles by the
// values those features give; roles without one are left out.
#include <gtest/gtest.h>

#include <string>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "support/ServerStopsFirst.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DrawPages.h"
#include "tools/gameserver/Mounts.h"
#include "tools/gameserver/Pets.h"
#include "tools/gameserver/Ranks.h"

namespace {

using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

TEST(RanksSourcesTest, PetAndMountRankingsFollowTheirRecords) {
  gameserver::GameServer server;
  server.start();
  gameserver::Bag bag{server};
  gameserver::Pets pets{server, bag};
  gameserver::Mounts mounts{server, bag};
  // Declared after the bag, pets and mounts, so it is destroyed before them: the ranking callbacks
  // below hold references to the pets and mounts, which must outlive the server's use of them.
  testhost::ServerStopsFirst stopsFirst{server};
  // Each source is keyed by the ranking type a client asks for and gives one role's value. A role
  // without a record yields 0, and that is what keeps it out of the list.
  gameserver::Ranks::install(server, {{5, [&](int64_t id) { return mounts.record(id) ? mounts.record(id)->horseLevel : 0; }},
                                      {6, [&](int64_t id) { return pets.pet(id) ? pets.pet(id)->level : 0; }}});
  for (const char* a : {"alice", "bob", "carl"}) server.addRole(a, {0, a, 11, 30, 1});
  const int64_t alice = server.roles("alice").at(0).id, bob = server.roles("bob").at(0).id;
  // Bob is added after alice but gets the higher pet level, so the expected order can come only
  // from the values, not from the order of creation.
  pets.setPet(alice, 3);
  pets.setPet(bob, 7);
  mounts.setHorse(alice, 12);
  nettest::Probe p;
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  p.send("query_rank_info", {L(6), L(1), L(10)});
  const core::NetMessage pets6 = p.await("rank_info");
  EXPECT_EQ(pets6.intList("ids"), (std::vector<int64_t>{bob, alice})) << "carl has no pet";
  EXPECT_EQ(pets6.intList("value"), (std::vector<int64_t>{7, 3}));
  p.send("query_rank_info", {L(5), L(1), L(10)});
  // The count picks the second rank_info received; the first one, for the pets, is already in the
  // probe's list.
  EXPECT_EQ(p.await("rank_info", 2).intList("ids"), (std::vector<int64_t>{alice}));
  // No source was installed for type 9, yet a reply still comes, with an empty list.
  p.send("query_rank_info", {L(9), L(1), L(10)});
  EXPECT_TRUE(p.await("rank_info", 3).intList("ids").empty()) << "the official rank is not kept here";
}

// The recharge rankings rank the roles who recharged, by cents, and stop at fifty places.
TEST(RanksSourcesTest, RechargeRankingsRankTheRecordsRechargesToFiftyPlaces) {
  namespace MT = GameConsts::MODULE_TYPE;
  using gameserver::DrawPages;
  gameserver::GameServer server;
  server.start();
  // The destructor also runs when a failed ASSERT leaves the test early, so the server is stopped
  // on that path too.
  struct StopFirst {
    gameserver::GameServer& server;
    ~StopFirst() { server.stop(); }
  } stopFirst{server};
  gameserver::Ranks::install(server, DrawPages::rechargeRanks(server));
  // Sixty roles, of which r0 has nothing, leave 59 to rank: enough to go past the limit of fifty.
  for (int i = 0; i < 60; ++i) {
    const std::string a = "r" + std::to_string(i);
    server.addRole(a, {0, a, 11, 30, 1});
    const int64_t id = server.roles(a).at(0).id;
    gameserver::ModuleRecord cross, merge;
    cross.ints[1] = i == 0 ? 0 : 100 * i;  // r0 recharged nothing
    // This record holds yuan while the cross record holds cents, so r59 has 59 here and 5900
    // there.
    merge.ints[9] = i;
    server.setModule(id, MT::MODULE_TYPE_CROSS_EVENT_2, cross);
    server.setModule(id, MT::MODULE_TYPE_MERGE_SRV_ALL, merge);
  }
  const int64_t top = server.roles("r59").at(0).id;
  nettest::Probe p;
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "r0", server.roles("r0").at(0).id));
  p.send("query_cross_rank", {L(DrawPages::kCrossRechargeRank)});
  const core::NetMessage cross = p.await("cross_rank_info");
  const auto ids = cross.intList("userids");
  ASSERT_EQ(ids.size(), 50u) << "the places stop at fifty";
  EXPECT_EQ(ids.front(), top);
  EXPECT_EQ(cross.intList("values").front(), 5900);
  // Fifty places from r59 downwards end at r10, whose value is 100 * 10 = 1000.
  EXPECT_EQ(cross.intList("values").back(), 1000);
  p.send("query_rank_info", {L(DrawPages::kMergeRechargeRank), L(1), L(10)});
  const core::NetMessage merged = p.await("rank_info");
  EXPECT_EQ(merged.intList("ids").front(), top);
  EXPECT_EQ(merged.intList("value").front(), 5900) << "the merge's yuan ranked as cents";
}

}  // namespace
