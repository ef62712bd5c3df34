// The stand-in's reincarnation: the path raised is the one that levels next
// (the server's choice, whatever the client names), paid from the role's
// six-path power, never past a path's last row; a combo-suit slot rises only
// when a piece is worn there, path 1's tier is below the top and reaches the
// row's need, and the bag pays the row's material.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Reincarnation.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kMaterial = 4010002, kComboPiece = 1110010;  // the tier-1 combo weapon

class ReincarnationServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 90, 1});
    alice = server.roles("alice").at(0).id;
  }
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return seen("recurrent_info") > 0 && seen("lunhuiinfo_new") > 0; }));
  }
  size_t seen(const std::string& name) { return p.seen(name); }
  int64_t ask(const std::string& name, std::vector<Value> args, const std::function<bool()>& done) {
    return p.ask(name, std::move(args), done);
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Reincarnation lunhui{server, bag};
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(ReincarnationServerTest, ThePathThatLevelsNextRisesWhenThePowerPays) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto paths = [&] { return lunhui.record(alice).paths; };
  EXPECT_EQ(ask("uplevel_recurrent", {L(0)}, [] { return false; }), gameserver::errorNo(Refusal::PathShort));
  lunhui.setPower(alice, 250);
  // Path 1 first, then path 2 (below path 1), whatever the request names.
  EXPECT_EQ(ask("uplevel_recurrent", {L(5)}, [&] { return paths()[0] == 1; }), 0);
  EXPECT_EQ(ask("uplevel_recurrent", {L(0)}, [&] { return paths()[1] == 1; }), 0);
  EXPECT_EQ(lunhui.record(alice).power, 50) << "two level-1 rows of 100";
  EXPECT_EQ(ask("uplevel_recurrent", {L(0)}, [] { return false; }), gameserver::errorNo(Refusal::PathShort));
  EXPECT_EQ(paths()[2], 0);
}

TEST_F(ReincarnationServerTest, AComboSlotRisesOnlyWornWithTheTierAndTheMaterial) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 1);
  ASSERT_NO_FATAL_FAILURE(enter());
  auto slot1 = [&] { return lunhui.record(alice).slots[0]; };
  EXPECT_EQ(ask("uplevel_newlunhui", {L(1)}, [] { return false; }), gameserver::errorNo(Refusal::NotWorn));
  EXPECT_EQ(ask("uplevel_newlunhui", {L(11)}, [] { return false; }), gameserver::errorNo(Refusal::NotWorn));
  bag.put(alice, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 1, kComboPiece);
  // Level 1 wants six-path level 1: path 1 at tier 0 is short.
  EXPECT_EQ(ask("uplevel_newlunhui", {L(1)}, [] { return false; }), gameserver::errorNo(Refusal::PathShort));
  lunhui.setPower(alice, 100);
  ASSERT_EQ(ask("uplevel_recurrent", {L(0)}, [&] { return lunhui.record(alice).paths[0] == 1; }), 0);
  EXPECT_EQ(ask("uplevel_newlunhui", {L(1)}, [&] { return slot1() == 1; }), 0);
  EXPECT_EQ(bag.countOf(alice, kMaterial), 0) << "the row's material was not taken";
  // Level 2 wants six-path level 11 (tier 2): refused at tier 1.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 5);
  EXPECT_EQ(ask("uplevel_newlunhui", {L(1)}, [] { return false; }), gameserver::errorNo(Refusal::PathShort));
  EXPECT_EQ(slot1(), 1);
  EXPECT_EQ(bag.countOf(alice, kMaterial), 5) << "a refused rise took material";
}

}  // namespace
