// The worn-equipment families on small tables: where each family's pieces
// are worn and how their ids are built, the queries over worn sets, the
// better-than-worn test of each family, and the upgrade mark and the
// better-gear offer with their different gates.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/AttributeConsts.h"
#include "platform/engine/Ref.h"
#include "platform/qv/Widget.h"
#include "core/managers/TableFixture.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"

namespace {

using core::Value;
using game::BagController;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
// Written as role_id by put() and as playerId by SetUp. The two must agree, so that the records
// count as the player's own.
constexpr int64_t kMe = 7;
const std::string kUp = game::BagConst::BAG_ITEM_STATE_UP;
const std::string kCannot = game::BagConst::BAG_ITEM_STATE_CANNOT_USE;

// The premium code of the maximum attack, and a premium element of it.
int premiumCode(const std::string& key) {
  // The code of a premium attribute is simply its index in StaticTongLingAttr, so the tests look
  // it up by key and keep working when the table is reordered.
  for (size_t i = 0; i < AttributeConsts::StaticTongLingAttr.size(); ++i)
    if (AttributeConsts::StaticTongLingAttr[i].key == key) return static_cast<int>(i);
  // A missing key is not reported here. It shows up later as a wrong fight, because atk(10) would
  // then be 10000 - 1 = 9999, which reads as value 9 with code 999.
  return -1;
}
// A premium element packs its value and its code into one integer, value times 1000 plus code, so
// a code has to stay below 1000. atk(7) is 7000 plus the index of atk_max.
int64_t atk(int64_t value) { return value * 1000 + premiumCode("atk_max"); }
// Used where a record is expected to exist. The checks for an absent record ask isTable() instead.
int64_t typeOf(const Value& r) { return r.get("item_type").asInt(); }

// Holds the tables, the player and the bag that the tests share. GoogleTest builds a new fixture
// object for each test, so bag and nextId start afresh, while MainPlayData is a singleton that
// keeps whatever an earlier test left in it. That is why SetUp writes the player fields the tests
// depend on.
class BagWornFamiliesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // A single record rather than rows keyed by id: no requirements, colour 1 and value 0, the
    // fields that many rows of ItemTypeData below leave out.
    writeTable("ItemBaseData",
               "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, red_pot = 0, "
               "quick_use = 0, value = 0 }");
    // Attribute 1040110001 is worth 6, 1040110005 is worth 60 (weight 1 per point of maximum attack).
    writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [1001011] = { itemtype = 1001011, attribute_id = 1040110001 },
  [1001081] = { itemtype = 1001081, level_require = 80 },
  [1002051] = { itemtype = 1002051, level_require = 2050 },
  [1003001] = { itemtype = 1003001, level_require = 2000 },
  [1004071] = { itemtype = 1004071, level_require = 70 },
  [1005801] = { itemtype = 1005801, prof_require = 1, level_require = 80, attribute_id = 1040110005 },
  [1401011] = { itemtype = 1401011 },
  [1402011] = { itemtype = 1402011 },
  [1417011] = { itemtype = 1417011, value = 1 },
  [1422011] = { itemtype = 1422011, value = 201 },
  [1503041] = { itemtype = 1503041, attribute_id = 1040110001 },
  [1503051] = { itemtype = 1503051, attribute_id = 1040110005 },
  [1504041] = { itemtype = 1504041, value = 15 },
  [1605031] = { itemtype = 1605031 },
  [1605041] = { itemtype = 1605041 },
  [1606031] = { itemtype = 1606031 },
  [1601011] = { itemtype = 1601011, value = 15 },
  [1704030] = { itemtype = 1704030 },
  [1704040] = { itemtype = 1704040 },
  [1705010] = { itemtype = 1705010, value = 15 },
  [1807010] = { itemtype = 1807010, value = 1 },
  [1803010] = { itemtype = 1803010, value = 1 },
  [1802010] = { itemtype = 1802010, value = 5 },
  [1302101] = { itemtype = 1302101, attribute_id = 1040110005 },
  [1302201] = { itemtype = 1302201, attribute_id = 1040110001 },
  [6101001] = { itemtype = 6101001, attribute_id = 1040110001 },
  [6111001] = { itemtype = 6111001, attribute_id = 1040110005 },
  [6101011] = { itemtype = 6101011, attribute_id = 1040110005 },
  [6101021] = { itemtype = 6101021, attribute_id = 1040110005 },
  [6051031] = { itemtype = 6051031, name = "金翼一", name_color = 5 },
  [6052031] = { itemtype = 6052031, name = "金翼二", name_color = 5 },
  [6053031] = { itemtype = 6053031, name = "金翼三", name_color = 5 },
  [6054031] = { itemtype = 6054031, name = "金翼四", name_color = 5 },
  [6052051] = { itemtype = 6052051, name_color = 5 },
  [6053041] = { itemtype = 6053041, name_color = 5 },
  [6054061] = { itemtype = 6054061, name_color = 5 },
  [6042051] = { itemtype = 6042051, name_color = 4 },
  [7010001] = { itemtype = 7010001, name_color = 3 },
  [7010002] = { itemtype = 7010002, name_color = 5 },
  [7020001] = { itemtype = 7020001, name_color = 2 },
  [9203050] = { itemtype = 9203050 },
  [10103010] = { itemtype = 10103010 },
  [10103020] = { itemtype = 10103020 },
  [10104010] = { itemtype = 10104010, value = 1001 },
  [10203010] = { itemtype = 10203010 },
  [11103000] = { itemtype = 11103000 },
  [11103010] = { itemtype = 11103010 },
})");
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, atk_min = 0, atk_max = 0, matk_max = 0, datk_max = 0 }");
    // Row 1 carries the fight weights. With 10000 for atk_max, the fights expected below equal the
    // raw points: 60 points of maximum attack give a fight of 60, so 10000 amounts to a weight of
    // one.
    writeTable("AttributeData0", "-- keys: id id\n{ [1] = { id = 1, atk_min = 10000, atk_max = 10000 } }");
    // The number in the table name matches the leading digits of its ids, 104 for 1040110001. A
    // test attribute with another prefix would need a table of its own.
    writeTable("AttributeData104", R"(-- keys: id id
{
  [1040110001] = { id = 1040110001, atk_max = 6 },
  [1040110005] = { id = 1040110005, atk_max = 60 },
})");
    // The key is the suit id that getSuiteIdByJob(0, 3) gives for job 1. The two professions need
    // different numbers of pieces, 4 and 2, so reading the wrong row would show in the suit text.
    writeTable("SuitTypeData", R"(-- keys: id
{
  [90103] = { { profession = 1, equip_num = 4, attribute_id = 0 }, { profession = 2, equip_num = 2, attribute_id = 0 } },
})");
    // Group 101 has two pieces, so that the lookup from a piece to its skin is also tried on an
    // entry that is not the first: 4210102 has to lead back to 101.
    writeTable("AppearanceData", R"(-- keys: group skin_id
{
  [101] = { { skin_id = 101, pos = 1, req_item_type = 4210101 }, { skin_id = 101, pos = 2, req_item_type = 4210102 } },
  [102] = { { skin_id = 102, pos = 1, req_item_type = 4210201 } },
})");
    // The dragon-seal offers below turn on this opening level: refused with the player at level
    // 50, given at level 60.
    writeTable("function_open", "-- keys: id id\n{ [11700] = { id = 11700, open_level = 60, open_day = 0 } }");
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    // Job 1 is the warrior in these tests. Ids built without an explicit job end in this digit, as
    // in 6152121.
    me.job = 1;
    me.sex = 1;
    // High enough for the level 60 feature above. The mark and offer test lowers it to 50 for its
    // own cases.
    me.setAttr("level", Value(70));
    me.setAttr("metemLevel", Value(0));
    me.setAttr("turnpost_times", Value(0));
    bag = core::create<BagController>(game::ModuleId::Bag);
    bag->init();
  }
  void TearDown() override {
    // The pool is drained first, while the controller and the tables still exist, so that objects
    // released here do not outlive what they may refer to. The base TearDown comes last, the
    // reverse of SetUp.
    engine::AutoreleasePool::instance().drain();
    bag->withdraw();
    bag.reset();
    TableFixture::TearDown();
  }

  // A worn (or bag) record of the player, with optional premium attributes and extra data.
  void put(int64_t pkg, int64_t grid, int64_t type, std::vector<int64_t> attrs = {}, std::vector<int64_t> data = {}) {
    // The extra data goes in as a flat list of alternating keys and values, {7, 1000} for key 7
    // with value 1000, whereas piece() builds the keyed table directly.
    Value a = Value::array(), d = Value::array();
    for (int64_t x : attrs) a.push(Value(x));
    for (int64_t x : data) d.push(Value(x));
    // The record takes the model's own synchronisation entry instead of being written into a grid,
    // so the queries see it as they would a synchronised item. Each call takes a new item_id,
    // starting at 101, so two pieces of the same type remain distinct items.
    bag->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                                                 {"role_id", Value(kMe)},
                                                 {"package_type", Value(pkg)},
                                                 {"grid", Value(grid)},
                                                 {"item_id", Value(++nextId)},
                                                 {"item_type", Value(type)},
                                                 {"flag", Value(0)},
                                                 {"data", d},
                                                 {"attrs", a}}));
  }
  // A loose record that is in no package: the candidate handed to the better-than-worn tests. It
  // has no grid and no item_id, so the tested methods must find the slot from the item type.
  static Value piece(int64_t type, std::vector<int64_t> attrs = {}, std::vector<int64_t> data = {}) {
    Value a = Value::array(), ex = Value::table();
    for (int64_t x : attrs) a.push(Value(x));
    // Takes the data two at a time and drops a trailing key without a value. The bound is written
    // as i + 1 < size because size - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < data.size(); i += 2) ex.set(data[i], Value(data[i + 1]));
    return Value::table({{"item_type", Value(type)}, {"attrs", a}, {"exdata", ex}});
  }

  std::shared_ptr<BagController> bag;
  int64_t nextId = 100;
};

