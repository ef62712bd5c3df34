/*
 * Checks how attribute rows become display text, comparing whole markup strings, so a changed
 * space, quote or colour fails. An id, a list of ids or a ready set is turned into entries keyed
 * by attribute, and these into coloured lines that are joined, split into columns or divided by
 * kind. A second family, the description getters, goes from id or set to text with its own markup.
 * The fixture supplies a small table for each test and sets profession 1, which decides the
 * attributes that are hidden.
 */
#include "config/AttributeText.h"

#include <gtest/gtest.h>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "core/managers/TableFixture.h"

using core::Value;
using namespace ConfigManager;

namespace {
// The icon markup expected when is_up is set and no icon is named.
const std::string kUp = "<img src =hzbs.png valign='center' align = right ></img>";
// Builds one expected line with quoted colours; the name and the value each have a font tag, which
// stays in place even when its text is empty.
std::string line(const std::string& nc, const std::string& name, const std::string& vc, const std::string& value) {
  return "<font color='" + nc + "'>" + name + "</font><font color='" + vc + "'>" + value + "</font>";
}
std::string normal(const std::string& name, const std::string& value) { return line("#a57e59", name, "#e2cfbd", value); }
std::string special(const std::string& name, const std::string& value) { return line("#00ff00", name, "#ff00ff", value); }
// The description getters write unquoted colours, with a space before the first equals sign but
// not the second, so this cannot share code with line().
std::string dest(const std::string& name, const std::string& value, const std::string& nc = "#b9ad9f",
                 const std::string& vc = "#ece8df") {
  return "<font color =" + nc + ">" + name + "</font><font color=" + vc + ">" + value + "</font>";
}
}  // namespace

class AttributeTextTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Rows fall back on this record, so a row without atk_min reads 0 for it, while a field
    // missing here too, such as holy_atk, reads nil.
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, max_hp = 0, atk_min = 0, atk_max = 0 }");
    writeTable("AttributeData101",
               "-- keys: id id\n{\n"
               "  [1011001011] = { id = 1011001011, atk_min = 27, atk_max = 53 },\n"
               "  [1010000001] = { id = 1010000001, atk_max = 53 },\n"
               "  [1010000002] = { id = 1010000002, max_hp = 100 },\n"
               "  [1010000003] = { id = 1010000003, max_hp = 250 },\n"
               "  [1010000004] = { id = 1010000004, damage_deepen = 50 },\n"
               "  [1010000006] = { id = 1010000006, holy_atk = 10, max_hp = 5 },\n"
               "  [1010000007] = { id = 1010000007, max_hp = 1, hit = 2, flee = 3 },\n"
               "  [1010000008] = { id = 1010000008, max_hp = 1, max_mp = 2, max_sp = 3, hit = 4, flee = 5 },\n"
               "  [1010000009] = { id = 1010000009, max_hp = 5, move_speed = 500 },\n"
               "  [1010000010] = { id = 1010000010, holy_atk = 7, heart_beat_prob = 150, warrior_suppress = 300,"
               " warrior_resistance = 150 },\n"
               "  [1010000011] = { id = 1010000011, max_hp = 10, atk_min = 27, atk_max = 53,"
               " damage_derate_percent = 500, damage_deepen = 150 },\n"
               "  [1010000012] = { id = 1010000012, matk_min = 5, matk_max = 9, max_hp = 1 },\n"
               "  [1010000013] = { id = 1010000013, max_mp = 2, max_sp = 3 },\n"
               "}");
    ConfigManager::setProfessionSource([] { return 1; });
  }
};

TEST(AttributeValueText, PercentAndWholeValues) {
  struct Case {
    const char* key;
    double value;
    const char* text;
  };
  // Percent attributes are stored in hundredths of a percent: 150 is 1.50% and 12345 is 123.45%.
  // Whole results drop the decimals, so 100 gives 1% and not 1.00%. Keys outside the percent list,
  // the empty key included, print the number as it is.
  for (const Case& c : std::vector<Case>{{"damage_deepen", 150, "1.50%"},
                                         {"damage_deepen", 1, "0.01%"},
                                         {"damage_deepen", 100, "1%"},
                                         {"damage_deepen", 500, "5%"},
                                         {"damage_deepen", 10000, "100%"},
                                         {"damage_deepen", 0, "0%"},
                                         {"damage_deepen", 12345, "123.45%"},
                                         {"max_hp", 250, "250"},
                                         {"", 35, "35"}})
    EXPECT_EQ(dealTheAttrPercent(c.key, c.value), c.text) << c.key << " " << c.value;
  EXPECT_FALSE(AttributeConsts::has(AttributeConsts::StaticAttrPercent, ""));
}

