// The recycle page's level groups on small tables: which recyclable
// equipment each level button takes for the player's level and rebirth, the
// extra group of the last button, what recycle-all takes by server day, and
// its reward preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/HuiShouView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using core::Value;
using game::HuiShouView;

class RecyclePageGroupsTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0 }");
    std::string items = "-- keys: id itemtype\n{\n", recycling = "-- keys: id item_type\n{\n";
    for (const auto& [type, level] : pieces) {
      items += "  [" + std::to_string(type) + "] = { itemtype = " + std::to_string(type) +
               ", level_require = " + std::to_string(level) + " },\n";
      if (type != kNotRecyclable)
        recycling += "  [" + std::to_string(type) + "] = { item_type = " + std::to_string(type) +
                     ", target_itemtype = { 4010101 }, target_num = { " + std::to_string(type % 100) + " } },\n";
    }
    items += "  [5010001] = { itemtype = 5010001, level_require = 1 },\n}";
    recycling += "  [5010001] = { item_type = 5010001, target_itemtype = { 4010101 }, target_num = { 50 } },\n}";
    writeTable("ItemTypeData", items);
    writeTable("EquipmentRecyclingData", recycling);
    int64_t grid = 1;
    for (const auto& [type, level] : pieces) records[grid++] = record(type);
    records[grid++] = record(5010001);  // a potion with a recycling row: not equipment
  }
  static Value record(int64_t type) {
    return Value::table({{"item_type", Value(type)}, {"item_id", Value(type)}});
  }
  static void player(int64_t level, int64_t rebirth) {
    auto& me = game::MainPlayData::instance();
    me.setAttr("level", Value(level));
    me.setAttr("metemLevel", Value(rebirth));
  }
  static std::vector<int64_t> sorted(std::vector<int64_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  static constexpr int64_t kNotRecyclable = 1001171;
  // item type -> level code; the item type's last two digits are its reward count.
  const std::vector<std::pair<int64_t, int64_t>> pieces = {
      {1001001, 0},     {1001011, 50},    {1001021, 60},    {1001031, 90},    {1001041, 61},
      {1001051, 1000},  {1001061, 1050},  {1001071, 11000}, {1001081, 21000}, {1001091, 31000},
      {1001101, 100000}, {kNotRecyclable, 50},
  };
  HuiShouView::Records records;
};

TEST_F(RecyclePageGroupsTest, EachButtonTakesItsLevelGroupOfWhatThePlayerMeets) {
  struct Case {
    int64_t level, rebirth;
    std::vector<std::vector<int64_t>> groups;  // buttons 1 to 6
  } cases[] = {
      // Below the least level of the lower group; level 60 pieces need level 60.
      {19, 0, {{}, {}, {}, {}, {}, {}}},
      {50, 0, {{1001011}, {}, {}, {}, {}, {}}},
      // 60 is button 2's and not button 1's; 0 and 61 are nobody's.
      {100, 0, {{1001011}, {1001021}, {1001031}, {}, {}, {}}},
      // With rebirths the lower group takes rebirth pieces of a low plain level too.
      {100, 1, {{1001011, 1001061}, {1001021}, {1001031}, {1001051, 1001061}, {}, {}}},
      // Rebirth 25: button 6 takes the 21xxx group (its extra code) though its own 31xxx is not met.
      {100, 25, {{1001011, 1001061}, {1001021}, {1001031}, {1001051, 1001061}, {1001071}, {1001081}}},
      {100, 31, {{1001011, 1001061}, {1001021}, {1001031}, {1001051, 1001061}, {1001071}, {1001091, 1001081}}},
  };
  for (const Case& c : cases) {
    player(c.level, c.rebirth);
    for (int n = 1; n <= HuiShouView::kButtons; ++n)
      EXPECT_EQ(sorted(HuiShouView::groupIn(records, n)), sorted(c.groups[static_cast<size_t>(n - 1)]))
          << "level " << c.level << " rebirth " << c.rebirth << " button " << n;
  }
  EXPECT_TRUE(HuiShouView::groupIn(records, 7).empty());
}

TEST_F(RecyclePageGroupsTest, RecycleAllTakesTheButtonsWhoseDayHasComeShownOrNot) {
  player(100, 25);
  EXPECT_FALSE(HuiShouView::buttonShown(6, 5)) << "its own code is not met";
  EXPECT_TRUE(HuiShouView::buttonShown(5, 3));
  EXPECT_FALSE(HuiShouView::buttonShown(5, 2));
  EXPECT_TRUE(HuiShouView::buttonShown(1, 0));
  const auto all5 = HuiShouView::allGroupsIn(records, 5);
  EXPECT_NE(std::find(all5.begin(), all5.end(), 1001081), all5.end()) << "hidden button 6 still counts on day 5";
  const auto all4 = HuiShouView::allGroupsIn(records, 4);
  EXPECT_EQ(std::find(all4.begin(), all4.end(), 1001081), all4.end()) << "not before day 5";
  EXPECT_NE(std::find(all4.begin(), all4.end(), 1001071), all4.end()) << "button 5 from day 3";
  const auto all2 = HuiShouView::allGroupsIn(records, 2);
  EXPECT_EQ(std::find(all2.begin(), all2.end(), 1001071), all2.end());
  // 1001061 is in buttons 1 and 4: the list names it once, and the preview
  // adds the first reward count of each piece once.
  EXPECT_EQ(std::count(all2.begin(), all2.end(), 1001061), 1);
  EXPECT_EQ(HuiShouView::previewSumIn(records, 2), 11 + 61 + 21 + 31 + 51);
  EXPECT_EQ(HuiShouView::previewSumIn(HuiShouView::Records{{1, record(kNotRecyclable)}}, 5), 0);
}

}  // namespace