// Covers the static id helpers, which need no worn items. An id is a row of decimal fields whose
// widths differ by family, so each family has its own reader and builder, and the expected numbers
// are written out in full to pin the layout.
TEST_F(BagWornFamiliesTest, EachFamilyReadsAndBuildsItsOwnDigits) {
  struct Case {
    const char* what;
    int64_t got, want;
  };
  // Sub-equipment 6152121 reads as 6, kind 1, quality 5, slot 2, level 12, job 1. Signet 1503041
  // reads as 15, slot 03, stage 04, then 1. Official gear 1810020 is slot 10 of tier 2; its grid
  // is (2 - 1) * 10 + 10 = 20, while the server slot stays 10.
  const std::vector<Case> cases = {
      {"official grid, tier 1 slot 3", BagController::getGuanZhiEquipPos(1803010), 3},
      {"official grid, tier 2 slot 10", BagController::getGuanZhiEquipPos(1810020), 20},
      {"official server slot", BagController::getGuanZhiEquipPosToServer(1810020), 10},
      {"sub-equipment built for a warrior", BagController::getFzEquipByRules(1, 5, 2, 12), 6152121},
      {"sub-equipment for any job", BagController::getFzEquipByRules(3, 0, 6, 4, 0), 6306040},
      {"sub-equipment quality digit", BagController::getFzEquipQuality(6152121), 5},
      {"sub-equipment slot is one digit", BagController::getFzEquipPos(6152121), 2},
      {"sub-equipment level", BagController::getFzEquipLevel(6152121), 12},
      {"signet built for a warrior", BagController::getKillerEquipRule(3, 4), 1503041},
      {"signet by level", BagController::getSignetEquipIdByLevel(6, 10), 1506101},
      {"signet slot", BagController::getSignetEquipWearPos(1503041), 3},
      {"signet stage", BagController::getSignetEquipLevel(1503041), 4},
      {"killer-suit slot", BagController::getKillerSuitWearPos(1610031), 10},
      {"dragon-seal slot", BagController::getLYEquipPos(1704030), 4},
      {"constellation level", BagController::getXingXiuLevelByItemType(9203050), 5},
      {"wing suit id", BagController::getSuiteIdByJob(0, 3), 90103},
      {"mount suit id", BagController::getSuiteIdByJob(2, 1), 100101},
      {"divine-soul type", BagController::get_shenhun_type(10203010), 2},
      {"star-fate quality is the configured colour", BagController::getXingMingQualityByItemType(7010002).value_or(-1), 5},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row by its name.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_FALSE(BagController::getXingMingQualityByItemType(7099999).has_value()) << "no row, no quality";

  // God-equipment lists: slots 5 to 8, levels 1 to 10, quality 0, no job code.
  const auto ids = BagController::getShenZhuangIds(3);
  // The size is asserted because the at() calls below would throw on a missing key. Keys run from
  // 1 to 4 and stand for slots 5 to 8: key 1 starts with 6305010 (slot 5, level 1) and key 4 ends
  // with 6308100 (slot 8, level 10).
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.at(1).front(), 6305010);
  EXPECT_EQ(ids.at(4).back(), 6308100);
  // One id for each of the levels 1 to 10 of a single slot.
  EXPECT_EQ(BagController::getShenZuangIdByPos(2, 5).size(), 10u);
  // Signet lists never hold stage 1.
  const auto signets = BagController::getKillerEquipIds();
  ASSERT_EQ(signets.size(), 6u);
  // Slot 2, stage 2: the list starts one stage late, which is also why its size is Max_YinJi_Jie -
  // 1.
  EXPECT_EQ(signets.at(2).front(), 1502021);
  // The end is taken from the builder and the constant, so the check still holds when the highest
  // stage changes.
  EXPECT_EQ(signets.at(2).back(), BagController::getKillerEquipRule(2, game::killerConst::Max_YinJi_Jie));
  EXPECT_EQ(signets.at(2).size(), static_cast<size_t>(game::killerConst::Max_YinJi_Jie - 1));

  // Holy packages by type; a type without one has none.
  EXPECT_EQ(BagController::get_shenhun_package(10103010), std::optional<int64_t>(PT::PACKAGE_TYPE_SH_QL));
  // The four god-soul sets have a package each (24 to 27); only the first holy set has one.
  EXPECT_EQ(BagController::get_shenhun_package(10403010), std::optional<int64_t>(PT::PACKAGE_TYPE_SJ_HH));
  EXPECT_FALSE(BagController::get_shenhun_package(10503010).has_value());
  EXPECT_EQ(BagController::get_shengzhaung_package(11103010), std::optional<int64_t>(PT::PACKAGE_TYPE_SJ_QL));
  EXPECT_FALSE(BagController::get_shengzhaung_package(11203010).has_value());
  EXPECT_EQ(BagController::judge_is_shenhun_package(PT::PACKAGE_TYPE_SH_QL), std::optional<bool>(true));
  // For any other package the answer is absent, not false. A caller that compares with false would
  // miss this case.
  EXPECT_EQ(BagController::judge_is_shenhun_package(PT::PACKAGE_TYPE_NORMAL), std::nullopt);
  EXPECT_EQ(BagController::judge_is_shengjia_package(PT::PACKAGE_TYPE_SJ_QL), std::optional<bool>(true));

  // Legend kinds and sub-kinds by slot: hot-blood 1, 2, the rare 11-14 and
  // the supreme 28-35; god equipment 3-10; special rings 15, 16, 23-27.
  struct Kind {
    int64_t type;
    // Expected answers of the four predicates. At most one is true in a row, and a god-equipment
    // piece or a piece that is no legend has none.
    bool rare, zhizun, chuanshuo, ring;
    int64_t kind;
  };
  namespace LC = game::LegendEquipConst;
  // The slot is the third and fourth digit: 1411011 is slot 11 and rare, 1426051 is slot 26 and a
  // ring. Slot 28 is the lower edge of the supreme range, right after the rings. 1011011 does not
  // start with 14 and must yield kind 0 from get_sz_type.
  for (const Kind& k : std::vector<Kind>{{1411011, true, false, false, false, LC::LEGEND_EQUIP_TYPE_RX},
                                         {1401011, false, false, true, false, LC::LEGEND_EQUIP_TYPE_RX},
                                         {1402051, false, false, true, false, LC::LEGEND_EQUIP_TYPE_RX},
                                         {1407051, false, false, false, false, LC::LEGEND_EQUIP_TYPE_SZ},
                                         {1432051, false, true, false, false, LC::LEGEND_EQUIP_TYPE_RX},
                                         {1428051, false, true, false, false, LC::LEGEND_EQUIP_TYPE_RX},
                                         {1426051, false, false, false, true, LC::LEGEND_EQUIP_TYPE_TJ},
                                         {1415051, false, false, false, true, LC::LEGEND_EQUIP_TYPE_TJ},
                                         {1011011, false, false, false, false, 0}}) {
    // Adds the id to the failure messages, since the rows have no description.
    SCOPED_TRACE(k.type);
    EXPECT_EQ(BagController::judge_is_rare_legend(k.type), k.rare);
    EXPECT_EQ(BagController::judge_is_rx_zz_equip(k.type), k.zhizun);
    EXPECT_EQ(BagController::judge_is_rx_cs_equip(k.type), k.chuanshuo);
    EXPECT_EQ(BagController::judge_is_tj_equip(k.type), k.ring);
    EXPECT_EQ(BagController::get_sz_type(k.type), k.kind);
  }
  EXPECT_TRUE(BagController::judge_is_legend_equip(1435011).value_or(false)) << "the supreme positions are legend pieces";
  // The second piece of group 101: the search has to go through the pieces of a group and return
  // the group's skin, not the piece's position.
  EXPECT_EQ(BagController::get_skin_pieces_id(4210102), std::optional<int64_t>(101));
  EXPECT_EQ(BagController::get_skin_pieces_id(4210201), std::optional<int64_t>(102));
  EXPECT_FALSE(BagController::get_skin_pieces_id(4210999).has_value());
}

