// The divine runes' readings of records and tables: a rune's premium
// attributes keep their ordinals in the record's own list (the replacement
// names them by it) while attributes of unknown keys are left out; the
// stars of an attribute come from its slot's row for the job; and the
// worthwhile-replacement check; with a bag, the signet skill's level and
// the runes offered for decomposing.
#include <gtest/gtest.h>

#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "core/managers/TableFixture.h"
#include "platform/engine/Ref.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/killer/model/killerModel.h"

namespace {

using core::Value;
using game::killerController;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kRune = 8013001;  // slot 1

class KillerControllerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("TextureAttrData", R"(-- keys: group
{
  [1] = {
    { attr_type = 0, prof = 1, min_attr_value = 10, max_attr_value = 210 },
    { attr_type = 1, prof = 1, min_attr_value = 10, max_attr_value = 210 },
    { attr_type = 1, prof = 2, min_attr_value = 100, max_attr_value = 300 },
    { attr_type = 3, prof = 1, min_attr_value = 10, max_attr_value = 210 },
  },
})");
  }
  static Value rune(std::initializer_list<int64_t> attrs) {
    Value list = Value::array();
    for (int64_t a : attrs) list.push(L(a));
    return Value::table({{"item_type", L(kRune)}, {"item_id", L(7)}, {"attrs", list}});
  }
};

