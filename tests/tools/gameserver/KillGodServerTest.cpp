// The stand-in's kill-god track and divine runes: level-ups want the next
// level's energy and combined level; conversions are counted and charged by
// the server's own tables; purchases are capped at what the VIP level still
// allows; a signet upgrade takes only the recipe's amount and wants the
// result's stage; runes are inlaid only into their own open slot,
// decomposed only when every id named is a stored rune named once, and a
// replacement moves exactly the attributes its ordinals name; signets and
// slaughter pieces are put on only in their slots, fitting and allowed by the stage;
// all six signets worn cleave on every fifth blow.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/KillGod.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Runes.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::Refusal;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kStone = 4081001;

class KillGodServerTest : public ::testing::Test {
 protected:
  static constexpr int64_t kT0 = 1'767'240'000'000;  // 2026-01-01 04:00 UTC
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kT0);
    server.start();
    server.addRole("alice", {0, "alice", 11, 90, 1});
    alice = server.roles("alice").at(0).id;
    killGod.rebirthsOf = [this](int64_t) { return rebirths; };
    killGod.vipOf = [](int64_t) { return 2; };  // two extra conversions a day
    killGod.payIngots = [this](gameserver::FeatureContext&, int64_t n) {
      if (ingots < n) return false;
      ingots -= n;
      return true;
    };
  }
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return seen("kill_god_info") > 0; }));
  }
  size_t seen(const std::string& name) { return p.seen(name); }
  // The server's answer: the refusal's number, or 0 once `done` holds.
  int64_t ask(const std::string& name, std::vector<Value> args, const std::function<bool()>& done) {
    return p.ask(name, std::move(args), done);
  }
  int64_t turns(int64_t key) {
    auto rec = server.module(alice, MT::MODULE_TYPE_KILL_GOD_EXP_TURN);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  void setCoins(int64_t coins) {
    server.withWorld([&](gameserver::World& w) {
      if (auto* pl = w.mutablePlayerByRole(alice)) pl->money = coins;
    });
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::KillGod killGod{server, bag};
  gameserver::Runes runes{server, bag, killGod};
  nettest::Probe p;
  int64_t alice = 0, rebirths = 10, ingots = 0;
};

TEST_F(KillGodServerTest, LevelUpsAndConversionsAreJudgedByTheServersTables) {
  killGod.setRecord(alice, {10, 1099});
  ASSERT_NO_FATAL_FAILURE(enter());
  auto level = [&] { return killGod.record(alice).level; };
  EXPECT_EQ(ask("up_kill_god_level", {L(1)}, [&] { return level() == 11; }), gameserver::errorNo(Refusal::KillGodEnergyShort));
  killGod.setRecord(alice, {10, 1100});
  rebirths = 9;
  EXPECT_EQ(ask("up_kill_god_level", {L(1)}, [&] { return level() == 11; }), gameserver::errorNo(Refusal::KillGodRebirthShort));
  rebirths = 10;
  EXPECT_EQ(ask("up_kill_god_level", {L(1)}, [&] { return level() == 11; }), 0);
  EXPECT_EQ(killGod.record(alice).energy, 0);
  EXPECT_EQ(killGod.stage(alice), 2);
  killGod.setRecord(alice, {killGod.levels(), 99999});
  EXPECT_EQ(ask("up_kill_god_level", {L(1)}, [] { return false; }), gameserver::errorNo(Refusal::KillGodTop));

  // Conversions: the band of level 90 costs 20000 coins and gives 200 energy, three a day.
  killGod.setRecord(alice, {11, 0});
  setCoins(10000);
  EXPECT_EQ(ask("up_kill_god_level", {L(2)}, [] { return false; }), gameserver::errorNo(Refusal::NotEnoughMoney));
  setCoins(100000);
  for (int i = 1; i <= 3; ++i)
    ASSERT_EQ(ask("up_kill_god_level", {L(2)}, [&] { return turns(1) == i; }), 0) << "conversion " << i;
  EXPECT_EQ(killGod.record(alice).energy, 600);
  EXPECT_EQ(ask("up_kill_god_level", {L(2)}, [] { return false; }), gameserver::errorNo(Refusal::NoConversionLeft));
  // Purchases: a client asking for more than remains gets what remains, at the table's price.
  ingots = 1000;
  EXPECT_EQ(ask("buy_kill_god_count", {L(5)}, [&] { return turns(2) == 2; }), 0);
  EXPECT_EQ(ingots, 900) << "two conversions at 50 diamonds";
  EXPECT_EQ(ask("buy_kill_god_count", {L(1)}, [] { return false; }), gameserver::errorNo(Refusal::NoPurchaseLeft));
  EXPECT_EQ(ask("buy_kill_god_count", {L(0)}, [] { return false; }), gameserver::errorNo(Refusal::BadCount));
  EXPECT_EQ(ask("up_kill_god_level", {L(2)}, [&] { return turns(1) == 4; }), 0) << "a bought conversion is usable";
  EXPECT_EQ(ask("up_kill_god_level", {L(7)}, [] { return false; }), gameserver::errorNo(Refusal::BadCount));
  // The next day counts afresh.
  server.setClockMillis(kT0 + 86'400'000);
  EXPECT_EQ(ask("up_kill_god_level", {L(2)}, [&] { return turns(1) == 1 && turns(2) == 0; }), 0);
}

TEST_F(KillGodServerTest, SignetUpgradesTakeTheRecipesAmountAndWantTheStage) {
  const int64_t signet = bag.put(alice, PT::PACKEGE_TYPE_STAMP_EQUIP, 1, 1501011);
  const int64_t stones = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kStone, 5);
  const int64_t other = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 4081002, 5);
  killGod.setRecord(alice, {10, 0});  // stage 1; the level-2 signet wants stage 2
  ASSERT_NO_FATAL_FAILURE(enter());
  auto worn = [&] { return bag.itemOf(alice, PT::PACKEGE_TYPE_STAMP_EQUIP, signet)->second.type; };
  const Value pkg = L(PT::PACKEGE_TYPE_STAMP_EQUIP);
  EXPECT_EQ(ask("item_upgrade", {pkg, L(signet), Value::array({L(stones)})}, [] { return false; }),
            gameserver::errorNo(Refusal::KillGodStageShort));
  killGod.setRecord(alice, {11, 0});
  EXPECT_EQ(ask("item_upgrade", {pkg, L(signet), Value::array({L(other)})}, [] { return false; }),
            gameserver::errorNo(Refusal::NotAMaterial));
  EXPECT_EQ(ask("item_upgrade", {pkg, L(stones), Value::array({L(stones)})}, [] { return false; }),
            gameserver::errorNo(Refusal::NoSuchPiece));
  EXPECT_EQ(ask("item_upgrade", {pkg, L(signet), Value::array({L(stones)})}, [&] { return worn() == 1501021; }), 0);
  EXPECT_EQ(bag.countOf(alice, kStone), 3) << "only the two stones the recipe asks";
  EXPECT_EQ(bag.countOf(alice, 4081002), 5);
}