// One bag fills up step by step through the whole test, so later counts build on earlier puts. A
// level code holds the rebirth in its thousands and the plain level in the rest: 2050 is rebirth
// 2, level 50.
TEST_F(BagWornFamiliesTest, WornSetsAreCountedByTheirOwnLevelRules) {
  // Worn ordinary gear of level codes 80, 2050, 2000 and 70.
  put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 1001081);
  put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 2, 1002051);
  put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 3, 1003001);
  put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 4, 1004071);
  // Of 80, 2050, 2000 and 70, the remainders by 1000 are 80, 50, 0 and 70, so level 0 matches the
  // piece with code 2000 alone.
  EXPECT_EQ(bag->getWearEquipNum(0), 1) << "plain level 0, whatever the rebirth";
  // A code of whole thousands is matched by its rebirth: 2050 and 2000 both count.
  EXPECT_EQ(bag->getWearEquipNum(2000), 2) << "rebirth 2, whatever the plain level";
  EXPECT_EQ(bag->getWearEquipNum(80), 1);
  // Counts pieces of at least the given code. 80 itself, 2050 and 2000 qualify and 70 does not.
  EXPECT_EQ(bag->geLargerLvEqupiNum(80), 3) << "every rebirth piece counts above a plain level";
  EXPECT_EQ(bag->geLargerLvEqupiNum(2000), 2);

  // Signets of stages 4 and 5; a killer suit of levels 3 and 4.
  put(PT::PACKEGE_TYPE_STAMP_EQUIP, 3, 1503041);
  put(PT::PACKEGE_TYPE_STAMP_EQUIP, 5, 1505051);
  // The stage in the id asked for plays no part: 1503091 means slot 3, where a signet of stage 4
  // is worn.
  EXPECT_EQ(typeOf(bag->getHasWearSignetById(1503091)), 1503041) << "the worn signet of the slot the id encodes";
  EXPECT_FALSE(bag->getHasWearSignetById(1501091).isTable());
  // The stage is a lower bound: stages 4 and 5 both reach 4, and one of them reaches 5.
  EXPECT_EQ(bag->getWearKillEquipNum(4), 2);
  EXPECT_EQ(bag->getWearKillEquipNum(5), 1);
  put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 5, 1605031);
  put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 9, 1609041);
  // Called without an object, yet it counts the pieces put into this test's bag. Without an
  // argument the level does not matter; with 4, the piece of level 3 drops out.
  EXPECT_EQ(BagController::getKillerSuitNum(), 2);
  EXPECT_EQ(BagController::getKillerSuitNum(4), 1);
  EXPECT_EQ(typeOf(bag->getKillerSuitById(1605091)), 1605031);
  // A bracelet whose own slot is taken goes to the empty partner.
  EXPECT_EQ(game::killerController::getKillerSuitCanWearPos(1605041), 6);
  EXPECT_EQ(game::killerController::getKillerSuitCanWearPos(1603041), 3) << "no pair: its own slot";

  // The small four-piece set: 1 while a slot is empty, else the lowest level.
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 11, 1411051);
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 12, 1412031);
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 13, 1413071);
  // Slot 14 is still empty, so the answer is 1 although the three worn pieces have levels 5, 3 and
  // 7. These ids have no row in ItemTypeData; the levels come from the digits after the slot, 05
  // in 1411051.
  EXPECT_EQ(bag->getRareLegendMinLv(), 1);
  EXPECT_FALSE(bag->isPutonAllRareLegend());
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 14, 1414061);
  // With level 6 in the last slot the set is complete and the lowest of 5, 3, 7 and 6 counts.
  EXPECT_EQ(bag->getRareLegendMinLv(), 3);
  EXPECT_TRUE(bag->isPutonAllRareLegend());
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 26, 1426051);
  EXPECT_EQ(BagController::getZhiZunSuitNum(1), 0) << "a skill ring is no supreme piece";
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 32, 1432051);
  // The argument is a minimum level: the piece of level 5 counts for 5 and no longer for 6.
  EXPECT_EQ(BagController::getZhiZunSuitNum(5), 1);
  EXPECT_EQ(BagController::getZhiZunSuitNum(6), 0);
  // The sovereign ring waits for the six other rings, 25 and 26 among them.
  for (int64_t slot : {15, 16, 23, 24, 25}) put(PT::PACKEGE_TYPE_lEGEND_EQUIP, slot, 1400011 + slot * 1000);
  // Five rings come from the loop and the sixth is the slot 26 ring worn earlier for the supreme
  // count. Removing that put would break this check and the next one.
  EXPECT_EQ(bag->getHasWearTeJieNum(), 6);
  EXPECT_TRUE(bag->isCanWearZhuZai());

  // Quenmar, dragon seals and official gear read their own packages.
  put(PT::PACKEGE_TYPE_SARMA_EQUIP, 2, 1202011);
  EXPECT_EQ(bag->getQuenMarEquipInfo().size(), 1u) << "no slot: the whole worn table";
  EXPECT_EQ(typeOf(bag->getQuenMarEquipInfo(2)), 1202011);
  // Nothing has been put into the dragon-seal package, and the pieces worn in the other packages
  // must not leak into the answer.
  EXPECT_TRUE(bag->getLongYinEquips().empty());

  // Combo-suit pieces are never recognised as such, yet their slot is still answered.
  EXPECT_FALSE(BagController::judge_is_suit_equip(1053011));
  EXPECT_EQ(bag->modelSuitEquipPos(1053011), game::BagConst::POSITION_HAND_L);
  // Fills the left-hand grid, after which the same id has to be answered with the right hand.
  put(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 5, 1053011);
  EXPECT_EQ(bag->modelSuitEquipPos(1053011), game::BagConst::POSITION_HAND_R) << "left one taken";
  EXPECT_EQ(bag->modelSuitEquipPos(1099011), 0) << "a digit without a slot";
  // Divine souls are looked up in the package of their type.
  put(PT::PACKAGE_TYPE_SH_QL, 6, 10106010);
  // The item type picks the package and the position picks the grid, so the level in the id asked
  // for need not match the worn one.
  EXPECT_EQ(typeOf(bag->getEquipTypeIdByPos(6, 10106020)), 10106010);
  EXPECT_FALSE(bag->getEquipTypeIdByPos(6, 10206010).isTable()) << "a type without a package wears nothing";
  // Grid 6 is filled in the divine-soul package but empty in the ordinary one, which shows that
  // the package really depends on the item type.
  EXPECT_FALSE(bag->getEquipTypeIdByPos(6).isTable()) << "no item type: the worn ordinary gear";
  EXPECT_EQ(typeOf(bag->getEquipTypeIdByPos(3)), 1003001);

  // The bag's equipment lists.
  put(PT::PACKAGE_TYPE_NORMAL, 1, 1001081);
  put(PT::PACKAGE_TYPE_NORMAL, 2, 1004071);
  put(PT::PACKAGE_TYPE_NORMAL, 3, 6101001);
  put(PT::PACKAGE_TYPE_NORMAL, 4, 7010001);
  // The narrow list takes the two ordinary pieces. The wider list adds the mount piece 6101001,
  // and the star-fate piece 7010001 is in neither.
  EXPECT_EQ(bag->getBagEquipData().size(), 2u);
  EXPECT_EQ(bag->getBagAllEquipData().size(), 3u);
  // Asserted, because front() on an empty list is undefined. The other ordinary piece has level 70
  // and stays out.
  ASSERT_EQ(bag->getBagEquipByLevel(80).size(), 1u);
  EXPECT_EQ(typeOf(bag->getBagEquipByLevel(80).front()), 1001081);
  EXPECT_TRUE(BagController::getBagEquip(1, 1).empty());
}

