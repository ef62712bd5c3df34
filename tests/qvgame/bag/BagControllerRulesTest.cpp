// The bag controller's rules over the store: kinds decoded from item type
// ids, package limits and the bag-full mark, gain notices, the paired-slot
// choice and the usable-item badge.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/managers/TableFixture.h"
#include "core/managers/TimerManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"

namespace {

using core::Value;
using game::BagController;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
// The id that SetUp gives the player and that rec stamps as role_id, so the records belong to the
// logged-in role.
constexpr int64_t kMe = 7;

// Builds one item record in the shape the store's synchro_item_info takes. The three ids after
// kind are plain integers in the order package, grid, item id, followed by the item type, so a
// swapped pair still compiles.
Value rec(int kind, int64_t pkg, int64_t grid, int64_t id, int64_t type) {
  return Value::table({{"type", Value(kind)},
                       {"role_id", Value(kMe)},
                       {"package_type", Value(pkg)},
                       {"grid", Value(grid)},
                       {"item_id", Value(id)},
                       {"item_type", Value(type)},
                       {"flag", Value(0)},
                       {"data", Value::array()}});
}

// Gives each test a HUD and a bag controller over small hand-written tables, with a player of
// level 50, job 1 and sex 1. Tests feed records into the store as server messages and read the
// outcome from the controllers.
class BagRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The rows of ItemTypeData leave out fields whose value equals the one here: 5010001 states no
    // level_require, which stands at 0.
    writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, red_pot = 0, quick_use = 0 }");
    // The rows are picked for contrast: 5010009 needs level 80, above the player's 50, while
    // 5010001 has no such bar; the three 801 rows differ in name_color, which decides their order
    // in the rune row.
    writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [1007011] = { itemtype = 1007011, name = "戒指", prof_require = 1, attribute_id = 1040110001 },
  [1007051] = { itemtype = 1007051, name = "好戒指", prof_require = 1, attribute_id = 1040110005 },
  [1001011] = { itemtype = 1001011, name = "剑", prof_require = 1, level_require = 1 },
  [5010001] = { itemtype = 5010001, name = "金创药", name_color = 2, red_pot = 1 },
  [5010009] = { itemtype = 5010009, name = "高级药", name_color = 2, red_pot = 1, level_require = 80 },
  [8013001] = { itemtype = 8013001, name = "蓝纹", name_color = 3 },
  [8014001] = { itemtype = 8014001, name = "紫纹", name_color = 4 },
  [8015001] = { itemtype = 8015001, name = "橙纹", name_color = 5 },
})");
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, atk_min = 0, atk_max = 0, matk_max = 0, datk_max = 0 }");
    writeTable("AttributeData0", "-- keys: id id\n{ [1] = { id = 1, atk_min = 10000, atk_max = 10000 } }");
    // Attack 3-6 for ring 1007011 against 30-60 for 1007051: a tenfold gap, so which ring is
    // weaker does not hang on the details of the power formula.
    writeTable("AttributeData104", R"(-- keys: id id
{
  [1040110001] = { id = 1040110001, atk_min = 3, atk_max = 6 },
  [1040110005] = { id = 1040110005, atk_min = 30, atk_max = 60 },
})");
    // The player data is a singleton shared by the whole process, so each value the rules depend
    // on is set again for every test.
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    me.job = 1;
    me.sex = 1;
    me.setAttr("level", Value(50));
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    bag = core::create<BagController>(game::ModuleId::Bag);
    bag->init();
  }
  // Runs in the opposite order to SetUp at the outer level: both controllers are withdrawn and
  // released before the base fixture goes.
  void TearDown() override {
    bag->withdraw();
    hud->withdraw();
    bag.reset();
    hud.reset();
    TableFixture::TearDown();
  }
  // Moves the timers on in 10 ms steps, so a delay inside the span fires at about its own time.
  // The 1e-9 margin absorbs rounding in the summed t: without it, 0.2 could take 21 steps instead
  // of 20.
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) core::TimerManager::instance().update(0.01);
  }
  game::BagModel& store() { return bag->model(); }

  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<BagController> bag;
};