TEST_F(AttributeTextTest, EntriesAndLines) {
  // A pair of a normal attribute, no options.
  EXPECT_EQ(getTheAttrFormatStr({1011001011}), normal("物理攻击", "27-53"));
  // The low key of a pair is enough to get the whole range; the high value is found through it.
  EXPECT_EQ(getAttrValueStr(getAttributeData(1011001011), "atk_min"), "27-53");
  EXPECT_EQ(getAttrValueStr(getAttributeData(1010000004), "damage_deepen"), "0.50%");
  // A pair whose low value is 0 gives no entry and no line.
  EXPECT_TRUE(getTheAttrFormatTable(1010000001).empty());
  // The row holds only atk_max = 53, and its atk_min comes from the defaults as 0.
  // getAttributeDest treats the same row differently and prints 0-53.
  EXPECT_EQ(getTheAttrFormatStr({1010000001}), "");
  // Sums over ids.
  AttributeEntries sum = getTheAttrFormatTableByKeys({1010000002, 1010000003});
  ASSERT_EQ(sum.size(), 1u);
  // The sum 100 + 250 is stored as text in low, while high stays the number 0, which marks a
  // single value and not a range.
  EXPECT_EQ(sum["max_hp"].low, Value("350"));
  EXPECT_EQ(sum["max_hp"].high, Value(0));
  // Raw values are added before formatting: 50 + 50 = 100 gives 1%, where each row alone would
  // read 0.50%.
  EXPECT_EQ(getTheAttrFormatTableByKeys({1010000004, 1010000004})["damage_deepen"].low, Value("1%"));
  // An id without a row in its table adds nothing and raises no error.
  EXPECT_TRUE(getTheAttrFormatTableByKeys({1019999999}).empty());
  // Slots of the single-set producers.
  AttributeEntries texts = getTheAttrFormatTable(1010000002);
  EXPECT_EQ(texts["max_hp"].name, "生命");
  EXPECT_EQ(texts["max_hp"].low, Value("100"));
  // The type of high depends on the producer: text here, a number from getTheAttrFormatTable_2 and
  // from the summing getter. Code that compares it must allow for both.
  EXPECT_EQ(texts["max_hp"].high, Value("0"));
  EXPECT_EQ(getTheAttrFormatTable_2(1011001011)["atk_min"].high, Value(53));
  // Hidden for the profession.
  EXPECT_TRUE(getTheAttrFormatTable(1010000012).count("matk_min") == 0);
  // A profession passed by the caller replaces the player's, so the pair hidden for 1 appears for
  // 2.
  EXPECT_TRUE(getTheAttrFormatTable(1010000012, 2).count("matk_min") == 1);
}

TEST_F(AttributeTextTest, ColoursAndLineOptions) {
  // The row lists holy_atk first, yet the normal attribute leads: order comes from the display
  // lists, not from the row. The break stands between lines and not after the last.
  const std::string both = normal("生命", "5") + "<br/>" + special("神圣伤害", "10");
  EXPECT_EQ(getTheAttrFormatStr({1010000006}), both);
  AttrFormatParam p;
  // The name colour overrides both kinds of attribute, while each kind keeps its own value colour.
  p.colorName = "#123456";
  EXPECT_EQ(getTheAttrFormatStr({1010000006}, p),
            line("#123456", "生命", "#e2cfbd", "5") + "<br/>" + line("#123456", "神圣伤害", "#ff00ff", "10"));

  struct Case {
    Value noValue;
    std::optional<std::string> noName;
    std::optional<std::string> pretxt;
    int64_t id;
    std::string text;
  };
  // An empty text blanks the value, even of a pair, with no dash left over. 0 is shown as 0, or
  // 0-0 for a pair. false acts like nil and keeps the real value. noName replaces the name even
  // when empty and wins over pretxt, which is otherwise put in front of the name.
  const std::vector<Case> cases = {
      {Value(""), std::nullopt, std::nullopt, 1010000002, normal("生命", "")},
      {Value(""), std::nullopt, std::nullopt, 1011001011, normal("物理攻击", "")},
      {Value(0), std::nullopt, std::nullopt, 1010000002, normal("生命", "0")},
      {Value(0), std::nullopt, std::nullopt, 1011001011, normal("物理攻击", "0-0")},
      {Value(false), std::nullopt, std::nullopt, 1011001011, normal("物理攻击", "27-53")},
      {Value(), std::string(""), std::nullopt, 1010000002, normal("", "100")},
      {Value(), std::nullopt, std::string("+"), 1010000002, normal("+生命", "100")},
      {Value(), std::string("名"), std::string("+"), 1010000002, normal("名", "100")},
  };
  for (const Case& c : cases) {
    AttrLineOptions o;
    o.noValue = c.noValue;
    o.noName = c.noName;
    o.pretxt = c.pretxt;
    auto lines = formatTheAttrTabToStrTab(getTheAttrFormatTableByKeys({c.id}), o);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.text) << c.noValue.describe();
  }
  // A slot-2 text that is no plain number makes a range.
  AttributeEntries own = {{"max_hp", {"生命", Value("1%"), Value("2%")}}, {"unlisted", {"x", Value(1), Value(0)}}};
  // The key "unlisted" yields no line although its entry has a name and a value; the other entry
  // shows that ready-made texts are used unchanged.
  EXPECT_EQ(formatTheAttrTabToStrTab(own), (std::vector<std::string>{normal("生命", "1%-2%")}));
}

