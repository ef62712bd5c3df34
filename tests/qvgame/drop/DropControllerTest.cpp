// The drops in view on a small drawn field with the main player on cell
// (3, 3): ownership and the cell index, pickups at the feet and on a stop,
// giving a drop up to another player, the pick-up settings' candidates, the
// quick pick and the object pool, with what leaves the socket read back by
// the stand-in game server.
#include "qvgame/drop/DropController.h"

#include <gtest/gtest.h>

#include "core/base/EventBus.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneHelpersFixture.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/set/constData/setConst.h"

namespace {

using core::Value;
using game::DropController;
namespace S = game::setConst;
using namespace SceneConsts::DROP_TYPE;

// Feeds drops to DropController as scene events and compares three things it keeps apart: all
// drops in view, one drop per map cell, and the candidates for automatic pickup. Requests to the
// server are read from the recorded messages. The controller's state is static, so the fixture
// resets it around each test. Candidates appear only after a test has handed over settings, while
// the cell index works without them.
constexpr int64_t kSword = 1101001;        // equipment, level 12
constexpr int64_t kLowSword = 1101002;     // equipment without a level
constexpr int64_t kSaddle = 6100001;       // mount secondary equipment, quality 3
constexpr int64_t kWingPiece = 6000001;    // wing secondary equipment
constexpr int64_t kPotion = 2101001;       // a plain item
// The fixture's team check answers yes for kMate alone, so kStranger stands for a player outside
// the team.
constexpr int64_t kStranger = 55, kMate = 56;

class DropControllerTest : public SceneHelpers {
 protected:
  // The base comes first, then the item tables, which must exist before a drop is added. The reset
  // clears static state an earlier test left, and the recorded messages are cleared last so that a
  // test counts only its own requests.
  void SetUp() override {
    SceneHelpers::SetUp();
    writeTable("ItemBaseData", "{ name = \"\", animation = 0, gender_require = 0, name_color = 1, level_require = 0, color_effect = 0 }");
    writeTable("ItemTypeData",
               "{ [1101001] = { itemtype = 1101001, name = \"铁剑\", name_color = 2, level_require = 12 },"
               "  [1101002] = { itemtype = 1101002, name = \"木剑\", name_color = 1, level_require = 0 },"
               "  [6100001] = { itemtype = 6100001, name = \"马鞍\", name_color = 3, level_require = 50 },"
               "  [6000001] = { itemtype = 6000001, name = \"羽片\", name_color = 4, level_require = 50 },"
               "  [2101001] = { itemtype = 2101001, name = \"药水\" } }");
    DropController::dtor();
    DropController::listen();
    DropController::services().isTeamMember = [](int64_t id) { return id == kMate; };
    game::AIController::setAIState(game::AI_STATA_NONE);
    game::AIController::idleMainPlayer() = [this] { ++idles; };
    clearSent();
  }
  // The idle hook captures this fixture and sits in static storage, so it has to be emptied before
  // the fixture is destroyed; a later call would otherwise use a dead object.
  void TearDown() override {
    DropController::services().isTeamMember = nullptr;
    game::AIController::idleMainPlayer() = nullptr;
    game::AIController::setAIState(game::AI_STATA_NONE);
    DropController::dtor();
    SceneHelpers::TearDown();
  }
  // Sends the drop through the event bus, as the controller listens there. A positive protectedFor
  // becomes an absolute server time, so 2 means two seconds from now; 0 sends a timeout of 0, for
  // a drop without protection. Owner 0 means nobody's drop.
  static void add(int64_t id, int gx, int gy, int64_t owner = 0, int type = DT_ITEM, int64_t item = kPotion,
                  double protectedFor = 0) {
    const double until = protectedFor > 0 ? game::GameData::instance().getServerTime() + protectedFor : 0;
    core::EventBus::instance().dispatchEvent(
        core::Event::AddSceneDrops,
        Value::table({{"mapitem_id", id}, {"itemtype", item}, {"pos_x", gx}, {"pos_y", gy}, {"type", type},
                      {"data", 1}, {"idOwner", owner}, {"ownerTimeout", until}}));
  }
  static void remove(int64_t id) { core::EventBus::instance().dispatchEvent(core::Event::RemoveSceneDrop, Value(id)); }
  // Collects the first argument of each recorded pick_item request in sending order, so a test can
  // check both which drops were asked for and that none was asked for twice.
  std::vector<int64_t> picked() {
    std::vector<int64_t> ids;
    for (const auto& r : sent("pick_item")) ids.push_back(r.args[0].asInt());
    return ids;
  }
  // Every kind ticked, equipment from `minLevel`, mount pieces from `minColour`.
  static Value settings(std::optional<int64_t> minLevel = 0, std::optional<int64_t> minColour = 0, bool on = true) {
    // Turning the switch off changes this one key only; the kinds below stay ticked.
    Value v = Value::table({{S::SQ_GET_ID, on ? 1 : 0}});
    for (int64_t k : S::CHECK_BTN_INDEX_TO_ID2) v.set(k, 1);
    // An empty optional leaves the key out, which differs from 0: with minimum 0 the sword is a
    // candidate, with no minimum it is not.
    if (minLevel) v.set(S::SQ_CKECK_ID + 11, *minLevel);
    if (minColour) v.set(S::SQ_CKECK_ID + 12, *minColour);
    return v;
  }
  int idles = 0;
};

// The player stands on (3, 3), so drop 1 is requested as soon as it arrives, while drop 2, one
// cell away, is not. The request is also noted on the drop itself through getHavaGet.
TEST_F(DropControllerTest, ADropAtTheFeetIsAskedForAtOnceWhateverTheSwitch) {
  DropController::onSetDropChange(settings(0, 0, /*on=*/false));
  add(1, 3, 3);
  add(2, 4, 3);
  EXPECT_EQ(picked(), std::vector<int64_t>{1});
  EXPECT_EQ(DropController::getAllDropVo().at(1)->getHavaGet(), 1);
  EXPECT_EQ(DropController::getAllDropVo().at(2)->getHavaGet(), 0);
  EXPECT_TRUE(DropController::getDropDatas().empty()) << "the switch is off";
}

// A cell remembers one drop. The second add on (5, 5) takes the place of the first, so the stop
// asks for 2 alone, and the stop on the empty (6, 6) sends nothing. Drop 1 stays in view all the
// same.
TEST_F(DropControllerTest, TheCellIndexKeepsTheLaterDropAndAStopAsksOnlyForIt) {
  add(1, 5, 5);
  add(2, 5, 5);
  DropController::doGetDrop(5, 5);
  DropController::doGetDrop(6, 6);
  EXPECT_EQ(picked(), std::vector<int64_t>{2});
  remove(1);
  EXPECT_EQ(DropController::dropOn(5, 5), nullptr) << "removing either drop clears the cell";
  // Removing drop 1 emptied the cell that pointed at drop 2, yet drop 2 itself is still in view.
  EXPECT_EQ(DropController::getAllDropVo().count(2), 1u);
  // A second record for an id in view replaces the drop in full.
  auto old = DropController::getAllDropVo().at(2);
  add(2, 6, 6);
  EXPECT_TRUE(old->isDestroyed());
  EXPECT_EQ(DropController::dropOn(6, 6)->getId(), 2);
  remove(99);  // not in view: nothing
  EXPECT_EQ(DropController::getAllDropVo().size(), 1u);
}

// Ownership is decided by the player's relation to the owner and by time: the stranger's drop is
// held back for 2 seconds, while the mate's and the player's own are open at once despite their
// 60.
TEST_F(DropControllerTest, AStrangersProtectedDropJoinsTheListsWhenItsProtectionEnds) {
  DropController::onSetDropChange(settings());
  add(1, 3, 3, kStranger, DT_ITEM, kPotion, 2);
  add(2, 5, 5, kMate, DT_ITEM, kPotion, 60);
  add(3, 6, 5, game::MainPlayData::instance().playerId, DT_ITEM, kPotion, 60);
  EXPECT_EQ(DropController::dropOn(3, 3), nullptr);
  EXPECT_EQ(DropController::getDropDatas().count(1), 0u);
  EXPECT_TRUE(picked().empty());
  EXPECT_NE(DropController::dropOn(5, 5), nullptr) << "a team mate's drop is the player's too";
  EXPECT_NE(DropController::dropOn(6, 5), nullptr);
  // Time runs past the first drop's 2 seconds. No new event arrives, so the controller itself has
  // to notice the end, fill both lists and ask for the drop under the player.
  frame(3 * 60);
  EXPECT_NE(DropController::dropOn(3, 3), nullptr);
  EXPECT_EQ(DropController::getDropDatas().count(1), 1u);
  EXPECT_EQ(picked(), std::vector<int64_t>{1}) << "it lies at the player's feet";
}

// Who stops on the cell of which drop, and whether the cell is given up.
TEST_F(DropControllerTest, AnotherPlayersStopGivesUpOnlyADropThatPlayerWillGet) {
  struct Case {
    const char* what;
    int64_t owner;
    int64_t stopper;
    bool givenUp;
  };
  const int64_t me = game::MainPlayData::instance().playerId;
  // A stranger cannot take the player's protected drop, so his stop changes nothing. A team mate
  // can take it, and anyone can take a free one, so in those cases the drop counts as lost.
  const Case cases[] = {{"a stranger on my drop", me, kStranger, false},
                        {"a team mate on my drop", me, kMate, true},
                        {"a stranger on a free drop", 0, kStranger, true}};
  int64_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh id for each case keeps a give-up mark left by an earlier case from answering for
    // this one.
    ++id;
    DropController::onSetDropChange(settings());
    add(id, 7, 7, c.owner, DT_ITEM, kPotion, c.owner ? 60 : 0);
    // Automatic play is aimed at this very drop, so giving it up must also clear the target and
    // idle the player once.
    game::AIController::setAIState(game::AI_STATA_KILLLMONSTER, Value::table({{"pickTarget", id}, {"pick", 1.0}}));
    const int idlesBefore = idles;
    DropController::setCantDrop(c.stopper, 7, 7);
    EXPECT_EQ(DropController::dropOn(7, 7) == nullptr, c.givenUp);
    EXPECT_EQ(DropController::isCantDrop(id), c.givenUp);
    EXPECT_EQ(game::AIController::aiData().get("pickTarget").isNil(), c.givenUp);
    EXPECT_EQ(idles - idlesBefore, c.givenUp ? 1 : 0);
    EXPECT_EQ(DropController::getDropDatas().count(id), 1u) << "still a candidate and in view";
    remove(id);
  }
}