TEST_F(KillerControllerTest, AttributesKeepTheirOrdinalsInTheRecordsList) {
  const int unknown = static_cast<int>(AttributeConsts::StaticTongLingAttr.size()) + 5;
  ASSERT_EQ(AttributeConsts::tongLingEntry(unknown), nullptr);
  // An unknown key first: the known ones are still the second and third of the list.
  const auto attrs = killerController::getShenWenAttrValues(rune({50'000 + unknown, 110'000, 210'001}));
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0].ordinal, 2);
  EXPECT_EQ(attrs[0].attrKey, 1);
  EXPECT_EQ(attrs[0].value, 110);
  EXPECT_EQ(attrs[0].star, 10);
  EXPECT_EQ(attrs[1].ordinal, 3);
  EXPECT_EQ(attrs[1].attrKey, 2);
  EXPECT_EQ(attrs[1].star, 20);
  EXPECT_EQ(killerController::getShenWenStar(rune({50'000 + unknown, 110'000, 210'001})), 30);
  EXPECT_EQ(killerController::getShenwenMaxStar(rune({110'000, 210'001})), 20);
  EXPECT_EQ(killerController::getShenWenStar(Value()), std::nullopt);
}

TEST_F(KillerControllerTest, StarsComeFromTheSlotsRowForTheJob) {
  struct Case {
    int64_t attrType, value, job, stars;
  } cases[] = {
      {1, 110, 1, 10},
      {1, 110, 2, 1},   // the mage's range starts at 100
      {1, 200, 2, 10},
      {5, 999, 1, 1},   // no row: one star
  };
  for (const Case& c : cases)
    EXPECT_EQ(killerController::getShenWenAttrStar(kRune, c.attrType, c.value, c.job), c.stars)
        << "type " << c.attrType << " value " << c.value << " job " << c.job;
}

TEST_F(KillerControllerTest, AReplacementIsWorthwhileOnlyWhenAnAllowedAttributeHasMoreStars) {
  // Main: key 1 at 5 stars (60), key 2 at 8 stars (90 rounds to 8).
  const Value main = rune({60'000, 90'001});
  struct Case {
    const char* what;
    Value secondary;
    bool worth;
  } cases[] = {
      {"a key the main lacks beats its weakest", rune({70'003}), true},
      {"a key the main lacks, weaker than all of its", rune({30'003}), false},
      {"nothing to offer", rune({}), false},
      {"the same key with more stars", rune({150'001}), true},
      {"the same key with fewer stars", rune({20'001}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(killerController::checkCanExchange(main, c.secondary), c.worth) << c.what;
  EXPECT_FALSE(killerController::checkCanExchange(rune({}), rune({150'001}))) << "a main rune without attributes";
  EXPECT_FALSE(killerController::checkCanExchange(Value(), rune({150'001})));
}

// The warrior's slaughter pieces of levels 1 to 8, named "<slot>-<level>"; they need
// no kill-god stage but the level-2 helmet, which needs stage 2.
std::string slaughterPieces() {
  std::string rows;
  for (int64_t level = 1; level <= 8; ++level)
    for (int64_t slot : {1, 2, 3, 4, 5, 7, 9, 10}) {
      const int64_t t = 1600000 + slot * 1000 + level * 10 + (slot == 2 ? 2 : 1);
      rows += "[" + std::to_string(t) + "] = { itemtype = " + std::to_string(t) + ", name = \"" + std::to_string(slot) + "-" +
              std::to_string(level) + "\", value = " + (t == 1605021 ? "11" : "0") + " },\n";
    }
  return rows + "[1701021] = { itemtype = 1701021, value = 0 },\n";
}

class KillerBagTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ name_color = 1, value = 0 }");
    writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [8013001] = { itemtype = 8013001, name_color = 3 },
  [8014001] = { itemtype = 8014001, name_color = 4 },
  [8023001] = { itemtype = 8023001, name_color = 3 },
  [8015001] = { itemtype = 8015001, name_color = 5 },
)" + slaughterPieces() + "}");
    std::string levels;
    for (int l = 1; l <= 10; ++l) levels += "{ id = 54000, level = " + std::to_string(l) + " },";
    writeTable("MagicTypeData", "-- keys: group id\n{ [54000] = {" + levels + "} }");
    writeTable("TextureAttrData", "-- keys: group\n{ [1] = { { attr_type = 0, prof = 1, min_attr_value = 10, max_attr_value = 210 } } }");
    auto& me = game::MainPlayData::instance();
    me.job = 1;
    me.sex = 1;
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
  }
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    bag->withdraw();
    bag.reset();
    TableFixture::TearDown();
  }
  int64_t put(int64_t pkg, int64_t grid, int64_t type, std::vector<int64_t> attrs = {}) {
    Value a = Value::array();
    for (int64_t x : attrs) a.push(L(x));
    bag->model().synchro_item_info(Value::table({{"type", L(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_SYNCHRO)},
                                                 {"package_type", L(pkg)},
                                                 {"grid", L(grid)},
                                                 {"item_id", L(++nextId)},
                                                 {"item_type", L(type)},
                                                 {"count", L(1)},
                                                 {"flag", L(0)},
                                                 {"data", Value::array()},
                                                 {"attrs", a}}));
    return nextId;
  }
  std::vector<int64_t> offered() {
    std::vector<int64_t> ids;
    for (const Value& r : killerController::getCanEatShenWenItems()) ids.push_back(r.get("item_id").asInt());
    return ids;
  }
  std::shared_ptr<game::BagController> bag;
  int64_t nextId = 100;
};

TEST_F(KillerBagTest, TheSignetSkillIsTheLevelSixWornSignetsShare) {
  namespace PT = GameConsts::PACKAGE_TYPE;
  const int64_t levels[] = {4, 4, 5, 6, 4};
  for (int64_t slot = 1; slot <= 5; ++slot) put(PT::PACKEGE_TYPE_STAMP_EQUIP, slot, 1500000 + slot * 1000 + levels[slot - 1] * 10 + 1);
  EXPECT_EQ(killerController::getActSkillLevel(), 0) << "five signets";
  EXPECT_FALSE(killerController::isCanActSkill());
  put(PT::PACKEGE_TYPE_STAMP_EQUIP, 6, 1506091);
  EXPECT_EQ(killerController::getActSkillLevel(), 4);
  EXPECT_TRUE(killerController::isCanActSkill());
}

TEST_F(KillerBagTest, OnlyRunesOfWornSlotsThatDoNotBeatTheWornOneAreOfferedForDecomposing) {
  namespace PT = GameConsts::PACKAGE_TYPE;
  const int64_t blue = put(PT::PACKEGE_TYPE_TEXTURE_STORAGE, 1, 8013001);
  const int64_t otherSlot = put(PT::PACKEGE_TYPE_TEXTURE_STORAGE, 2, 8023001);
  put(PT::PACKEGE_TYPE_TEXTURE_STORAGE, 3, 8015001);                      // orange: beats the worn purple
  put(PT::PACKEGE_TYPE_TEXTURE_STORAGE, 4, 8013001, {60'000});            // a 5-star attribute: kept by the filter
  EXPECT_TRUE(offered().empty()) << "no worn rune: nothing is offered";
  put(PT::PACKEGE_TYPE_TEXTURE, 1, 8014001);
  EXPECT_EQ(offered(), std::vector<int64_t>{blue}) << "slot 2 holds no worn rune: its rune " << otherSlot << " stays";
}

// Ten suit pieces of levels 3 to 7 give suit skill 3; when one comes off, the
// suit skill leaves the shortcut slot holding it, once, and the skill list
// is told; with all ten worn, or the skill in no slot, nothing happens.
TEST_F(KillerBagTest, TheSuitSkillLeavesItsShortcutWhenAPieceComesOff) {
  namespace PT = GameConsts::PACKAGE_TYPE;
  auto& me = game::MainPlayData::instance();
  std::vector<int64_t> ids;
  for (int64_t slot = 1; slot <= 10; ++slot)
    ids.push_back(put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, slot, 1600000 + slot * 1000 + (3 + slot % 5) * 10 + 1));
  EXPECT_EQ(killerController::getSuitSkillLevel(), 3);
  int dropped = 0;
  int64_t droppedSkill = 0;
  auto& bus = core::EventBus::instance();
  bus.addEventListener(core::Event::MainPlayerWarSkillUDel, core::HandlerKey::token(&dropped), [&](const Value& v) {
    ++dropped;
    droppedSkill = v.asInt();
  });
  me.shortCuts = {{2, {1, 20009}}, {4, {1, game::killerConst::killerSuitMagicType}}};
  killerController::checkSuitWearNum();
  EXPECT_EQ(dropped, 0) << "ten pieces worn: the skill stays";
  bag->model().synchro_item_info(Value::table({{"type", L(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_DEL)},
                                               {"package_type", L(PT::PACKEGE_TYPE_MASSACRE_EQUIP)},
                                               {"grid", L(10)},
                                               {"item_id", L(ids.back())}}));
  EXPECT_EQ(killerController::getSuitSkillLevel(), 0);
  killerController::checkSuitWearNum();
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(droppedSkill, game::killerConst::killerSuitMagicType);
  me.shortCuts = {{2, {1, 20009}}};
  killerController::checkSuitWearNum();
  EXPECT_EQ(dropped, 1) << "the skill in no slot: nothing to take off";
  bus.removeEventListener(core::Event::MainPlayerWarSkillUDel, core::HandlerKey::token(&dropped));
  me.shortCuts.clear();
}

// Occurrences of a piece of text.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}
int64_t piece(int64_t slot, int64_t level) { return killerController::killerPiece(slot, level); }

// The suit window's texts: each piece of the suit on a line of its own, green
// when it counts and grey when not, at the level shown; the level shown is the
// one asked, else the suit skill's for the whole suit, else the lowest worn of
// the part suit.
TEST_F(KillerBagTest, SuitTextsNameEachPieceAtTheShownLevel) {
  namespace PT = GameConsts::PACKAGE_TYPE;
  for (int64_t slot = 1; slot <= 9; ++slot) put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, slot, piece(slot, 2));
  game::KillerSuitText whole = killerController::getTheKillerSuit();
  EXPECT_EQ(whole.level, 1) << "nine pieces: no suit skill, the names at level 1";
  EXPECT_FALSE(whole.complete);
  EXPECT_EQ(count(whole.text, "#46b038"), 9u);
  EXPECT_EQ(count(whole.text, "#6C6C6C"), 1u);
  EXPECT_EQ(count(whole.text, "<br/>"), 9u);
  EXPECT_EQ(whole.text.rfind(" ", 0), 0u) << "each part follows a space";
  EXPECT_NE(whole.text.find("10-1"), std::string::npos);

  put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 10, piece(10, 3));
  whole = killerController::getTheKillerSuit();
  EXPECT_EQ(whole.level, 2) << "the suit skill: the weakest piece";
  EXPECT_TRUE(whole.complete);
  EXPECT_NE(whole.text.find("10-2"), std::string::npos);
  // The next level: only the pieces of at least that level count.
  const game::KillerSuitText next = killerController::getTheKillerSuit(3);
  EXPECT_EQ(next.level, 3);
  EXPECT_FALSE(next.complete);
  EXPECT_EQ(count(next.text, "#46b038"), 1u);
  // The armour part (armour, helmet, belt, boots) and the jewellery part with both bracelets and rings.
  const game::KillerSuitText armour = killerController::getTheKillerSuit(std::nullopt, 1);
  EXPECT_EQ(armour.level, 2);
  EXPECT_TRUE(armour.complete);
  EXPECT_EQ(count(armour.text, "<font"), 4u);
  const game::KillerSuitText jewels = killerController::getTheKillerSuit(std::nullopt, 2);
  EXPECT_EQ(count(jewels.text, "5-2"), 2u) << "the second bracelet is the first one's piece";
  EXPECT_TRUE(jewels.complete);

  // The tip's texts: each piece at its own worn level; a weapon belongs to no part suit.
  EXPECT_NE(killerController::getTheKillerSuit2().text.find("10-3"), std::string::npos);
  EXPECT_TRUE(killerController::getTheKillerSuit2().complete);
  const game::KillerSuitText none = killerController::getTheKillerSuit3(piece(1, 2));
  EXPECT_TRUE(none.text.empty());
  EXPECT_TRUE(none.complete);
  EXPECT_EQ(count(killerController::getTheKillerSuit3(piece(5, 2)).text, "<font"), 5u);
}

// A worn piece can be upgraded when its recipe makes something, the stage
// reaches the result's and the bag holds the recipe's first material in its
// first amount; the upgrade badge takes the first such piece, a dragon seal
// included.
TEST_F(KillerBagTest, APieceCanBeUpgradedWithItsRecipeMaterialAndStage) {
  namespace PT = GameConsts::PACKAGE_TYPE;
  writeTable("ItemUpgradeData", R"(-- keys: id
{
  [1603011] = { itemtype = 1603011, req_id = { 4080121 }, req_num = { 1 }, target_itemtype = 1603021 },
  [1604011] = { itemtype = 1604011, req_id = { 4080121 }, req_num = { 2 }, target_itemtype = 1604021 },
  [1605011] = { itemtype = 1605011, req_id = { 4080121 }, req_num = { 1 }, target_itemtype = 1605021 },
  [1609011] = { itemtype = 1609011, req_id = { 4080121 }, req_num = { 1 }, target_itemtype = 0 },
  [1701011] = { itemtype = 1701011, req_id = { 4080121 }, req_num = { 1 }, target_itemtype = 1701021 },
})");
  struct Case {
    const char* what;
    int64_t type;
    bool can;
  } cases[] = {
      {"the material held, no stage asked", 1603011, true},
      {"one material short", 1604011, false},
      {"the result needs stage 2", 1605011, false},
      {"no recipe", 1607011, false},
      {"a recipe that makes nothing", 1609011, false},
  };
  EXPECT_FALSE(killerController::checkCanLvUp(1603011)) << "no material yet";
  put(PT::PACKAGE_TYPE_NORMAL, 1, 4080121);
  bag->model().package_size_end(PT::PACKAGE_TYPE_NORMAL);
  for (const Case& c : cases) EXPECT_EQ(killerController::checkCanLvUp(c.type), c.can) << c.what;

  auto model = core::create<game::killerModel>();
  put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 4, 1604011);
  model->checkEquipRed();
  EXPECT_FALSE(model->equipRed()) << "the worn piece lacks a material";
  put(PT::PACKAGE_TYPE_DRAGON_STAMP, 1, 1701011);
  model->checkEquipRed();
  EXPECT_TRUE(model->equipRed()) << "a worn dragon seal that can be upgraded lights the slaughter badge";
}

// The exchange list: the level-1 pieces of slots 3 to 10 in that order, the
// bracelet and ring twice, each while its formula shows today; its badge
// wants a row whose first material is held in its first amount.
TEST_F(KillerBagTest, TheExchangeListHoldsTheDaysLevelOnePiecesOfSlotsThreeToTen) {
  namespace PT = GameConsts::PACKAGE_TYPE;
  std::string rows;
  for (int64_t slot : {3, 4, 5, 7, 9, 10}) {
    const std::string t = std::to_string(piece(slot, 1));
    rows += "[" + t + "] = { id = " + t + ", itemtype = " + t + ", begin_days = 0, merge_times = " + (slot == 9 ? "1" : "0") +
            ", req_world_lv = 0, req_id = { 4080121 }, req_num = { " + (slot == 10 ? "1" : "10") + " } },\n";
  }
  writeTable("ItemFormulaData", "-- keys: id id\n{\n" + rows + "}");
  auto model = core::create<game::killerModel>();
  std::vector<int64_t> made;
  for (const Value& r : model->getDHConfig()) made.push_back(r.get("itemtype").asInt());
  EXPECT_EQ(made, (std::vector<int64_t>{piece(3, 1), piece(4, 1), piece(5, 1), piece(5, 1), piece(7, 1), piece(7, 1),
                                        piece(10, 1)}))
      << "the belt's formula opens after a merge";
  model->check_red_dh();
  EXPECT_FALSE(model->equipExchangeRed());
  put(PT::PACKAGE_TYPE_NORMAL, 1, 4080121);
  bag->model().package_size_end(PT::PACKAGE_TYPE_NORMAL);
  model->check_red_dh();
  EXPECT_TRUE(model->equipExchangeRed()) << "the boots ask one stone";
}

}  // namespace
