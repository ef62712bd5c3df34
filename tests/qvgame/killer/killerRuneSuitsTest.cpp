// The divine runes' suits of a rune type and their tip records: the quality
// every worn rune reaches, the total stars, the stage in force and the next;
// and the texts that describe a rune's attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/managers/TableFixture.h"
#include "platform/engine/Ref.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/killerController.h"

namespace {

using core::Value;
using game::killerController;
// int64_t is long on some platforms and long long on others, so the cast fixes which type Value is
// built from.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// Writes suit, star and attribute tables for rune type 1 and puts runes into a real bag, from
// which the controller's static methods read what is worn. Tests that need other rows call
// writeTable again, which takes the place of the table written here, so the bag and the job set in
// SetUp stay in force.
class KillerRuneSuitsTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ name_color = 1, value = 0 }");
    // Runes of the first slot by quality: item type 801q001.
    std::string items;
    // The thousands digit is the quality, so q = 4 gives 8014001 with name_color 4. The tests rely
    // on this when they name 8014001 directly.
    for (int q = 1; q <= 7; ++q) {
      const int t = 8010001 + q * 1000;
      items += "[" + std::to_string(t) + "] = { itemtype = " + std::to_string(t) + ", name_color = " + std::to_string(q) + " },\n";
    }
    writeTable("ItemTypeData", "-- keys: id itemtype\n{\n" + items + "}");
    // The stages ask for qualities 4, 5 and 6, so quality 3 lies below the first stage and quality
    // 7 goes past the last one.
    writeTable("TextureQSuitData", R"(-- keys: group
{ [1] = {
  [1] = { stage = 1, req_quality = 4, attribute_id = 2310200110 },
  [2] = { stage = 2, req_quality = 5, attribute_id = 2310200120 },
  [3] = { stage = 3, req_quality = 6, attribute_id = 2310200130 },
} })");
    std::string stars, sets;
    for (int s = 1; s <= 10; ++s) {
      // Star stage s asks for 2 * s stars, from 2 at stage 1 to 20 at stage 10. The stage's
      // attribute_id ends in 0 while the row of its set ends in 1, the same number as the job
      // below: stage 2 names 2310301020 and its set is 2310301021 with max_hp 2. The quality sets
      // further down follow the same pattern.
      const std::string id = std::to_string(2310301000 + s * 10);
      stars += "[" + std::to_string(s) + "] = { stage = " + std::to_string(s) + ", req_star = " + std::to_string(s * 2) +
               ", attribute_id = " + id + " },\n";
      sets += "[" + std::to_string(2310301001 + s * 10) + "] = { id = " + std::to_string(2310301001 + s * 10) + ", max_hp = " +
              std::to_string(s) + " },\n";
    }
    for (int s = 1; s <= 3; ++s)
      sets += "[" + std::to_string(2310200101 + s * 10) + "] = { id = " + std::to_string(2310200101 + s * 10) + ", max_hp = 100 },\n";
    writeTable("AttributeData231", "-- keys: id id\n{\n" + sets + "}");
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1 }");
    // With this row one point of max_hp counts as one point of fight value, so the fights the
    // tests expect equal the max_hp of the set in force.
    writeTable("AttributeData0", "-- keys: id id\n{ [1] = { id = 1, max_hp = 10000 } }");
    writeTable("TextureSSuitData", "-- keys: group\n{ [1] = {\n" + stars + "} }");
    // Every premium value of the first slot's runes: 1 star at 10, 20 stars at 210.
    writeTable("TextureAttrData", "-- keys: group\n{ [1] = { { attr_type = 0, prof = 1, min_attr_value = 10, max_attr_value = 210 } } }");
    game::MainPlayData::instance().job = 1;
    game::MainPlayData::instance().jobValue = L(1);
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
  }
  // The pool is drained while the bag still exists, and the bag is withdrawn and released before
  // the base fixture goes, the reverse of the order in SetUp.
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    bag->withdraw();
    bag.reset();
    TableFixture::TearDown();
  }
  // Puts a rune of the given quality into a part through the same sync record the bag takes for
  // items. Grid and item_id both follow from the part, so wearing again on a part replaces the
  // rune there. The item type stays that of the first slot whatever the part, which lets the
  // single TextureAttrData group serve all parts. An entry of attrs is value * 1000 + kind.
  void wear(int64_t part, int64_t quality, std::vector<int64_t> attrs = {}) {
    Value a = Value::array();
    for (int64_t x : attrs) a.push(L(x));
    bag->model().synchro_item_info(Value::table({{"type", L(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_SYNCHRO)},
                                                 {"package_type", L(GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_TEXTURE)},
                                                 {"grid", L(part)},
                                                 {"item_id", L(100 + part)},
                                                 {"item_type", L(8010001 + quality * 1000)},
                                                 {"count", L(1)},
                                                 {"flag", L(0)},
                                                 {"data", Value::array()},
                                                 {"attrs", a}}));
  }
  // Block 1 of a tip is the stage in force, or the first stage when none is; block 2 is the next
  // stage and is nil when there is none to show.
  static std::string title(const Value& tip, int64_t block) { return tip.get(block).get("titleValue").toText(); }
  std::shared_ptr<game::BagController> bag;
};

