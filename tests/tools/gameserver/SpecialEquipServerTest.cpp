// The stand-in's guardians, star fate, totems and god equipment judge every
// request by their own tables and the role's state, and refuse what a real
// server refuses: a guardian before the merge, below the third rebirth or at
// its own last row; a star-fate piece into a slot the tower has not opened
// or into another slot; the decomposition of a piece better than the worn
// one; a totem card activated with universal totems only; a god-equipment
// upgrade of another profession, of a piece not worn, or short of fragments.
#include <gtest/gtest.h>

#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GodEquip.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Guardians.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/StarFate.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class SpecialEquipServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    god.setShop(&shop);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  int64_t refusal(size_t n) {
    return probe.refusal(n);
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Guardians guardians{server, bag};
  gameserver::StarFate starFate{server, bag};
  gameserver::GodEquip god{server, bag};
  gameserver::ItemShop shop{bag};
  nettest::Probe probe;
  int64_t alice = 0;
};

TEST_F(SpecialEquipServerTest, AGuardianRisesOnlyAfterTheMergeAndTheThirdRebirthUpToItsOwnLastRow) {
  int64_t rebirths = 2;
  guardians.rebirthsOf = [&](int64_t) { return rebirths; };
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4081100, 20);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("up_defend_level", {L(3)});
  EXPECT_EQ(refusal(1), errorNo(Refusal::GuardiansBeforeMerge));
  server.setMergeDate(20250101);
  probe.send("up_defend_level", {L(3)});
  EXPECT_EQ(refusal(2), errorNo(Refusal::GuardiansBelowRebirth));
  rebirths = 3;
  probe.send("up_defend_level", {L(4)});
  EXPECT_EQ(refusal(3), errorNo(Refusal::NoSuchGuardian));
  // Guardian 3 has five rows: the sixth press is refused, never read past its table.
  for (int i = 0; i < 5; ++i) probe.send("up_defend_level", {L(3)});
  ASSERT_TRUE(probe.pumpUntil([&] { return guardians.level(alice, 3) == 5; }, 10));
  probe.send("up_defend_level", {L(3)});
  EXPECT_EQ(refusal(4), errorNo(Refusal::GuardianTopLevel));
  EXPECT_EQ(guardians.level(alice, 1), 0) << "the other guardians keep their levels";
  EXPECT_EQ(bag.countOf(alice, 4081100), 20 - 5);
}

TEST_F(SpecialEquipServerTest, StarFatePiecesGoIntoTheirOwnOpenSlotAndOnlyNoBetterOnesAreDecomposed) {
  const int64_t slot2 = bag.put(alice, PT::PACKAGE_TYPE_XINGMING, 1, 7022001);
  const int64_t slot3 = bag.put(alice, PT::PACKAGE_TYPE_XINGMING, 2, 7032001);
  const int64_t better = bag.put(alice, PT::PACKAGE_TYPE_XINGMING, 3, 7012001);  // quality 5 over a worn quality 3
  bag.put(alice, PT::PACKAGE_TYPE_XINGMING_EQUIP, 1, 7011001);
  gameserver::ModuleRecord tower;
  tower.ints[1] = 15;
  server.setModule(alice, MT::MODULE_TYPE_MONSTER_TOWER, tower);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("equip_fight_soul", {L(slot3), L(3)});
  EXPECT_EQ(refusal(1), errorNo(Refusal::StarFateSlotLocked)) << "slot 3 opens at the twentieth floor";
  probe.send("equip_fight_soul", {L(slot2), L(4)});
  EXPECT_EQ(refusal(2), errorNo(Refusal::NotAStarFate)) << "another slot than the piece's";
  probe.send("equip_fight_soul", {L(slot2), L(2)});
  ASSERT_TRUE(probe.pumpUntil([&] { return bag.package(alice, PT::PACKAGE_TYPE_XINGMING_EQUIP).count(2) == 1; }, 10));
  probe.send("equipment_recycling", {L(PT::PACKAGE_TYPE_XINGMING), Value::array({L(better)})});
  ASSERT_TRUE(probe.pumpUntil([&] {
    for (const auto& m : probe.got)
      if (m.name() == "equip_recycling_result") return true;
    return false;
  }, 10));
  EXPECT_EQ(probe.await("equip_recycling_result", 1).values.at(0).asInt(), 0) << "a better piece is kept";
  EXPECT_TRUE(bag.itemOf(alice, PT::PACKAGE_TYPE_XINGMING, better).has_value());
}