TEST_F(BagRulesTest, KindTestsReadTheDigitsOfTheItemType) {
  struct Case {
    int64_t type;
    bool equip;
    // An empty optional means the question does not apply because the type is no equipment, which
    // differs from a plain false.
    std::optional<bool> legend, killer;
    std::optional<std::pair<int64_t, int64_t>> category;
  };
  // The leading digits alone do not settle the kind: 1401011 and 1417011 both start with 14, yet
  // the first is a legend piece and the second is not. The mount rows show that equipment may also
  // start with 6.
  const std::vector<Case> cases = {
      {1001011, true, false, false, std::pair<int64_t, int64_t>{1, 0}},   // ordinary gear
      {1101061, true, false, false, std::pair<int64_t, int64_t>{1, 0}},   // rebirth gear
      {1401011, true, true, false, std::pair<int64_t, int64_t>{6, 1}},    // legend weapon
      {1403011, true, true, false, std::pair<int64_t, int64_t>{6, 2}},    // legend helmet
      {1417011, true, false, false, std::pair<int64_t, int64_t>{2, 0}},   // five elements
      {1422011, true, false, false, std::pair<int64_t, int64_t>{0, 0}},   // medal
      {1501011, true, false, true, std::pair<int64_t, int64_t>{5, 0}},    // kill-god signet
      {1801011, true, false, false, std::pair<int64_t, int64_t>{8, 1}},   // official gear
      {6101011, true, false, false, std::pair<int64_t, int64_t>{3, 0}},   // mount sub-equipment
      {6201011, true, false, false, std::pair<int64_t, int64_t>{6, 3}},   // mount god-equipment
      {5010001, false, std::nullopt, std::nullopt, std::nullopt},         // potion: no value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(BagController::judge_is_equip(c.type), c.equip);
    EXPECT_EQ(BagController::judge_is_legend_equip(c.type), c.legend);
    EXPECT_EQ(BagController::judge_is_killer_equip(c.type), c.killer);
    EXPECT_EQ(BagController::getEquipType(c.type), c.category);
  }
  // The first digit and the next two: 1|40|1011 gives 1 and 40.
  EXPECT_EQ(BagController::getItemType(1401011), (std::pair<int64_t, int64_t>{1, 40}));
  // The first number is digits two and three, 12 in 8120001 and 07 in 8070001; the second is six
  // less in both.
  EXPECT_EQ(BagController::getShenWenPosByItemType(8120001), (std::pair<int64_t, int64_t>{12, 6}));
  EXPECT_EQ(BagController::getShenWenPosByItemType(8070001), (std::pair<int64_t, int64_t>{7, 1}));
  // A piece of the other sex fits in nothing, even for the right profession.
  auto fit = BagController::theEquipIsFitSexAndJob(Value::table({{"item_type", Value(1002013)}}));
  // Stops the test here when there is no value, since the next line dereferences the optional.
  ASSERT_TRUE(fit.has_value());
  EXPECT_EQ(*fit, std::make_tuple(false, false, false));
}

TEST_F(BagRulesTest, PackageLimitsAndTheBagFullMark) {
  EXPECT_EQ(bag->getClientCapacity(), game::BagConst::BAG_GRID_NUM) << "before the server's capacity";
  store().package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(2)}}));
  store().package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_STORAGE)}, {"capacity", Value(1)}}));
  store().synchro_item_info(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001));
  // Capacity 2 minus one item leaves 1. The mark is checked with no timer step in between, so it
  // has to follow the record at once.
  EXPECT_EQ(BagController::getBagLimit(), 1);
  EXPECT_FALSE(hud->bagFullMark());
  store().synchro_item_info(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 2, 102, 5010001));
  EXPECT_TRUE(BagController::pakageIsFull());
  EXPECT_TRUE(hud->bagFullMark());
  // A third item goes into a bag of two: the store still takes it, and 2 - 3 is reported as 0.
  store().synchro_item_info(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 3, 103, 5010001));
  EXPECT_EQ(BagController::getBagLimit(), 0) << "never negative";
  // The warehouse is full by its fixed size, whatever capacity the server sent.
  store().synchro_item_info(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_STORAGE, 1, 201, 5010001));
  EXPECT_FALSE(bag->isPackageFull(PT::PACKAGE_TYPE_STORAGE));
  advance(0.2);
  // Three potions lie in the bag and one, item 201, in the warehouse. The default count leaves the
  // warehouse out, and naming that package yields 0 rather than 1.
  EXPECT_EQ(bag->getItemCount(5010001), 3);
  EXPECT_EQ(bag->getItemCount(5010001, PT::PACKAGE_TYPE_STORAGE), 0);
}

TEST_F(BagRulesTest, FilterRowsListTheirPackageAndKinds) {
  // Grid 2 arrives before grid 1, so the expected order 102, 101 can come from the grids but not
  // from arrival.
  store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, 2, 101, 5010001));
  store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, 1, 102, 1001011));
  store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_STORAGE, 1, 103, 1007011));
  // Reduces a list to its item ids; a gap has no item_id and reads as 0.
  auto ids = [](const std::vector<Value>& list) {
    std::vector<int64_t> out;
    for (const Value& r : list) out.push_back(r.get("item_id").asInt());
    return out;
  };
  EXPECT_EQ(ids(bag->getBagShowItemData(1)), (std::vector<int64_t>{102, 101})) << "the whole bag, in grid order";
  EXPECT_EQ(ids(bag->getBagShowItemData(2)), (std::vector<int64_t>{102})) << "equipment only";
  EXPECT_EQ(ids(bag->getBagShowItemData(3)), (std::vector<int64_t>{101}));
  EXPECT_EQ(ids(bag->getBagShowItemData(1, true)), (std::vector<int64_t>{103}));
  // An unknown row number gives an empty list instead of an error.
  EXPECT_TRUE(bag->getBagShowItemData(9).empty());

  // A whole package keeps every item at its grid, an empty grid a gap; the
  // kind rows pack theirs. A grid no package reaches sizes nothing: it comes last.
  store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, 5, 104, 5010009));
  store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, 2000000000, 105, 5010001));
  // Grids 1, 2 and 5 land at indexes 0, 1 and 4, which leaves two gaps for grids 3 and 4. Row 3
  // drops the gaps together with the sword 102.
  struct Case {
    int row;
    bool warehouse;
    std::vector<int64_t> ids;  // 0 for a gap
  } cases[] = {
      {1, false, {102, 101, 0, 0, 104, 105}},
      {3, false, {101, 104, 105}},
      {1, true, {103}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(bag->getBagShowItemData(c.row, c.warehouse)), c.ids) << "row " << c.row;

  // The rune row is packed and in the rune order: the higher colour first.
  for (auto [grid, id, type] : {std::tuple<int64_t, int64_t, int64_t>{1, 301, 8013001}, {3, 302, 8015001}, {6, 303, 8014001}})
    store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKEGE_TYPE_TEXTURE_STORAGE, grid, id, type));
  // Colours 3, 5 and 4 belong to 301, 302 and 303, so the result matches neither grid nor arrival
  // order.
  EXPECT_EQ(ids(bag->getBagShowItemData(6)), (std::vector<int64_t>{302, 303, 301}));
}