TEST_F(BagWornFamiliesTest, TheOrangeSetCountsOnlyFullSetsOfOrangePieces) {
  using Grid = game::BagModel::Grid;
  // Builds a worn table by hand, keyed by slot. The records carry nothing but the item type, so
  // quality and level must follow from that.
  auto grid = [](std::vector<std::pair<int64_t, int64_t>> pieces) {
    Grid g;
    for (auto [slot, type] : pieces) g[slot] = Value::table({{"item_type", Value(type)}});
    return g;
  };
  struct Case {
    const char* what;
    int64_t etype;
    Grid worn;
    // The level is 1 as soon as a slot is empty, while active goes on counting the orange pieces
    // that are there. With slot 1 empty the result is therefore level 1 but 3 active pieces.
    int64_t level, active;
    // Maps a worn slot to whether its piece is orange. A purple piece gives false, and an empty
    // slot has no entry at all.
    std::map<int64_t, bool> tab;
  };
  // The wing ids differ in level on purpose: 6051031, 6052051, 6053041 and 6054061 have levels 3,
  // 5, 4 and 6, so the minimum of 3 cannot be mistaken for a count or for the last piece.
  const std::vector<Case> cases = {
      {"nothing worn", 0, {}, 1, 0, {}},
      {"four orange pieces", 0, grid({{1, 6051031}, {2, 6052051}, {3, 6053041}, {4, 6054061}}), 3, 4,
       {{1, true}, {2, true}, {3, true}, {4, true}}},
      {"one purple piece", 0, grid({{1, 6051031}, {2, 6042051}, {3, 6053041}, {4, 6054061}}), 3, 3,
       {{1, true}, {2, false}, {3, true}, {4, true}}},
      {"one slot empty", 0, grid({{2, 6052051}, {3, 6053041}, {4, 6054061}}), 1, 3, {{2, true}, {3, true}, {4, true}}},
      {"god-equipment has no orange set", 2, grid({{1, 6051031}}), 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The address of an empty table still means a given table with nothing worn. Leaving the
    // argument out means the player's own wings, as tested after the loop.
    EXPECT_EQ(bag->getOrangeEquipMinLevel(c.etype, &c.worn), c.level);
    EXPECT_EQ(bag->getWearOrangeEquipTab(c.etype, &c.worn), c.tab);
    EXPECT_EQ(bag->getWearOrangeEquipNum(c.etype, &c.worn), c.active);
  }
  // The player's own wings are read when no table is given.
  put(PT::PACKAGE_TYPE_WING_EQUIP, 1, 6051031);
  put(PT::PACKAGE_TYPE_WING_EQUIP, 2, 6052031);
  put(PT::PACKAGE_TYPE_WING_EQUIP, 3, 6053031);
  put(PT::PACKAGE_TYPE_WING_EQUIP, 4, 6054031);
  // The four pieces just worn are all of level 3.
  EXPECT_EQ(bag->getOrangeEquipMinLevel(0), 3);
  const std::optional<std::string> text = bag->getFuZhuangEquipSuit(6051031);
  // Stops the test here when there is no text, since the next lines dereference the optional.
  ASSERT_TRUE(text.has_value());
  // The first number is the worn pieces. The total agrees with equip_num 4 of profession 1 under
  // suit 90103.
  EXPECT_NE(text->find("套装效果（4/4）"), std::string::npos) << *text;
  EXPECT_NE(text->find("<br/><font color='#d4b75e'>金翼四</font>"), std::string::npos) << *text;
  EXPECT_FALSE(bag->getFuZhuangEquipSuit(0).has_value());
}

// The three candidates share kind 1 and slot 1. 6101021 has level 2, above the stage; 6101001 and
// 6111001 have level 0 and fights of 6 and 60.
TEST_F(BagWornFamiliesTest, TheSuggestedMountPieceIsTheStrongestWithinTheStage) {
  // The mount's stage is the first while no mount is known: pieces up to level 1 qualify.
  put(PT::PACKAGE_TYPE_NORMAL, 1, 6101021);  // level 2: above the stage
  EXPECT_FALSE(bag->getBagCanWearFzEquip(1, 1).isTable()) << "every candidate above the stage";
  put(PT::PACKAGE_TYPE_NORMAL, 2, 6101001);
  put(PT::PACKAGE_TYPE_NORMAL, 3, 6111001);
  // The plain list does not look at the stage, so the level 2 piece is in it as well.
  EXPECT_EQ(bag->getBagFzEquip(1, 1).size(), 3u);
  EXPECT_EQ(typeOf(bag->getBagCanWearFzEquip(1, 1)), 6111001) << "nothing worn: the last piece within the stage";
  // The worn piece now has a fight of 60. Within the stage the bag offers 6 and 60, and an equal
  // fight is not an improvement; 6101021 also reaches 60 but is above the stage.
  put(PT::PACKEGE_TYPE_HORSE_EQUIP, 1, 6111001);
  EXPECT_FALSE(bag->getBagCanWearFzEquip(1, 1).isTable()) << "nothing beats the worn piece";
  EXPECT_EQ(typeOf(bag->getHasWearEquipById(6111001)), 6111001);
}

TEST_F(BagWornFamiliesTest, PremiumFightWeighsEachAttributeOnceAndSkipsUnknownKeys) {
  struct Case {
    const char* what;
    std::vector<int64_t> attrs;
    int64_t fight;
  };
  // Each raw element splits into value and code: 3000 + 999 is value 3 of code 999, which has no
  // row, and 5000 + 80 is value 5 of code 80. For atk(5) and atk(7) the expected 7 shows that
  // values of one kind are not added up to 12.
  const std::vector<Case> cases = {
      {"none", {}, 0},
      {"one attribute", {atk(10)}, 10},
      {"a later one of the same kind replaces it", {atk(5), atk(7)}, 7},
      {"a key without a row is skipped", {atk(4), 3000 + 999}, 4},
      {"a key with its own rule is not weighed as an attribute", {5000 + 80}, 0},
  };
  // The item row of 1807010 names no attribute, so whatever fight comes out stems from the premium
  // elements.
  for (const Case& c : cases) EXPECT_EQ(BagController::getJPFight(piece(1807010, c.attrs)), c.fight) << c.what;
  EXPECT_EQ(BagController::getGuardEquipFight(piece(1302101)), 60);
  // Key 7 of the extra data is a percentage: 60 * 50 / 100 = 30. Without the key the full 60
  // counts.
  EXPECT_EQ(BagController::getGuardEquipFight(piece(1302101, {}, {7, 50})), 30) << "key 7 scales it";
  // A configuration row names the item under id instead of item_type, and the method must accept
  // both.
  EXPECT_EQ(BagController::getGuardEquipFight(Value::table({{"id", Value(1302201)}})), 6) << "a configuration row";
}

TEST_F(BagWornFamiliesTest, BetterThanWornNeedsAStrictlyGreaterMeasure) {
  struct Case {
    const char* what;
    // Both steps are stored as functions because they must run later, in the loop, after the model
    // has been reset for the case.
    std::function<void()> wear;
    std::function<bool()> test;
    bool better;
  };
  BagController& b = *bag;
  // Most families are tried with an empty slot, an equal piece and a stronger one, so that a
  // comparison by "at least" instead of "greater" would fail. The measure differs by family:
  // level, item id, fight or premium fight. The lambdas capture by reference, which holds because
  // they run inside this test.
  const std::vector<Case> cases = {
      {"dragon seal, slot empty", [] {}, [&] { return b.isLongYinEquipBetter(piece(1704030)); }, true},
      {"dragon seal, equal level", [&] { put(PT::PACKAGE_TYPE_DRAGON_STAMP, 4, 1704030); },
       [&] { return b.isLongYinEquipBetter(piece(1704030)); }, false},
      {"dragon seal, higher level", [&] { put(PT::PACKAGE_TYPE_DRAGON_STAMP, 4, 1704030); },
       [&] { return b.isLongYinEquipBetter(piece(1704040)); }, true},
      {"signet, slot empty", [] {}, [&] { return b.isKillerEquipBetter(piece(1503041)); }, true},
      {"signet, equal fight", [&] { put(PT::PACKEGE_TYPE_STAMP_EQUIP, 3, 1503041); },
       [&] { return b.isKillerEquipBetter(piece(1503041)); }, false},
      {"signet, higher fight", [&] { put(PT::PACKEGE_TYPE_STAMP_EQUIP, 3, 1503041); },
       [&] { return b.isKillerEquipBetter(piece(1503051)); }, true},
      {"killer suit, lower level worn", [&] { put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 3, 1603031); },
       [&] { return b.isKillerSuitBetter(piece(1603041)); }, true},
      {"killer suit, equal level", [&] { put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 3, 1603031); },
       [&] { return b.isKillerSuitBetter(piece(1603031)); }, false},
      {"killer suit, a right bracelet goes to the empty left slot", [&] { put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 6, 1606041); },
       [&] { return b.isKillerSuitBetter(piece(1606031)); }, true},
      {"constellation, slot locked", [] {}, [&] { return b.isXingXiuEquipBetter(piece(9203050)); }, false},
      {"constellation, lock ignored", [] {}, [&] { return b.isXingXiuEquipBetter(piece(9203050), false); }, true},
      {"constellation, equal level", [&] { put(PT::PACKAGE_TYPE_STARS, 3, 9203050); },
       [&] { return b.isXingXiuEquipBetter(piece(9203050), false); }, false},
      {"constellation, god kind reads its own package", [&] { put(PT::PACKAGE_TYPE_STARS, 3, 9203050); },
       [&] { return b.isXingXiuEquipBetter(piece(9103050), false); }, true},
      {"divine soul, slot empty", [] {}, [&] { return b.isShenHunEquipBetter(piece(10103010)); }, true},
      {"divine soul, greater id worn", [&] { put(PT::PACKAGE_TYPE_SH_QL, 3, 10103020); },
       [&] { return b.isShenHunEquipBetter(piece(10103010)); }, false},
      {"divine soul, greater id", [&] { put(PT::PACKAGE_TYPE_SH_QL, 3, 10103010); },
       [&] { return b.isShenHunEquipBetter(piece(10103020)); }, true},
      {"divine soul, divine power too low", [] {}, [&] { return b.isShenHunEquipBetter(piece(10104010)); }, false},
      {"divine soul, a set beyond the four", [] {}, [&] { return b.isShenHunEquipBetter(piece(10503010)); }, false},
      {"holy armour within the suit level", [] {}, [&] { return b.isShengzhuangBetter(piece(11103000)); }, true},
      {"holy armour above the suit level", [] {}, [&] { return b.isShengzhuangBetter(piece(11103010)); }, false},
      {"guardian gear, slot empty, guardian level 0", [] {}, [&] { return b.isGuardEquipBetter(piece(1302101)); }, false},
      {"guardian gear, stronger", [&] { put(PT::PACKEGE_TYPE_DEF_EQUIP, 2, 1302201); },
       [&] { return b.isGuardEquipBetter(piece(1302101)); }, true},
      {"guardian gear, equal after its percentage", [&] { put(PT::PACKEGE_TYPE_DEF_EQUIP, 2, 1302201, {}, {7, 1000}); },
       [&] { return b.isGuardEquipBetter(piece(1302101)); }, false},
      // Official gear: premium fight, and a left ring tried against the right one.
      {"official, slot empty", [] {}, [&] { return b.isGuanZhiEquipBetter(piece(1807010)); }, true},
      {"official ring, left taken, right empty", [&] { put(PT::PACKAGE_TYPE_OFFICIAL, 7, 1807010); },
       [&] { return b.isGuanZhiEquipBetter(piece(1807010)); }, true},
      {"official ring, both taken by equals",
       [&] {
         // The left ring is compared first, 10 against 10, then the right one, again 10 against
         // 10. Neither is beaten, so the piece is not better.
         put(PT::PACKAGE_TYPE_OFFICIAL, 7, 1807010, {atk(10)});
         put(PT::PACKAGE_TYPE_OFFICIAL, 8, 1808010, {atk(10)});
       },
       [&] { return b.isGuanZhiEquipBetter(piece(1807010, {atk(10)})); }, false},
      {"official ring, right one weaker",
       [&] {
         put(PT::PACKAGE_TYPE_OFFICIAL, 7, 1807010, {atk(10)});
         // The left ring is equal, but 10 beats the 3 on the right, so the second look decides.
         put(PT::PACKAGE_TYPE_OFFICIAL, 8, 1808010, {atk(3)});
       },
       [&] { return b.isGuanZhiEquipBetter(piece(1807010, {atk(10)})); }, true},
      {"official ring of tier 2 looks at its own tier",
       [&] {
         put(PT::PACKAGE_TYPE_OFFICIAL, 8, 1808010, {atk(10)});
         // A tier 2 ring of slot 7 sits in grid (2 - 1) * 10 + 7 = 17 and its partner in 18. Grid
         // 18 is empty, which makes the piece better; the equal tier 1 ring in grid 8 must not be
         // taken for the partner.
         put(PT::PACKAGE_TYPE_OFFICIAL, 17, 1807020, {atk(10)});
       },
       [&] { return b.isGuanZhiEquipBetter(piece(1807020, {atk(10)})); }, true},
      {"official helmet, equal: no second look", [&] { put(PT::PACKAGE_TYPE_OFFICIAL, 3, 1803010, {atk(10)}); },
       [&] { return b.isGuanZhiEquipBetter(piece(1803010, {atk(10)})); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case wore. Without it an "empty slot" case would depend on its
    // place in the list.
    bag->model().reset();
    c.wear();
    EXPECT_EQ(c.test(), c.better);
  }
  // The official ring whose left grid is taken is worn in the right one.
  bag->model().reset();
  put(PT::PACKAGE_TYPE_OFFICIAL, 7, 1807010);
  // Grid 7 belongs to the left ring and is taken, so the same type is sent to grid 8.
  EXPECT_EQ(bag->getEquipPos(1807010), 8);
}