TEST_F(DropControllerTest, ACandidateLeavingTellsAutomaticPlayWhenItWasTheTarget) {
  DropController::onSetDropChange(settings());
  add(1, 5, 5);
  // Arrived and waited 0.3 s: 0.1 s of the wait is left.
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER, Value::table({{"pickTarget", 1}, {"pick", 0.7}}));
  remove(1);
  EXPECT_TRUE(game::AIController::aiData().get("pickTarget").isNil());
  // The wait started at 0.7 and ends just below zero; the tolerance covers floating-point
  // rounding.
  EXPECT_NEAR(game::AIController::aiData().get("pick").asNumber(), -0.1, 1e-9);
  EXPECT_TRUE(DropController::getDropDatas().empty());
}

// Which drops the settings make candidates of automatic pickup.
TEST_F(DropControllerTest, ThePickUpSettingsChooseTheCandidates) {
  struct Case {
    const char* what;
    Value settings;
    int type;
    int64_t item;
    bool candidate;
  };
  // Each settings() call builds its own table, so unticking a kind here does not reach the other
  // cases.
  Value noSaddles = settings(0, 0);
  noSaddles.set(S::SQ_CKECK_ID + 8, 0);
  Value noPotions = settings();
  noPotions.set(S::SQ_CKECK_ID + 5, 0);
  // The sword's level 12 passes minimum 10 and fails 20, while the level 0 sword passes even 9000.
  // The saddle's quality 3 passes minimum 3 and fails 4. The wing piece has quality 4 and still
  // passes minimum 9, because only its kind is asked.
  const Case cases[] = {
      {"equipment above the minimum level", settings(10), DT_ITEM, kSword, true},
      {"equipment below the minimum level", settings(20), DT_ITEM, kSword, false},
      {"equipment without a level, any minimum", settings(9000), DT_ITEM, kLowSword, true},
      {"equipment with no minimum level set", settings(std::nullopt), DT_ITEM, kSword, false},
      {"equipment with minimum 0", settings(0), DT_ITEM, kSword, true},
      {"a mount piece of the minimum quality", settings(0, 3), DT_ITEM, kSaddle, true},
      {"a mount piece below the minimum quality", settings(0, 4), DT_ITEM, kSaddle, false},
      {"a wing piece goes by its item kind, not by quality", settings(0, 9), DT_ITEM, kWingPiece, true},
      {"a wing piece with its item kind unticked", noSaddles, DT_ITEM, kWingPiece, false},
      {"a plain item of a ticked kind", settings(), DT_ITEM, kPotion, true},
      {"a plain item of an unticked kind", noPotions, DT_ITEM, kPotion, false},
      {"copper", settings(), DT_COPPER, 0, true},
      {"nothing before the settings arrive", Value::table(), DT_COPPER, 0, false},
  };
  int64_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    // The reset drops the settings and drops of the case before but leaves the event listeners in
    // place, so add() still reaches the controller without another listen().
    DropController::dtor();
    // The empty table stands for settings that never came: nothing is handed over, and the
    // controller stays as the reset left it.
    if (!c.settings.get(S::SQ_GET_ID).isNil()) DropController::onSetDropChange(c.settings);
    add(id, 6, 6, 0, c.type, c.item);
    // getDropVoById looks among the candidates only; the cell check below finds the drop in every
    // case, candidate or not.
    EXPECT_EQ(DropController::getDropVoById(id) != nullptr, c.candidate);
    EXPECT_NE(DropController::dropOn(6, 6), nullptr) << "the walking pickup does not ask the settings";
  }
}