TEST_F(AttributeTextTest, JoiningAndColumns) {
  AttrFormatParam up;
  up.is_up = true;
  // The icon follows each line's value and comes before the break, so the last line has one too.
  EXPECT_EQ(getTheAttrFormatStr({1010000007}, up), normal("生命", "1") + kUp + "<br/>" + normal("命    中", "2") + kUp +
                                                      "<br/>" + normal("闪    避", "3") + kUp);
  up.up_icon = "up.png";
  EXPECT_NE(getTheAttrFormatStr({1010000007}, up).find("<img src =up.png "), std::string::npos);
  EXPECT_EQ(formatTheStrTabToStr({}), "");

  auto columns = getAttrStrTabWithWrap({"1", "2", "3", "4", "5"}, 2);
  // Items are dealt out in turn, item i going to column i % 2, so an odd count leaves the first
  // column one longer.
  EXPECT_EQ(columns, (std::vector<std::vector<std::string>>{{"1", "3", "5"}, {"2", "4"}}));
  auto [left, right] = getTherAttrByAttrIds({1010000008});
  // The five lines are dealt out the same way, but here every line ends with a break, the last one
  // included, unlike getTheAttrFormatStr.
  EXPECT_EQ(left, normal("生命", "1") + "<br/>" + normal("内力", "3") + "<br/>" + normal("闪    避", "5") + "<br/>");
  EXPECT_EQ(right, normal("魔法", "2") + "<br/>" + normal("命    中", "4") + "<br/>");
}

TEST_F(AttributeTextTest, HeldApartTwoKindsAndNamesBesideValues) {
  // The row has no move_speed, so nothing is held apart: the text equals the plain one and both
  // hidden parts stay empty.
  HiddenAttrText none = getTheAttrHideFormatStr({1010000007}, "move_speed");
  EXPECT_EQ(none.text, getTheAttrFormatStr({1010000007}));
  EXPECT_EQ(none.hiddenText, "");
  EXPECT_TRUE(none.hidden.empty());
  HiddenAttrText apart = getTheAttrHideFormatStr({1010000009}, "move_speed");
  // The attribute held apart leaves the main text and comes back twice, as a finished line and as
  // an entry.
  EXPECT_EQ(apart.text, normal("生命", "5"));
  EXPECT_EQ(apart.hiddenText, normal("移动速度", "500"));
  ASSERT_EQ(apart.hidden.count("move_speed"), 1u);
  EXPECT_EQ(apart.hidden["move_speed"].low, Value("500"));

  auto [normalText, specialText] = getTheTwoAttrFormatStr(1010000006);
  EXPECT_EQ(normalText, normal("生命", "5"));
  EXPECT_EQ(specialText, special("神圣伤害", "10"));
  SplitEntries split = sortTheAttrTwoTab(getTheAttrFormatTable(1010000006));
  EXPECT_EQ(split.normal.count("max_hp"), 1u);
  EXPECT_EQ(split.special.count("holy_atk"), 1u);

  auto [names, values] = getTheNameAndTheValue(1010000007, "#111111", "#222222");
  // Names and values come back as two texts with equal line counts, so they can stand side by
  // side. The emptied half of each line keeps its default colour; the colours passed apply only to
  // the half that is shown.
  EXPECT_EQ(names, line("#111111", "生命", "#e2cfbd", "") + "<br/>" + line("#111111", "命    中", "#e2cfbd", "") +
                       "<br/>" + line("#111111", "闪    避", "#e2cfbd", ""));
  EXPECT_EQ(values, line("#a57e59", "", "#222222", "1") + "<br/>" + line("#a57e59", "", "#222222", "2") + "<br/>" +
                        line("#a57e59", "", "#222222", "3"));
}

