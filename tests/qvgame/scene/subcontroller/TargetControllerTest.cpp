// The attack rules across PK modes, camps, teams and guilds, and the searches
// built on them (nearest monster with its bias, drops with their tries, the
// next target in turn, the warrior's lunge and half-moon counts).
#include "support/TeamMembers.h"
#include "qvgame/scene/subcontroller/TargetController.h"

#include <gtest/gtest.h>

#include "core/base/Runtime.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/subcontroller/FakeCombat.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/tip/TipController.h"

namespace {

using namespace combat_test;
using game::TargetController;
namespace PK = GameConsts::PK_MODE;
namespace ST = ObjectConsts::STATUS_TYPE;

// Checks who may be attacked and which target each search picks, through static TargetController
// calls that read a fake combat world. SetUp makes a main player of camp 1 and guild 100 at the
// origin, in peace mode; tests then add actors, change the mode with pk() and compare answers. The
// rules also read state outside that world, namely the PK mode, team members, the bag and the
// scene's drops, so the runtime is rebuilt on both sides of a test. Where distances compete,
// positions are chosen so that the nearest candidate loses unless the rule under test lets it win.
class TargetControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    world = std::make_shared<FakeCombat>();
    scene::setCombatWorld(world);
    world->me->setCamp(1);
    world->me->setGuildId(100);
    world->me->setPosition(0, 0);
    // Gives the main player a scene object too; tests later set its safe flag and its current
    // target through the same call.
    world->so(FakeCombat::kMe);
    pk(PK::PKSAFE_PEACE);
  }
  void TearDown() override {
    // The order matters: the rules lose the world first, the bag is withdrawn before its last
    // reference goes, and the world is released before the pool drains so that the pool holds the
    // last references to the nodes. The runtime is rebuilt once nothing here uses it.
    scene::setCombatWorld(nullptr);
    if (bag_) bag_->withdraw();
    bag_.reset();
    world.reset();
    // The fake actors' nodes were handed out autoreleased; no director drains here.
    engine::AutoreleasePool::instance().drain();
    core::Runtime::rebuild();
  }
  // The bag as the server reports it: its capacity and occupied grids.
  void bagRoom(int capacity, int used) {
    // Created on first use, since a single test needs a bag; later calls reuse the controller and
    // reset its model.
    if (!bag_) {
      bag_ = core::create<game::BagController>(game::ModuleId::Bag);
      bag_->init();
    }
    game::BagModel& m = bag_->model();
    m.reset();
    constexpr int kBag = GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL;
    // Capacity comes first, then the size report is opened and closed for the same package.
    // bagRoom(10, 10) therefore leaves no free grid.
    m.package_base_info(core::Value::table({{"package_type", core::Value(kBag)}, {"capacity", core::Value(capacity)}}));
    m.package_size_begin(kBag, used);
    m.package_size_end(kBag);
  }
  std::shared_ptr<game::BagController> bag_;
  void pk(int mode) { game::MainPlayData::instance().pkMode = mode; }
  std::vector<std::string> tips() const { return game::TipController::instance().tips(); }

  std::shared_ptr<FakeCombat> world;
};

// How a player stands to the main player.
struct Other {
  const char* what;
  int64_t camp;
  // An empty value leaves the fake player's guild untouched, while 0 is set explicitly and stands
  // for having no guild.
  std::optional<int64_t> guild;
  bool teamMate;
  int status;  // a status bit it carries, -1 for none
};