TEST_F(KillGodServerTest, RunesAreInlaidDecomposedAndReplacedOnlyAsNamed) {
  const int64_t purple = bag.put(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 1, 8014001);
  const int64_t blue = bag.put(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 2, 8013001);
  const int64_t slot7 = bag.put(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 3, 8073001);
  const int64_t stone = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, kStone, 1);
  killGod.setRecord(alice, {10, 0});
  ASSERT_NO_FATAL_FAILURE(enter());
  auto wornAt = [&](int64_t grid) {
    const auto w = bag.package(alice, PT::PACKEGE_TYPE_TEXTURE);
    return w.count(grid) ? w.at(grid).id : 0;
  };
  EXPECT_EQ(ask("inlaid_texture", {L(1), L(purple)}, [] { return false; }), gameserver::errorNo(Refusal::RuneSlotClosed))
      << "a never-merged server opens no slot";
  runes.setMerges(2, 1);
  EXPECT_EQ(ask("inlaid_texture", {L(2), L(purple)}, [] { return false; }), gameserver::errorNo(Refusal::RuneSlotClosed))
      << "not the rune's slot";
  EXPECT_EQ(ask("inlaid_texture", {L(7), L(slot7)}, [] { return false; }), gameserver::errorNo(Refusal::RuneSlotClosed))
      << "slot 7 wants stage 2";
  EXPECT_EQ(ask("inlaid_texture", {L(1), L(stone)}, [] { return false; }), gameserver::errorNo(Refusal::NoSuchRune));
  EXPECT_EQ(ask("inlaid_texture", {L(1), L(purple)}, [&] { return wornAt(1) == purple; }), 0);

  // Each id once, each a stored rune; a refused decompose destroys nothing.
  EXPECT_EQ(ask("resolve_texture", {Value::array({L(blue), L(blue)})}, [] { return false; }), gameserver::errorNo(Refusal::NoSuchRune));
  EXPECT_EQ(ask("resolve_texture", {Value::array({L(blue), L(purple)})}, [] { return false; }), gameserver::errorNo(Refusal::NoSuchRune))
      << "a worn rune is not in the store";
  EXPECT_TRUE(bag.itemOf(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, blue));
  EXPECT_EQ(ask("resolve_texture", {Value::array({L(blue)})}, [&] { return runes.essence(alice) == 60; }), 0);
  EXPECT_FALSE(bag.itemOf(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, blue));

  // Replacement: the ordinals count in the attribute lists as stored, unknown keys included.
  const int64_t mainId = bag.put(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 4, 8013001);
  const int64_t secId = bag.put(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 5, 8014001);
  bag.shape(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, mainId, [](gameserver::Bag::Item& i) { i.attrs = {50999, 20000, 30001}; });
  bag.shape(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, secId, [](gameserver::Bag::Item& i) { i.attrs = {90001, 150003}; });
  runes.setEssence(alice, 500);
  setCoins(100000);
  auto mainAttrs = [&] { return bag.itemOf(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, mainId)->second.attrs; };
  EXPECT_EQ(ask("reset_texture", {L(secId), L(mainId), L(1), L(2)}, [] { return false; }), gameserver::errorNo(Refusal::BadReplacement))
      << "key 1 may replace only the main rune's own key 1";
  EXPECT_EQ(ask("reset_texture", {L(secId), L(mainId), L(3), L(1)}, [] { return false; }), gameserver::errorNo(Refusal::BadReplacement))
      << "past the list";
  EXPECT_EQ(ask("reset_texture", {L(secId), L(mainId), L(1), L(3)}, [&] { return mainAttrs()[2] == 90001; }), 0);
  EXPECT_EQ(mainAttrs(), (std::vector<int64_t>{50999, 20000, 90001})) << "another attribute was replaced";
  EXPECT_FALSE(bag.itemOf(alice, PT::PACKEGE_TYPE_TEXTURE_STORAGE, secId)) << "the second rune is consumed";
  EXPECT_EQ(runes.essence(alice), 400);
}

}  // namespace