TEST_F(DropControllerTest, TheSwitchEmptiesTheCandidatesAndRebuildsThemFromTheDropsInView) {
  DropController::onSetDropChange(settings());
  add(1, 5, 5);
  add(2, 6, 5, kStranger, DT_ITEM, kPotion, 60);
  add(3, 7, 5, 0, DT_COPPER, 0);
  EXPECT_EQ(DropController::getDropDatas().size(), 2u);
  // Only the candidate list is emptied. The drops stay in view, and switching on again rebuilds
  // the list from them without new add events.
  DropController::onSetDropChange(settings(0, 0, /*on=*/false));
  EXPECT_FALSE(DropController::canGet());
  EXPECT_TRUE(DropController::getDropDatas().empty());
  EXPECT_FALSE(DropController::getType().empty()) << "the kinds stay while off";
  DropController::onSetDropChange(settings());
  std::vector<int64_t> ids;
  for (const auto& [id, drop] : DropController::getDropDatas()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 3})) << "the stranger's drop stays out";
}

// The quick pick ignores ownership and settings: none were handed over, and the stranger's
// protected drop is listed as well. With nothing in view the request still goes out, carrying an
// empty list.
TEST_F(DropControllerTest, TheQuickPickAsksForEveryDropInViewAndAnEmptyListWithoutOne) {
  DropController::getCanQuickPick();
  add(4, 5, 5);
  add(9, 6, 5, kStranger, DT_ITEM, kPotion, 60);
  DropController::getCanQuickPick();
  auto picks = sent("quick_pick");
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].args[0].size(), 0u);
  ASSERT_EQ(picks[1].args[0].size(), 2u);
  // Lists inside a Value count from 1.
  EXPECT_EQ(picks[1].args[0].get(1).asInt(), 4);
  EXPECT_EQ(picks[1].args[0].get(2).asInt(), 9);
}

