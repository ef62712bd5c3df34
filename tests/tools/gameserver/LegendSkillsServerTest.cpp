// The stand-in's extra attributes of the legend skills and the legend
// skill's paid additions: each refused for what a real server refuses (a
// slot that does not exist or a skill not learnt, an active slot, no job
// change, a skill below the slot's level; an unknown addition, a legend
// skill not learnt, an active addition, a VIP level or ingots short), and
// kept in the legend-magic record once accepted.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/LegendSkills.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class LegendSkillsServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
    legend.vipOf = [this](int64_t) { return vip; };
  }
  int64_t refusal(size_t n) {
    return probe.refusal(n);
  }
  int64_t kept(int64_t key) {
    const auto rec = server.module(alice, MT::MODULE_TYPE_LEGEND_MAGIC);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  void withPlayer(const std::function<void(gameserver::World::Player&)>& f) {
    server.withWorld([&](gameserver::World& w) {
      if (auto* p = w.mutablePlayerByRole(alice)) f(*p);
    });
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::LegendSkills legend{server, shop};
  nettest::Probe probe;
  int64_t alice = 0, vip = 0;
};

TEST_F(LegendSkillsServerTest, AnExtraAttributeOpensAtItsLevelAfterAJobChangeOnce) {
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  withPlayer([](gameserver::World::Player& p) { p.skills[10001] = 2; });
  struct Case {
    int64_t skill, slot;
    Refusal why;
  };
  size_t n = 0;
  probe.send("active_turn_post_attr", {L(10001), L(1)});
  EXPECT_EQ(refusal(++n), errorNo(Refusal::SkillAttrNeedsJobChange));
  legend.record(alice).jobChanges = 1;
  for (const Case& c : {Case{10001, 2, Refusal::SkillAttrLevelShort}, Case{10001, 4, Refusal::NoSuchSkillAttr},
                        Case{10001, 0, Refusal::NoSuchSkillAttr}, Case{20001, 1, Refusal::NoSuchSkillAttr}}) {
    SCOPED_TRACE(std::to_string(c.skill) + " slot " + std::to_string(c.slot));
    probe.send("active_turn_post_attr", {L(c.skill), L(c.slot)});
    EXPECT_EQ(refusal(++n), errorNo(c.why));
  }
  EXPECT_EQ(kept(10001), 0) << "nothing kept for a refused request";
  probe.send("active_turn_post_attr", {L(10001), L(1)});
  ASSERT_TRUE(probe.pumpUntil([&] { return kept(10001) == 1; }, 10));
  probe.send("active_turn_post_attr", {L(10001), L(1)});
  EXPECT_EQ(refusal(++n), errorNo(Refusal::SkillAttrActive));
  // The third slot before the second: bits 1 and 3.
  withPlayer([](gameserver::World::Player& p) { p.skills[10001] = 6; });
  probe.send("active_turn_post_attr", {L(10001), L(3)});
  ASSERT_TRUE(probe.pumpUntil([&] { return kept(10001) == 0b101; }, 10));
}

TEST_F(LegendSkillsServerTest, APaidAdditionWantsTheLegendSkillItsVipLevelAndItsIngots) {
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  gameserver::Purse purse(shop);
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 100); });
  size_t n = 0;
  probe.send("legend_magic_addtion", {L(3)});
  EXPECT_EQ(refusal(++n), errorNo(Refusal::NoSuchAddition));
  withPlayer([](gameserver::World::Player& p) { p.level = 29; });
  vip = 2;
  probe.send("legend_magic_addtion", {L(1)});
  EXPECT_EQ(refusal(++n), errorNo(Refusal::AdditionUnlearnt)) << "below the legend skills' open level";
  withPlayer([](gameserver::World::Player& p) { p.level = 60; });
  vip = 1;
  probe.send("legend_magic_addtion", {L(2)});
  EXPECT_EQ(refusal(++n), errorNo(Refusal::AdditionVipShort)) << "addition 2 wants VIP 2";
  probe.send("legend_magic_addtion", {L(1)});
  EXPECT_EQ(refusal(++n), errorNo(Refusal::NotEnoughMoney)) << "588 ingots, 100 held";
  EXPECT_EQ(purse.ingots(alice), 100);
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 1000); });
  probe.send("legend_magic_addtion", {L(1)});
  ASSERT_TRUE(probe.pumpUntil([&] { return kept(1) == 1; }, 10));
  EXPECT_EQ(purse.ingots(alice), 412);
  probe.send("legend_magic_addtion", {L(1)});
  EXPECT_EQ(refusal(++n), errorNo(Refusal::AdditionActive));
  EXPECT_EQ(purse.ingots(alice), 412) << "nothing taken twice";
}

}  // namespace
