// The stand-in's martial souls answer from its own tables and refuse what a
// real server refuses: a soul not the role's or of the other kind, a locked
// slot, a level without the power, a star of a soul that takes none,
// recycling of more than one request's ids or of ids not all recyclable bag
// souls (nothing is taken then), an artifact past its own last row, and a
// soul taken before the server's clock ripens it.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/MartialSouls.h"
#include "tools/gameserver/Phantom.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// A recycling request carries its ids as one array argument, not as separate arguments.
Value list(const std::vector<int64_t>& xs) {
  Value v = Value::array();
  for (int64_t x : xs) v.push(L(x));
  return v;
}
constexpr int64_t kAttack5 = 4310501, kAttack6 = 4310601, kDefence3 = 4320301;

// One client plays alice against a server whose souls, artifact levels and phantoms share her bag.
// Refusals are read from the client's messages, and accepted requests are recognised by the change
// they make in the server's state.
class MartialSoulsServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 80, 1});
    alice = server.roles("alice").at(0).id;
    // Set to a fixed time so that a soul ripens only when a test moves the clock.
    server.setClockMillis(1767000000000);
  }
  // The number counts refusals since the client began, not requests. An accepted request takes no
  // number, so a test that gains or loses a refusal must renumber those after it.
  int64_t refusal(size_t n) {
    return probe.refusal(n);
  }
  // A worn row is a package whose grid is the slot. An empty slot gives 0.
  int64_t wornType(int64_t package, int64_t slot) {
    const auto items = bag.package(alice, package);
    auto it = items.find(slot);
    return it == items.end() ? 0 : it->second.type;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ArtifactLevels artifactLevels;
  gameserver::MartialSouls souls{server, bag, artifactLevels};
  gameserver::Phantom phantom{server, bag};
  nettest::Probe probe;
  int64_t alice = 0;
};

TEST_F(MartialSoulsServerTest, WearingChecksTheSoulItsKindAndTheSlot) {
  // put returns the id of the new item, and the requests name a soul by that id rather than by its
  // type.
  const int64_t attack = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kAttack5);
  const int64_t defence = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, kDefence3);
  const int64_t stone = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 3, 5037501, 2);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("puton_wuhun", {L(PT::PACKAGE_TYPE_ATK_WUHUN), L(1), L(defence)});
  EXPECT_EQ(refusal(1), errorNo(Refusal::MartialSoulNotHeld)) << "a defence soul in the attack row";
  probe.send("puton_wuhun", {L(PT::PACKAGE_TYPE_ATK_WUHUN), L(1), L(stone)});
  EXPECT_EQ(refusal(2), errorNo(Refusal::MartialSoulNotHeld)) << "not a soul";
  // The soul is held and of the right kind, so only the slot can be the reason here.
  probe.send("puton_wuhun", {L(PT::PACKAGE_TYPE_ATK_WUHUN), L(3), L(attack)});
  EXPECT_EQ(refusal(3), errorNo(Refusal::MartialSoulSlotLocked)) << "slot 3 opens at soul level 10";
  probe.send("puton_wuhun", {L(PT::PACKAGE_TYPE_ATK_WUHUN), L(2), L(attack)});
  // Acceptance sends no refusal to count, so the test waits for the soul to appear in the row
  // before going on.
  ASSERT_TRUE(probe.pumpUntil([&] { return wornType(PT::PACKAGE_TYPE_ATK_WUHUN, 2) == kAttack5; }, 10));
  // Slot 1 is still empty because both attempts to fill it were refused.
  probe.send("putdown_wuhun", {L(PT::PACKAGE_TYPE_ATK_WUHUN), L(1)});
  EXPECT_EQ(refusal(4), errorNo(Refusal::MartialSoulSlotEmpty));
  probe.send("up_wuhun_level", {});
  EXPECT_EQ(refusal(5), errorNo(Refusal::MartialSoulPowerShort));
  // The same id still finds the soul now that it is worn in slot 2.
  probe.send("up_wuhun_star", {L(PT::PACKAGE_TYPE_ATK_WUHUN), L(attack)});
  EXPECT_EQ(refusal(6), errorNo(Refusal::MartialSoulStarTop)) << "a quality-5 soul takes no star";
}