// A rune counts for its own quality and for the lower ones. Of 5, 5, 6, 6, 7, 5 all six reach 5,
// three reach 6 and one reaches 7, so the suit stands at stage 2, which asks for 5, and the tip's
// second block counts 3 of the 6 needed for stage 3.
TEST_F(KillerRuneSuitsTest, TheQualitySuitStandsAtTheQualityAllSixReach) {
  const int64_t colours[] = {5, 5, 6, 6, 7, 5};
  for (int64_t part = 1; part <= 6; ++part) wear(part, colours[part - 1]);
  const auto suit = killerController::getShenWenQAndN(1);
  EXPECT_EQ(suit.stage, 2);
  EXPECT_EQ(suit.reaching[5], 6);
  EXPECT_EQ(suit.reaching[6], 3);
  EXPECT_EQ(suit.reaching[7], 1);
  EXPECT_EQ(killerController::getSWPinZhiFight(), 100) << "the set of the stage in force";
  const Value tip = killerController::qualitySuitTip(1);
  EXPECT_EQ(tip.get("win_title").toText(), "天罡套装");
  EXPECT_NE(title(tip, 1).find("(<font color='#00ff00'>6</font>/6)"), std::string::npos) << title(tip, 1);
  EXPECT_NE(title(tip, 2).find("(<font color='#ff0000'>3</font>/6)"), std::string::npos) << "the next quality's count: " << title(tip, 2);
  EXPECT_NE(title(tip, 2).find("神话"), std::string::npos) << title(tip, 2);
  EXPECT_NE(tip.get(1).get("attrValue").toText().find("#00ff00"), std::string::npos) << "the stage in force reads green";
  EXPECT_NE(tip.get(2).get("attrValue").toText().find("#6C6C6C"), std::string::npos) << "the next stage reads grey";
  // The part names: green where the rune reaches the next quality, two rows of three.
  const std::string names = tip.get(2).get("nameValue").toText();
  EXPECT_NE(names.find("<font color=\"#737374\">天纹</font>"), std::string::npos) << names;
  // The line break after this name closes the first row, so it belongs to part 3, worn at quality
  // 6. The grey name above belongs to a part still at quality 5.
  EXPECT_NE(names.find("<font color=\"#00ff00\">玄纹</font>         <br/>"), std::string::npos) << names;
}

// Stage 0 comes about in two ways: too few runes, or six runes too weak. The count is of runes
// reaching quality 4, which gives 5 for the first case and 0 for the second.
TEST_F(KillerRuneSuitsTest, BelowTheFirstStageTheTipShowsItInactiveWithoutANextStage) {
  const struct {
    std::vector<int64_t> colours;
    std::string count;
  } cases[] = {
      {{7, 7, 7, 7, 7}, "(<font color='#ff0000'>5</font>/6)"},           // five worn runes of high quality
      {{3, 3, 3, 3, 3, 3}, "(<font color='#ff0000'>0</font>/6)"},        // six below the first stage's quality
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.colours.size(); ++i) wear(static_cast<int64_t>(i + 1), c.colours[i]);
    EXPECT_EQ(killerController::getShenWenQAndN(1).stage, 0);
    const Value tip = killerController::qualitySuitTip(1);
    EXPECT_NE(title(tip, 1).find(c.count), std::string::npos) << title(tip, 1);
    EXPECT_TRUE(tip.get(2).isNil()) << "no next stage below the first";
    // A new bag starts each case with nothing worn; in a kept bag, parts that a shorter list
    // leaves unfilled would still hold the previous case's runes.
    bag->withdraw();
    bag.reset();
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
  }
  // At the last stage there is no next one either.
  for (int64_t part = 1; part <= 6; ++part) wear(part, 7);
  EXPECT_EQ(killerController::getShenWenQAndN(1).stage, 3);
  EXPECT_TRUE(killerController::qualitySuitTip(1).get(2).isNil());
  EXPECT_TRUE(killerController::qualitySuitTip(2).isNil()) << "a rune type without stages opens no window";
}