TEST_F(AttributeTextTest, DescriptionTexts) {
  EXPECT_EQ(getAttributeDest(1011001011), dest("物理攻击", "27-53"));
  // A low value of 0 does not suppress the pair here, because only the high value is set and the
  // range is still printed.
  EXPECT_EQ(getAttributeDest(1010000001), dest("物理攻击", "0-53"));
  EXPECT_EQ(getAttributeDest(0), "");  // no id, no set
  EXPECT_EQ(getAttributeDest(1010000013), dest("魔法", "2") + "<br/>" + dest("内力", "3"));

  AttributeDestOptions o;
  // no_br drops the separators but keeps one string; getAttributeDestLines returns the same pieces
  // as a list.
  o.no_br = true;
  EXPECT_EQ(getAttributeDest(1010000013, o), dest("魔法", "2") + dest("内力", "3"));
  EXPECT_EQ(getAttributeDestLines(1010000013), (std::vector<std::string>{dest("魔法", "2"), dest("内力", "3")}));

  AttributeDestOptions zero;
  zero.noValue = Value(0);
  // The number format follows the row's value, not the 0 that is shown: 500 is a whole 5% and so
  // gives 0%, while 150 needs decimals and gives 0.00%.
  EXPECT_EQ(getAttributeDest(1010000011, zero), dest("生命", "0") + "<br/>" + dest("物理攻击", "0-0") + "<br/>" +
                                                   dest("伤害减免", "0%") + "<br/>" + dest("伤害加成", "0.00%"));
  EXPECT_EQ(getAttributeDest(1010000011), dest("生命", "10") + "<br/>" + dest("物理攻击", "27-53") + "<br/>" +
                                             dest("伤害减免", "5%") + "<br/>" + dest("伤害加成", "1.50%"));

  AttributeDestOptions up;
  up.up = true;
  up.color1 = "#abcdef";
  // With up set, the value turns #00ff00 and the icon sits inside the value's font tag. The color1
  // given above does not appear in the result.
  EXPECT_EQ(getAttributeDest(1010000002, up),
            dest("生命", "100<img valign='center' align = right ></img>", "#b9ad9f", "#00ff00"));

  // Hidden for the player's profession, also in a set passed by the caller.
  AttributeDestOptions passed;
  // The passed set is used although the id is 0, which on its own gives an empty text.
  passed.set = Value::table({{"matk_min", 5}, {"matk_max", 9}, {"max_hp", 1}});
  EXPECT_EQ(getAttributeDest(0, passed), dest("生命", "1"));
  EXPECT_EQ(getAttributeDest(1010000012), dest("生命", "1"));

  auto byId = getAttributeDest2(1010000006);
  // Looked up by id, the row yields only its normal attribute; its holy_atk is left out. A set
  // passed by the caller, as below, yields the special one as well, after the normal one.
  ASSERT_EQ(byId.size(), 1u);
  EXPECT_EQ(byId[0], (std::pair<std::string, std::string>{"生命", "5"}));
  auto withSet = getAttributeDest2(0, Value(), Value::table({{"holy_atk", 10}, {"max_hp", 5}}));
  ASSERT_EQ(withSet.size(), 2u);
  EXPECT_EQ(withSet[1], (std::pair<std::string, std::string>{"神圣伤害", "10"}));

  EXPECT_EQ(getAttributeDest4({1010000002, 1010000003}), dest("生命", "350"));
  EXPECT_EQ(getAttributeDest4({}), "");
  // The missing second row counts as nothing, so the sum is the first row's 100.
  EXPECT_EQ(getAttributeDest4({1010000002, 1019999999}), dest("生命", "100"));

  const std::string s = "#ff00ff", v = "#00ff00";
  // A break comes before every line, the first included, so the text can follow another
  // description directly. Suppression and resistance are shown in levels of 100: 300 gives +3 and
  // 150 gives +1.5, without the padded decimals of the percent above.
  EXPECT_EQ(getSpeciallAttributeDest(1010000010), "<br/>" + dest("神圣伤害", "7", s, v) + "<br/>" +
                                                      dest("会心一击", "1.50%", s, v) + "<br/>" +
                                                      dest("战士压制", "+3级", s, v) + "<br/>" +
                                                      dest("战士抗性", "+1.5级", s, v));
  EXPECT_EQ(getSpeciallAttributeDest(1010000010, Value(0)),
            "<br/>" + dest("神圣伤害", "0", s, v) + "<br/>" + dest("会心一击", "0.00%", s, v) + "<br/>" +
                dest("战士压制", "+0级", s, v) + "<br/>" + dest("战士抗性", "+0级", s, v));
  // A row without special attributes gives no text at all, not even the leading break.
  EXPECT_EQ(getSpeciallAttributeDest(1010000002), "");
}
