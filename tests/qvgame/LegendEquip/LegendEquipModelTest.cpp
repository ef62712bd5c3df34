// The legend equipment against the player's own bag: the supreme suit's
// counts, the pieces that take part in the advancement and what they can
// afford, and the page badges the model caches.
#include <gtest/gtest.h>

#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TableFixture.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Ref.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/LegendEquip/model/LegendEquipModel.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/wing/WingController.h"
#include "qvgame/LongYin/LongYinController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
using game::LegendEquipController;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
namespace LC = game::LegendEquipConst;
constexpr int64_t kMe = 7;

class LegendEquipModelTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1 }");
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1 }");
    writeTable("ItemTypeData", "-- keys: id itemtype\n{ }");
    // The supreme shoulder guard at level 15 is at its last step; the knee
    // guard has one left; the warrior's face guard and cloak of level 5 each one.
    writeTable("ItemUpgradeData", R"(-- keys: id
{
  [1430031] = { itemtype = 1430031, req_id = { 4080102 }, req_num = { 2 }, target_itemtype = 1430041 },
  [1414051] = { itemtype = 1414051, req_id = { 4080102 }, req_num = { 1 }, target_itemtype = 1414061 },
  [1413051] = { itemtype = 1413051, req_id = { 4080103 }, req_num = { 1 }, target_itemtype = 1413061 },
})");
    writeTable("ItemFormulaData", "-- keys: id id\n{ }");
    writeTable("function_open", "-- keys: id id\n{ [3200] = { id = 3200, open_level = 1000, open_day = 0 } }");
    writeTable("SuperLevelData", R"(-- keys: group type
{
  [1401] = { { type = 1401, level = 1, attribute_id = 0, req_item_type = 1499011, req_item_num = 2 } },
})");
    writeTable("SuperAttrStageData", "-- keys: id level\n{ [5] = { level = 5, stage = 1 } }");
    writeTable("SuperAttrData", "-- keys: group stage\n{ [1] = { { stage = 1, prof = 2, attr_type = 0, min_value = 10, max_value = 110 } } }");
    writeTable("LegendCLData", R"(-- keys: record
{ x_reset_consume_it = { [1401] = { 4080121, 4080110 } }, x_reset_consume_num = { 1, 2, 3 },
  x_lock_consume_num = { 1 }, cl_costItem = 4080111, cl_ss_num = { 1, 1, 2 }, sz_xishu = { }, esp_xishu = { [82] = 1 } })");
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    me.job = 2;
    me.sex = 1;
    me.setAttr("level", Value(70));
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
    model = core::create<game::LegendEquipModel>();
  }
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    bag->withdraw();
    bag.reset();
    TableFixture::TearDown();
  }
  void put(int64_t pkg, int64_t grid, int64_t type, int64_t count = 1, std::vector<int64_t> attrs = {},
           std::vector<int64_t> data = {}) {
    Value a = Value::array(), d = Value::array({Value(FD::ITEM_FIELD_DATA_PILE_NUM), Value(count)});
    for (int64_t x : attrs) a.push(Value(x));
    for (int64_t x : data) d.push(Value(x));
    bag->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)}, {"role_id", Value(kMe)},
                                                 {"package_type", Value(pkg)}, {"grid", Value(grid)},
                                                 {"item_id", Value(++nextId)}, {"item_type", Value(type)},
                                                 {"flag", Value(0)}, {"data", d}, {"attrs", a}}));
    // The bag counts its stacks once the synchronisation settles.
    for (int i = 0; i < 3; ++i) core::TimerManager::instance().update(0.3);
  }
  static game::MainPlayData& me() { return game::MainPlayData::instance(); }
  std::shared_ptr<game::BagController> bag;
  std::shared_ptr<game::LegendEquipModel> model;
  int64_t nextId = 100;
};

