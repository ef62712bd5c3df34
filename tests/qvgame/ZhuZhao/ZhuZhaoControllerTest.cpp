// The forging service's queries as other features read them: strengthening
// and refining levels of the worn ordinary pieces by position and over the
// whole set, and the soul stones' levels, total and attribute sets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <memory>
#include <vector>

#include "core/managers/TableFixture.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/ZhuZhao/view/ZhuZhaoBaseView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"

namespace {

using core::Value;
using game::BagController;
using game::ZhuZhaoController;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace BC = game::BagConst;
// SetUp gives this id to MainPlayData and put() sends it as role_id, so the synced items belong to
// the player whose forging is queried.
constexpr int64_t kMe = 7;

// The queries under test are static and take no bag or player, so the fixture puts a real bag, a
// real hud and a filled MainPlayData in place before each test. Tests then change only tables,
// items and player fields.
class ZhuZhaoControllerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData",
               "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, red_pot = 0, "
               "quick_use = 0, attribute_id = 0 }");
    // The name is printed in the page lines that the last test compares, so renaming the piece
    // here changes those expectations.
    writeTable("ItemTypeData", "-- keys: id itemtype\n{ [1001011] = { itemtype = 1001011, name = \"剑\" } }");
    // Levels 3 and 5 of the stones; each row is one profession's set of one stone kind.
    writeTable("AmuletStoneAttributeData", R"(-- keys: group level
{
  [3] = {
    { prof = 1, level = 3, attribute_id = 1180130001, type = 1 },
    { prof = 1, level = 3, attribute_id = 1180130002, type = 2 },
    { prof = 2, level = 3, attribute_id = 1180130007, type = 1 },
  },
  [5] = {
    { prof = 1, level = 5, attribute_id = 1180150001, type = 1 },
    { prof = 2, level = 5, attribute_id = 1180150007, type = 1 },
    { prof = 2, level = 5, attribute_id = 1180150008, type = 2 },
  },
})");
    // MainPlayData is a process-wide singleton and a test may leave another job in it, so these
    // fields are assigned afresh for each test.
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    me.job = 1;
    // The badge test leans on 50: it passes the rune slot that asks 5 and the recipes that ask 20,
    // and fails the slot that asks 60 and the fusion step that asks 9000.
    me.setAttr("level", Value(50));
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    bag = core::create<BagController>(game::ModuleId::Bag);
    bag->init();
  }
  // Takes things down in the reverse order of SetUp: the bag before the hud, both withdrawn before
  // either pointer is dropped, and the table fixture last.
  void TearDown() override {
    bag->withdraw();
    hud->withdraw();
    bag.reset();
    hud.reset();
    TableFixture::TearDown();
  }
  // Places one item by feeding the bag model the message of an item sync rather than writing its
  // store. `data` holds the forging levels by field key; a key left out means the item carries no
  // such field.
  void put(int64_t pkg, int64_t grid, int64_t type, std::map<int64_t, int64_t> data = {}) {
    // The message wants the extra fields as one flat list, key then value: a piece with two levels
    // becomes four numbers, in ascending key order because the source is a std::map.
    Value flat = Value::array();
    for (const auto& [k, v] : data) {
      flat.push(Value(k));
      flat.push(Value(v));
    }
    // The item id is built from package and grid, so it is unique while grids stay below 1000, and
    // sending the same slot twice reuses the same id.
    bag->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                                                 {"role_id", Value(kMe)},
                                                 {"package_type", Value(pkg)},
                                                 {"grid", Value(grid)},
                                                 {"item_id", Value(pkg * 1000 + grid)},
                                                 {"item_type", Value(type)},
                                                 {"flag", Value(0)},
                                                 {"data", flat}}));
  }
  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<BagController> bag;
};

constexpr int64_t kStrength = BC::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_ADDTION_LVE;
// This key comes from the forging constants and the strengthening key from the bag constants, yet
// both index the same extra data list of an item.
constexpr int64_t kRefine = game::ZhuZhaoConsts::ITEM_FIELD_DATA_REFINE_LEVEL;

