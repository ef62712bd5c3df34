// The totem collection's controller against the shipped catalogue: how
// collection_info merges the records (unknown cards dropped), when a donation's
// answer greets a new card and plays the raise effect, the queries by a card's
// own item, and the star-fate queries by stage.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/LegendTotem/constData/LegendTotemConst.h"
#include "qvgame/LegendTotem/model/LegendTotemModel.h"
#include "qvgame/LegendTotem/view/LegendTotemViews.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace MT = GameConsts::MODULE_TYPE;

Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}

// Builds a server message as if it had been received: the id is looked up by name in the
// server-to-client table and the row comes from that id. The values must be in the order the
// handler reads them. An unknown name falls back to id 0.
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  const auto& table = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.id = table.idOf(name).value_or(0);
  m.row = table.row(m.id);
  m.values = std::move(values);
  return m;
}

// Each test gets a new game, but the controllers, tips, windows and player data are reached
// through singletons. SetUp and TearDown therefore reset what one test could leave for the next.
class LegendTotemControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    // The controller must be initialised before its instance is fetched below, since every test
    // works through that pointer.
    game->initController(game::ModuleId::LegendTotem);
    // The bag records built in this fixture carry role_id 7, so the player's id has to match them.
    game::MainPlayData::instance().playerId = 7;
    ctrl = game::LegendTotemController::instance();
    ASSERT_NE(ctrl, nullptr);
    // raiseEffects counts entries in the tip controller's list, so effects left from an earlier
    // test would be added to this one's.
    game::TipController::instance().clear();
  }
  void TearDown() override {
    // The windows belong to the shared UI, so a pop-up left open would make the next test's opened
    // check true. The tick afterwards lets the closing finish.
    for (const char* v : {"LegendTotemActive", "LegendTotemDetail"}) core::UI::instance().close(v);
    host.tick(0.1);
  }
  // Feeds one collection_info answer: ids, levels and a third array of ones are parallel, so ids
  // and levels must have the same length.
  void info(std::initializer_list<int64_t> ids, std::initializer_list<int64_t> levels) {
    std::vector<int64_t> nums(ids.size(), 1);
    Value n = Value::array();
    for (int64_t x : nums) n.push(Value(x));
    ctrl->collection_info(message("collection_info", {ints(ids), ints(levels), n}));
    host.tick(0.05);
  }
  // Puts `count` of an item into a normal-bag grid.
  void hold(int64_t grid, int64_t type, int64_t count, int64_t package = PT::PACKAGE_TYPE_NORMAL, Value exdata = Value()) {
    // The item_id is made from package and grid, so grid 1 of two packages gives two distinct
    // items. Holding again in the same package and grid reuses the id.
    Value rec = Value::table({{"type", Value(IT::ITEM_INFO_ADD)},
                              {"role_id", Value(7)},
                              {"package_type", Value(package)},
                              {"grid", Value(grid)},
                              {"item_id", Value(package * 1000 + grid)},
                              {"item_type", Value(type)},
                              {"flag", Value(0)},
                              {"data", Value::array({Value(1), Value(count)})}});
    game::BagController::instance()->model().synchro_item_info(rec);
    // Work that the bag change sets off, such as the badges, gets time to run before the test
    // asserts.
    host.tick(0.3);
  }
  // Counts the raise effects since SetUp cleared the list, not since the last message, so a test
  // that sends several answers sees the running total.
  static size_t raiseEffects() {
    const auto& e = game::TipController::instance().effects();
    return static_cast<size_t>(std::count_if(e.begin(), e.end(), [](const auto& x) { return x.id == 79994; }));
  }
  bool opened(const char* name) { return core::UI::instance().getOpenedUI(name) != nullptr; }
  std::shared_ptr<GameMode> game;
  game::LegendTotemController* ctrl = nullptr;
};

