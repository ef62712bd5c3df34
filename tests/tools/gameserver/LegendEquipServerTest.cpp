// The stand-in's legend equipment prices every step from its own tables and
// refuses what a real server refuses: a piece of another package or not the
// role's, a step past the last, materials short or named that are not the
// role's, a spirit link or refining below level 10, a refining without
// premium attributes, a lock list that is not one 0 or 1 per attribute or
// locks them all, and a war outfit converted twice or from a piece below
// eleven turns.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/LegendEquip.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// An empty list still yields an array value, so list({}) sends an argument with no entries, not a
// missing one.
Value list(std::initializer_list<int64_t> xs) {
  Value v = Value::array();
  for (int64_t x : xs) v.push(L(x));
  return v;
}

// The bag and the legend feature hold on to the server they are built with, so server is declared
// first and destroyed after them.
class LegendEquipServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  // Here n is the running number of the refusal on this probe, counted from 1 across the whole
  // test. Accepted requests do not advance it, so a request added in the middle of a test that
  // gets refused shifts every later number.
  int64_t refusal(size_t n) {
    return probe.refusal(n);
  }
  // The piece must exist, as the lookup is dereferenced unchecked. The result is a copy made at
  // the call, so a wait has to call this again on each pass to notice a change.
  gameserver::Bag::Item piece(int64_t id) const { return bag.itemOf(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, id)->second; }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::LegendEquip legend{server, bag};
  nettest::Probe probe;
  int64_t alice = 0;
};

TEST_F(LegendEquipServerTest, UpgradesTakeTheNamedStacksAndKeepThePiece) {
  const int64_t weapon = bag.put(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401101);
  const int64_t stack = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4080101, 1);
  const int64_t other = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 6, 4080120, 9);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("item_upgrade", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(weapon), list({stack})});
  EXPECT_EQ(refusal(1), errorNo(Refusal::TooFewMaterials)) << "one of two";
  // The named materials are still one short here, yet the answer is about the foreign stack: what
  // a stack is gets judged before how much there is.
  probe.send("item_upgrade", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(weapon), list({stack, other})});
  EXPECT_EQ(refusal(2), errorNo(Refusal::NotAMaterial)) << "a stack of something else";
  probe.send("item_upgrade", {L(PT::PACKAGE_TYPE_EQUIP_NORMAL), L(weapon), list({stack})});
  EXPECT_EQ(refusal(3), errorNo(Refusal::NoSuchPiece)) << "not a package legend pieces grow in";
  // The stack grows in place and keeps its id, so the same request that was refused first now goes
  // through.
  bag.shape(alice, PT::PACKAGE_TYPE_NORMAL, stack, [](gameserver::Bag::Item& i) { i.count = 2; });
  probe.send("item_upgrade", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(weapon), list({stack})});
  // The piece is looked up by its old id, which shows that an upgrade changes the type and does
  // not hand out a new item.
  ASSERT_TRUE(probe.pumpUntil([&] { return piece(weapon).type == 1401111; }, 10));
  EXPECT_EQ(bag.countOf(alice, 4080101), 0);
  const int64_t top = bag.put(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, 2, 1401121);
  // No materials are named, and still the answer is that there is no next step, so the end of the
  // table is noticed before any shortage.
  probe.send("item_upgrade", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(top), list({})});
  EXPECT_EQ(refusal(4), errorNo(Refusal::NoNextStep));
}

TEST_F(LegendEquipServerTest, SpiritLinksRaiseTheLevelAndGrantPremiumAttributes) {
  const int64_t low = bag.put(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, 2, 1401011);
  const int64_t weapon = bag.put(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401111);
  // Exactly enough for two links, 1 + 2, which leaves nothing for the third.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4080120, 3);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  // The materials would cover a first link, so this refusal comes from the piece alone.
  probe.send("up_super_level", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(low)});
  EXPECT_EQ(refusal(1), errorNo(Refusal::BelowAdvance));
  probe.send("up_super_level", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(weapon)});
  ASSERT_TRUE(probe.pumpUntil([&] { return piece(weapon).data[FD::ITEM_FIEDL_DATA_SUPER_LEVEL] == 1; }, 10));
  EXPECT_TRUE(piece(weapon).attrs.empty()) << "level 1 grants none";
  probe.send("up_super_level", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(weapon)});
  // Waiting for level 2 before going on keeps the checks on attributes and materials from reading
  // the state between the two links.
  ASSERT_TRUE(probe.pumpUntil([&] { return piece(weapon).data[FD::ITEM_FIEDL_DATA_SUPER_LEVEL] == 2; }, 10));
  EXPECT_EQ(piece(weapon).attrs.size(), 1u) << "one for every two levels";
  EXPECT_EQ(bag.countOf(alice, 4080120), 0) << "levels 1 and 2 cost one and two";
  probe.send("up_super_level", {L(PT::PACKEGE_TYPE_lEGEND_EQUIP), L(weapon)});
  // Only the second refusal, since the two links in between were granted.
  EXPECT_EQ(refusal(2), errorNo(Refusal::TooFewMaterials));
}