TEST_F(TargetControllerTest, ThePkModeDecidesWhichPlayersMayBeAttacked) {
  const Other others[] = {
      {"stranger of my camp and guild", 1, 100, false, -1},
      {"player of another camp", 2, 100, false, -1},
      {"player of another guild", 1, 200, false, -1},
      {"player without a guild", 1, 0, false, -1},
      {"team mate", 1, 100, true, -1},
      {"red name", 1, 100, false, ST::STATUS_REDNAME},
      {"yellow name", 1, 100, false, ST::STATUS_YELLOWNAME},
      {"criminal", 1, 100, false, ST::STATUS_CRIME},
  };
  // Expected per mode, in the order of the players above.
  const std::map<int, std::vector<bool>> expected = {
      {PK::PKSAFE_PEACE, {false, false, false, false, false, false, false, false}},
      {PK::PKSAFE_FREE, {true, true, true, true, true, true, true, true}},
      {PK::PKSAFE_GOOD_EVIL, {false, false, false, false, false, true, true, true}},
      {PK::PKSAFE_TEAM, {true, true, true, true, false, true, true, true}},
      {PK::PKSAFE_GUILD, {false, false, true, true, false, false, false, false}},
      {PK::PKSAFE_CAMP, {false, true, false, false, false, false, false, false}},
      {PK::PKSAFE_ALL, {false, false, false, false, false, false, false, false}},
  };
  std::set<int64_t> mates;
  std::vector<std::shared_ptr<PlayerVo>> players;
  for (size_t i = 0; i < std::size(others); ++i) {
    // The ids follow the table order, 100 for the first row and 107 for the last, and all the
    // players share one cell that is not marked safe.
    auto p = world->player(100 + int64_t(i), {96, 0});
    p->setCamp(others[i].camp);
    if (others[i].guild) p->setGuildId(*others[i].guild);
    // The status is a bit index and the mask's first word is a double: index 3 would become 8.0.
    // The shift works on 32 bits, so an index has to stay below 32.
    if (others[i].status >= 0) p->setStatusMask({double(1u << others[i].status)});
    if (others[i].teamMate) mates.insert(p->id);
    players.push_back(p);
  }
  testhost::setTeamMembers(mates);
  // Answers are matched to players by index without a bounds check, so a new row in `others` needs
  // a new entry in every mode's list. Each player is asked for by pointer and by id, and both must
  // agree.
  for (const auto& [mode, answers] : expected) {
    pk(mode);
    for (size_t i = 0; i < players.size(); ++i) {
      EXPECT_EQ(TargetController::checkIsTargetCanAttack(players[i].get()), answers[i])
          << "mode " << mode << ": " << others[i].what;
      EXPECT_EQ(TargetController::checkIsTargetIdCanAttack(players[i]->id), answers[i]);
    }
    // Asked in every mode, including free mode, where all the other players may be attacked.
    EXPECT_FALSE(TargetController::checkIsTargetCanAttack(world->me.get())) << "never the main player itself";
  }
}

// The loner is the telling case: neither side has a guild, so a rule that merely compared guild
// ids would find them equal and spare it.
TEST_F(TargetControllerTest, AMainPlayerWithoutAGuildMayAttackEveryGuildInGuildMode) {
  world->me->setGuildId(0);
  pk(PK::PKSAFE_GUILD);
  auto guilded = world->player(20);
  guilded->setGuildId(100);
  auto loner = world->player(21);
  EXPECT_TRUE(TargetController::checkIsTargetCanAttack(guilded.get()));
  EXPECT_TRUE(TargetController::checkIsTargetCanAttack(loner.get()));
}