// A card id is its type times 100 plus its index, so 513 is type 5, card 13. Records are merged
// one by one: sending 101 alone leaves 102 at level 2.
TEST_F(LegendTotemControllerTest, RecordsMergeAndCardsOutsideTheCatalogueAreDropped) {
  info({101, 102, 9999, 513, 113}, {1, 2, 3, 1, 1});
  const auto& records = ctrl->model()->get_collection_info();
  EXPECT_EQ(records.size(), 2u) << "an id that names no card (no type 5, no card 13 of type 1) is kept";
  EXPECT_EQ(ctrl->cardLevel(102), 2);
  info({101}, {3});
  EXPECT_EQ(ctrl->cardLevel(101), 3);
  EXPECT_EQ(ctrl->cardLevel(102), 2) << "a message replaces only the cards it lists";
  EXPECT_EQ(ctrl->getTheActNumByType(1), 2);
  // The type's level is the sum over its activated cards: 3 for card 101 plus 2 for card 102.
  EXPECT_EQ(ctrl->getTheLevelByType(1), 5);
  EXPECT_EQ(ctrl->caculateAllAttr(1).second.size(), 2u);
  EXPECT_TRUE(ctrl->caculateAllAttr(2).second.empty());
}

// Two separate conditions keep a login quiet. A greeting needs a pending donation, and a raise
// effect needs an earlier level to compare with.
TEST_F(LegendTotemControllerTest, TheFirstAnswerAfterLoginGreetsNothing) {
  info({101, 102}, {1, 1});
  EXPECT_FALSE(opened("LegendTotemActive")) << "no donation is pending";
  EXPECT_EQ(raiseEffects(), 0u) << "no earlier levels";
}

TEST_F(LegendTotemControllerTest, ARaiseKeepsTheDonationUntilANewCardIsGreeted) {
  // This first answer sets the levels that the next one is compared with; without it the cards
  // would be new, not raised.
  info({101, 102, 103}, {1, 1, 1});
  // The commit names card 101 only, yet all three raises below play the effect. The answer is
  // judged by comparing levels, not by matching it to the cards donated.
  ctrl->send_collection_commit({101});
  EXPECT_TRUE(ctrl->donationPending());
  // Three cards raised: the effect three times, no pop-up, the donation still pending.
  info({101, 102, 103}, {2, 2, 2});
  EXPECT_EQ(raiseEffects(), 3u);
  EXPECT_FALSE(opened("LegendTotemActive"));
  EXPECT_TRUE(ctrl->donationPending());
  // The next card listed for the first time is greeted, and the donation ends.
  info({101, 104}, {2, 1});
  ASSERT_TRUE(opened("LegendTotemActive"));
  EXPECT_FALSE(ctrl->donationPending());
  EXPECT_EQ(host.get("LegendTotemActive/itemBG2/imgIcon").getPicture(), "ui/bossHead/1_4_head.png");
  EXPECT_EQ(host.get("LegendTotemActive/itemBG2/lab_name").getText(),
            game::LegendTotemController::card(1, 4).get("name").toText());
  // Without a donation a new card is stored silently.
  core::UI::instance().close("LegendTotemActive");
  // The pop-up must be gone before the next answer, or the check that nothing opened would find
  // the old one.
  host.tick(0.1);
  info({105}, {1});
  EXPECT_FALSE(opened("LegendTotemActive"));
  EXPECT_EQ(ctrl->cardLevel(105), 1);
}

