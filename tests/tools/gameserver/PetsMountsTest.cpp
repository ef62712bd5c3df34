// The stand-in's pets and mounts price every step from their own tables and
// refuse what a real server refuses: another actor's pet named as one's own,
// a star asked for where a tier advance is due, materials short, a part
// raised past its cap (the count the client names is cut to what the cap
// leaves), a skill book into a locked slot or of a kind already socketed.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Mounts.h"
#include "tools/gameserver/Pets.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class PetsMountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 30, 1});
    alice = server.roles("alice").at(0).id;
  }
  static int64_t refusal(nettest::Probe& p, size_t n = 1) {
    return p.pumpUntil([&] {
      size_t k = 0;
      for (const auto& m : p.got) k += m.name() == "system_failed";
      return k >= n;
    }, 2) ? p.await("system_failed", n).values.at(1).asInt() : 0;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Pets pets{server, bag};
  gameserver::Mounts mounts{server, bag};
  int64_t alice = 0;
};

TEST_F(PetsMountsTest, ThePetIsCalledOutOnceAndOnlyItsOwnActorChangesMode) {
  pets.setPet(alice, 3);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  a.send("pet_do", {L(0)});
  const core::NetMessage info = a.await("pet_info");
  EXPECT_EQ(info.get("owner_id").asInt(), alice);
  const int64_t actor = info.get("role_id").asInt();
  a.send("pet_do", {L(0)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::ActivatedAlready));
  a.send("change_pet_att_mode", {L(actor + 1), L(1)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::NotOwner)) << "another actor's id";
  a.send("change_pet_att_mode", {L(actor), L(1)});
  EXPECT_EQ(a.await("pet_info", 2).get("mode").asInt(), 1);
  a.send("pet_do", {L(1)});
  EXPECT_EQ(a.await("role_disappear").get("role_id").asInt(), actor);
  EXPECT_EQ(pets.pet(alice)->actorId, 0);
}

TEST_F(PetsMountsTest, MountStepsArePaidAndTheAdvanceKindMustFitTheStar) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 4020001, 3);
  mounts.setHorse(alice, 9);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  a.send("horse_advance", {L(3)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::BadCount)) << "star 9 takes a star, not a tier advance";
  a.send("horse_advance", {L(1)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->horseLevel == 10; }, 2));
  EXPECT_EQ(bag.countOf(alice, 4020001), 0) << "level 10 costs three";
  a.send("horse_advance", {L(3)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::TooFewMaterials));
  EXPECT_EQ(mounts.record(alice)->horseLevel, 10);
}

TEST_F(PetsMountsTest, APartTakesNoMoreItemsThanItsCapLeavesAndBooksNeedAnOpenSlot) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 4210101, 5);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 5101010, 3);
  mounts.setHorse(alice, 2);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  a.send("advance_appearance", {L(101), L(1), L(97)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::TooFewMaterials)) << "97 asked, 5 held";
  a.send("advance_appearance", {L(101), L(1), L(4)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->parts[101][1] == 4; }, 2));
  a.send("advance_appearance", {L(101), L(7), L(1)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::BadCount)) << "no seventh part";
  a.send("active_skin", {L(101)});
  EXPECT_EQ(refusal(a, 3), errorNo(Refusal::NotActivated)) << "five parts still at 0";

  a.send("active_hw_magic", {L(1), L(2), L(5101010)});
  EXPECT_EQ(refusal(a, 4), errorNo(Refusal::SlotLocked)) << "slot 2 opens at level 5";
  a.send("active_hw_magic", {L(1), L(1), L(5101010)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->books[1][1].level == 1; }, 2));
  a.send("active_hw_magic", {L(2), L(1), L(5101010)});
  EXPECT_EQ(refusal(a, 5), errorNo(Refusal::NotABook)) << "a mount book is no wing book";
  a.send("up_hw_magic", {L(1), L(1)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->books[1][1].level == 2; }, 2));
  EXPECT_EQ(bag.countOf(alice, 5101010), 0) << "learning takes one, level 2 two";
}

}  // namespace