// Monsters follow their camp, then their guild, whatever the PK mode; carts
// only spare the main player's own; summons and pets follow their owner.
TEST_F(TargetControllerTest, MonstersCartsSummonsAndPetsFollowTheirOwnRules) {
  auto otherCamp = world->monster(30);
  otherCamp->setCamp(2);
  // The guild alone would spare this monster, so a true answer shows that the camp is looked at
  // first.
  otherCamp->setGuildId(100);  // in my guild, but the camp decides
  auto sameCamp = world->monster(31);
  sameCamp->setCamp(1);
  auto myGuild = world->monster(32);
  myGuild->setGuildId(100);
  auto otherGuild = world->monster(33);
  otherGuild->setGuildId(200);
  auto wild = world->monster(34);
  auto preview = world->monster(35);
  preview->isUIModel = true;
  auto dead = world->monster(36);
  dead->setHp(0);

  auto owner = world->player(40);
  owner->setCamp(2);
  auto pet = world->add<PetVo>(41, Pet);
  pet->masterId = 40;
  // Owner 999 does not exist in the world, so there is no player whose rules the pet could follow,
  // and the answer is no.
  auto orphanPet = world->add<PetVo>(42, Pet);
  orphanPet->masterId = 999;  // its owner is not in view
  auto summon = world->add<SummonVo>(43, Summon, {480, 320});
  summon->masterId = 40;
  auto mySummon = world->add<SummonVo>(44, Summon);
  mySummon->masterId = FakeCombat::kMe;
  mySummon->owner_id = FakeCombat::kMe;
  // The clone has the same owner as the attackable summon above, so the isFenSheng flag is what
  // spares it.
  auto clone = world->add<SummonVo>(45, Summon);
  clone->masterId = 40;
  clone->isFenSheng = true;
  auto cart = world->add<CarVo>(46, Car);
  cart->masterId = 40;
  auto myCart = world->add<CarVo>(47, Car);
  myCart->masterId = FakeCombat::kMe;

  // The expected answers in peace mode and in camp mode. Equal values mark a rule that ignores the
  // mode; for the pet and the summon of player 40 they differ, because that owner is of another
  // camp.
  struct Case {
    const char* what;
    ObjectVo* vo;
    bool peace, camp;
  };
  const Case cases[] = {
      {"monster of another camp in my guild", otherCamp.get(), true, true},
      {"monster of my camp", sameCamp.get(), false, false},
      {"camp-less monster of my guild", myGuild.get(), false, false},
      {"camp-less monster of another guild", otherGuild.get(), true, true},
      {"wild monster", wild.get(), true, true},
      {"preview monster", preview.get(), false, false},
      {"dead monster", dead.get(), false, false},
      {"pet of a player of another camp", pet.get(), false, true},
      {"pet whose owner is out of view", orphanPet.get(), false, false},
      {"summon of a player of another camp", summon.get(), false, true},
      {"my own summon", mySummon.get(), false, false},
      {"a clone", clone.get(), false, false},
      {"another player's cart", cart.get(), true, true},
      {"my own cart", myCart.get(), false, false},
  };
  for (const Case& c : cases) {
    pk(PK::PKSAFE_PEACE);
    EXPECT_EQ(TargetController::checkIsTargetCanAttack(c.vo), c.peace) << "peace: " << c.what;
    pk(PK::PKSAFE_CAMP);
    EXPECT_EQ(TargetController::checkIsTargetCanAttack(c.vo), c.camp) << "camp: " << c.what;
  }
  EXPECT_TRUE(TargetController::checkIsMonsterCanAttack(30));
  EXPECT_FALSE(TargetController::checkIsMonsterCanAttack(40)) << "a player is not a monster";
  EXPECT_FALSE(TargetController::checkIsTargetIdCanAttack(12345)) << "not in the scene model";

  // A summon on a safe cell is spared.
  world->safeCells.insert({480, 320});
  // The loop ended in camp mode, where this summon was attackable, so the safe cell is the one
  // thing that has changed.
  EXPECT_FALSE(TargetController::checkIsTargetCanAttack(summon.get()));
}

TEST_F(TargetControllerTest, InASafeAreaOnlyMonstersAndOtherPlayersCartsStayAttackable) {
  // Free mode allows every player, so a refusal below can come only from the safe area.
  pk(PK::PKSAFE_FREE);
  auto player = world->player(50, {96, 0});
  auto summon = world->add<SummonVo>(51, Summon);
  summon->masterId = 50;
  auto cart = world->add<CarVo>(52, Car);
  cart->masterId = 50;
  auto monster = world->monster(53);
  ASSERT_TRUE(TargetController::checkIsTargetCanAttack(player.get()));
  // This flag says that the main player stands in safety; the check further down clears it and
  // marks the other player's cell instead, to test the two causes apart.
  world->so(FakeCombat::kMe).safe = true;
  EXPECT_FALSE(TargetController::checkIsTargetCanAttack(player.get()));
  EXPECT_FALSE(TargetController::checkIsTargetCanAttack(summon.get()));
  EXPECT_TRUE(TargetController::checkIsTargetCanAttack(cart.get()));
  EXPECT_TRUE(TargetController::checkIsTargetCanAttack(monster.get()));
  // A player standing on a safe cell is spared too.
  world->so(FakeCombat::kMe).safe = false;
  world->safeCells.insert({96, 0});
  EXPECT_FALSE(TargetController::checkIsTargetCanAttack(player.get()));
}