TEST_F(SpecialEquipServerTest, ATotemCardIsActivatedByItsOwnTotemOnly) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4100901, 5);  // universal totems of type 1
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("collection_commit", {Value::array({L(101)})});
  EXPECT_EQ(refusal(1), errorNo(Refusal::TotemShort));
  probe.send("collection_commit", {Value::array({L(199)})});
  EXPECT_EQ(refusal(2), errorNo(Refusal::NoSuchCard));
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 6, 4100101, 1);
  probe.send("collection_commit", {Value::array({L(101)})});
  ASSERT_TRUE(probe.pumpUntil([&] { return starFate.cardLevel(alice, 101) == 1; }, 10));
  // Raised, the universal totems make up what the card's own lack (level 2 takes one).
  probe.send("collection_commit", {Value::array({L(101)})});
  ASSERT_TRUE(probe.pumpUntil([&] { return starFate.cardLevel(alice, 101) == 2; }, 10));
  EXPECT_EQ(bag.countOf(alice, 4100901), 5 - 1);
}

TEST_F(SpecialEquipServerTest, AGodUpgradeIsTheRolesOwnAndNamesTheWornPiece) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 4080001, 2);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("god_item_upgrade", {L(20100), L(1), L(0), L(0)});
  EXPECT_EQ(refusal(1), errorNo(Refusal::NoSuchUpgrade)) << "another profession's row";
  probe.send("god_item_upgrade", {L(10101), L(1), L(0), L(0)});
  EXPECT_EQ(refusal(2), errorNo(Refusal::NotTheWornPiece)) << "an empty weapon slot starts at tier 0";
  probe.send("god_item_upgrade", {L(10100), L(1), L(0), L(0)});
  ASSERT_TRUE(probe.pumpUntil([&] { return bag.package(alice, PT::PACKAGE_TYPE_EQUIP_NORMAL).count(1) == 1; }, 10));
  const int64_t weapon = bag.package(alice, PT::PACKAGE_TYPE_EQUIP_NORMAL).at(1).id;
  // Tier 1 takes 3 fragments at 10 ingots each: with 1 held, 19 ingots do not pay for the 2 short, so nothing is taken.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 6, 4080001, 1);
  shop.setMoney(alice, gameserver::Purse::kIngots, 19);
  probe.send("god_item_upgrade", {L(10101), L(weapon), L(1), L(0)});
  EXPECT_EQ(refusal(3), errorNo(Refusal::FragmentsShort)) << "the ingots do not pay for the two short";
  EXPECT_EQ(bag.countOf(alice, 4080001), 1);
  probe.send("god_item_upgrade", {L(10101), L(weapon), L(0), L(0)});
  EXPECT_EQ(refusal(4), errorNo(Refusal::FragmentsShort)) << "without the automatic purchase nothing is bought";
  // 1 held and 2 bought.
  shop.setMoney(alice, gameserver::Purse::kIngots, 25);
  probe.send("god_item_upgrade", {L(10101), L(weapon), L(1), L(0)});
  ASSERT_TRUE(probe.pumpUntil([&] { return bag.package(alice, PT::PACKAGE_TYPE_EQUIP_NORMAL).at(1).type == 1410010; }, 10));
  EXPECT_EQ(bag.countOf(alice, 4080001), 0);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 5);
}

// A level-3 piece gives its essence and the essence its levels 2 and 3 took
// (10 + 20 + 30), into the essence record and not into the bag.
TEST_F(SpecialEquipServerTest, ADecomposedStarFateGivesBackTheEssenceItsLevelsTook) {
  const int64_t spare = bag.put(alice, PT::PACKAGE_TYPE_XINGMING, 1, 7011001);
  bag.shape(alice, PT::PACKAGE_TYPE_XINGMING, spare,
            [](gameserver::Bag::Item& i) { i.data[game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL] = 3; });
  bag.put(alice, PT::PACKAGE_TYPE_XINGMING_EQUIP, 1, 7011001);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("equipment_recycling", {L(PT::PACKAGE_TYPE_XINGMING), Value::array({L(spare)})});
  const core::NetMessage result = probe.await("equip_recycling_result", 1);
  EXPECT_EQ(result.values.at(0).asInt(), 1);
  ASSERT_TRUE(probe.pumpUntil([&] { return !bag.itemOf(alice, PT::PACKAGE_TYPE_XINGMING, spare).has_value(); }, 10));
  EXPECT_EQ(server.module(alice, MT::MODULE_TYPE_SUOL_SCORE)->ints[1], 60);
  EXPECT_EQ(bag.countOf(alice, 30), 0) << "the essence went into the bag";
}

}  // namespace