TEST_F(MartialSoulsServerTest, RecyclingIsAllOrNothingAndAtMostAHundredIds) {
  const int64_t a = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kAttack5);
  const int64_t b = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, kDefence3);
  const int64_t stone = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 3, 5037501, 1);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  // The 101 ids also repeat one soul, which is refused below for another reason. Getting the batch
  // refusal shows that the size is judged first.
  probe.send("recycle_wuhun", {list(std::vector<int64_t>(101, a))});
  EXPECT_EQ(refusal(1), errorNo(Refusal::MartialSoulRecycleBatch));
  // The first id alone could be recycled, so this shows that one bad id refuses the whole list.
  probe.send("recycle_wuhun", {list({a, stone})});
  EXPECT_EQ(refusal(2), errorNo(Refusal::MartialSoulNotRecyclable)) << "the star stone has no recycling row";
  probe.send("recycle_wuhun", {list({a, a})});
  EXPECT_EQ(refusal(3), errorNo(Refusal::MartialSoulNotRecyclable)) << "one soul listed twice";
  EXPECT_EQ(bag.countOf(alice, kAttack5), 1) << "a refused request took a soul";
  probe.send("recycle_wuhun", {list({a, b})});
  // The record starts without power, so the total is exactly 45 + 30 = 75.
  ASSERT_TRUE(probe.pumpUntil([&] { return souls.record(alice).power == 75; }, 10)) << "45 and 30 soul power";
  EXPECT_EQ(bag.countOf(alice, kAttack5) + bag.countOf(alice, kDefence3), 0);
}

TEST_F(MartialSoulsServerTest, ArtifactsStopAtTheirLastRowAndSoulsRipenOnTheServersClock) {
  gameserver::MartialSouls::Record r;
  r.level = 100;
  souls.setRecord(alice, r);
  // Level 10 is the last row of artifact 1, so the next request has nowhere to go. Artifact 2 is
  // given no level and counts as inactive.
  artifactLevels.set(alice, 1, 10);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 4100101, 99);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("up_artifact_level", {L(1)});
  EXPECT_EQ(refusal(1), errorNo(Refusal::ArtifactTop));
  probe.send("puton_shenqi", {L(2)});
  EXPECT_EQ(refusal(2), errorNo(Refusal::ArtifactInactive));
  ASSERT_TRUE(souls.startGestation(alice, kAttack6, 600));
  probe.send("take_wuhun", {L(1)});
  EXPECT_EQ(refusal(3), errorNo(Refusal::IncubationNotRipe));
  // The gestation is given in seconds and the clock runs in milliseconds. The clock moves by
  // exactly 600 seconds, so the soul must be ripe at the very moment its time is up.
  server.setClockMillis(server.clockMillis() + 600 * 1000);
  probe.send("take_wuhun", {L(1)});
  ASSERT_TRUE(probe.pumpUntil([&] { return bag.countOf(alice, kAttack6) == 1; }, 10)) << "the ripe soul never reached the bag";
  // Taking the soul must also clear its place, or it could be taken again.
  EXPECT_TRUE(souls.record(alice).incubation.empty());
  probe.send("gold_ghost_uplevel", {L(2)});
  EXPECT_EQ(refusal(4), errorNo(Refusal::PhantomGateUnmet)) << "phantom 2 wants VIP 1";
  // Phantom 2 exists and fails on its gate, while 9 is no phantom at all, so the two refusals stay
  // distinct.
  probe.send("gold_ghost_uplevel", {L(9)});
  EXPECT_EQ(refusal(5), errorNo(Refusal::NoSuchPhantom));
}

}  // namespace