TEST_F(TargetControllerTest, TheNearestMonsterWeighsItsKindAndTheSearchByIdDoesNot) {
  world->monster(60, {1000, 0}, 2, 3003);
  world->monster(61, {10, 0}, 0, 3001);
  // The score is the squared distance less a bonus for the kind, and the lowest wins: 1000^2 -
  // 200,000,000 = -199,000,000 against 10^2 = 100.
  EXPECT_EQ(TargetController::getNearestMonster(), 60) << "1,000,000 - 200,000,000 beats 100";
  // The search matches the last argument given to monster(), not the scene id, and returns the
  // scene id.
  EXPECT_EQ(TargetController::getNearestMonsterById(3001), 61);
  EXPECT_EQ(TargetController::getNearestMonsterById(3003), 60);
  EXPECT_FALSE(TargetController::getNearestMonsterById(9999));

  // Nothing beyond the search bound, and the tip only when asked for.
  world->forget(60);
  world->forget(61);
  world->monster(62, {40000, 0});
  EXPECT_FALSE(TargetController::getNearestMonster(false));
  // Has to be checked before the call with true, which adds the tip to the same list.
  EXPECT_TRUE(tips().empty());
  EXPECT_FALSE(TargetController::getNearestMonster(true));
  EXPECT_EQ(tips(), std::vector<std::string>{TargetController::kNoTargetTip});
}

TEST_F(TargetControllerTest, AnyTargetPrefersPlayersThenCartsThenMonsters) {
  pk(PK::PKSAFE_FREE);
  world->monster(70, {10, 0});
  auto cart = world->add<CarVo>(71, Car, {500, 0});
  cart->masterId = 99;
  // The cart is 500 away and the monster 10, so the kind is ranked before the distance.
  EXPECT_EQ(TargetController::getNearestAttTarget(), 71);
  world->player(72, {900, 0});
  EXPECT_EQ(TargetController::getNearestAttTarget(), 72);
  pk(PK::PKSAFE_PEACE);
  // Peace mode rules out the player, and the search falls back to the cart, still ahead of the
  // nearer monster.
  EXPECT_EQ(TargetController::getNearestAttTarget(), 71);
}

TEST_F(TargetControllerTest, TheCurrentPlayerTargetIsKeptOrRefusedButNeverReplaced) {
  pk(PK::PKSAFE_FREE);
  auto near = world->player(80, {10, 0});
  auto targeted = world->player(81, {500, 0});
  // The current target is the farther player, so getting 81 shows that it is kept and not searched
  // for.
  world->so(FakeCombat::kMe).target = 81;
  EXPECT_EQ(TargetController::getNearestPlayerTarget(), 81);
  targeted->setHp(0);
  EXPECT_FALSE(TargetController::getNearestPlayerTarget()) << "a dead target gives nothing, not another player";
  // With no current target the search is free again and finds the living player 10 px away.
  world->so(FakeCombat::kMe).target = std::nullopt;
  EXPECT_EQ(TargetController::getNearestPlayerTarget(), near->id);
}

TEST_F(TargetControllerTest, SwitchingWalksThroughTheMonstersNearestFirstAmongTheLeastChosen) {
  world->monster(91, {10, 0});   // A
  world->monster(92, {20, 0});   // B
  world->monster(93, {30, 0});   // C
  std::vector<int64_t> seen;
  // The choice depends on what earlier calls chose, hence ten calls in a row. The fourth and fifth
  // both give 91, so this is no plain rotation, and the list pins the exact order. A call that
  // finds nothing would show as 0.
  for (int i = 0; i < 10; ++i) seen.push_back(TargetController::getRandAttMonster().value_or(0));
  EXPECT_EQ(seen, (std::vector<int64_t>{91, 92, 93, 91, 91, 92, 93, 91, 92, 93}));
  EXPECT_FALSE(TargetController::getRandAttPlayer()) << "no attackable player in peace mode";
}