TEST_F(BagRulesTest, GainNoticesFollowTheirSource) {
  struct Case {
    int64_t kind;
    Value source;
    size_t hudLines, chatLines;
    int64_t id;
  };
  // A loss carries the item type raised by 100000000, here 105010001, which keeps its line apart
  // from a gain of the same item.
  const std::vector<Case> cases = {
      {0, Value(), 1, 1, 5010001},               // a gain
      {1, Value(7), 1, 1, 5010001 + 100000000},  // a loss
      {0, Value(1001), 0, 0, 0},                 // silent
      {0, Value(1003), 1, 1, 5010001},           // silent, but its lines show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both lists keep growing over the cases, and the chat one belongs to a singleton, so the
    // growth is compared and not the size.
    const size_t hudBefore = hud->leftDownTips().size();
    const size_t chatBefore = game::ChatController::instance().systemLines().size();
    bag->synchro_item_num(Value(), c.kind, 5010001, 5, c.source);
    // An assertion, because the block below reads the last line of the list and must not run if
    // none was added.
    ASSERT_EQ(hud->leftDownTips().size() - hudBefore, c.hudLines);
    EXPECT_EQ(game::ChatController::instance().systemLines().size() - chatBefore, c.chatLines);
    if (c.hudLines) {
      const auto& line = hud->leftDownTips().back();
      EXPECT_EQ(line.params.get("id").asInt(), c.id);
      EXPECT_EQ(line.params.get("args").get(1).asInt(), 5);
      EXPECT_NE(line.text.find("金创药"), std::string::npos);
      EXPECT_NE(line.text.find("5"), std::string::npos);
    }
  }
}

// Grid 8 is the right ring and grid 7 the left. With the weak ring on the right and the strong one
// on the left, replaceLowerZhanLi is handed the left position and still answers right, as 3-6
// loses to 30-60.
TEST_F(BagRulesTest, APieceForAPairGoesToTheEmptyOrTheWeakerSide) {
  EXPECT_EQ(bag->getEquipPos(1007011), game::BagConst::POSITION_RING_R) << "both empty: the partner";
  store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_EQUIP_NORMAL, 8, 301, 1007011));
  EXPECT_EQ(bag->getEquipPos(1007011), game::BagConst::POSITION_RING_L);
  store().synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_EQUIP_NORMAL, 7, 302, 1007051));
  EXPECT_EQ(bag->replaceLowerZhanLi(game::BagConst::POSITION_RING_L, 1007011), game::BagConst::POSITION_RING_R)
      << "the weaker piece is the one replaced";
  // The better ring in the bag beats the worn weak one and gets the upgrade mark.
  EXPECT_EQ(bag->getChangeIconPath(1007051), game::BagConst::BAG_ITEM_STATE_UP);
  // This ring merely equals the weakest one worn, so wearing it gains nothing.
  EXPECT_EQ(bag->getChangeIconPath(1007011), "");
}

// Timeline: the potion arrives at 0.6 s and its update at 1.0 s. At 1.4 s the arrival is 0.8 s old
// but the update 0.4 s, so there is no badge yet; at 1.6 s the update is 0.6 s old and the badge
// is set.
TEST_F(BagRulesTest, TheUsableBadgeIsRecomputedHalfASecondAfterTheLatestBagChange) {
  store().synchro_item_info(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 4, 101, 5010009));  // too high a level
  advance(0.6);
  EXPECT_FALSE(bag->checkBagItemRed());
  store().synchro_item_info(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 5, 102, 5010001));
  advance(0.4);
  store().synchro_item_info(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 5, 102, 5010001));
  advance(0.4);
  EXPECT_FALSE(bag->checkBagItemRed()) << "a due change restarts the wait";
  advance(0.2);
  EXPECT_TRUE(bag->checkBagItemRed());
  // The pair is grid and item type. Grid 4 comes first in the bag but is passed over, since its
  // potion needs level 80.
  EXPECT_EQ(bag->badge(), (std::pair<int64_t, int64_t>{5, 5010001}));
}

}  // namespace
