// The stand-in's pets and mounts price every step from their own tables and
// refuse what a real server refuses: another actor's pet named as one's own,
// a star asked for where a tier advance is due, materials short, a part
// raised past its cap (the count the client names is cut to what the cap
// leaves), a skill book into a locked slot or of a kind already socketed,
// stacks swallowed that are not the role's or not swallowable, a book
// replaced by a worse one or without the ingots, a combine of mixed
// qualities, a deputy star asked of gear not worn or above the role's level.
// A pet already out is told to whoever comes into its owner's sight later.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Mounts.h"
#include "tools/gameserver/Pets.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// Each test gets a fresh server, bag, pets and mounts. It sets alice's starting state directly,
// enters with a probe, and sends requests whose results show either as a numbered refusal or as a
// change in the server's record, which is polled because the server handles requests on its own
// thread.
class PetsMountsTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  // The features are members, so they are already built when the server starts here. Alice's level
  // of 30 matters to the deputy star test, where the fourth star asks for 40.
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 30, 1});
    alice = server.roles("alice").at(0).id;
  }
  // n counts from 1 over all the refusals this probe has received, not per request. Each further
  // refusal a test expects needs the next number, and inserting a refused request shifts the
  // numbers after it.
  static int64_t refusal(nettest::Probe& p, size_t n = 1) {
    return p.refusal(n);
  }
  // The declaration order is a dependency order: the features take the server and the bag by
  // reference, so both must be built before them and destroyed after them.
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
  // The pet has an actor id of its own, apart from its owner's role id; the mode change and the
  // disappearance below are matched against it.
  const int64_t actor = info.get("role_id").asInt();
  a.send("pet_do", {L(0)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::ActivatedAlready));
  // One past the pet's own actor id, so the request names an actor that is not alice's pet.
  a.send("change_pet_att_mode", {L(actor + 1), L(1)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::NotOwner)) << "another actor's id";
  a.send("change_pet_att_mode", {L(actor), L(1)});
  // The first pet_info was the calling out, so the mode change is answered by the second.
  EXPECT_EQ(a.await("pet_info", 2).get("mode").asInt(), 1);
  a.send("pet_do", {L(1)});
  EXPECT_EQ(a.await("role_disappear").get("role_id").asInt(), actor);
  // An actor id of 0 marks a pet that is set but not out.
  EXPECT_EQ(pets.pet(alice)->actorId, 0);
}

// A passive asks the role's VIP level, then takes its item, or its ingots
// when it names no item.
TEST_F(PetsMountsTest, APassiveIsJudgedByTheRolesVipAndPaidWithItsItem) {
  int64_t vip = 0, ingots = 0;
  pets.vipOf = [&](int64_t) { return vip; };
  // Takes nothing and returns false when the purse is short, so a wrongly attempted payment would
  // show as a changed balance only once the ingots cover it.
  pets.payIngots = [&](gameserver::FeatureContext&, int64_t n) {
    if (ingots < n) return false;
    ingots -= n;
    return true;
  };
  pets.setPet(alice, 3);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 4010002, 5);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  a.send("active_pet_passiv", {L(3)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::VipTooLow)) << "passive 3 wants VIP 3";
  vip = 3;
  // Ingots are made available on purpose: with the item in the bag as well, the unchanged 1000 at
  // the end shows that the item alone was the price.
  ingots = 1000;
  a.send("active_pet_passiv", {L(3)});
  // A bad passive after it: its refusal says the activation was handled.
  a.send("active_pet_passiv", {L(4)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::BadCount));
  // The list counts from 0, so passive 3 is entry 2.
  EXPECT_EQ(pets.pet(alice)->passives[2], 1);
  EXPECT_EQ(bag.countOf(alice, 4010002), 0) << "the passive's item is its price";
  EXPECT_EQ(ingots, 1000) << "no ingots besides the item";
}

