// The cross-table references of the activity, reward, task, dungeon, boss,
// guild and guide tables, each case a small folder with one broken reference.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <unistd.h>

#include "tools/tablecheck/TableCheck.h"

// Each case writes its tables into a folder of its own, checks that folder and expects one given
// line and exactly one problem. A case must therefore also ship whatever its tables need, or a
// second problem would hide which rule was meant.
TEST(TableCheckFamilies, FindsBrokenReferences) {
  // Written into every case's folder before the case's own files, so a case that names one of
  // these tables would replace it. Item 3190001 is the one item that exists, which lets prize
  // lists mix a good id with a bad one.
  const std::map<std::string, std::string> base = {
      {"ItemBaseData", "-- keys: record\n{ name_color = 6 }"},
      {"AttributeBaseData", "-- keys: record\n{ id = 1 }"},
      {"ItemTypeData", "-- keys: id itemtype\n{ [3190001] = { itemtype = 3190001 } }"},
  };
  // Shared by two cases: one ships JumplinkData without row 101, the other ships row 101 but no
  // LivenessData, so the same row fails on link in the first and on liveness_id in the second.
  // Group 2 is there because a missing category is a problem of its own.
  const char* show = "-- keys: group type\n{ [1] = { { id = 2, type = 1, link = 101, liveness_id = 1, prize_item = {3190001, 2} } },"
                     " [2] = { { id = 3, type = 2 } } }";
  // Every jump list the windows ask for, row 103 naming a link that does not exist.
  std::string bottoms = "-- keys: id bottom_id\n{\n";
  // These rows all point at link 1, which the BottomData case ships, so they add nothing to the
  // report.
  for (int id : {101, 104, 105, 106, 107, 108, 115, 116, 119, 120, 121, 122, 123, 124, 126, 127, 129, 130, 131, 133, 134,
                 135, 136, 142, 143, 10001, 10113, 10121, 10125, 10126})
    bottoms += "  [" + std::to_string(id) + "] = { bottom_id = " + std::to_string(id) + ", link_id = {1} },\n";
  // Link 1 resolves and link 2 does not, so the line expected is "key 103.link_id: no row 2 in
  // JumplinkData".
  bottoms += "  [103] = { bottom_id = 103, link_id = {1, 2} },\n}";
  // The files are keyed by table name without the .txt ending, and the text is Lua-like with the
  // key scheme in its first line. The expected text is one whole line of the report without its
  // line break.
  struct Case {
    std::map<std::string, std::string> files;
    std::string expected;
  };
  // The path in a message goes from key to item to field: "key 1.1.prize_item" is group 1, first
  // row, field prize_item. In that first case 3190001 resolves and 17 is let through, so only
  // 3199999 is named. Cases that ship JumplinkData also carry row 22012, except the one that
  // expects its absence to be reported. Where a field is missing, the other fields are filled in
  // so that one name alone is left to report; the TaskData and ClientTask files beside FbMapData
  // serve the same end by giving taskid somewhere to be looked up.
  const std::vector<Case> cases = {
      {{{"SystemPrizeData", "-- keys: group\n{ [1] = { { prize_item = {3190001, 3199999, 17} } } }"}},
       "SystemPrizeData: key 1.1.prize_item: no item 3199999"},
      {{{"ActivityShowData", show}, {"LivenessData", "-- keys: id id\n{ [1] = { id = 1 } }"},
        {"JumplinkData", "-- keys: id id\n{ [102] = { id = 102, jump_id = \"@use,3,1,1\" }, [22012] = { id = 22012 } }"}},
       "ActivityShowData: key 1.1.link: no row 101 in JumplinkData"},
      {{{"ActivityShowData", "-- keys: group type\n{ [1] = { { id = 2, type = 1 } } }"}}, "ActivityShowData: category 2 is missing"},
      {{{"ActivityShowData", show}, {"JumplinkData", "-- keys: id id\n{ [101] = { id = 101 }, [22012] = { id = 22012 } }"}},
       "ActivityShowData: key 1.1.liveness_id: LivenessData does not ship"},
      {{{"ActivitySettleData", "-- keys: id id\n{ [9] = { id = 9, matter_id = 1 } }"},
        {"ActivityMatterData", "-- keys: group id\n{ [1] = { { id = 1 } } }"}},
       "ActivitySettleData: key 9: no activity-hall entry 9"},
      {{{"ActivityDailyChargeData", "-- keys: id\n{ [1] = { module_type = 1 }, [2] = { module_type = 1 } }"},
        {"DailyChargePrizeData", "-- keys: group module_type\n{ [1] = { { module_type = 1 } } }"}},
       "ActivityDailyChargeData: fallback group: no row 2 in DailyChargePrizeData"},
      {{{"BossData", "-- keys: id mapId\n{ [1901] = { mapId = 1901 } }"},
        {"BossSuoyinData", "-- keys: id\n{ [200] = { { mapid = 1901 }, { mapid = 1902 } } }"}},
       "BossSuoyinData: key 200.2.mapid: no row 1902 in BossData"},
      {{{"BossData", "-- keys: id mapId\n{ [410] = { mapId = 410 } }"},
        {"BossSuoyinData", "-- keys: id\n{ [100] = { { mapid = 410, bossid = 7 } } }"},
        {"PersonalBossData", "-- keys: id id\n{ [8] = { id = 8, map_id = 410, req_stage = 0, req_level = 60, "
                             "req_privilege = 0, req_invest = 0 } }"}},
       "BossSuoyinData: key 100.1.bossid: no row 7 in PersonalBossData"},
      {{{"BossSuoyinData", "-- keys: id\n{ [1100] = { } }"},
        {"ShenYuData", "-- keys: record\n{ mergetIdxs = { [1] = 1100, [3] = 1800 } }"}},
       "ShenYuData: mergetIdxs: no row 1800 in BossSuoyinData"},
      {{{"FbMapData", "-- keys: id map_id\n{ [1951] = { map_id = 1951, taskid = 204010, type = 4, req_item = 0, "
                      "req_numbers = 0, req_level = 60, req_gold = 20, posx = 2, posy = 9, times = 2, secs = 600, "
                      "map_name = \"x\" } }"},
        {"TaskData", "-- keys: record\n{ tasks = { } }"}, {"ClientTask", "-- keys: id\n{ }"}},
       "FbMapData: key 1951.taskid: no task 204010"},
      // A dungeon row without the field its readers ask for.
      {{{"FbMapData", "-- keys: id map_id\n{ [1961] = { map_id = 1961, type = 3, req_item = 0, req_numbers = 0, "
                      "req_level = 30, req_gold = 0, posx = 2, posy = 10, secs = 900, map_name = \"x\", "
                      "taskid = 300101 } }"},
        {"TaskData", "-- keys: record\n{ tasks = { [300101] = { id = 300101 } } }"}, {"ClientTask", "-- keys: id\n{ }"}},
       "FbMapData: key 1961: no field times"},
      // The experience dungeon's tables without the fields its window and the server read.
      {{{"ExpSaoDangData", "-- keys: id mode\n{ [1] = { mode = 1 } }"}}, "ExpSaoDangData: key 1: no field total_exp"},
      {{{"ExpFuBenData", "-- keys: group difficulty\n{ [2] = { { difficulty = 2, stage = 1, stage_tatol_num = 15 } } }"}},
       "ExpFuBenData: key 2.1: no field req_zs"},
      // A chance boss without the progress it needs.
      {{{"BossConfig", "-- keys: record\n{ jiyu = { [9900001] = { dest = \"x\" } } }"}}, "BossConfig: jiyu.9900001: no field max"},
      {{{"JumplinkData", "-- keys: id id\n{ [1] = { id = 1 }, [22012] = { id = 22012 } }"},
        {"BottomData", bottoms}},
       "BottomData: key 103.link_id: no row 2 in JumplinkData"},
      {{{"ClientTask", "-- keys: id\n{ [1100000] = { link = \"@use,1,27\" } }"},
        {"ActiveTeleport", "-- keys: id\n{ [23] = { } }"}},
       "ClientTask: key 1100000.link: no row 27 in ActiveTeleport"},
      {{{"GuildBossData", "-- keys: id id\n{ [1] = { id = 1 }, [3] = { id = 3 } }"}}, "GuildBossData: the ladder has a gap at 2"},
      {{{"JumplinkData", "-- keys: id id\n{ [1] = { id = 1 } }"}}, "JumplinkData: key 22012 is missing; readers ask for it"},
      {{{"BossTips", "-- keys: id boss_id\n{ [7] = { boss_id = 7, time_start = 93000, time_end = 220000 } }"}},
       "BossTips: key 7.time_start: 93000 is no six-digit time of day"},
      {{{"Festival", "-- keys: id\n{ [1] = { modules = { { type = 1 }, { type = 5 }, { type = 1 } } } }"}},
       "Festival: key 1.modules.3: module type 1 twice"},
      {{{"ClientTask", "-- keys: id\n{ [204010] = { name = \"x\" } }"}}, "ClientTask: key 204010: client tasks are numbered from 1000001"},
      {{{"OfflineOnhook", "-- keys: id id\n{ [3001] = { id = 3001, prof = 3 } }"}},
       "OfflineOnhook: key 3001: the place belongs to no profession"},
      // Legend tables without a field the advancement pages and the server read.
      {{{"SuperLevelData", "-- keys: group type\n{ [1401] = { { type = 1401, attribute_id = 0, req_item_type = 0 } } }"}},
       "SuperLevelData: key 1401.1: no field req_item_num"},
      {{{"LegendCLData", "-- keys: record\n{ x_reset_consume_it = { }, x_reset_consume_num = { 1 }, "
                         "x_lock_consume_num = { 1 }, cl_costItem = 0, sz_xishu = { }, esp_xishu = { } }"}},
       "LegendCLData: the record: no field cl_ss_num"},
  };
  // Numbers the folders, so no two cases of this run share one.
  int n = 0;
  for (const Case& c : cases) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("client_tablefamilies_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    // Clears what an earlier, interrupted run with the same process id may have left; a stale
    // table would add problems to the count. A folder that does not exist is no error here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before checkFolder reads it.
    for (const auto& [name, text] : base) std::ofstream(dir / (name + ".txt")) << text;
    for (const auto& [name, text] : c.files) std::ofstream(dir / (name + ".txt")) << text;
    tablecheck::Report report = tablecheck::checkFolder(dir);
    std::string text = tablecheck::describe(report);
    // The added line break ties the match to the end of a line: without it "the ladder has a gap
    // at 2" would also be found in a line ending in 20.
    EXPECT_NE(text.find(c.expected + "\n"), std::string::npos) << "expected: " << c.expected << "\ngot:\n" << text;
    // Exactly one, so a rule that starts to fire on tables it should accept fails here even when
    // the expected line is present.
    EXPECT_EQ(report.problems.size(), 1u) << text;
    // The expectations above record a failure without leaving the loop, so the folder is removed
    // for a failed case too.
    std::filesystem::remove_all(dir);
  }
}
