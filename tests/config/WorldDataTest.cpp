// Map, NPC, monster, hang-up and teleport getters against small tables.
#include <gtest/gtest.h>

#include "config/WorldData.h"
#include "core/managers/TableFixture.h"
#include "platform/base/Log.h"

using core::Value;

// Writes every table the tests read before each of them. Several tables hold a deliberate gap: map
// 201 has no NPC, profession 2 has no hang-up spot, and map 103 has no exits.
class WorldDataTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("MapData", "-- keys: id id\n{ [101] = { id = 101, mapdoc = 101 }, [201] = { id = 201, mapdoc = 201 } }");
    writeTable("NpcData",
               "-- keys: id\n{\n"
               "  [10101] = { map_id = 101, posx = 5, posy = 6 },\n"
               "  [10102] = { map_id = 101, posx = 7, posy = 6 },\n"
               "  [10201] = { map_id = 102, posx = 1, posy = 1 },\n"
               "}");
    // The two rows of profession 4 are written with the higher id first, so the sorted result
    // cannot come from the order of writing.
    writeTable("OfflineOnhook",
               "-- keys: id id\n{\n"
               "  [4002] = { id = 4002, prof = 4 }, [4001] = { id = 4001, prof = 4 },\n"
               "  [1001] = { id = 1001, prof = 1 }, [3001] = { id = 3001, prof = 3 },\n"
               "}");
    writeTable("scene", "-- keys: id\n{ [101] = { npc_list = { [10101] = { cd = 5 } } } }");
    writeTable("PortalData",
               "-- keys: id\n{\n"
               "  [101] = { posx = 1, posy = 2, name = \"a\" },\n"
               "  [102] = { { posx = 1, posy = 2 }, { posx = 3, posy = 4 } },\n"
               "}");
    writeTable("MonsterTypeData", "-- keys: id id\n{ [1050100] = { id = 1050100, name = \"m\" } }");
    writeTable("TaskTeleport", "-- keys: id\n{ [7] = { mapid = 101 } }");
    writeTable("InteractiveGeneratorData",
               "-- keys: id id\n{ [101001] = { id = 101001, interactive_type = 5 }, [101002] = { id = 101002, interactive_type = 9 } }");
  }
};

// The grouping is built from map_id and keyed by NPC id, so a map's table is asked with
// town[10102] and not by position. A map without NPCs has no group and gives nil.
TEST_F(WorldDataTest, NpcsAreGroupedByMapOnce) {
  Value town = ConfigManager::getMapNpc(101);
  ASSERT_TRUE(town.isTable());
  EXPECT_EQ(town.asTable()->countFields(), 2u);
  EXPECT_EQ(town[10102]["posx"].asInt(), 7);
  EXPECT_TRUE(ConfigManager::getMapNpc(201).isNil());
  // A row added to the table later is not seen: the grouping is not rebuilt.
  ConfigManager::getConfig("NpcData").asTable()->rawset(10202, Value::table({{"map_id", 102}}));
  EXPECT_EQ(ConfigManager::getMapNpc(102).asTable()->countFields(), 1u);
  EXPECT_EQ(ConfigManager::getMapNpc(101), town);
}

TEST_F(WorldDataTest, HangUpSpotsByProfessionSortedById) {
  Value taoist = ConfigManager::getHookData(4);
  ASSERT_EQ(taoist.size(), 2u);
  EXPECT_EQ(taoist[1]["id"].asInt(), 4001);
  EXPECT_EQ(taoist[2]["id"].asInt(), 4002);
  EXPECT_EQ(ConfigManager::getHookData(1).size(), 1u);
  // Professions 2 and 3 differ: 2 has no rows yet gives a table, while 3 gives nil although row
  // 3001 exists. That row can still be reached by its id.
  EXPECT_TRUE(ConfigManager::getHookData(2).isTable());
  EXPECT_TRUE(ConfigManager::getHookData(3).isNil());
  EXPECT_TRUE(ConfigManager::getHookDataById(Value()).isNil());
  EXPECT_EQ(ConfigManager::getHookDataById(3001)["prof"].asInt(), 3);
}

TEST_F(WorldDataTest, MissingRowsOfMonstersAndScenes) {
  std::vector<std::pair<platform::log::Level, std::string>> lines;
  // The capture writes into the local list by reference, so it is removed before the list goes out
  // of scope and before the lines are counted.
  int capture = platform::log::addCapture([&](platform::log::Level l, const std::string& t) { lines.push_back({l, t}); });
  EXPECT_TRUE(ConfigManager::getMonster(1059999).isNil());
  EXPECT_EQ(ConfigManager::getMonster(1050100)["name"].asString(), "m");
  platform::log::removeCapture(capture);
  // One line for two lookups: the missing monster is logged as an error and read as nil, the one
  // found logs nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, platform::log::Level::Error);
  EXPECT_NE(lines[0].second.find("Can not find monster . id : 1059999"), std::string::npos);

  EXPECT_EQ(ConfigManager::getSceneNpc(101, 10101)["cd"].asInt(), 5);
  // Unlike a missing monster, a missing scene or NPC throws. The first case names a known NPC in
  // an unknown scene, so the message shows that the scene is checked first.
  const std::pair<std::pair<int64_t, int64_t>, const char*> errors[] = {
      {{999, 10101}, "Can not find scene . scene : 999"},
      {{101, 10102}, "Can not find npc . scene : 101 npc : 10102"},
  };
  for (const auto& [args, text] : errors) {
    try {
      ConfigManager::getSceneNpc(args.first, args.second);
      // Reached only when nothing was thrown. ADD_FAILURE records the failure without throwing, so
      // the catch below does not take it for the expected error.
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
}

TEST_F(WorldDataTest, PlainWorldGetters) {
  Value maps = ConfigManager::getScene();
  ASSERT_TRUE(maps.isTable());
  EXPECT_EQ(maps[201], ConfigManager::getScene(201));
  EXPECT_EQ(ConfigManager::getScene(201), ConfigManager::loadModule("config.MapData")[201]);
  // The second argument does not affect which row comes back.
  EXPECT_EQ(ConfigManager::getTaskTelesport(7, 1), ConfigManager::getTaskTelesport(7, 2));
  // The search goes by interactive_type and not by id: type 9 finds row 101002, and type 4, which
  // no row has, gives nil.
  EXPECT_EQ(ConfigManager::getInteractiveGeneratorData(9)["id"].asInt(), 101002);
  EXPECT_TRUE(ConfigManager::getInteractiveGeneratorData(4).isNil());

  // Both shapes of a map's exits are read alike.
  std::vector<int64_t> xs;
  // Map 101 holds one exit as a bare record, map 102 a list of two, and map 103 none, for which
  // the callback must not run. That makes x values 1, then 1 and 3.
  for (int64_t map : {101, 102, 103}) config::forEachExit(ConfigManager::getMapExit(map), [&](const Value& e) {
    xs.push_back(e["posx"].asInt());
  });
  EXPECT_EQ(xs, (std::vector<int64_t>{1, 1, 3}));
}