// A deputy piece goes on an activated mount at its own position, in the
// mount's package, and only up to the mount's tier.
TEST_F(PetsMountsTest, MountGearIsWornAtItsPositionOnAnActivatedMountOfItsTier) {
  const int64_t piece = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 6111010, 1);  // mount deputy, position 1, level 1
  const int64_t high = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 6112050, 1);   // position 2, level 5
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  // Sent before any mount is set, so the package and position are right and only the missing mount
  // is at fault.
  a.send("wear_equip", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(1), L(piece)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::NotActivated)) << "no mount yet";
  // Horse level 11 lies in tier 2: enough for the level 1 piece, too little for the level 5 one.
  mounts.setHorse(alice, 11);
  a.send("wear_equip", {L(PT::PACKAGE_TYPE_WING_EQUIP), L(1), L(piece)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::WrongPackage)) << "a mount piece on the wing";
  a.send("wear_equip", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(3), L(piece)});
  EXPECT_EQ(refusal(a, 3), errorNo(Refusal::WrongPackage)) << "another position";
  a.send("wear_equip", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(2), L(high)});
  EXPECT_EQ(refusal(a, 4), errorNo(Refusal::LevelTooLow)) << "level 5 above the mount's tier 2";
  a.send("wear_equip", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(1), L(piece)});
  // Sent again after the valid piece: its refusal shows that the request before it was handled, so
  // the worn package can be read without polling.
  a.send("wear_equip", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(2), L(high)});
  EXPECT_EQ(refusal(a, 5), errorNo(Refusal::LevelTooLow));
  const auto worn = bag.itemOf(alice, PT::PACKEGE_TYPE_HORSE_EQUIP, piece);
  ASSERT_TRUE(worn.has_value()) << "the piece was not worn";
  // The first half of the pair is the grid, which in a gear package is the position. The piece
  // keeps its id when it moves from the bag.
  EXPECT_EQ(worn->first, 1);
}

TEST_F(PetsMountsTest, MountStepsArePaidAndTheAdvanceKindMustFitTheStar) {
  // Exactly the price of level 10, so the later tier advance finds nothing left to pay with.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 4020001, 3);
  mounts.setHorse(alice, 9);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  // Kind 3 asks for a tier advance and kind 1 for a star. The materials are in the bag here, so
  // the kind is what gets refused.
  a.send("horse_advance", {L(3)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::BadCount)) << "star 9 takes a star, not a tier advance";
  a.send("horse_advance", {L(1)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->horseLevel == 10; }, 10));
  EXPECT_EQ(bag.countOf(alice, 4020001), 0) << "level 10 costs three";
  // At level 10 the advance is due and the kind fits, so the refusal changes from BadCount to
  // TooFewMaterials.
  a.send("horse_advance", {L(3)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::TooFewMaterials));
  EXPECT_EQ(mounts.record(alice)->horseLevel, 10);
}

TEST_F(PetsMountsTest, APartTakesNoMoreItemsThanItsCapLeavesAndBooksNeedAnOpenSlot) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 4210101, 5);
  // Three books cover the whole test: one to learn the skill and two to raise it to level 2.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 5101010, 3);
  mounts.setHorse(alice, 2);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  a.send("advance_appearance", {L(101), L(1), L(97)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::TooFewMaterials)) << "97 asked, 5 held";
  // Leaves one of the five items in the bag, so the refusal of part 7 below cannot come from a
  // lack of materials.
  a.send("advance_appearance", {L(101), L(1), L(4)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->parts[101][1] == 4; }, 10));
  a.send("advance_appearance", {L(101), L(7), L(1)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::BadCount)) << "no seventh part";
  a.send("active_skin", {L(101)});
  EXPECT_EQ(refusal(a, 3), errorNo(Refusal::NotActivated)) << "five parts still at 0";

  // The arguments are the kind of gear, the slot and the book. Kind 1 is the mount and kind 2 the
  // wing, and books is indexed by kind and then slot.
  a.send("active_hw_magic", {L(1), L(2), L(5101010)});
  EXPECT_EQ(refusal(a, 4), errorNo(Refusal::SlotLocked)) << "slot 2 opens at level 5";
  a.send("active_hw_magic", {L(1), L(1), L(5101010)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->books[1][1].level == 1; }, 10));
  // Two books are still held and slot 1 is named again, so the refusal turns on the book's kind.
  a.send("active_hw_magic", {L(2), L(1), L(5101010)});
  EXPECT_EQ(refusal(a, 5), errorNo(Refusal::NotABook)) << "a mount book is no wing book";
  a.send("up_hw_magic", {L(1), L(1)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->books[1][1].level == 2; }, 10));
  EXPECT_EQ(bag.countOf(alice, 5101010), 0) << "learning takes one, level 2 two";
}