TEST_F(LegendEquipModelTest, TheSupremeSuitCountsItsEightPositionsByLevel) {
  const std::vector<int64_t>& suit = LC::LEGEND_RX_ZHIZUN_POS_TAB();
  for (size_t i = 0; i + 1 < suit.size(); ++i) put(PT::PACKEGE_TYPE_lEGEND_EQUIP, suit[i], 1400000 + suit[i] * 1000 + 151);
  EXPECT_FALSE(LegendEquipController::isOpenAllSuite()) << "one position empty";
  EXPECT_EQ(LegendEquipController::getZhiZunSuitSkillLevel(), 0);
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, suit.back(), 1400000 + suit.back() * 1000 + 31);
  EXPECT_TRUE(LegendEquipController::isOpenAllSuite());
  EXPECT_EQ(LegendEquipController::getZhiZunSuitByLevel(3), 8);
  EXPECT_EQ(LegendEquipController::getZhiZunSuitByLevel(4), 7);
  EXPECT_EQ(LegendEquipController::getZhiZunSuitSkillLevel(), 3);
}

// The supreme pieces are taken in order: a worn piece at its last step ends
// the scan dark, so a raisable piece after it does not light the badge.
TEST_F(LegendEquipModelTest, TheSupremeBadgeEndsAtAPieceAtItsLastStep) {
  const std::vector<int64_t>& suit = LC::LEGEND_RX_ZHIZUN_POS_TAB();
  ASSERT_GE(suit.size(), 2u);
  const int64_t first = suit[0], later = suit[1];
  const int64_t raisable = 1400000 + later * 1000 + 31;
  writeTable("ItemUpgradeData", "-- keys: id\n{ [" + std::to_string(raisable) + "] = { itemtype = " + std::to_string(raisable) +
                                    ", req_id = { 4080102 }, req_num = { 2 }, target_itemtype = 0 } }");
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, later, raisable);
  put(PT::PACKAGE_TYPE_NORMAL, 1, 4080102, 1);
  model->check_red_rxzz();
  EXPECT_FALSE(model->check_red_dot(12)) << "one material short";
  put(PT::PACKAGE_TYPE_NORMAL, 2, 4080102, 1);
  model->check_red_rxzz();
  EXPECT_TRUE(model->check_red_dot(12)) << "an empty position before it does not end the scan";
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, first, 1400000 + first * 1000 + 151);  // at its last step
  model->check_red_rxzz();
  EXPECT_FALSE(model->check_red_dot(12)) << "the scan ends at the piece at its last step";
  EXPECT_FALSE(model->check_red_dot(0));
  EXPECT_FALSE(model->check_red_dot(13));
}

// The exchange badge keeps the rows it chose at its first check; the page
// takes the rows offered now. Positions 6 and 8 make the pieces of 5 and 7.
TEST_F(LegendEquipModelTest, TheExchangeBadgeKeepsItsFirstRowsAndTheOfferIsTakenAfresh) {
  const int64_t one = LegendEquipController::getTheLegendEquipIdByRules(1, 1);
  const int64_t two = LegendEquipController::getTheLegendEquipIdByRules(2, 1);
  const int64_t five = LegendEquipController::getTheLegendEquipIdByRules(5, 1);
  ASSERT_EQ(LegendEquipController::getTheLegendEquipIdByRules(6, 1), five);
  const auto row = [](int64_t t, int64_t material) {
    return "[" + std::to_string(t) + "] = { id = " + std::to_string(t) + ", itemtype = " + std::to_string(t) +
           ", req_id = { " + std::to_string(material) + " }, req_num = { 2 } }";
  };
  writeTable("ItemFormulaData", "-- keys: id id\n{ " + row(one, 4080101) + " }");
  model->check_red_dh();
  EXPECT_FALSE(model->check_red_dot(4)) << "no material";
  // The formulas change under a running client (a new server day offers more).
  const auto formulas = [&](const std::string& rows) {
    writeTable("ItemFormulaData", "-- keys: id id\n{ " + rows + " }");
    ConfigManager::dropModule("config/ItemFormulaData");
  };
  formulas(row(one, 4080101) + ", " + row(two, 4080102) + ", " + row(five, 4080103));
  put(PT::PACKAGE_TYPE_NORMAL, 1, 4080102, 2);
  model->check_red_dh();
  EXPECT_FALSE(model->check_red_dot(4)) << "the armour's row came after the badge chose its rows";
  put(PT::PACKAGE_TYPE_NORMAL, 2, 4080101, 2);
  model->check_red_dh();
  EXPECT_TRUE(model->check_red_dot(4));

  const std::vector<Value> offered = game::LegendEquipModel::offeredExchangeRows();
  std::vector<int64_t> types;
  for (const Value& r : offered) types.push_back(r.get("itemtype").asInt());
  EXPECT_EQ(types, (std::vector<int64_t>{one, two, five, five})) << "position 6 lists the row of 5 again";

  model->dtor();
  EXPECT_FALSE(model->check_red_dot(4)) << "a relogin clears every badge";
  formulas(row(two, 4080102));
  model->check_red_dh();
  EXPECT_TRUE(model->check_red_dot(4)) << "the rows are chosen again after a relogin";
}

