// Quick buy, recycling and recipe getters against small tables.
#include <gtest/gtest.h>

#include <set>

#include "config/ItemData.h"
#include "core/managers/TableFixture.h"

using core::Value;

class ItemGettersTest : public TableFixture {};

// The getter remembers rows by itemtype as its scan passes them. Asking for the last row first
// makes one scan pass all three, and swapping the rows afterwards tells a remembered answer from a
// fresh scan.
TEST_F(ItemGettersTest, QuickBuyScansOnceUpToTheWantedRow) {
  writeTable("QuickBuyData",
             "-- keys: id id\n{\n"
             "  [1] = { id = 1, itemtype = 5010001 },\n"
             "  [2] = { id = 2, itemtype = 5010002 },\n"
             "  [3] = { id = 3, itemtype = 5010003 },\n"
             "}");
  Value last = ConfigManager::getQuickBuyItems(5010003);
  ASSERT_TRUE(last.isTable());
  EXPECT_EQ(last["id"].asInt(), 3);
  // Replace every row: answers for items already passed come from the index,
  // not from another scan of the table.
  auto table = ConfigManager::getConfig("QuickBuyData").asTable();
  // The old rows are kept before they are overwritten, since the checks below compare the getter's
  // answers with them.
  Value first = table->rawget(1), second = table->rawget(2);
  // Every new row has itemtype 9, so a second scan for 5010001 or 5010002 would find nothing.
  for (int64_t k : {1, 2, 3}) table->rawset(k, Value::table({{"id", k}, {"itemtype", 9}}));
  EXPECT_EQ(ConfigManager::getQuickBuyItems(5010003), last);
  EXPECT_EQ(ConfigManager::getQuickBuyItems(5010001), first);
  EXPECT_EQ(ConfigManager::getQuickBuyItems(5010002), second);
  // A row stored under the key asked for is answered as it stands.
  EXPECT_EQ(ConfigManager::getQuickBuyItems(2)["itemtype"].asInt(), 9);
  // 5099999 is neither a key nor the itemtype of a row, so the answer is nil and not an error.
  EXPECT_TRUE(ConfigManager::getQuickBuyItems(5099999).isNil());
  EXPECT_TRUE(ConfigManager::getQuickBuyItems(Value()).isNil());
}

TEST_F(ItemGettersTest, RecyclingTableIsIndexedNeverHandedOutWholeByTheFirstGetter) {
  writeTable("EquipmentRecyclingData", "-- keys: id item_type\n{ [1101061] = { item_type = 1101061, exp = 10 } }");
  writeTable("EquipUplevelData", "-- keys: id itemtype\n{ }");
  writeTable("RecycleLimitData", "-- keys: id id\n{ [1] = { id = 1, max = 7 }, [2] = { id = 2 } }");
  // A nil id gives nil here, whereas getRecycleEquipData called without an id gives a table. Asked
  // for the same id, both getters give the same row.
  EXPECT_TRUE(ConfigManager::getEquipmentRecyclingData(Value()).isNil());
  EXPECT_EQ(ConfigManager::getEquipmentRecyclingData(1101061)["exp"].asInt(), 10);
  EXPECT_TRUE(ConfigManager::getRecycleEquipData().isTable());
  EXPECT_EQ(ConfigManager::getRecycleEquipData(1101061), ConfigManager::getEquipmentRecyclingData(1101061));
  // The table is empty, and each id, 0 included, must give nil without an error.
  for (int64_t id : {0, 1101061, 5010001}) EXPECT_TRUE(ConfigManager::getEquipUplevelData(id).isNil());
  // Row 2 sets no max, so the 7 can only come from row 1 even though 2 is asked for.
  EXPECT_EQ(ConfigManager::getRecycleSerDayLimmit(2)["max"].asInt(), 7);
}

TEST_F(ItemGettersTest, RecipesOfAnUpgradeTypeOpenByServerAge) {
  // Rows 1 to 7 serve the upgrade-type getter, and row 5 has another type so that it must stay out
  // of the answers. Rows 8 to 10 have no upgrade_type and serve the skill-book list at the end.
  writeTable("ItemFormulaData",
             "-- keys: id id\n{\n"
             "  [1] = { id = 1, upgrade_type = 3, begin_days = 0, merge_times = 1, req_world_lv = 3 },\n"
             "  [2] = { id = 2, upgrade_type = 3, begin_days = 0, merge_times = 1, req_world_lv = 4 },\n"
             "  [3] = { id = 3, upgrade_type = 3, begin_days = 5, merge_times = 0, req_world_lv = 0 },\n"
             "  [4] = { id = 4, upgrade_type = 3, begin_days = 50, merge_times = 0, req_world_lv = 0 },\n"
             "  [5] = { id = 5, upgrade_type = 7, begin_days = 0, merge_times = 0, req_world_lv = 0 },\n"
             "  [6] = { id = 6, upgrade_type = 3, begin_days = 0, merge_times = 0, req_world_lv = 2 },\n"
             "  [7] = { id = 7, upgrade_type = 3, begin_days = 0, merge_times = 2, req_world_lv = 0 },\n"
             "  [8] = { id = 8, data = 6, itemtype = 5020003 },\n"
             "  [9] = { id = 9, data = 6, itemtype = 5020001 },\n"
             "  [10] = { id = 10, data = 5, itemtype = 5020000 },\n"
             "}");
  // Collects the ids in a set, so the order of the rows does not matter to the comparison, and a
  // row listed twice would go unnoticed.
  auto ids = [](const Value& list) {
    std::set<int64_t> out;
    for (const Value& row : list.asTable()->items()) out.insert(row["id"].asInt());
    return out;
  };
  struct Case {
    ConfigManager::ServerDays days;
    std::set<int64_t> open;
  };
  // Days are given as open day, merge count, merge day. On open day 10 row 3 (begin_days 5) is
  // open and row 4 (begin_days 50) is not; on day 4 row 3 is still closed too, which leaves
  // nothing.
  const Case cases[] = {
      // Merged once 3 days ago: 1 (exactly 3 days), not 2 (4 days); merge_times 0 rows whose days fit.
      {{10, 1, 3}, {1, 3, 6}},
      // Merged twice: every merge bound of 1 is passed, and 7 reached with any merge day.
      {{10, 2, 0}, {1, 2, 3, 6, 7}},
      // Never merged: merge_times 0 rows open only with req_world_lv 0 or less.
      {{10, 0, 0}, {3}},
      {{4, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    // The source changes before each call, so the getter must work out the open rows again and not
    // reuse the previous case's list. The lambda holds its own copy of the days and does not
    // depend on c.
    ConfigManager::setServerDaysSource([d = c.days] { return d; });
    EXPECT_EQ(ids(ConfigManager::getItemFormuByType(3)), c.open)
        << "open day " << c.days.openDay << " merges " << c.days.mergeCount << " merge day " << c.days.mergeDay;
  }
  EXPECT_TRUE(ConfigManager::getItemFormuByType(Value()).isNil());

  // Only rows with data 6 count, so row 10 with data 5 is left out. The list is ordered by
  // itemtype, not by id: row 9 (5020001) comes before row 8 (5020003).
  Value books = ConfigManager::getCommbindSkillBook();
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(books[1]["itemtype"].asInt(), 5020001);
  EXPECT_EQ(books[2]["itemtype"].asInt(), 5020003);
  EXPECT_EQ(ConfigManager::getCommbindSkillBook(), books);
}