// A card's own item type is 4100000 plus the card id, so 4100102 belongs to card 102. The bag
// holds the item of card 103 and five universal totems, while card 102 is the one activated.
TEST_F(LegendTotemControllerTest, QueriesByACardsOwnItem) {
  info({102}, {3});
  hold(1, 4100103, 1);
  hold(2, 4100901, 5);
  struct Case {
    int64_t item;
    bool act, canAct;
    // Empty for a card without a record, which keeps "not activated" apart from any real level.
    std::optional<int64_t> level;
  } cases[] = {
      {4100102, true, false, 3},              // activated
      {4100103, false, true, std::nullopt},   // not activated, its item held
      {4100104, false, false, std::nullopt},  // not activated, nothing held
      {4100901, false, false, std::nullopt},  // a universal totem names no card
      {5010001, false, false, std::nullopt},  // nor does any other item
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ctrl->judge_isAct(c.item), c.act) << c.item;
    EXPECT_EQ(ctrl->judge_isCanAct(c.item), c.canAct) << c.item;
    EXPECT_EQ(ctrl->getTuTengLevel(c.item), c.level) << c.item;
  }
  EXPECT_EQ(game::LegendTotemController::getConfByTypeId(4100102).get("id").asInt(), 102);
  EXPECT_TRUE(game::LegendTotemController::getConfByTypeId(4100901).isNil());
  EXPECT_EQ(game::LegendTotemController::getTuTengQualityColor(4100401),
            game::LegendTotemController::card(4, 1).get("color").asInt());
  EXPECT_EQ(game::LegendTotemController::getTuTengQualityColor(5010001), 1);
  EXPECT_GT(ctrl->getTuTengFight(4100102), ctrl->getTuTengFight(4100104)) << "level 3 outweighs level 1";
  EXPECT_GT(ctrl->getTuTengFight(4100104), 0) << "a card without a record shows its level-1 power";
  // Donatable items are those held in the bag: the own item of a card not yet activated and the
  // universal totem both qualify.
  EXPECT_EQ(game::LegendTotemController::getCanDonateItemTab(), (std::set<int64_t>{4100103, 4100901}));
  EXPECT_EQ(game::LegendTotemConst::WANNENG_TUTENG_TAB_INDEX().at(4100903), 3);
  // The universal totems raise the activated card of their type and activate none.
  EXPECT_EQ(ctrl->dealTheData(1, 2), (std::vector<int64_t>{102}));
  EXPECT_TRUE(ctrl->dealTheData(1, 4).empty());
  EXPECT_EQ(ctrl->dealTheData(1, 3), (std::vector<int64_t>{103}));
  EXPECT_TRUE(ctrl->dealTheData(1, 99).empty()) << "no card at that index";
  // The badges follow the bag's totems: type 1 is red, type 2 is not.
  EXPECT_TRUE(ctrl->checkRedDot(1));
  EXPECT_FALSE(ctrl->checkRedDot(2));
  EXPECT_EQ(ctrl->getCanJumpIndex(), std::optional<int64_t>(1));
  EXPECT_EQ(ctrl->getCanJumpIndex(2), std::optional<int64_t>(1)) << "a type without a badge gives 1";
}

// With no bag change yet, the jump index is empty, whereas once the badges have been worked out
// even a type without one gives 1. Callers have to handle both answers.
TEST_F(LegendTotemControllerTest, NoTypeIsRedBeforeTheBadgesAreFirstWorkedOut) {
  EXPECT_FALSE(ctrl->checkRedDot(1));
  EXPECT_FALSE(ctrl->getCanJumpIndex().has_value());
}

// Showing another card reuses the open window, so the pointer taken after the first call stays
// valid and its index changes in place.
TEST_F(LegendTotemControllerTest, TheDetailIsOpenedOnceAndRedrawnForTheNextCard) {
  game::LegendTotemController::showTotemDetailView(1, 2);
  auto* detail = dynamic_cast<game::LegendTotemDetail*>(core::UI::instance().getOpenedUI("LegendTotemDetail"));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->index(), 2);
  game::LegendTotemController::showTotemDetailView(1, 3);
  EXPECT_EQ(core::UI::instance().getOpenedUI("LegendTotemDetail"), detail);
  EXPECT_EQ(detail->index(), 3);
  game::LegendTotemController::showTotemDetailView(1, 99);
  EXPECT_EQ(detail->index(), 3) << "a card that does not exist leaves the pop-up as it was";
}

