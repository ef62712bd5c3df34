// The red-packet pool's reading rules: the merged send and grab lines, the
// cool-down label and a record's line.
#include <gtest/gtest.h>

#include <algorithm>

#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/redpaper/redpaperController.h"
#include "qvgame/redpaper/view/redpaperview.h"

namespace {

using core::Value;
namespace RT = GameConsts::RECORD_TYPE;

// A record as the merge and the line text read it. The amount is the first element of the data
// array; the default of 1 serves tests in which it does not matter.
Value rec(int64_t type, const std::string& name, int64_t amount = 1) {
  return Value::table({{"type", Value(type)}, {"user_name", Value(name)}, {"data", Value::array({Value(amount)})}});
}

// Both inputs run from oldest to newest, and so does the result. Read from the end it goes S3,
// T30, S2, T29: the newest send, the newest grab, then the next of each.
TEST(RedPaperRulesTest, TheMergedLinesHoldTheNewestTwentyWithEachSendAfterItsStepsGrab) {
  std::vector<Value> sends, takes;
  for (int i = 1; i <= 3; ++i) sends.push_back(rec(RT::RECORD_TYPE_SEND_RED, "S" + std::to_string(i)));
  for (int i = 1; i <= 30; ++i) takes.push_back(rec(RT::RECORD_TYPE_TAKE_RED, "T" + std::to_string(i)));
  const std::vector<Value> merged = game::mergeRedpaperRecords(sends, takes);
  ASSERT_EQ(merged.size(), 20u);
  std::vector<std::string> names;
  for (const Value& r : merged) names.push_back(r.get("user_name").toText());
  EXPECT_EQ(names.back(), "S3") << "the newest send last";
  EXPECT_EQ(names[18], "T30");
  EXPECT_EQ(names[17], "S2");
  EXPECT_EQ(names[16], "T29");
  // Twenty lines less three sends leave 17 grabs, T30 back to T14, so the older thirteen grabs are
  // cut.
  EXPECT_EQ(names.front(), "T14") << "17 grabs, the oldest first";
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == 'S'; }), 3);
  EXPECT_TRUE(game::mergeRedpaperRecords({}, {}).empty());
}

TEST(RedPaperRulesTest, TheCoolDownLabelAndTheLinesText) {
  // 75 seconds become 01:15, and 3600 become 60:00 because minutes are not carried into hours. Ten
  // grabs give the text for tomorrow even though a wait of 75 seconds is still running.
  const struct {
    int64_t grabs, left;
    const char* text;
  } cases[] = {{0, 75, "01:15 后才能抢红包"}, {3, 0, ""}, {10, 75, "请明天再来"}, {2, 3600, "60:00 后才能抢红包"}};
  for (const auto& c : cases) EXPECT_EQ(game::redpaperCoolDown(c.grabs, c.left), c.text) << c.grabs << " " << c.left;
  // The texts are compared whole, spaces included: the grab's line has none between the amount and
  // its unit, while the send's line has one.
  EXPECT_EQ(game::redpaperLine(rec(RT::RECORD_TYPE_TAKE_RED, "甲", 12), true),
            "<font color='#be9a4e'>甲</font>抢到了<font color='#00ff00'> 12元宝</font>");
  EXPECT_EQ(game::redpaperLine(rec(RT::RECORD_TYPE_SEND_RED, "乙", 100), false),
            "<font color='#be9a4e'>乙</font>发了<font color='#00ff00'> 100 元宝</font>");
  const std::string forged = game::redpaperLine(rec(RT::RECORD_TYPE_TAKE_RED, "<font color='#ff0000'>x</font>"), true);
  // The line's own colours differ from the forged one, so a match here could come only from the
  // name.
  EXPECT_EQ(forged.find("<font color='#ff0000'>"), std::string::npos) << "a name is text, not markup";
}

// The ranking reward's attribute lines: each attribute above 0, a range
// where the second value is above 0, in the attribute list's order.
TEST(RedPaperRulesTest, TheRewardDetailListsTheAttributesAboveZero) {
  // One case for each rule: a single value, a full range, a lower bound without an upper one, and
  // a zero.
  const core::Value attrs = core::Value::table({{"max_hp", core::Value(int64_t{500})},
                                                {"def_min", core::Value(int64_t{5})},
                                                {"def_max", core::Value(int64_t{9})},
                                                {"mdef_min", core::Value(int64_t{4})},
                                                {"hit", core::Value(int64_t{0})}});
  const std::vector<std::string> lines = game::redpaperattrview::attributeLines(attrs);
  std::vector<std::string> values;
  // A line is a label, two spaces and the value. Cutting after the spaces keeps the test
  // independent of the labels.
  for (const std::string& l : lines) values.push_back(l.substr(l.find("  ") + 2));
  EXPECT_NE(std::find(values.begin(), values.end(), "5-9"), values.end());
  EXPECT_NE(std::find(values.begin(), values.end(), "4"), values.end()) << "no range without its second value";
  EXPECT_EQ(std::find(values.begin(), values.end(), "0"), values.end()) << "a zero is left out";
  EXPECT_TRUE(game::redpaperattrview::attributeLines(core::Value()).empty());
}

// The ranking re-keyed by place: a place no page brought, or a row without
// one, leaves no key; no list gives an empty table.
TEST(RedPaperRulesTest, TheRankingIsKeyedByPlace) {
  // Four optional rows; index 2 is left empty, as a place that no page has filled.
  game::RankList rows(4);
  // Index 0 holds place 2 and index 1 holds place 1, so a table keyed by index instead of the
  // row's own place would fail the checks below.
  rows[0] = game::RankRow{.id = 7, .order = 2, .name = "乙"};
  rows[1] = game::RankRow{.id = 8, .order = 1, .name = "甲"};
  rows[3] = game::RankRow{.id = 9, .order = 0, .name = "丙"};
  const auto byPlace = game::rankRowsByOrder(&rows);
  // Of the four entries, the empty one and the one with place 0 drop out.
  ASSERT_EQ(byPlace.size(), 2u);
  EXPECT_EQ(byPlace.at(1).name, "甲");
  EXPECT_EQ(byPlace.at(2).id, 7);
  EXPECT_TRUE(game::rankRowsByOrder(nullptr).empty());
}

}  // namespace