// Stars are (value - 10) * 20 / 200, with at least one star for an attribute, and the total over
// the worn runes picks the highest stage whose req_star it reaches.
TEST_F(KillerRuneSuitsTest, TheStarSuitCountsThePremiumStarsOfTheWornRunes) {
  wear(1, 4);
  wear(2, 4);
  auto [stage, total] = killerController::getShenWenStarAndN(1);
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(total, 0) << "runes without premium attributes carry no stars";
  EXPECT_TRUE(killerController::starSuitTip(1).get(2).isNil());
  wear(1, 4, {210 * 1000 + 0});           // 20 stars
  // Both attributes are of the same kind and at the bottom of the range, and each still adds its
  // one star. With the 20 of part 1 the total is 22, past the 20 that stage 10 asks for.
  wear(2, 4, {10 * 1000 + 0, 10 * 1000}); // 1 + 1
  std::tie(stage, total) = killerController::getShenWenStarAndN(1);
  EXPECT_EQ(total, 22);
  EXPECT_EQ(stage, 10);
  EXPECT_TRUE(killerController::starSuitTip(1).get(2).isNil()) << "no stage past the tenth";
  // Replaces the 20-star rune of part 1: (30 - 10) * 20 / 200 is 2 stars, and part 2 still gives
  // 2. A total of 4 meets stage 2 exactly, and stage 3 asks for 6.
  wear(1, 4, {30 * 1000 + 0});  // 2 stars: 4 in all
  std::tie(stage, total) = killerController::getShenWenStarAndN(1);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(killerController::getSWStarFight(), 2);
  const Value tip = killerController::starSuitTip(1);
  EXPECT_NE(title(tip, 1).find("总星数达到4(<font color='#00ff00'>4</font>/4)"), std::string::npos) << title(tip, 1);
  EXPECT_NE(title(tip, 2).find("总星数达到6(<font color='#ff0000'>4</font>/6)"), std::string::npos) << title(tip, 2);
}

TEST_F(KillerRuneSuitsTest, APremiumAttributeReadsItsValueAndStarsInTheStarsColour) {
  const struct {
    int64_t stars;
    std::string colour;
  } colours[] = {{0, "#ffffff"}, {1, "#0070c0"}, {3, "#0070c0"}, {4, "#7030a0"}, {9, "#e26b0a"}, {12, "#ff0000"}, {13, "#ff0066"}};
  for (const auto& c : colours) EXPECT_EQ(killerController::getSWStarColor(c.stars), c.colour) << c.stars;
  // Attribute keys run one above the kinds of the table, so key 1 reads the row with attr_type 0,
  // where 210 is the top value and gives 20 stars.
  const auto one = killerController::getOneAttrStr(8014001, 1, 210);
  EXPECT_NE(one.value.find("[20星]"), std::string::npos) << one.value;
  EXPECT_EQ(one.whole, one.name + one.value);
  EXPECT_EQ(killerController::getOneAttrStr(8014001, 999, 5).whole, "") << "an unknown key makes no text";
  // Without a level row: no base texts, and "无" for the premium columns.
  const Value rune = Value::table({{"item_type", L(8014001)}, {"attrs", Value::array()}});
  const auto split = killerController::getShenWenAttrDescSplit(rune);
  EXPECT_EQ(split.baseNames, "");
  EXPECT_EQ(split.premiumNames, "无");
  EXPECT_EQ(split.premiumValues, "无");
  // The single text leaves its premium half empty where the split columns write a placeholder.
  EXPECT_EQ(killerController::getShenWenAttrDesc(rune).second, "");
}

TEST_F(KillerRuneSuitsTest, ARuneTypeWithoutANameStillTitlesItsSuitWindows) {
  // Type 9 has stages but no name of its own, so the window title is the bare suffix. No rune is
  // worn, so block 1 shows the first stage with its 2 stars.
  writeTable("TextureQSuitData", "-- keys: group\n{ [9] = { [1] = { stage = 1, req_quality = 4, attribute_id = 2310200110 } } }");
  writeTable("TextureSSuitData", "-- keys: group\n{ [9] = { [1] = { stage = 1, req_star = 2, attribute_id = 2310301010 } } }");
  EXPECT_EQ(killerController::qualitySuitTip(9).get("win_title").toText(), "套装");
  EXPECT_EQ(killerController::starSuitTip(9).get("win_title").toText(), "套装");
  EXPECT_EQ(title(killerController::starSuitTip(9), 1).rfind("神纹总星数达到2(", 0), 0u) << "an empty name before the suit's";
}

