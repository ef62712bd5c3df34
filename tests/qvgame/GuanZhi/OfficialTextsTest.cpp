// The official rank's texts worked out from the tables: a task's line for an
// advance, a tower chapter or a plain condition; what a title level adds to the
// one before it; and the lines of a premium block.
#include <gtest/gtest.h>

#include <string>

#include "core/managers/TableFixture.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/GuanZhiRules.h"
#include "qvgame/global/model/MainPlayData.h"

namespace {

using core::Value;
using game::GuanZhiController;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class OfficialTextsTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    game::MainPlayData::instance().job = 1;
    writeTable("OfficialTaskDescData", R"T(-- keys: id type
{
  [1] = { type = 1, desc = "角色等级达到%s级" },
  [20] = { type = 20, desc = "坐骑进阶至%s" },
  [21] = { type = 21, desc = "通关%s" },
  [22] = { type = 22, desc = "天梯塔达到%s层(%s)" },
})T");
    writeTable("SkyGodTowerData", "-- keys: id id\n{ [3] = { id = 3, chapter_name = \"第三章·幽冥\" } }");
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1 }");
    writeTable("AttributeData126", R"(-- keys: id id
{
  [1260000070] = { id = 1260000070, max_hp = 700, atk_min = 10, atk_max = 20 },
  [1260000080] = { id = 1260000080, max_hp = 1000, atk_min = 10, atk_max = 30 },
})");
    writeTable("OfficialTitleData", R"(-- keys: id level
{
  [1] = { level = 1, req_exp = 300, attribute_id = 1260000070, name = "校尉", des_power = 500 },
  [2] = { level = 2, req_exp = 600, attribute_id = 1260000080, name = "都尉", des_power = 1000 },
  [4] = { level = 4, req_exp = 900, attribute_id = 1260000070, name = "将军", des_power = 1500 },
})");
  }
};

TEST_F(OfficialTextsTest, ATaskLineNamesTheAdvanceTheChapterOrItsConditions) {
  const struct {
    int64_t type;
    Value row;
    std::string text;
  } cases[] = {
      {20, Value::table({{"condition", L(2)}}), "坐骑进阶至二阶"},
      {20, Value::table({{"condition", L(9)}}), "坐骑进阶至"},  // past the advance names
      {21, Value::table({{"condition", L(3)}}), "通关第三章·幽冥"},
      {21, Value::table({{"condition", L(4)}}), "通关"},  // a chapter the tower lacks
      {22, Value::table({{"condition", L(5)}, {"sub_cond", L(7)}}), "天梯塔达到5层(7)"},
      {1, Value::table({{"condition", L(60)}}), "角色等级达到60级"},
      {9, Value::table({{"condition", L(1)}}), ""},  // a task without a text
  };
  for (const auto& c : cases) EXPECT_EQ(GuanZhiController::taskText(c.type, c.row), c.text) << c.type;
}

TEST_F(OfficialTextsTest, ATitleLevelListsWhatItAddsToTheLevelBefore) {
  // The first level adds its whole set.
  GuanZhiController::TitleGain first = GuanZhiController::titleGain(1);
  EXPECT_NE(first.names.find("生命"), std::string::npos) << first.names;
  EXPECT_EQ(first.values.rfind("<font color='#46b038'>+</font>", 0), 0u) << first.values;
  EXPECT_NE(first.values.find("<font color='#46b038'>700</font>"), std::string::npos) << first.values;
  EXPECT_NE(first.values.find("10-20"), std::string::npos) << "a pair reads low-high: " << first.values;
  EXPECT_NE(first.names.find("#dcc69b"), std::string::npos);
  // The second adds 300 hit points, not its whole set; the attack, whose lowest value did not rise, is not listed.
  GuanZhiController::TitleGain second = GuanZhiController::titleGain(2);
  EXPECT_NE(second.values.find(">300<"), std::string::npos) << second.values;
  EXPECT_EQ(second.values.find(">1000<"), std::string::npos) << second.values;
  EXPECT_EQ(second.values.find("<br/>"), std::string::npos) << "one line: " << second.values;
  // After a level without a row, every attribute of the new set counts as gained.
  GuanZhiController::TitleGain fourth = GuanZhiController::titleGain(4);
  EXPECT_NE(fourth.values.find(">700<"), std::string::npos) << fourth.values;
  EXPECT_EQ(GuanZhiController::titleGain(3).names, "") << "a level without a row adds nothing";
}

TEST(OfficialTexts, APremiumBlockCountsOneLinePerBreak) {
  const std::pair<std::string, int64_t> cases[] = {{"", 0}, {"a<br/>", 1}, {"a<br/>b<br/>c<br/>", 3}, {"a<br/ >", 0}};
  for (const auto& [text, lines] : cases) EXPECT_EQ(game::GuanZhiRules::lineCount(text), lines) << text;
}

}  // namespace
