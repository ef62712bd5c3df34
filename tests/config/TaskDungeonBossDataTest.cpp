/*
 * Checks the getters for tasks, bosses, personal boss stages, drop displays and the lucky tower
 * against small tables written by each test. A test writes its tables first, then sets what the
 * getter reads from the game, such as open day, cross-server merges, open windows or profession,
 * and then compares the rows that come back. Comparing two table values with EXPECT_EQ asks
 * whether they are the same table, so it shows that a row came back uncopied, while EXPECT_NE
 * shows a fresh one. Lists are compared through one chosen field of their rows.
 */
#include "config/TaskDungeonBossData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "config/ServerAgeFixture.h"

using core::Value;

namespace {

// Lists count from 1, so the loop runs from 1 through size(). An empty list gives an empty vector,
// which is what the cases with no bosses compare against.
std::vector<int64_t> field(const Value& list, const char* name) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).get(name).asInt());
  return out;
}

// The boss tables are written before each test, since several tests share them. Page 100 serves
// the personal bosses, page 200 the day limits, 1100 and 1500 the pages chosen by merges, and 1400
// the page that is a single record.
class TaskDungeonBossDataTest : public ServerAgeFixture {
 protected:
  void SetUp() override {
    ServerAgeFixture::SetUp();
    // A max_day_limit of 0 sets no limit: 501 and 503 are still listed on day 8, when 502 with its
    // limit of 7 is gone.
    writeTable("BossData", R"(-- keys: id mapId
{
  [410] = { mapId = 410, max_day_limit = 0 },
  [501] = { mapId = 501, max_day_limit = 0 },
  [502] = { mapId = 502, max_day_limit = 7 },
  [503] = { mapId = 503, max_day_limit = 0 },
})");
    // Boss 23 stands on map 999, which BossData lacks, so it is the row that must drop out on any
    // day. Page 1400 is a bare record without the outer list, so code that walks pages by position
    // must not treat it as one.
    writeTable("BossSuoyinData", R"(-- keys: id
{
  [100] = {
    { mapid = 410, type = 100, bossid = 11 },
    { mapid = 410, type = 100, bossid = 12 },
    { mapid = 410, type = 100, bossid = 13 },
    { mapid = 410, type = 100, bossid = 14 },
  },
  [200] = {
    { mapid = 501, type = 200, bossid = 21 },
    { mapid = 502, type = 200, bossid = 22 },
    { mapid = 999, type = 200, bossid = 23 },
    { mapid = 503, type = 200, bossid = 24 },
  },
  [1100] = { { mapid = 501, type = 1100, bossid = 31 } },
  [1500] = { { mapid = 503, type = 1500, bossid = 41 } },
  [1400] = { mapid = 502, type = 1400, npcid = 7, tele_id = 33, bossid = 51 },
})");
  }
};

}  // namespace

TEST_F(TaskDungeonBossDataTest, ServerAndClientTasks) {
  // Id 1600000 stands in both task tables under different names, so the name that comes back tells
  // which table was asked first. Id 1000001 is in ClientTask only and is reached through the
  // fallback.
  writeTable("TaskData", "-- keys: record\n{ tasks = { [100101] = { name = \"初入江湖\" }, [1600000] = { name = \"服务器任务\" } } }");
  writeTable("ClientTask", "-- keys: id\n{ [1600000] = { name = \"我要变强\" }, [1000001] = { name = \"修炼\", show = true } }");
  writeTable("TaskTextData", "-- keys: id id\n{ [100101] = { id = 100101, text = \"先去见见村长吧。\" } }");
  EXPECT_EQ(ConfigManager::getTask(100101).get("name").asString(), "初入江湖");
  EXPECT_EQ(ConfigManager::getTask(1600000).get("name").asString(), "服务器任务");  // the server's row first
  EXPECT_EQ(ConfigManager::getTask(1000001), ConfigManager::getConfig("ClientTask", 1000001));
  EXPECT_TRUE(ConfigManager::getTask(1234567).isNil());
  // A nil id gives nil here, unlike getBossSuoyinData() further down, where no id means the whole
  // table.
  EXPECT_TRUE(ConfigManager::getTask(Value()).isNil());
  // The getter hands out the text itself and not the row around it.
  EXPECT_EQ(ConfigManager::getTaskTextData(100101).asString(), "先去见见村长吧。");
  EXPECT_TRUE(ConfigManager::getTaskTextData(5).isNil());
}