// The rare page lists hat, shield, face guard, cloak; its badge of entry i
// is the piece of that entry, not the i-th position by number.
TEST_F(LegendEquipModelTest, TheRarePagesBadgesFollowItsOrder) {
  me().job = 1;
  const auto lists = LegendEquipController::getAllRareEquipItemTypes();
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(lists[2].front(), 1414051) << "the third list is the face guard";
  EXPECT_EQ(lists[3].front(), 1413051);
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 14, 1414051);
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 13, 1413051);
  put(PT::PACKAGE_TYPE_NORMAL, 1, 4080102, 1);  // only the face guard can be raised
  EXPECT_TRUE(model->check_red_rare_by_index(3));
  EXPECT_FALSE(model->check_red_rare_by_index(4));
  EXPECT_FALSE(model->check_red_rare_by_index(1));
  EXPECT_FALSE(model->check_red_rare_by_index(5));
}

TEST_F(LegendEquipModelTest, AdvancementTakesPiecesFromLevelTenAndTheirOwnCosts) {
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401104, 1, {30000, 40001, 50002});
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 3, 1403094);  // level 9
  const std::vector<Value> pieces = LegendEquipController::getAllLegendEquip();
  ASSERT_EQ(pieces.size(), 1u);
  const Value weapon = pieces.front();
  EXPECT_FALSE(LegendEquipController::checkLegendTLRed(weapon));
  put(PT::PACKAGE_TYPE_NORMAL, 1, 1499011, 2);
  EXPECT_FALSE(LegendEquipController::checkLegendTLRed(weapon)) << "the cost is the mage's own piece";
  put(PT::PACKAGE_TYPE_NORMAL, 2, 1499014, 2);
  EXPECT_TRUE(LegendEquipController::checkLegendTLRed(weapon));
  // Three premium attributes: three of each reset item and two of the common material.
  put(PT::PACKAGE_TYPE_NORMAL, 3, 4080121, 3);
  put(PT::PACKAGE_TYPE_NORMAL, 4, 4080111, 2);
  EXPECT_FALSE(LegendEquipController::checkLegendCLRed(weapon)) << "the second reset item is missing";
  put(PT::PACKAGE_TYPE_NORMAL, 5, 4080110, 3);
  EXPECT_TRUE(LegendEquipController::checkLegendCLRed(weapon));
  model->checkCuiLingRed();
  EXPECT_TRUE(model->check_red_dot(11));
}

TEST_F(LegendEquipModelTest, PremiumLinesHintTheNextGuaranteedAttribute) {
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401104, 1, {30000, 40001}, {FD::ITEM_FIEDL_DATA_SUPER_LEVEL, 5});
  const Value weapon = LegendEquipController::getHavePutonTheEquipByPos(1);
  auto count = [](const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  const auto [page, active] = LegendEquipController::getEquipTLJPAttr(weapon, 1);
  EXPECT_EQ(active, 2);
  EXPECT_EQ(count(page, "下级通灵必定激活"), 1u);
  EXPECT_EQ(count(page, "通灵提升有概率激活"), 2u);
  const auto [tip, shown] = LegendEquipController::getEquipTLJPAttr(weapon, 2);
  EXPECT_EQ(count(tip, "下级通灵必定激活"), 0u);
  EXPECT_EQ(count(tip, "通灵提升有概率激活"), 3u);
  // A preview's level and attributes stand in place of the piece's own: one attribute at level 1 guarantees nothing.
  const Value preview = Value::table({{"superLv", Value(1)}, {"attrs", Value::array({Value(30000)})}});
  const auto [previewed, previewActive] = LegendEquipController::getEquipTLJPAttr(weapon, 1, preview);
  EXPECT_EQ(previewActive, 1);
  EXPECT_EQ(count(previewed, "下级通灵必定激活"), 0u);
  EXPECT_EQ(count(previewed, "通灵提升有概率激活"), 4u);
}