TEST_F(BagWornFamiliesTest, TheMarkAndTheOfferGateEachFamilyDifferently) {
  struct Case {
    const char* what;
    int64_t type;
    std::function<void()> setup;
    // The picture expected from getChangeIconPath: kUp, kCannot for a killer-suit piece above the
    // stage, or an empty string for no mark.
    std::string mark;
    // Kept apart from mark because the two methods check different conditions. A signet above the
    // stage is marked but not offered, and a dragon seal above its stage is offered but not
    // marked.
    bool offer;
  };
  BagController& b = *bag;
  auto& me = game::MainPlayData::instance();
  // The value column of ItemTypeData acts as a threshold here, read by each family in its own way:
  // official gear with value 5 is above the player's official level, and with value 1 it is within
  // it.
  const std::vector<Case> cases = {
      {"killer suit above the kill-god stage", 1601011, [] {}, kCannot, false},
      {"killer suit within the stage, slot empty", 1605031, [] {}, kUp, true},
      {"killer suit, a higher level is worn in both hand slots",
       1605031,
       [&] {
         // Both hand slots have to be filled. With one of them free, the level 3 bracelet would go
         // to the empty partner and count as an upgrade.
         put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 5, 1605041);
         put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 6, 1606041);
       },
       "", false},
      {"signet above the stage: marked, not offered", 1504041, [] {}, kUp, false},
      {"signet, weaker than the worn one", 1503041, [&] { put(PT::PACKEGE_TYPE_STAMP_EQUIP, 3, 1503051); }, "", false},
      {"dragon seal above the stage: offered, not marked", 1705010, [&] { me.setAttr("level", Value(60)); }, "", true},
      {"dragon seal while its feature is closed", 1704030, [] {}, kUp, false},
      {"official gear above the official level", 1802010, [] {}, "", false},
      {"official gear within the official level", 1803010, [] {}, kUp, true},
      {"medal without the worn legend set", 1422011, [] {}, kUp, false},
      {"medal with two worn legend pieces",
       1422011,
       [&] {
         // Without these two worn pieces the medal keeps its mark but is not offered, as the case
         // before shows.
         put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401011);
         put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 2, 1402011);
       },
       kUp, true},
      {"five-element gear before the job change", 1417011, [] {}, kUp, false},
      {"five-element gear after it", 1417011, [&] { me.setAttr("turnpost_times", Value(1)); }, kUp, true},
      {"mount piece above the mount stage: offered, not marked", 6101021, [] {}, "", true},
      {"a first-tier mount piece without a mount: within the first tier", 6101011, [] {}, kUp, true},
      {"mount piece within the stage", 6111001, [&] { put(PT::PACKEGE_TYPE_HORSE_EQUIP, 1, 6101001); }, kUp, true},
      {"mount piece, equal to the worn one", 6101001, [&] { put(PT::PACKEGE_TYPE_HORSE_EQUIP, 1, 6101001); }, "", false},
      {"constellation for a locked slot", 9203050, [] {}, "", false},
      {"divine soul, slot empty", 10103010, [] {}, kUp, true},
      {"holy armour above the suit level", 11103010, [] {}, "", false},
      {"ordinary piece above the player's level", 1005801, [] {}, "", false},
      {"ordinary piece, slot empty", 1001011, [] {}, kUp, true},
      {"ordinary piece, equal to the worn one", 1001011, [&] { put(PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 1001011); }, "", false},
      {"star-fate piece: never offered, no mark", 7010001, [] {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bag->model().reset();
    // The cases change the player singleton as well as the bag, so level and job change are put
    // back each time. Level 50 also keeps the feature that opens at 60 closed, unlike the 70 from
    // SetUp.
    me.setAttr("level", Value(50));
    me.setAttr("turnpost_times", Value(0));
    // Runs after the defaults, so that a case can override them, as the dragon-seal case does with
    // level 60.
    c.setup();
    // The mark needs just the item type, whereas the offer takes a whole record; here that record
    // has neither premium attributes nor extra data.
    EXPECT_EQ(b.getChangeIconPath(c.type), c.mark);
    EXPECT_EQ(b.checkEquipFitConditon(piece(c.type)), c.offer);
  }
  EXPECT_FALSE(b.checkEquipFitConditon(Value())) << "no record";
}

TEST_F(BagWornFamiliesTest, AKillerSuitPieceAboveTheStageShowsTheCannotUsePictureInTheUpgradePlace) {
  // The test never deletes the tile itself; TearDown drains the autorelease pool before the bag is
  // withdrawn.
  qv::Widget* tile = qv::Widget::create("tile");
  // The badges are looked up by these names, so a renamed child would not be found.
  for (const char* badge : {"useState", "redPot", "bind", "upState"}) tile->addChildWidget(qv::Widget::create(badge));
  bag->setItemState(1601011, tile);
  EXPECT_FALSE(tile->getChild("useState")->isVisible()) << "the piece itself fits the player";
  // Asserted, since the picture says little about a badge that is not shown.
  ASSERT_TRUE(tile->getChild("upState")->isVisible());
  EXPECT_EQ(tile->getChild("upState")->getPicture(), kCannot);
  // The same tile is used again, so the picture left by the first piece has to be replaced, not
  // merely set on a new tile.
  bag->setItemState(1605031, tile);
  EXPECT_EQ(tile->getChild("upState")->getPicture(), kUp) << "within the stage, its slot empty";
}

}  // namespace