TEST_F(DropControllerTest, LeavingTheMapEmptiesTheListsAndTheResetAlsoTheSettings) {
  DropController::onSetDropChange(settings(0, 0, /*on=*/false));
  add(1, 5, 5);
  auto drop = DropController::getAllDropVo().at(1);
  DropController::clearSceneDrop();
  EXPECT_TRUE(drop->isDestroyed());
  EXPECT_EQ(DropController::dropOn(5, 5), nullptr);
  EXPECT_FALSE(DropController::canGet()) << "the switch stays over a map change";
  DropController::dtor();
  // After a reset the switch is on but no kind is ticked, so there are still no candidates until
  // settings arrive.
  EXPECT_TRUE(DropController::canGet());
  EXPECT_TRUE(DropController::getType().empty());
}

// Starts hidden, so a true value later proves that the pool itself called setVisible.
struct FakeDropObject : game::PooledDropObject {
  void setVisible(bool v) override { visible = v; }
  bool visible = false;
};

TEST_F(DropControllerTest, ThePoolHandsBackTheLastObjectPutInAndMakesOneWhenEmpty) {
  // The pool is static and may hold objects from earlier use, so it is drained before counting;
  // the null factory is not needed while an object is left.
  int made = 0;
  auto make = [&made]() -> std::shared_ptr<game::PooledDropObject> {
    ++made;
    return std::make_shared<FakeDropObject>();
  };
  while (DropController::pooledObjects() > 0) DropController::getDropCach(nullptr);
  auto a = DropController::getDropCach(make);
  auto b = DropController::getDropCach(make);
  EXPECT_EQ(made, 2);
  // Objects come back last in, first out: a then b go in, b then a come out. Putting in null adds
  // nothing, so the pool holds two. An object is hidden on its way in and shown on its way out.
  DropController::removeDroptoCach(a);
  DropController::removeDroptoCach(b);
  DropController::removeDroptoCach(nullptr);
  EXPECT_FALSE(static_cast<FakeDropObject&>(*b).visible);
  EXPECT_EQ(DropController::pooledObjects(), 2u);
  EXPECT_EQ(DropController::getDropCach(make), b);
  EXPECT_TRUE(static_cast<FakeDropObject&>(*b).visible);
  EXPECT_EQ(DropController::getDropCach(make), a);
  EXPECT_EQ(made, 2);
}

}  // namespace