// A premium value of a percentage attribute reads as a percentage, as the
// attribute's own texts show it.
TEST_F(LegendEquipModelTest, PremiumValuesOfPercentagesReadAsPercentages) {
  int code = -1;
  for (int c = 0; c < 80 && code < 0; ++c)
    if (const auto* e = AttributeConsts::tongLingEntry(c); e && ConfigManager::dealTheAttrPercent(e->key, 1234).find('%') != std::string::npos)
      code = c;
  ASSERT_GE(code, 0) << "no percentage among the premium attributes";
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401104, 1, {1234 * 1000 + code}, {FD::ITEM_FIEDL_DATA_SUPER_LEVEL, 5});
  const auto [text, active] = LegendEquipController::getEquipTLJPAttr(LegendEquipController::getHavePutonTheEquipByPos(1), 1);
  EXPECT_EQ(active, 1);
  const std::string shown = ConfigManager::dealTheAttrPercent(AttributeConsts::tongLingEntry(code)->key, 1234);
  EXPECT_NE(text.find(">" + shown + "("), std::string::npos) << text;
}

}  // namespace

// The legend window's badges follow its feature: a raisable face guard
// lights its tab's badge only once the player may use the legend window.
TEST_F(LegendEquipModelTest, ThePageBadgesStayDarkWhileTheLegendFeatureIsClosed) {
  auto ctrl = core::create<LegendEquipController>(game::ModuleId::LegendEquip);
  game::Globals::instance().publish("LegendEquipController", ctrl);
  ctrl->init();
  me().job = 1;
  put(PT::PACKAGE_TYPE_NORMAL, 1, 4080102, 1);
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 14, 1414051);
  ASSERT_NE(ctrl->model(), nullptr);
  ctrl->check_All_red();
  ASSERT_TRUE(ctrl->check_red_dot(8)) << "the rare page's flag";
  const core::RedDotPredicate tab = core::CheckFunction::find("legend_check_904");
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab(), std::optional<bool>(false)) << "level 70 before the first turn";
  me().setAttr("metemLevel", Value(1));
  EXPECT_EQ(tab(), std::optional<bool>(true));
  me().setAttr("metemLevel", Value(0));
  ctrl->withdraw();
  game::Globals::instance().remove("LegendEquipController");
}

// A premium attribute of a special key weighs another growth's power: the
// wings' (key 83) by its coefficient and the attribute's value.
TEST_F(LegendEquipModelTest, TheWingsPremiumWeighsTheWingsPower) {
  writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, matk_min = 0, matk_max = 0 }");
  writeTable("AttributeData0", "-- keys: id id\n{ [2] = { id = 2, matk_min = 22500, matk_max = 22500 } }");
  writeTable("AttributeData101", "-- keys: id id\n{ [1011001012] = { id = 1011001012, matk_min = 27, matk_max = 53 } }");
  writeTable("WingsData", "-- keys: id level\n{ [1] = { level = 1, attribute_id = 1011001012 } }");
  ConfigManager::setProfessionSource([] { return 2; });
  const auto saved = game::WingController::data;
  game::WingController::data.level = 0;
  EXPECT_EQ(LegendEquipController::getSpecialFight(83, Value(), 5000), std::optional<int64_t>(0)) << "no wings, no power";
  game::WingController::data.level = 1;
  const int64_t wings = game::WingController::getWingFight();
  ASSERT_GT(wings, 0);
  EXPECT_EQ(LegendEquipController::getSpecialFight(83, Value(), 5000), std::optional<int64_t>(wings / 2));
  EXPECT_EQ(LegendEquipController::getSpecialFight(90, Value(), 5000), std::nullopt) << "not a special key";
  game::WingController::data = saved;
}