// Signets go into their own slot, slaughter pieces into theirs (a second
// bracelet or ring into its pair's), only of the role's profession and sex
// and once the kill-god stage reaches the piece's.
TEST_F(KillGodServerTest, SignetsAndSlaughterPiecesArePutOnInTheirSlotsOnceTheStageAllows) {
  killGod.setRecord(alice, {11, 0});  // stage 2
  ASSERT_NO_FATAL_FAILURE(enter());
  struct Case {
    const char* what;
    int64_t package, slot, type, refusal;
  } cases[] = {
      {"a level-2 weapon at stage 2", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 1, 1601021, 0},
      {"a level-3 weapon wants stage 3", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 1, 1601031, gameserver::errorNo(Refusal::KillGodStageShort)},
      {"the mage's weapon", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 1, 1601014, gameserver::errorNo(Refusal::KillerPieceUnfit)},
      {"the warrior woman's armour", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 2, 1602013, gameserver::errorNo(Refusal::KillerPieceUnfit)},
      {"the warrior man's armour", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 2, 1602012, 0},
      {"a bracelet in the left slot", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 5, 1605011, 0},
      {"a second bracelet in the right slot", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 6, 1605011, 0},
      {"a bracelet in a ring's slot", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 7, 1605011, gameserver::errorNo(Refusal::KillerPieceUnfit)},
      {"a signet in its slot", PT::PACKEGE_TYPE_STAMP_EQUIP, 1, 1501011, 0},
      {"a signet in another slot", PT::PACKEGE_TYPE_STAMP_EQUIP, 2, 1501011, gameserver::errorNo(Refusal::KillerPieceUnfit)},
      {"a signet among the slaughter pieces", PT::PACKEGE_TYPE_MASSACRE_EQUIP, 3, 1503011, gameserver::errorNo(Refusal::NoSuchPiece)},
  };
  int64_t grid = 10;
  for (const Case& c : cases) {
    const int64_t id = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, ++grid, c.type);
    auto worn = [&] {
      const auto pkg = bag.package(alice, c.package);
      auto it = pkg.find(c.slot);
      return it != pkg.end() && it->second.id == id;
    };
    EXPECT_EQ(ask("wear_equip", {L(c.package), L(c.slot), L(id)}, worn), c.refusal) << c.what;
    EXPECT_EQ(worn(), c.refusal == 0) << c.what;
  }
}

namespace {

// The signet skill's cleave: a role wearing all six signets is told of it on
// every fifth blow it lands, one with five signets never.
TEST_F(KillGodServerTest, AllSixSignetsCleaveOnEveryFifthBlow) {
  for (int64_t slot = 1; slot <= 5; ++slot) bag.put(alice, PT::PACKEGE_TYPE_STAMP_EQUIP, slot, 1501001 + slot * 10 - 10);
  ASSERT_NO_FATAL_FAILURE(enter());
  auto blows = [&](int n) {
    server.withWorld([&](gameserver::World& w) {
      gameserver::World::Player* pl = w.mutablePlayerByRole(alice);
      ASSERT_NE(pl, nullptr);
      const gameserver::World::Monster beast{};
      for (int i = 0; i < n; ++i)
        for (const auto& watch : w.damageWatchers) watch(*pl, beast, 10, 0);
    });
  };
  blows(10);
  p.pumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(seen("trigger_passive_skill"), 0u) << "five signets cleave";
  bag.put(alice, PT::PACKEGE_TYPE_STAMP_EQUIP, 6, 1501051);
  blows(4);
  p.pumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(seen("trigger_passive_skill"), 0u) << "a cleave before the fifth blow";
  blows(1);
  ASSERT_TRUE(p.pumpUntil([&] { return seen("trigger_passive_skill") == 1; }));
  EXPECT_EQ(p.await("trigger_passive_skill").values.at(0).asInt(), 54000);
  blows(5);
  EXPECT_TRUE(p.pumpUntil([&] { return seen("trigger_passive_skill") == 2; }));
}

}  // namespace