TEST_F(TaskDungeonBossDataTest, MaterialDungeonStepsByTask) {
  // Group 2 is out of order, repeats 204020 and holds 204030, so sorting by task, gathering of
  // steps and dropping are checked with the same rows.
  writeTable("TaskStepData", R"(-- keys: group
{
  [2] = {
    { task_id = 204020, step = 1 },
    { task_id = 204030, step = 1 },
    { task_id = 204010, step = 1 },
    { task_id = 204020, step = 2 },
  },
  [3] = { { task_id = 300101, step = 1 } },
})");
  // Group 2 comes back keyed by task id over a fixed set of six tasks. Three of them, 204050 to
  // 204070, have no row in the table and still get a key, while 204030 has a row but is outside
  // the set.
  Value byTask = ConfigManager::getTaskStepData(2);
  std::vector<int64_t> keys;
  for (const auto& k : byTask.asTable()->sortedKeys()) keys.push_back(k.asInt());
  EXPECT_EQ(keys, (std::vector<int64_t>{204010, 204020, 204040, 204050, 204060, 204070}));  // 204030 dropped
  // The two rows of 204020 are gathered in table order although the rows of other tasks stand
  // between them, giving steps 1 and 2.
  EXPECT_EQ(field(byTask.get(204020), "step"), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(byTask.get(204040).size(), 0u);
  // A task without steps has an empty table and not nil, so a caller can walk it without a check
  // of its own.
  EXPECT_TRUE(byTask.get(204040).isTable());
  // Groups other than 2 are not regrouped: group 3 is the table's own row.
  EXPECT_EQ(ConfigManager::getTaskStepData(3), ConfigManager::getConfig("TaskStepData", 3));
}

TEST_F(TaskDungeonBossDataTest, BossPagesFollowTheOpenDay) {
  struct Case {
    int64_t open;
    std::vector<int64_t> bosses;
  } cases[] = {{1, {21, 22, 24}}, {7, {21, 22, 24}}, {8, {21, 24}}};  // map 502 lists through day 7; 999 has no row
  // The limit day itself still counts: on day 7 boss 22 is listed, on day 8 it is not. The kept
  // rows close up, so boss 24 moves from position 3 to position 2, and field() would stumble over
  // a gap.
  for (const auto& c : cases) {
    age(c.open);
    EXPECT_EQ(field(ConfigManager::getBossSuoyinData(200), "bossid"), c.bosses) << c.open;
  }
  // One-record pages come as they are; an absent page is nothing; no page is the whole table.
  Value single = ConfigManager::getBossSuoyinData(1400);
  EXPECT_EQ(single, ConfigManager::getConfig("BossSuoyinData", 1400));
  EXPECT_EQ(single.get("tele_id").asInt(), 33);
  EXPECT_TRUE(ConfigManager::getBossSuoyinData(300).isNil());
  // The absent page 300 and the missing argument must be told apart: the first gives nil, the
  // second the whole index.
  EXPECT_EQ(ConfigManager::getBossSuoyinData(), ConfigManager::getConfig("BossSuoyinData"));
}

TEST_F(TaskDungeonBossDataTest, GodDomainPageByCrossServerMerges) {
  // The keys are merge counts and the values are page ids of BossSuoyinData. Two merges pick 1500
  // and so boss 41, one merge picks 1100 and so boss 31.
  writeTable("ShenYuData", "-- keys: record\n{ mergetIdxs = { [1] = 1100, [2] = 1500 } }");
  struct Case {
    int64_t merges;
    std::vector<int64_t> bosses;
  } cases[] = {{0, {}}, {1, {31}}, {2, {41}}, {3, {41}} /* the highest entry not above the count */,
               {INT64_MAX, {41}} /* found at once, not by counting down */};
  for (const auto& c : cases) {
    // With 0 merges no entry is low enough, and the result is an empty table, so the ASSERT_TRUE
    // below holds for that case too.
    crossMerges = c.merges;
    Value rows = ConfigManager::getShenYuConfig();
    ASSERT_TRUE(rows.isTable());
    EXPECT_EQ(field(rows, "bossid"), c.bosses) << c.merges;
  }
  writeTable("ShenYuData", "-- keys: record\n{ mergetIdxs = { [1] = 1100, [5] = 1500 } }");
  // The first version of the table has been read by now, so the runtime is rebuilt and install()
  // run again before the rewritten one is asked for.
  core::Runtime::rebuild();
  install();
  crossMerges = 3;  // nothing from 3 down to 2: entry 1
  EXPECT_EQ(field(ConfigManager::getShenYuConfig(), "bossid"), (std::vector<int64_t>{31}));
  writeTable("ShenYuData", "-- keys: record\n{ mergetIdxs = { } }");
  core::Runtime::rebuild();
  install();
  crossMerges = 2;  // no page at all: an empty list, not the whole index
  Value none = ConfigManager::getShenYuConfig();
  ASSERT_TRUE(none.isTable());
  EXPECT_EQ(none.asTable()->countFields(), 0u);
}

TEST_F(TaskDungeonBossDataTest, PersonalBossStages) {
  // A stage is the position of its row in this list. The third row leaves out cntEnd, which must
  // then read as 9999 to match the window opened below.
  writeTable("PersonalStage", R"(-- keys: list
{
  { mergeStart = 0, mergeEnd = 99999, cntStart = 0, cntEnd = 9999 },
  { mergeStart = 1, mergeEnd = 99999, cntStart = 1, cntEnd = 9999 },
  { mergeStart = 1, mergeEnd = 99999, cntStart = 2 },
})");
  writeTable("PersonalBossData", "-- keys: id id\n{ [11] = { id = 11, req_stage = 0 }, [12] = { id = 12, req_stage = 1 },"
                                 " [13] = { id = 13, req_stage = 3 } }");
  EXPECT_EQ(ConfigManager::getZSBossStage(), 1);  // none open
  // Stages 1 and 3 are open and stage 2, with cntStart 1, is not. The closed stage in between must
  // not end the search, or the answer would be 1.
  openWindows = {{0, 99999, 0, 9999}, {1, 99999, 2, 9999}};  // a missing bound reads its default
  EXPECT_EQ(ConfigManager::getZSBossStage(), 3);  // the last open stage wins
  // Boss 14 has no personal-boss row and is left out.
  EXPECT_EQ(field(ConfigManager::getZSBossConfig(100), "bossid"), (std::vector<int64_t>{11, 13}));
  // A req_stage of 0 fits both stages tried, any other must equal the current one. At stage 3 boss
  // 13 stays and boss 12 goes; at stage 1 it is the other way round.
  openWindows = {{0, 99999, 0, 9999}};
  EXPECT_EQ(field(ConfigManager::getZSBossConfig(100), "bossid"), (std::vector<int64_t>{11, 12}));
}

TEST_F(TaskDungeonBossDataTest, DropsShowThePlayersOwnPieces) {
  writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0 }");
  // Items 2 and 7777777 of the drop list have no record here, so they test the path where no
  // profession requirement can be looked up.
  writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [1101061] = { itemtype = 1101061, prof_require = 1 },
  [1101064] = { itemtype = 1101064, prof_require = 2 },
  [5010001] = { itemtype = 5010001 },
})");
  writeTable("DropShowData", "-- keys: id id\n{ [21] = { id = 21, desc_type = 2, drop_show_item = {1101061, 5010001, 2, 7777777},"
                             " drop_show_canyu = {1101061} } }");
  ConfigManager::PlayerFacts mage;
  // Stands in for the lookup of the player's own piece: 1101061 turns into 1101064, other ids stay
  // as they are.
  mage.ownProfessionEquip = [](int64_t type) { return type == 1101061 ? 1101064 : type; };
  ConfigManager::setPlayerFacts(mage);
  Value drops = ConfigManager::getDropShowData(21);
  EXPECT_EQ(drops.get("desc_type").asInt(), 2);
  EXPECT_EQ(drops.get("drop_show_item").get(1).asInt(), 1101064);
  EXPECT_EQ(drops.get("drop_show_item").get(2).asInt(), 5010001);  // no profession requirement
  EXPECT_EQ(drops.get("drop_show_item").get(3).asInt(), 2);        // a currency without a record
  EXPECT_EQ(drops.get("drop_show_item").get(4).asInt(), 7777777);
  EXPECT_EQ(drops.get("drop_show_canyu").get(1).asInt(), 1101064);
  // The result is a new table holding the display fields, and the row's id is not carried over.
  EXPECT_TRUE(drops.get("id").isNil());
  // The table's row stays as it is, so a second call gives the same.
  EXPECT_EQ(ConfigManager::getConfig("DropShowData", 21).get("drop_show_item").get(1).asInt(), 1101061);
  Value again = ConfigManager::getDropShowData(21);
  // Each call builds its own table. Were the swapped ids written into the shared row, the first
  // player's pieces would be shown to whoever asks next.
  EXPECT_NE(again, drops);
  EXPECT_EQ(again.get("drop_show_item").get(1).asInt(), 1101064);
  EXPECT_TRUE(ConfigManager::getDropShowData(22).isNil());
}