namespace {

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The suit of the god weapon and god armour (positions 1 and 2): its lowest
// level counts a missing piece as level 1, its text names a worn piece in
// green and a missing one, grey, after the level-1 piece; records given in
// place of the worn ones are read instead; no item type, or one without a
// suit, answers empty.
TEST_F(LegendEquipModelTest, TheLegendSuitsLowestLevelAndNamesFollowTheWornPieces) {
  EXPECT_EQ(LegendEquipController::getTheLegendEquipSuit(0), std::make_pair(false, std::string()));
  EXPECT_EQ(LegendEquipController::getPartMinLv(1415104), std::nullopt) << "position 15 belongs to no suit";
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1401104);  // the weapon at level 10
  EXPECT_EQ(LegendEquipController::getPartMinLv(1401104), 1) << "the missing armour counts as level 1";
  auto [active, text] = LegendEquipController::getTheLegendEquipSuit(1401104);
  EXPECT_FALSE(active);
  EXPECT_EQ(text.rfind(" <font color='#46b038'>", 0), 0u) << text;
  EXPECT_EQ(count(text, "<br/>"), 1) << text;
  EXPECT_NE(text.find("<br/> <font color='#6C6C6C'>"), std::string::npos) << text;
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, 2, 1402054);  // the armour at level 5
  EXPECT_EQ(LegendEquipController::getPartMinLv(1402054), 5);
  std::tie(active, text) = LegendEquipController::getTheLegendEquipSuit(1402054);
  EXPECT_TRUE(active);
  EXPECT_EQ(count(text, "#46b038"), 2) << text;
  const game::BagModel::Grid other{{1, Value::table({{"item_type", Value(int64_t{1401034})}})}};
  EXPECT_EQ(LegendEquipController::getPartMinLv(1401104, &other), 1) << "the given records lack the armour";
  EXPECT_FALSE(LegendEquipController::getTheLegendEquipSuit(1401104, &other).first);
}

// The war outfit's suit over the ordinary pieces: a worn piece is green only
// once converted (its war-outfit level from its extra data, or from the record
// when it has none), and every piece carries the outfit's mark.
TEST_F(LegendEquipModelTest, TheWarOutfitSuitIsWholeOnlyWhenEveryPieceIsConverted) {
  EXPECT_EQ(LegendEquipController::getTheTLZZEquipSuit(0), std::nullopt);
  const Value weapon = Value::table({{"item_type", Value(int64_t{1101054})}, {"battlelevel", Value(1)}});
  const Value plain = Value::table({{"item_type", Value(int64_t{1102054})}, {"battlelevel", Value(0)}});
  const Value converted = Value::table({{"item_type", Value(int64_t{1102054})},
                                        {"exdata", Value::table({{FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL, Value(2)}})}});
  struct Case {
    const char* what;
    game::BagModel::Grid worn;
    bool active;
    int green;
  } cases[] = {
      {"the armour missing", {{1, weapon}}, false, 1},
      {"the armour not converted", {{1, weapon}, {2, plain}}, false, 1},
      {"both converted", {{1, weapon}, {2, converted}}, true, 2},
  };
  for (const Case& c : cases) {
    const auto suit = LegendEquipController::getTheTLZZEquipSuit(1101054, &c.worn);
    ASSERT_TRUE(suit.has_value()) << c.what;
    EXPECT_EQ(suit->first, c.active) << c.what;
    EXPECT_EQ(count(suit->second, "#46b038"), c.green) << c.what << ": " << suit->second;
    EXPECT_EQ(count(suit->second, "[屠龙]"), 2) << c.what;
  }
}