TEST_F(LegendEquipServerTest, RefiningRollsOnlyTheUnlockedAttributesOfAValidLockList) {
  const int64_t bare = bag.put(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, 2, 1401101);
  const int64_t weapon = bag.put(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401111);
  // The level and attributes are set directly instead of through four links. Level 4 with two
  // attributes keeps to the rule of one for every two levels.
  bag.shape(alice, PT::PACKEGE_TYPE_lEGEND_EQUIP, weapon, [](gameserver::Bag::Item& i) {
    i.data[FD::ITEM_FIEDL_DATA_SUPER_LEVEL] = 4;
    i.attrs = {10000, 20001};
  });
  // Three stones and one common material are exactly the price of the single accepted request
  // below, so a charge for any refused one would make that request fail.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4080121, 3);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 6, 4080110, 1);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  const Value pkg = L(PT::PACKEGE_TYPE_lEGEND_EQUIP);
  probe.send("reset_super_attr", {pkg, L(bare), list({})});
  EXPECT_EQ(refusal(1), errorNo(Refusal::NoPremium));
  struct Case {
    Value locks;
    const char* what;
  };
  // Starts at 1 because the bare piece has already used up the first refusal; the four rows then
  // expect numbers 2 to 5.
  size_t n = 1;
  // The weapon has two attributes, so a valid list has two entries, each 0 or 1, with at least one
  // 0. Each row breaks one part of that rule.
  for (const Case& c : {Case{list({0, 0, 0}), "longer than the attributes"}, Case{list({1}), "shorter"},
                        Case{list({1, 1}), "every attribute locked"}, Case{list({2, 0}), "not a 0 or 1"}}) {
    SCOPED_TRACE(c.what);
    probe.send("reset_super_attr", {pkg, L(weapon), c.locks});
    EXPECT_EQ(refusal(++n), errorNo(Refusal::BadLocks));
  }
  EXPECT_EQ(bag.countOf(alice, 4080121), 3) << "nothing taken for a refused request";
  // Two attributes, one locked: 2 + 1 reset stones and one common material.
  probe.send("reset_super_attr", {pkg, L(weapon), list({1, 0})});
  // The stones go before the attributes are rolled: wait for the roll too
  // (the unlocked attribute, 20001, changes).
  ASSERT_TRUE(probe.pumpUntil([&] {
    // The size is checked before the second attribute is read, so a list that is too short cannot
    // be indexed past its end.
    return bag.countOf(alice, 4080121) == 0 && piece(weapon).attrs.size() == 2 && piece(weapon).attrs[1] != 20001;
  }, 10)) << "the unlocked attribute was not rolled";
  EXPECT_EQ(bag.countOf(alice, 4080110), 0);
  // One copy serves all the checks below, so they speak of the same moment.
  const auto attrs = piece(weapon).attrs;
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0], 10000) << "the locked one stays";
  // The last three digits of an attribute are its key: 20001 % 1000 = 1. The wait above asks only
  // for a different value, while this asks for a different key, so 30001 would pass there and fail
  // here.
  EXPECT_NE(attrs[1] % 1000, 1) << "the unlocked one is rolled as another key";
}

TEST_F(LegendEquipServerTest, AWarOutfitIsConvertedOnceForItsEssenceFromElevenTurnsUp) {
  const int64_t low = bag.put(alice, PT::PACKAGE_TYPE_EQUIP_NORMAL, 2, 1101061);  // a merge row, but six levels
  const int64_t sword = bag.put(alice, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 1101131);
  // Three is exactly the price of one conversion, as the count of 0 further down confirms.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4080140, 3);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 6, 4010002, 5);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  // The request carries only the piece's id and no package, unlike the upgrade and refining
  // requests.
  probe.send("item_battle_equip", {L(low)});
  EXPECT_EQ(refusal(1), errorNo(Refusal::BelowOutfitGrade));
  EXPECT_EQ(bag.countOf(alice, 4010002), 5) << "nothing taken for a refused piece";
  probe.send("item_battle_equip", {L(sword)});
  // The conversion is noted in the piece's own data under its old id, so the sword can be looked
  // up as before.
  ASSERT_TRUE(probe.pumpUntil([&] {
    return bag.itemOf(alice, PT::PACKAGE_TYPE_EQUIP_NORMAL, sword)->second.data[FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL] == 1;
  }, 10));
  EXPECT_EQ(bag.countOf(alice, 4080140), 0);
  // The essence is used up by now, yet the answer is that the piece is converted already, so that
  // check comes before the one for materials.
  probe.send("item_battle_equip", {L(sword)});
  EXPECT_EQ(refusal(2), errorNo(Refusal::ConvertedAlready));
}

}  // namespace