TEST_F(PetsMountsTest, APetAlreadyOutIsToldToLateWatchersAndLeavesTheirViewWithItsOwner) {
  server.addRole("bob", {0, "bob", 21, 30, 1});
  const int64_t bob = server.roles("bob").at(0).id;
  pets.setPet(alice, 3);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  // The pet is called out before Bob enters, so he can learn of it only by coming into its owner's
  // sight.
  a.send("pet_do", {L(0)});
  const int64_t actor = a.await("pet_info").get("role_id").asInt();
  const auto place = server.placeOf(alice);
  ASSERT_TRUE(place.has_value());

  nettest::Probe b;
  ASSERT_NO_FATAL_FAILURE(b.enter(server, "bob", bob));
  // One cell from alice, well within sight.
  ASSERT_TRUE(server.placeRole(bob, place->x, place->y + 1));
  const core::NetMessage seen = b.await("pet_info");
  EXPECT_EQ(seen.get("role_id").asInt(), actor);
  EXPECT_EQ(seen.get("owner_id").asInt(), alice);

  // Bob walks out of sight: the owner and the pet leave his view.
  std::optional<gameserver::World::Cell> far;
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Map* m = w.map(place->mapId);
    // Both loops test far, so the scan ends at the first walkable cell that is more than one cell
    // beyond the sight range, clear of its edge.
    for (int x = 0; m && !far && x < m->width; ++x)
      for (int y = 0; !far && y < m->height; ++y)
        if (m->walkable({x, y}) && gameserver::World::distance({x, y}, {place->x, place->y}) > gameserver::World::kSightCells + 1)
          far = gameserver::World::Cell{x, y};
  });
  ASSERT_TRUE(far.has_value()) << "the map has no cell out of sight";
  ASSERT_TRUE(server.placeRole(bob, far->x, far->y));
  // Alice leaves Bob's view too, so the message must carry the pet's actor id; a disappearance of
  // her role does not count.
  ASSERT_TRUE(b.pumpUntil([&] {
    for (const auto& m : b.got)
      if (m.name() == "role_disappear" && m.get("role_id").asInt() == actor) return true;
    return false;
  }, 3)) << "the pet stayed in the view of a player who lost its owner";
}

TEST_F(PetsMountsTest, SwallowingTakesOnlyTheRolesSwallowableStacksAndLevelsByTheServersTable) {
  pets.setSkin(alice, 1, 1);
  const int64_t herbs = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 4030001, 5);  // 10 each
  const int64_t ore = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 4030002, 3);    // 20 each
  const int64_t pill = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 3, 4020001, 1);   // not swallowable
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  // One valid stack and one that is not swallowable: the request is refused as a whole, and the
  // herbs stay.
  Value ids = Value::array({L(herbs), L(pill)});
  a.send("pet_swallow_item", {L(1), L(1), ids});
  EXPECT_EQ(refusal(a), errorNo(Refusal::NotAMaterial));
  EXPECT_EQ(bag.countOf(alice, 4030001), 5) << "nothing is taken from a refused swallow";
  // Counted twice, the herbs would give 2 x 50 = 100, just what level 1 needs.
  a.send("pet_swallow_item", {L(1), L(1), Value::array({L(herbs), L(herbs)})});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::BadCount)) << "one stack named twice";
  a.send("pet_swallow_item", {L(2), L(1), Value::array({L(ore)})});
  EXPECT_EQ(refusal(a, 3), errorNo(Refusal::NotActivated));
  // Mode 2 pays with coins and names no stacks, hence the empty list.
  a.send("pet_swallow_item", {L(1), L(2), Value::array()});
  EXPECT_EQ(refusal(a, 4), errorNo(Refusal::NotEnoughMoney)) << "the coin swallow costs the server's price";

  a.send("pet_up_swallow_level", {L(1)});
  EXPECT_EQ(refusal(a, 5), errorNo(Refusal::TooFewMaterials)) << "level 1 needs 100";
  // 5 herbs at 10 and 3 ore at 20 give 50 + 60 = 110.
  a.send("pet_swallow_item", {L(1), L(1), Value::array({L(herbs), L(ore)})});
  ASSERT_TRUE(a.pumpUntil([&] { return pets.pet(alice)->swallow[1].exp == 50 + 60; }, 10));
  EXPECT_EQ(bag.countOf(alice, 4030001) + bag.countOf(alice, 4030002), 0) << "whole stacks go";
  a.send("pet_up_swallow_level", {L(1)});
  ASSERT_TRUE(a.pumpUntil([&] { return pets.pet(alice)->swallow[1].level == 1; }, 10));
  // 110 gathered less the 100 needed leaves 10 towards the next level.
  EXPECT_EQ(pets.pet(alice)->swallow[1].exp, 10) << "the level's need is spent";
}