// The supreme suit and the dragon seals' suit: whole once every position
// holds a piece, and named after the piece of the representative position at
// the suit's lowest level (a missing piece counting as level 1).
TEST_F(LegendEquipModelTest, TheSuitTextsStandForTheirSuitAtItsLowestLevel) {
  const auto& suit = LC::LEGEND_RX_ZHIZUN_POS_TAB();
  for (size_t i = 0; i + 1 < suit.size(); ++i) put(PT::PACKEGE_TYPE_lEGEND_EQUIP, suit[i], 1400000 + suit[i] * 1000 + 151);
  LegendEquipController::SuitText supreme = LegendEquipController::getTheZhiZunSuitStr();
  EXPECT_FALSE(supreme.complete);
  EXPECT_EQ(count(supreme.text, "#6C6C6C"), 1) << supreme.text;
  EXPECT_EQ(count(supreme.text, "<br/>"), static_cast<int>(suit.size()) - 1);
  EXPECT_EQ(supreme.itemType, LegendEquipController::getTheLegendEquipIdByRules(LC::LEGEND_POSITION_WAR_CHESS, 1, 14));
  put(PT::PACKEGE_TYPE_lEGEND_EQUIP, suit.back(), 1400000 + suit.back() * 1000 + 31);
  supreme = LegendEquipController::getTheZhiZunSuitStr();
  EXPECT_TRUE(supreme.complete);
  EXPECT_EQ(supreme.itemType, LegendEquipController::getTheLegendEquipIdByRules(LC::LEGEND_POSITION_WAR_CHESS, 3, 14));

  for (int64_t p = 1; p <= 5; ++p) put(PT::PACKAGE_TYPE_DRAGON_STAMP, p, game::LongYinController::getLongYinEquipIdByRules(p, 3));
  LegendEquipController::SuitText seals = LegendEquipController::getTheLongYinSuitStr();
  EXPECT_FALSE(seals.complete);
  EXPECT_EQ(seals.itemType, game::LongYinController::getLongYinEquipIdByRules(4, 1));
  put(PT::PACKAGE_TYPE_DRAGON_STAMP, 6, game::LongYinController::getLongYinEquipIdByRules(6, 2));
  seals = LegendEquipController::getTheLongYinSuitStr();
  EXPECT_TRUE(seals.complete);
  EXPECT_EQ(count(seals.text, "#46b038"), 6) << seals.text;
  EXPECT_EQ(seals.itemType, game::LongYinController::getLongYinEquipIdByRules(4, 2));
  // The five-element suit with nothing worn: every position grey at level 1.
  const LegendEquipController::SuitText elements = LegendEquipController::getTheWXSuitStr();
  EXPECT_FALSE(elements.complete);
  EXPECT_EQ(count(elements.text, "#6C6C6C"), 5);
  EXPECT_EQ(elements.itemType, LegendEquipController::getTheLegendEquipIdByRules(LC::LEGEND_EQUIP_POSITION_REBORN_JIN, 1, 14));
}

}  // namespace

// The five-element slot with nothing worn looks at every level's compose,
// each gated by the job transfers its piece needs; the mount's level-1
// compose lights its badge even over a worn piece whose upgrade is short.
TEST_F(LegendEquipModelTest, SubEquipmentBadgesLookAtEveryComposeTheyCouldMake) {
  const int64_t bead3 = LegendEquipController::getTheLegendEquipIdByRules(17, 3);
  const int64_t mount1 = game::BagController::getShenZuangIdByPos(2, 5).front();
  const int64_t mount4 = game::BagController::getShenZuangIdByPos(2, 5)[3];
  writeTable("ItemTypeData", "-- keys: id itemtype\n{ [" + std::to_string(bead3) + "] = { itemtype = " +
                                 std::to_string(bead3) + ", value = 2 }, [" + std::to_string(mount4) +
                                 "] = { itemtype = " + std::to_string(mount4) + " } }");
  writeTable("ItemFormulaData", "-- keys: id id\n{ [" + std::to_string(bead3) + "] = { id = " + std::to_string(bead3) +
                                    ", req_id = { 4080111 }, req_num = { 3 } }, [" + std::to_string(mount1) +
                                    "] = { id = " + std::to_string(mount1) + ", req_id = { 4080104 }, req_num = { 1 } } }");
  writeTable("ItemUpgradeData", "-- keys: id\n{ [" + std::to_string(mount4) + "] = { itemtype = " + std::to_string(mount4) +
                                    ", req_id = { 4080105 }, req_num = { 9 }, target_itemtype = 0 } }");
  put(PT::PACKAGE_TYPE_NORMAL, 1, 4080111, 3);
  struct Case {
    int64_t transfers;
    bool red;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transfers);
    me().setAttr("turnpost_times", Value(c.transfers));
    ASSERT_EQ(me().getTheTurnpostTimes(), c.transfers);
    EXPECT_EQ(model->check_red_wx_by_index(1), c.red);
    model->check_red_wx();
    EXPECT_EQ(model->check_red_dot(5), c.red);
  }
  EXPECT_FALSE(model->check_red_wx_by_index(2)) << "another slot has no compose row";

  put(PT::PACKEGE_TYPE_HORSE_EQUIP, 5, mount4);
  model->check_red_ride();
  EXPECT_FALSE(model->check_red_dot(6)) << "the worn piece's upgrade is short, nothing to compose";
  put(PT::PACKAGE_TYPE_NORMAL, 2, 4080104, 1);
  model->check_red_ride();
  EXPECT_TRUE(model->check_red_dot(6)) << "the level-1 compose counts over a worn piece";
  model->check_red_wing();
  EXPECT_FALSE(model->check_red_dot(9)) << "the wings' pieces have rows of their own";
}