// The exchange badge is judged when the normal bag's synchronisation ends, and stays dark for the login once seen.
TEST_F(LegendTotemControllerTest, TheExchangeLatchIsSetAtTheBagsSynchronisationOnly) {
  // Plays a whole synchronisation of the normal bag: begin with the number of filled grids, the
  // item records, then end. A count of 0 sends an empty bag. The end call matters most, as the
  // exchange badge is judged there.
  auto sync = [&](int64_t count) {
    auto& store = game::BagController::instance()->model();
    store.package_size_begin(PT::PACKAGE_TYPE_NORMAL, count > 0 ? 1 : 0);
    if (count > 0)
      store.synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                                            {"role_id", Value(7)},
                                            {"package_type", Value(PT::PACKAGE_TYPE_NORMAL)},
                                            {"grid", Value(1)},
                                            {"item_id", Value(501)},
                                            {"item_type", Value(game::LegendTotemConst::XINGMING_ITEM_PIECES)},
                                            {"flag", Value(0)},
                                            {"data", Value::array({Value(1), Value(count)})}}));
    store.package_size_end(PT::PACKAGE_TYPE_NORMAL);
    host.tick(0.3);
  };
  sync(0);
  EXPECT_FALSE(ctrl->checkXMExchange());
  // This adds the item as a single change, without the begin and end of a synchronisation, so the
  // badge keeps its earlier answer.
  hold(2, game::LegendTotemConst::XINGMING_ITEM_PIECES, 50);
  EXPECT_FALSE(ctrl->checkXMExchange()) << "materials won during the login are judged at the next synchronisation";
  sync(50);
  EXPECT_TRUE(ctrl->checkXMExchange());
  ctrl->setDHClicked();
  EXPECT_FALSE(ctrl->checkXMExchange());
  sync(60);
  EXPECT_FALSE(ctrl->checkXMExchange()) << "seen once, dark until the next login";
  // Here dtor is an ordinary method that resets the controller's state for a new login. The object
  // lives on and ctrl can still be used.
  ctrl->dtor();
  sync(50);
  EXPECT_TRUE(ctrl->checkXMExchange()) << "a new login judges again";
}

// Stage 2 holds six of the eighteen entries and its first is type 7, so positions inside a stage
// start again at 1 while the types run on across stages.
TEST_F(LegendTotemControllerTest, StarFateQueriesByStage) {
  const Value stage2 = game::LegendTotemController::getTheConfByType(2);
  ASSERT_EQ(stage2.size(), 6u);
  EXPECT_EQ(stage2.get(1).get("type").asInt(), 7);
  EXPECT_EQ(stage2.get(1).get("open_level").asInt(), 80);
  EXPECT_EQ(stage2.get(6).get("part").toText(), "毁灭");
  EXPECT_EQ(game::LegendTotemController::getTheConfByType().size(), 18u);
  hold(1, 7011001, 1, PT::PACKAGE_TYPE_XINGMING_EQUIP);
  hold(8, 7022001, 1, PT::PACKAGE_TYPE_XINGMING_EQUIP);
  // This piece goes to the bag package, not the worn one. It must appear in the bag query alone
  // and add nothing to the worn pieces or their power.
  hold(1, 7012001, 1, PT::PACKAGE_TYPE_XINGMING);
  const auto worn2 = game::LegendTotemController::getThePutOnItemByType(2);
  ASSERT_EQ(worn2.size(), 1u);
  EXPECT_EQ(worn2.begin()->first, 8) << "keyed by the slot, not the cell";
  EXPECT_EQ(game::LegendTotemController::getThePutOnItemByType().size(), 2u);
  EXPECT_EQ(game::LegendTotemController::getTheBagItemByType().size(), 1u);
  // The essence is not a bag item but a module value of the player, so the player data and the
  // controller must both read back the same 42.
  game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_SUOL_SCORE, 1, Value(42));
  EXPECT_EQ(game::MainPlayData::instance().getXMExp(), 42);
  EXPECT_EQ(game::LegendTotemController::essence(), 42);
  // The second part of the result holds an entry for each worn piece across all stages, here grids
  // 1 and 8.
  const auto [fight, ids] = game::LegendTotemController::getXMAllFight();
  EXPECT_EQ(ids.size(), 2u) << "one attribute set per worn piece";
  EXPECT_GT(fight, 0);
}

}  // namespace
