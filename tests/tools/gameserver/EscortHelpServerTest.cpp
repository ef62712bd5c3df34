// The stand-in's escort call for help reaches the caller's fellow guild
// members with the time it stands until, and its withdrawal when the escort
// ends; a player without a guild has nobody to call.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/Escort.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Escort;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class EscortHelpServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("carter", {0, "carter", 11, 85, 1});
    server.addRole("mate", {0, "mate", 11, 85, 1});
    carter = server.roles("carter").at(0).id;
    mate = server.roles("mate").at(0).id;
  }
  // The role beside the escort's master in the town, in a guild (0 none).
  void placed(int64_t role, int64_t guild) {
    server.withWorld([&](gameserver::World& w) {
      for (auto& [conn, p] : w.players()) {
        if (p.roleId != role) continue;
        p.guildId = guild;
        w.enter(conn, p.roleId, p.moveValue, kTown, 0, gameserver::World::Cell{6, 27}, p.send);
        break;
      }
    });
  }
  // Takes a cart at the master.
  void takeCart(nettest::Probe& h) {
    h.send("trigger_npc", {L(Escort::kMasterNpc)});
    h.send("task_event", {L(Escort::kTakeEvent)});
    ASSERT_TRUE(h.pumpUntil([&] { return h.seen("carriage_info") > 0; })) << "no cart";
  }
  static constexpr int kTown = 101;
  gameserver::GameServer server;
  Escort escort{server};
  int64_t carter = 0, mate = 0;
};

TEST_F(EscortHelpServerTest, TheCallReachesTheGuildAndIsWithdrawnWhenTheEscortEnds) {
  nettest::Probe c, m;
  ASSERT_NO_FATAL_FAILURE(c.enter(server, "carter", carter));
  ASSERT_NO_FATAL_FAILURE(m.enter(server, "mate", mate));
  placed(carter, 7);
  placed(mate, 7);
  ASSERT_NO_FATAL_FAILURE(takeCart(c));

  c.send("convoy_carriage", {L(Escort::kOpHelp), L(carter)});
  const core::NetMessage call = m.await("guild_callfor_help");
  EXPECT_EQ(call.get("userid").asInt(), carter);
  EXPECT_GT(call.get("time").asInt(), server.clockMillis() / 1000) << "the call stands for a while";
  EXPECT_EQ(c.seen("guild_callfor_help"), 0u) << "the caller is not told his own call";

  // Asked again at once: the call cools down, and nobody is told twice.
  c.send("convoy_carriage", {L(Escort::kOpHelp), L(carter)});
  EXPECT_EQ(c.refusal(1), gameserver::errorNo(Refusal::SkillCooldown));
  EXPECT_EQ(m.seen("guild_callfor_help"), 1u);

  c.send("convoy_carriage", {L(Escort::kOpGiveUp), L(0)});
  const core::NetMessage off = m.await("guild_callfor_help", 2);
  EXPECT_EQ(off.get("userid").asInt(), carter);
  EXPECT_EQ(off.get("time").asInt(), 0) << "the call goes with the escort";
}

TEST_F(EscortHelpServerTest, WithoutAGuildOrForAnotherPlayerTheCallIsRefused) {
  nettest::Probe c, m;
  ASSERT_NO_FATAL_FAILURE(c.enter(server, "carter", carter));
  ASSERT_NO_FATAL_FAILURE(m.enter(server, "mate", mate));
  placed(carter, 0);
  placed(mate, 0);
  ASSERT_NO_FATAL_FAILURE(takeCart(c));
  c.send("convoy_carriage", {L(Escort::kOpHelp), L(mate)});
  EXPECT_EQ(c.refusal(1), gameserver::errorNo(Refusal::NotOwner)) << "a call in another player's name";
  c.send("convoy_carriage", {L(Escort::kOpHelp), L(carter)});
  EXPECT_EQ(c.refusal(2), gameserver::errorNo(Refusal::NotInGuild));
  EXPECT_EQ(m.seen("guild_callfor_help"), 0u);
}

}  // namespace