TEST_F(KillerRuneSuitsTest, TheTwoColumnTextsReadTheLevelWrittenOnTheRuneOnly) {
  // The base value is the set's max_hp scaled by attr_rate over 10000. Level 1 reads set
  // 2310301011 and gives 1 * 1 = 1; level 2 reads 2310301021 and gives 2 * 2 = 4. The two results
  // differ, so they tell which level a text used.
  writeTable("TextureData", R"(-- keys: group
{ [8014001] = {
  [1] = { level = 1, attribute_id = 2310301010, attr_rate = 10000 },
  [2] = { level = 2, attribute_id = 2310301020, attr_rate = 20000 },
} })");
  // A carried level without the server's level: the single text follows it, the columns read level 1.
  const Value carried = Value::table({{"item_type", L(8014001)}, {"swLv", L(2)}, {"attrs", Value::array()}});
  EXPECT_NE(killerController::getShenWenAttrDesc(carried).first.find(">4<"), std::string::npos)
      << killerController::getShenWenAttrDesc(carried).first;
  EXPECT_NE(killerController::getShenWenAttrDescSplit(carried).baseValues.find(">1<"), std::string::npos)
      << killerController::getShenWenAttrDescSplit(carried).baseValues;
  // Level 0 written by the server has no row: empty columns and "无".
  Value zero = Value::table({{"item_type", L(8014001)}, {"attrs", Value::array()}});
  Value ex = Value::table();
  ex.set(int64_t{game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_TEXTURE_LEVEL}, L(0));
  zero.set("exdata", ex);
  const auto split = killerController::getShenWenAttrDescSplit(zero);
  EXPECT_EQ(split.baseValues, "");
  EXPECT_EQ(split.premiumValues, "无");
  // The same record yields a text here because this method raises level 0 to 1, while the columns
  // look up level 0 as written.
  EXPECT_NE(killerController::getShenWenAttrDesc(zero).first, "") << "the single text takes at least level 1";
}

TEST_F(KillerRuneSuitsTest, TheFullStarPreviewListsEachAttributesRange) {
  writeTable("TextureShow", R"(-- keys: id item_type
{
  [8014001] = { item_type = 8014001, attribute_id = 2310400040, star_num = 9, mix_attr_num = 1, max_attr_num = 3 },
  [8015001] = { item_type = 8015001, attribute_id = 0, star_num = 9, mix_attr_num = 1, max_attr_num = 3 },
})");
  // The preview finds this row by attribute_id as it stands, unlike the suits, whose set rows end
  // in 1. def_min has no def_max beside it, which makes the case of a range without a highest
  // value.
  writeTable("AttributeData231", "-- keys: id id\n{ [2310400040] = { id = 2310400040, atk_min = 10, atk_max = 210, def_min = 7, max_hp = 2100 } }");
  const auto show = killerController::getSWShowDesc(8014001);
  EXPECT_EQ(show.attributeId, 2310400040);
  EXPECT_EQ(show.heading, "满星极品属性预览<font color='#00ff00'>(随机1~3条)</font>");
  const std::string star = killerController::getSWStarColor(9);
  EXPECT_NE(show.text.find("<font color='#e4b521'>物理攻击</font><font color='" + star + "'>10-210[9星]</font>"), std::string::npos)
      << show.text;
  EXPECT_NE(show.text.find("</font><font color='" + star + "'>7[9星]</font>"), std::string::npos)
      << "a range without a highest value shows its lowest only: " << show.text;
  EXPECT_NE(show.text.find("<br/>"), std::string::npos);
  // The closing font tag is seven characters long, so a trailing line break would fail this
  // comparison.
  EXPECT_EQ(show.text.substr(show.text.size() - 7), "</font>") << "lines are joined, not ended";
  // The first type has a row whose attribute_id is 0 and the second has no row; both give the same
  // empty preview.
  for (int64_t t : {8015001, 8016001}) {
    const auto none = killerController::getSWShowDesc(t);
    EXPECT_EQ(none.text, "无");
    EXPECT_EQ(none.attributeId, 0);
    EXPECT_EQ(none.heading, "");
  }
}

}  // namespace