TEST_F(TaskDungeonBossDataTest, DropsOfPerProfessionRows) {
  writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0 }");
  writeTable("ItemTypeData", "-- keys: id itemtype\n{ [5010001] = { itemtype = 5010001 } }");
  // Here an id holds a list of rows told apart by drop_show_prof, where 0 is the row for
  // professions without one of their own. Profession 1 has none in [31] and so gets item 1. In
  // [32] there is no row 0 to fall back on.
  writeTable("DropShowData", R"(-- keys: id
{
  [31] = {
    { id = 31, drop_show_prof = 0, desc_type = 1, drop_show_item = {1}, drop_show_canyu = {} },
    { id = 31, drop_show_prof = 2, desc_type = 2, drop_show_item = {2}, drop_show_canyu = {} },
    { id = 31, drop_show_prof = 4, desc_type = 4, drop_show_item = {4}, drop_show_canyu = {} },
  },
  [32] = { { id = 32, drop_show_prof = 2, desc_type = 2, drop_show_item = {2} } },
})");
  struct Case {
    int profession;
    int64_t first;  // 0: nothing
  } cases[] = {{1, 1}, {2, 2}, {4, 4}};
  for (const auto& c : cases) {
    ConfigManager::setProfessionSource([p = c.profession] { return p; });
    EXPECT_EQ(ConfigManager::getDropShowData(31).get("drop_show_item").get(1).asInt(), c.first) << c.profession;
  }
  ConfigManager::setProfessionSource([] { return 1; });
  EXPECT_TRUE(ConfigManager::getDropShowData(32).isNil());  // no record for a warrior
}

TEST_F(TaskDungeonBossDataTest, LuckyTowerRegrouped) {
  // The id carries both indexes: 10002 is group 1, position 2, and 20001 is group 2, position 1.
  // The rows are moved into groups without being copied.
  writeTable("LuckyTttData", "-- keys: id\n{ [10001] = { n = 1 }, [10002] = { n = 2 }, [20001] = { n = 3 } }");
  Value groups = ConfigManager::getLuckyTttData();
  EXPECT_EQ(groups.get(1).get(2).get("n").asInt(), 2);
  EXPECT_EQ(groups.get(2).get(1), ConfigManager::getConfig("LuckyTttData", 20001));
  EXPECT_TRUE(groups.get(3).isNil());
}
