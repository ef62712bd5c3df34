// The stand-in's special rings: all seven at entry, each upgrade paid from
// the bag by the next row of the server's own table for the role's
// profession and answered with the one ring, refused at the cap and with
// too little material.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/SpecialRings.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class SpecialRingsServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 21, 60, 1});  // profession 2
    alice = server.roles("alice").at(0).id;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::SpecialRings rings{server, bag};
  nettest::Probe probe;
  int64_t alice = 0;
};

TEST_F(SpecialRingsServerTest, EntryTellsAllSevenAndUpgradesPayTheNextRow) {
  rings.setLevel(alice, 3, 19);
  rings.setLevel(alice, 7, 10);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4130001, 3);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  const core::NetMessage login = probe.await("specialring_info");
  EXPECT_EQ(login.intList("types"), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(login.intList("levels"), (std::vector<int64_t>{0, 0, 19, 0, 0, 0, 10}));
  EXPECT_EQ(login.get("flag").asInt(), 0);

  // Level 20 of ring 3 asks 2 of the material (its row in profession 2's block).
  probe.send("up_specialring_level", {L(3)});
  const core::NetMessage up = probe.await("specialring_info", 2);
  EXPECT_EQ(up.intList("types"), (std::vector<int64_t>{3}));
  EXPECT_EQ(up.intList("levels"), (std::vector<int64_t>{20}));
  EXPECT_EQ(up.get("flag").asInt(), 1);
  EXPECT_EQ(bag.countOf(alice, 4130001), 1);

  struct Case {
    int64_t ring;
    Refusal why;
    const char* what;
  } refused[] = {
      {3, Refusal::SpecialRingItemShort, "level 21 asks 3, one is held"},
      {7, Refusal::SpecialRingTop, "ring 7 stops at 10"},
      {8, Refusal::SpecialRingTop, "no eighth ring"},
  };
  for (const Case& c : refused)
    EXPECT_EQ(probe.ask("up_specialring_level", {L(c.ring)}, [] { return false; }), errorNo(c.why)) << c.what;
  EXPECT_EQ(rings.levels(alice).at(3), 20);
  EXPECT_EQ(bag.countOf(alice, 4130001), 1) << "a refusal takes nothing";
}

}  // namespace
