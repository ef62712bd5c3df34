// The stand-in's combo suit: a worn piece rises a tier only when the role's
// combo stage reaches the tier's and the bag holds the fragments, which the
// server counts and takes itself (the ids the client lists are not trusted);
// a piece at its top tier and a piece not worn are refused; taking a piece
// off puts it in the bag.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ComboSuit.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kFragment = 4050204;
constexpr int64_t kWeapon1 = 1110010, kWeapon2 = 1110020, kWeapon3 = 1110030, kTopHelmet = 1130100;

class ComboSuitServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    suit.comboLevelOf = [this](int64_t) { return comboLevel; };
    server.start();
    server.addRole("alice", {0, "alice", 11, 90, 1});
    alice = server.roles("alice").at(0).id;
  }
  void enter() { ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice)); }
  int64_t typeAt(int64_t grid) {
    const auto worn = bag.package(alice, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL);
    auto it = worn.find(grid);
    return it == worn.end() ? 0 : it->second.type;
  }
  int64_t upgrade(int64_t itemId, int64_t expectType) {
    return p.ask("item_upgrade", {L(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL), L(itemId), Value::array()},
                 [&] { return typeAt(1) == expectType; });
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::ComboSuit suit{server, bag};
  nettest::Probe p;
  int64_t alice = 0;
  int64_t comboLevel = 0;
};

TEST_F(ComboSuitServerTest, APieceRisesWithTheStageAndTheFragmentsTheServerCounts) {
  const int64_t weapon = bag.put(alice, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 1, kWeapon1);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kFragment, 4);
  ASSERT_NO_FATAL_FAILURE(enter());
  // Tier 1 -> 2 takes five fragments at stage 0: four are short.
  EXPECT_EQ(upgrade(weapon, kWeapon2), errorNo(Refusal::ComboFragmentsShort));
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, kFragment, 11);
  EXPECT_EQ(upgrade(weapon, kWeapon2), 0);
  EXPECT_EQ(bag.countOf(alice, kFragment), 10) << "the tier's five fragments were not taken";
  // Tier 2 -> 3 wants combo stage 1: level 0 is short, and nothing is taken.
  EXPECT_EQ(upgrade(weapon, kWeapon3), errorNo(Refusal::ComboStageShort));
  EXPECT_EQ(bag.countOf(alice, kFragment), 10);
  comboLevel = 1;
  EXPECT_EQ(upgrade(weapon, kWeapon3), 0);
  EXPECT_EQ(bag.countOf(alice, kFragment), 0);
}

TEST_F(ComboSuitServerTest, ATopTierOrALoosePieceIsRefusedAndATakenOffPieceGoesToTheBag) {
  const int64_t helmet = bag.put(alice, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 3, kTopHelmet);
  const int64_t loose = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kWeapon1);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, kFragment, 99);
  comboLevel = 100;
  ASSERT_NO_FATAL_FAILURE(enter());
  auto ask = [&](int64_t pkg, int64_t id) {
    return p.ask("item_upgrade", {L(pkg), L(id), Value::array()}, [] { return false; });
  };
  EXPECT_EQ(ask(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, helmet), errorNo(Refusal::ComboPieceTop));
  EXPECT_EQ(ask(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, loose), errorNo(Refusal::ComboPieceNotWorn));
  EXPECT_EQ(bag.countOf(alice, kFragment), 99);
  // Taken off: the piece goes to the bag.
  p.send("unwear_equip", {L(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL), L(3)});
  ASSERT_TRUE(p.pumpUntil([&] { return bag.package(alice, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL).empty(); }));
  EXPECT_EQ(bag.countOf(alice, kTopHelmet), 1);
}

}  // namespace