TEST_F(PetsMountsTest, BooksAreReplacedOnlyByBetterOnesForIngotsAndCombinedByOneQuality) {
  mounts.setHorse(alice, 12);
  mounts.setGold(alice, 300);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 5101010, 3);  // quality 3, kind 1
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 5101011, 1);  // quality 5, kind 1
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 3, 5101030, 2);  // quality 4
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 4, 5102020, 1);  // quality 4, a wing book
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 5101050, 1);  // quality 5
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  // Uses up the only quality 5 book of kind 1, so the count of 1 after forgetting it can only be
  // the returned copy.
  a.send("active_hw_magic", {L(1), L(1), L(5101011)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->books[1][1].level == 1; }, 10));
  a.send("replace_hw_magic", {L(1), L(1), L(5101010)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::SlotTaken)) << "a worse book of the socketed kind";
  // A book of another kind gets past the check that stopped the previous one and fails on the
  // price: 300 held against 1000.
  a.send("replace_hw_magic", {L(1), L(1), L(5101030)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::NotEnoughMoney)) << "a quality-5 book costs 1000 ingots to take out";
  mounts.setGold(alice, 1000);
  a.send("forget_hw_magic", {L(1), L(1)});
  ASSERT_TRUE(a.pumpUntil([&] { return mounts.record(alice)->books[1].count(1) == 0; }, 10));
  EXPECT_EQ(bag.countOf(alice, 5101011), 1) << "the copy spent on it comes back";
  EXPECT_EQ(mounts.record(alice)->gold, 0);

  // Three books in all, the number a combine takes, so only the mixture of qualities is wrong.
  a.send("trans_hw_magic", {Value::array({L(5101030), L(5101050)}), Value::array({L(2), L(1)})});
  EXPECT_EQ(refusal(a, 3), errorNo(Refusal::NotAMaterial)) << "qualities mixed";
  // One quality and the right number, but the count named is checked against the two in the bag.
  a.send("trans_hw_magic", {Value::array({L(5101030)}), Value::array({L(3)})});
  EXPECT_EQ(refusal(a, 4), errorNo(Refusal::TooFewMaterials)) << "two held, three named";
  a.send("trans_hw_magic", {Value::array({L(5101030), L(5102020)}), Value::array({L(2), L(1)})});
  // The sum spans the quality 4 types the test expects, since the result may be of a type not put
  // in. It stands at 2 + 0 + 1 = 3 before the combine and 1 after it.
  auto quality4 = [&] {
    int64_t n = 0;
    for (int64_t t : {5101030, 5101040, 5102020}) n += bag.countOf(alice, t);
    return n;
  };
  ASSERT_TRUE(a.pumpUntil([&] { return quality4() == 1; }, 10)) << "three quality-4 books make one";
}

TEST_F(PetsMountsTest, ADeputyStarNeedsTheWornPieceTheLevelAndTheMaterial) {
  const int64_t worn = bag.put(alice, PT::PACKEGE_TYPE_HORSE_EQUIP, 1, 6111010, 1);
  const int64_t loose = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 6112010, 1);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 4080117, 10);
  nettest::Probe a;
  ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
  // Names the mount's package for a piece that lies in the normal one, so the lookup must go by
  // package and not by id alone.
  a.send("deputy_uplevel", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(loose)});
  EXPECT_EQ(refusal(a), errorNo(Refusal::NotOwner)) << "a piece in the bag is not worn";
  const int64_t key = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL;
  // A piece without the field has no stars yet, so a missing entry reads as 0.
  auto stars = [&] {
    const auto item = bag.itemOf(alice, PT::PACKEGE_TYPE_HORSE_EQUIP, worn);
    return item && item->second.data.count(key) ? item->second.data.at(key) : int64_t{0};
  };
  // Waits for each star before asking for the next, so a failure names the star at which it
  // stopped.
  for (int64_t star = 1; star <= 3; ++star) {
    a.send("deputy_uplevel", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(worn)});
    ASSERT_TRUE(a.pumpUntil([&] { return stars() == star; }, 10)) << "star " << star;
  }
  EXPECT_EQ(bag.countOf(alice, 4080117), 10 - 1 - 2 - 3) << "star n costs n";
  // The 4 materials left would pay for star 4 exactly, so the level is the only thing in the way.
  a.send("deputy_uplevel", {L(PT::PACKEGE_TYPE_HORSE_EQUIP), L(worn)});
  EXPECT_EQ(refusal(a, 2), errorNo(Refusal::LevelTooLow)) << "star 4 needs level 40, alice is 30";
  EXPECT_EQ(bag.countOf(alice, 4080117), 4);
}

}  // namespace
