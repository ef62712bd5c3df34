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
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"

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
})");
    std::string levels;
    for (int l = 1; l <= 10; ++l) levels += "{ id = 54000, level = " + std::to_string(l) + " },";
    writeTable("MagicTypeData", "-- keys: group id\n{ [54000] = {" + levels + "} }");
    writeTable("TextureAttrData", "-- keys: group\n{ [1] = { { attr_type = 0, prof = 1, min_attr_value = 10, max_attr_value = 210 } } }");
    auto& me = game::MainPlayData::instance();
    me.job = 1;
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

}  // namespace