// Each case fills an emptied bag and asks all four queries. A whole-set level is the minimum over
// positions 1 to 10 and is 0 as soon as one of them is empty.
TEST_F(ZhuZhaoControllerTest, StrengtheningAndRefiningLevelsComeFromTheWornPiecesAndTheSetTakesTheLowest) {
  struct Piece {
    // A level of 0 here means that the field is not sent at all, see the loop below.
    int64_t package, grid, strength, refine;
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    // Index 0 is position 1. The list is empty when no ordinary position is filled, and has ten
    // entries once one is, with 0 for the empty ones.
    std::vector<int64_t> strength;          // by position 1..10
    // Unlike the list above, this one leaves empty positions out: a worn piece without refining is
    // present with 0, an empty position has no key.
    std::map<int64_t, int64_t> refine;      // by worn position
    int64_t strengthSet, refineSet;
  };
  // Builds ten worn pieces at strengthening 9 and refining 14, except the one at lowPos. allTen(6,
  // 4, 12) gives position 6 the levels 4 and 12; a lowPos of 0 matches no position, so all ten
  // stay at 9 and 14.
  auto allTen = [](int64_t lowPos, int64_t lowStrength, int64_t lowRefine) {
    std::vector<Piece> p;
    for (int64_t pos = 1; pos <= 10; ++pos)
      p.push_back(pos == lowPos ? Piece{PT::PACKAGE_TYPE_EQUIP_NORMAL, pos, lowStrength, lowRefine}
                                : Piece{PT::PACKAGE_TYPE_EQUIP_NORMAL, pos, 9, 14});
    return p;
  };
  auto nine = allTen(0, 0, 0);
  // Positions start at 1 and the vector at 0, so offset 4 removes position 5.
  nine.erase(nine.begin() + 4);  // position 5 empty
  std::map<int64_t, int64_t> refineNine;
  for (int64_t pos = 1; pos <= 10; ++pos)
    if (pos != 5) refineNine[pos] = 14;
  const std::vector<Case> cases = {
      {"nothing worn", {}, {}, {}, 0, 0},
      {"a piece in the bag is not worn", {{PT::PACKAGE_TYPE_NORMAL, 1, 8, 8}}, {}, {}, 0, 0},
      {"one piece: its position, zeros elsewhere, no whole set",
       {{PT::PACKAGE_TYPE_EQUIP_NORMAL, 3, 7, 2}}, {0, 0, 7, 0, 0, 0, 0, 0, 0, 0}, {{3, 2}}, 0, 0},
      {"nine of ten: the empty position reads 0 and there is no whole set", nine,
       {9, 9, 9, 9, 0, 9, 9, 9, 9, 9}, refineNine, 0, 0},
      {"ten worn: the set is the weakest piece's level", allTen(6, 4, 12),
       {9, 9, 9, 9, 9, 4, 9, 9, 9, 9}, {{1, 14}, {2, 14}, {3, 14}, {4, 14}, {5, 14}, {6, 12}, {7, 14}, {8, 14}, {9, 14}, {10, 14}}, 4, 12},
      {"a piece without forging reads 0", allTen(10, 0, 0),
       {9, 9, 9, 9, 9, 9, 9, 9, 9, 0}, {{1, 14}, {2, 14}, {3, 14}, {4, 14}, {5, 14}, {6, 14}, {7, 14}, {8, 14}, {9, 14}, {10, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one bag; without the reset a piece from an earlier case would still fill its
    // position.
    bag->model().reset();
    for (const Piece& p : c.pieces) {
      std::map<int64_t, int64_t> data;
      // Leaving the key out makes the case without forging test a missing field rather than a
      // stored zero.
      if (p.strength) data[kStrength] = p.strength;
      if (p.refine) data[kRefine] = p.refine;
      put(p.package, p.grid, 1001011, data);
    }
    // A position past the ten ordinary ones never counts.
    put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 11, 1001011, {{kStrength, 1}, {kRefine, 1}});
    // Position 11 is filled in every case with levels of 1. If it counted, the nothing-worn case
    // would not be empty and the ten-worn case would give 1 instead of 4 and 12.
    EXPECT_EQ(ZhuZhaoController::getQiangHuaLevels(), c.strength);
    EXPECT_EQ(ZhuZhaoController::getJLLevels(), c.refine);
    EXPECT_EQ(ZhuZhaoController::getQHSuitLevel(), c.strengthSet);
    EXPECT_EQ(ZhuZhaoController::getJLSuitLevel(), c.refineSet);
  }
}

// A stone's kind and level are its item type's digits (kind 1 level 5 is
// 7021005); a stone in the ordinary bag is not counted, and a stone whose
// level and kind have no row for the profession adds no attribute set.
TEST_F(ZhuZhaoControllerTest, SoulStonesGiveTheirLevelsTheirTotalAndTheProfessionsAttributeSets) {
  // With no stones the queries give zeros and empty lists rather than failing.
  EXPECT_EQ(ZhuZhaoController::getCurSuitIndex(), (std::pair<int64_t, int64_t>{0, 0}));
  EXPECT_TRUE(ZhuZhaoController::getBagAllLevel().empty());
  EXPECT_TRUE(ZhuZhaoController::getAllAttrs().empty());

  put(PT::PACKAGE_TYPE_AMULET_STONE, 1, 7021005);
  put(PT::PACKAGE_TYPE_AMULET_STONE, 2, 7022003);
  put(PT::PACKAGE_TYPE_AMULET_STONE, 3, 7022005);
  // Were this level 9 stone counted, the levels below would gain a fourth entry and the total
  // would be 22.
  put(PT::PACKAGE_TYPE_NORMAL, 1, 7023009);
  EXPECT_EQ(ZhuZhaoController::getBagAllLevel(), (std::vector<int64_t>{5, 3, 5}));
  // The second number is the level total: 5 + 3 + 5 = 13.
  EXPECT_EQ(ZhuZhaoController::getCurSuitIndex(), (std::pair<int64_t, int64_t>{3, 13}));

  struct Case {
    int64_t job;
    std::vector<int64_t> attrs;
  };
  // For job 1 the stones look up (level 5, kind 1), (3, 2) and (5, 2); the first two have rows and
  // the third does not. For job 2 it is (3, 2) that lacks a row. Job 4 has no rows at all. The
  // results keep the order of the stones.
  for (const Case& c : {Case{1, {1180150001, 1180130002}}, Case{2, {1180150007, 1180150008}}, Case{4, {}}}) {
    SCOPED_TRACE(c.job);
    // Only the job changes while the stones stay put, so the sets must be worked out at each query
    // and not stored when the stones arrive.
    game::MainPlayData::instance().job = c.job;
    EXPECT_EQ(ZhuZhaoController::getAllAttrs(), c.attrs);
  }
}

// The activity engine's soul-stone statistics read the stones held: the suit
// level (5) and the level total (26) add the levels up, and the power (6)
// weighs the profession's attribute sets.
TEST_F(ZhuZhaoControllerTest, TheActivityStatisticsReadTheSoulStonesHeld) {
  writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, max_hp = 0, atk_min = 0, atk_max = 0, move_speed = 0 }");
  // The attack figures are in ten-thousandths: 22500 stands for the 2.25 power per point used in
  // the last expectation.
  writeTable("AttributeData0", "-- keys: id id\n{ [1] = { id = 1, atk_min = 22500, atk_max = 22500, max_hp = 3333 } }");
  // The table's number is the leading part of the ids it holds, 118 for 1180150001. One set has
  // only a minimum attack and the other only a maximum, so each contributes a single figure.
  writeTable("AttributeData118",
             "-- keys: id id\n{ [1180150001] = { id = 1180150001, atk_min = 100 },"
             " [1180130002] = { id = 1180130002, atk_max = 40 } }");
  auto& me = game::MainPlayData::instance();
  me.jobValue = Value(1);
  using A = game::ActManagerController;
  EXPECT_EQ(A::getMyData(5), 0);
  EXPECT_EQ(A::getMyData(6), 0);
  EXPECT_EQ(A::getMyData(26), 0);
  put(PT::PACKAGE_TYPE_AMULET_STONE, 1, 7021005);
  put(PT::PACKAGE_TYPE_AMULET_STONE, 2, 7022003);
  put(PT::PACKAGE_TYPE_AMULET_STONE, 3, 7022005);
  EXPECT_EQ(A::getMyData(5), 13);
  EXPECT_EQ(A::getMyData(26), 13);
  // The third stone, level 5 of kind 2, has no row for job 1 and adds no power, though its level
  // is in both totals above.
  EXPECT_EQ(A::getMyData(6), 225 + 90);  // 100 and 40 attack at 2.25 a point
}

// The forging badges answer from what is worn and held: each case lights the
// checks named and no other.
TEST_F(ZhuZhaoControllerTest, ForgingBadgesLightFromTheWornPiecesTheStonesAndTheMaterials) {
  // At the fixture's level 50 the first slot is open and the second closed, so a kind 2 stone
  // cannot light the rune badge by being wearable.
  writeTable("AmuletStoneEquip", "-- keys: id equip_pos\n{ [1] = { equip_pos = 1, level_req = 5 }, [2] = { equip_pos = 2, level_req = 60 } }");
  writeTable("EquipFusionData", "-- keys: id itemtype\n{ [1101061] = { itemtype = 1101061, max_level = 2 } }");
  // Level 1 takes two further pieces of the same type at fusion level 0. Level 2 is out of reach
  // by its level demand, whatever the bag holds.
  writeTable("EquipMergeData", R"(-- keys: group itemtype
{ [1101061] = {
  { itemtype = 1101061, level = 1, req_itemtype = 1101061, req_itemtype_level = 0, req_itemtype_num = 2, req_level = 0 },
  { itemtype = 1101061, level = 2, req_itemtype = 1101061, req_itemtype_level = 1, req_itemtype_num = 2, req_level = 9000 },
} })");
  // The second recipe differs in `data`, 6 instead of 1, which keeps it out of the item compose.
  // The third makes 4080120, so its materials light the spirit compose as well.
  writeTable("ItemFormulaData", R"(-- keys: id id
{ [1] = { id = 1, data = 1, itemtype = 5010003, req_id = { 5010001 }, req_num = { 3 } },
  [2] = { id = 2, data = 6, itemtype = 5101011, req_id = { 5010002 }, req_num = { 1 } },
  [3] = { id = 3, data = 1, itemtype = 4080120, req_id = { 4080110 }, req_num = { 2 } } })");
  // The three pieces may be any mix of the listed types, which the case with two 1001011 and one
  // 1002011 relies on. The second row belongs to profession 2 and must stay dark for job 1.
  writeTable("EquipUplevelData", R"(-- keys: id itemtype
{ [1001051] = { itemtype = 1001051, req_level = 20, prof_require = 1, req_itemtype = { 1001011, 1002011 }, req_itemtype_num = 3 },
  [1001054] = { itemtype = 1001054, req_level = 20, prof_require = 2, req_itemtype = { 1001014 }, req_itemtype_num = 3 } })");
  namespace Z = game::ZhuZhaoConsts;
  {
    // Replaces the fixture's one-row table, since the cases place many more item types. Each entry
    // ends with a comma, which the table syntax accepts before the closing brace.
    std::string types = "-- keys: id itemtype\n{ ";
    for (int64_t t : {1001011, 1001014, 1002011, 1101061, 4010001, 4010002, 4080110, 4080117, 4080120, 4080121, 5010001,
                      5010002, 7021003, 7021005, 7022005, 7022010})
      types += "[" + std::to_string(t) + "] = { itemtype = " + std::to_string(t) + ", name = \"物" + std::to_string(t) + "\" }, ";
    writeTable("ItemTypeData", types + "}");
  }
  constexpr int64_t kSuper = BC::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_SUPER_LEVEL;
  // The names are the strings used in each case's `lit`, so the two must match letter for letter.
  // The checks are held as functions because they have to run after a case has filled the bag.
  const std::vector<std::pair<const char*, std::function<bool()>>> checks = {
      {"rune stones", [] { return ZhuZhaoController::checkRed(); }},
      {"strengthening", [] { return ZhuZhaoController::checkQHRed(); }},
      {"refining", [] { return ZhuZhaoController::jinliang_check(); }},
      {"fusion", [] { return ZhuZhaoController::checkRHRed(); }},
      {"soul stones", [] { return ZhuZhaoController::checkHSRed(); }},
      {"spirit 4", [] { return ZhuZhaoController::checkIsCanZL(4); }},
      {"spirit 5", [] { return ZhuZhaoController::checkIsCanZL(5); }},
      {"spirit compose", [] { return ZhuZhaoController::checkCombine(); }},
      {"stars 1", [] { return ZhuZhaoController::checkRedDotUpStar(1); }},
      {"stars 2", [] { return ZhuZhaoController::checkRedDotUpStar(2); }},
      {"compose 1", [] { return ZhuZhaoController::checkRedDotComposite(1); }},
      {"compose 2", [] { return ZhuZhaoController::checkRedDotComposite(2); }},
      {"compose 3", [] { return ZhuZhaoController::checkRedDotComposite(3); }},
      {"compose 4", [] { return ZhuZhaoController::checkRedDotComposite(4); }},
  };
  using Put = std::tuple<int64_t, int64_t, std::map<int64_t, int64_t>>;  // package, item type, extra data
  // Gives n separate entries, so three stones fill three grids instead of forming one stack, and
  // the checks have to add them up.
  auto many = [](int64_t pkg, int64_t type, int n) { return std::vector<Put>(static_cast<size_t>(n), Put{pkg, type, {}}); };
  auto join = [](std::vector<Put> a, const std::vector<Put>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Put wornPlain{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1001011, {}};
  struct Case {
    const char* what;
    std::vector<Put> items;  // worn pieces take positions from 1 (4 and on with `from4`)
    std::set<std::string> lit;
    bool from4 = false;
  };
  // Three level 5 stones light two badges: they can be merged, and one fits the empty open slot.
  // At the top level neither holds, as that kind's slot is closed. Four plain pieces fill
  // positions 1 to 4, so spirit 4 lights and spirit 5, with nothing worn there, does not.
  const std::vector<Case> cases = {
      {"nothing worn or held", {}, {}},
      {"a worn piece and no materials", {wornPlain}, {}},
      {"strengthening 2 and three stones", join({{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1001011, {{kStrength, 2}}}}, many(PT::PACKAGE_TYPE_NORMAL, Z::QH_STONE, 3)), {"strengthening"}},
      {"strengthening 2 and two stones", join({{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1001011, {{kStrength, 2}}}}, many(PT::PACKAGE_TYPE_NORMAL, Z::QH_STONE, 2)), {}},
      {"strengthening at its top", join({{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1001011, {{kStrength, Z::QH_MAX_LEVEL}}}}, many(PT::PACKAGE_TYPE_NORMAL, Z::QH_STONE, 30)), {}},
      {"strengthening stones and nothing worn", many(PT::PACKAGE_TYPE_NORMAL, Z::QH_STONE, 30), {}},
      {"refining 0 and one stone", join({wornPlain}, many(PT::PACKAGE_TYPE_NORMAL, Z::JL_STONE, 1)), {"refining"}},
      {"fusion 0 and two pieces of its kind", join({{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1101061, {}}}, many(PT::PACKAGE_TYPE_NORMAL, 1101061, 2)), {"fusion"}},
      {"fusion 0 and one piece", join({{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1101061, {}}}, many(PT::PACKAGE_TYPE_NORMAL, 1101061, 1)), {}},
      {"fusion 1: the next level asks more than the player's level", join({{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1101061, {{BC::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL, 1}}}}, many(PT::PACKAGE_TYPE_NORMAL, 1101061, 5)), {}},
      {"three soul stones of one kind and level", many(PT::PACKAGE_TYPE_AMULET_STONE, 7021005, 3), {"soul stones", "rune stones"}},
      {"three soul stones at the top level", many(PT::PACKAGE_TYPE_AMULET_STONE, 7022000 + Z::HS_MAX_LEVEL, 3), {}},
      {"a better stone in the store than the one worn", {{PT::PACKAGE_TYPE_AMULET_STONE_EQUIP, 7021003, {}}, {PT::PACKAGE_TYPE_AMULET_STONE, 7021005, {}}}, {"rune stones"}},
      {"the stone worn is the best", {{PT::PACKAGE_TYPE_AMULET_STONE_EQUIP, 7021005, {}}, {PT::PACKAGE_TYPE_AMULET_STONE, 7021005, {}}}, {}},
      {"a stone for a slot the level has not opened", {{PT::PACKAGE_TYPE_AMULET_STONE, 7022005, {}}}, {}},
      {"spirit injection at position 4", join({wornPlain, wornPlain, wornPlain, wornPlain}, many(PT::PACKAGE_TYPE_NORMAL, Z::ZL_STONE, 1)), {"spirit 4"}},
      {"the spirit stone's recipe held (an item recipe too)", many(PT::PACKAGE_TYPE_NORMAL, 4080110, 2), {"spirit compose", "compose 3"}},
      {"star stones", join({wornPlain}, many(PT::PACKAGE_TYPE_NORMAL, Z::STAR_STONE, 1)), {"stars 1"}},
      {"quench stones, the stars at their top", join({{PT::PACKAGE_TYPE_EQUIP_NORMAL, 1001011, {{kSuper, Z::STAR_MAX_LEVEL}}}}, many(PT::PACKAGE_TYPE_NORMAL, Z::QUEN_STONE, 20)), {}},
      {"quench stones", join({wornPlain}, many(PT::PACKAGE_TYPE_NORMAL, Z::QUEN_STONE, 1)), {"stars 2"}},
      {"three pieces a supreme piece is made of", join(many(PT::PACKAGE_TYPE_NORMAL, 1001011, 2), many(PT::PACKAGE_TYPE_NORMAL, 1002011, 1)), {"compose 1"}},
      {"three pieces of another profession's recipe", many(PT::PACKAGE_TYPE_NORMAL, 1001014, 3), {}},
      {"an item recipe held", many(PT::PACKAGE_TYPE_NORMAL, 5010001, 3), {"compose 3"}},
      {"a skill-book recipe is no item compose", many(PT::PACKAGE_TYPE_NORMAL, 5010002, 1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag->model().reset();
    // Counts per package. A new key starts at 0 and is raised before use, so the first item of
    // each package gets grid 1, and worn pieces take their positions in the order listed.
    std::map<int64_t, int64_t> grids;
    for (const auto& [pkg, type, data] : c.items) put(pkg, ++grids[pkg], type, data);
    bag->model().package_size_end(PT::PACKAGE_TYPE_NORMAL);  // the held counts, as at the end of a sync
    std::set<std::string> lit;
    for (const auto& [name, check] : checks)
      if (check()) lit.insert(name);
    // Comparing whole sets catches a badge that lights wrongly as well as one that stays dark.
    EXPECT_EQ(lit, c.lit);
  }
}

// The forging window's page: one line per worn piece with its level of the
// tab's kind out of the top one (a piece the fusion table lacks cannot be
// fused, and a level a server sends above the top shows as the top), and the
// stones the tab's next step takes.
TEST_F(ZhuZhaoControllerTest, TheForgingPageListsEachWornPiecesLevelOfItsTabAgainstTheTop) {
  namespace T = game::ZhuZhaoTabs;
  // With no fusion rows the sword cannot be fused, and with no recipes the composes have nothing
  // to offer; both show in the lines below.
  writeTable("EquipFusionData", "-- keys: id itemtype\n{}");
  writeTable("EquipUplevelData", "-- keys: id id\n{}");
  writeTable("ItemFormulaData", "-- keys: id id\n{}");
  EXPECT_EQ(game::ZhuZhaoPage::sheet(T::QIANGHUA).lines, std::vector<std::string>{"未穿戴装备"});
  // The refining level 99 must show as 15/15. The fusion level 2 must not show at all, because the
  // type has no fusion row.
  put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 1001011,
      {{kStrength, 3}, {kRefine, 99}, {BC::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL, 2}});
  // Only the spirit level is set here, so a tab that read another tab's field would show a wrong
  // number for one of the two pieces.
  put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 4, 1001011, {{game::ZhuZhaoConsts::ITEM_FIELD_DATA_ZHULING_LEVEL, 4}});
  struct Case {
    int tab;
    std::vector<std::string> lines;
  } cases[] = {
      {T::QIANGHUA, {"1. 剑  强化 3/20", "4. 剑  强化 0/20"}},
      {T::JINGLIAN, {"1. 剑  精炼 15/15", "4. 剑  精炼 0/15"}},
      {T::ZHULING, {"1. 剑  注灵 0/10", "4. 剑  注灵 4/10"}},
      {T::RONGHE, {"1. 剑  不可融合", "4. 剑  不可融合"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    EXPECT_EQ(game::ZhuZhaoPage::sheet(c.tab).lines, c.lines);
  }
  const std::vector<std::string> stars = game::ZhuZhaoPage::sheet(T::SHENGXING).lines;
  // This has to stop the test on failure, because the next line indexes the list. Two star lines
  // come first, so index 2 is the first compose.
  ASSERT_EQ(stars.size(), 6u) << "the two pieces' stars, then the four composes";
  EXPECT_EQ(stars[2], "至尊装备合成: 材料不足");
}

}  // namespace