TEST_F(TargetControllerTest, TheNextDropWeighsItsTriesAndSkipsWhatCannotBeTaken) {
  namespace DT = SceneConsts::DROP_TYPE;
  // Every kind is picked up automatically (the settings' pick-up switch on).
  core::Value pickAll = core::Value::table({{game::setConst::SQ_GET_ID, 1}});
  for (int64_t k : game::setConst::CHECK_BTN_INDEX_TO_ID2) pickAll.set(k, 1);
  game::DropController::onSetDropChange(pickAll);
  // Drops of the map as the drop controller keeps them; their place, kind and
  // tries are set here.
  const auto drop = [](int64_t id, double x, int type, int tries) {
    // The record is entered as copper whatever the caller wants; the stored object is then changed
    // in place, so the search sees the position, kind and tries set below.
    game::DropController::addSceneDrop(
        core::Value::table({{"mapitem_id", id}, {"type", DT::DT_COPPER}, {"itemtype", 0}, {"data", 1}}));
    auto d = game::DropController::drops().at(id);
    d->setPosition(x, 0);
    d->dropType = type;
    d->havaGet = tries;
    return d;
  };
  auto triedTwice = drop(1, 10, DT::DT_ITEM, 2);
  auto untried = drop(2, 12000, DT::DT_ITEM, 0);
  drop(3, 1, DT::DT_ITEM, 3);  // tried three times: passed over
  auto money = drop(4, 20000, DT::DT_COPPER, 0);
  // Two tries cost 200,000,000, so drop 1 scores 200,000,100 against 144,000,000 for the untried
  // one. Drop 3 lies closest, but its three tries exclude it, and the money at 20,000 px scores
  // 400,000,000.
  EXPECT_EQ(TargetController::getNearestDrop(), untried) << "10^2 + 200,000,000 > 12,000^2";
  world->blocked.insert({12000, 0});
  EXPECT_EQ(TargetController::getNearestDrop(), triedTwice) << "a player stands on the untried one";
  bagRoom(10, 10);
  // The cell is freed again so that the full bag alone explains why the two nearer items are
  // passed over.
  world->blocked.clear();
  EXPECT_EQ(TargetController::getNearestDrop(), money) << "a full bag leaves money";
  game::DropController::clearSceneDrop();
  EXPECT_EQ(TargetController::getNearestDrop(), nullptr);
  // The drops and the pick-up settings are kept behind static calls, so the test clears them
  // itself.
  game::DropController::dtor();
}

TEST_F(TargetControllerTest, TheLungeAndTheHalfMoonCountWhatTheyWouldReach) {
  const double W = BattleConsts::GRID_LENGTH_W, H = BattleConsts::GRID_LENGTH_H;
  world->monster(201, {W * 2, 0});
  world->monster(202, {0, H});
  auto mine = world->add<SummonVo>(203, Summon);
  mine->masterId = FakeCombat::kMe;
  mine->owner_id = FakeCombat::kMe;
  // The sweeps find actors by id, so each one gets a scene object besides its entry in the model.
  world->so(201);
  world->so(202);
  world->so(203);
  // Facing right (6) at a target one cell away: the cell beyond holds monster 201.
  world->aoi[{int(W * 2), 0}] = 11;
  // The lookup has two steps: a cell's pixel position gives a handle, and the handle gives the
  // actor. Pointing handle 11 at another id changes who stands there without moving anyone.
  world->aoiActors[11] = 201;
  // The target itself counts as one and the monster in the cell beyond as the second.
  EXPECT_EQ(TargetController::getCiShaNum(6, W, 0), 2);
  world->aoiActors[11] = 203;  // my own summon does not count
  EXPECT_EQ(TargetController::getCiShaNum(6, W, 0), 1);
  // Facing right from the origin the sweep reaches (0, 1), (1, 1), (0, -1), (1, -1).
  world->aoi.clear();
  world->aoi[{0, int(H)}] = 12;
  world->aoiActors[12] = 202;
  world->aoi[{0, int(-H)}] = 13;
  world->aoiActors[13] = 203;
  // One for the target plus monster 202 at (0, 1). The summon at (0, -1) is the main player's own,
  // and the other two cells are empty.
  EXPECT_EQ(TargetController::getBanYueNum(6, 0, 0), 2);
  world->hasView = false;
  EXPECT_EQ(TargetController::getBanYueNum(6, 0, 0), 1) << "nothing is reached without the scene view";
}

}  // namespace
