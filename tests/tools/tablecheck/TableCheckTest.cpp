/*
 * Runs the table checker over the shipped tables and over small folders broken on purpose, and
 * compares the text of its report. The shipped tables must give no problem, also when the rows
 * named in the client's code are passed in. The broken folders are written under the system's
 * temporary directory, handed to checkFolder(), turned into lines by describe() and removed again.
 * Each folder carries the process id, and in the loops over many folders a counter too, so runs
 * and cases never read each other's files. One case set edits copies of the shipped tables
 * instead, which ties its expected lines to the present content.
 */
#include "tools/tablecheck/TableCheck.h"
#include "config/NamedRows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <map>

#include <unistd.h>

// The shipped tables hold every row the client's code names, too.
TEST(TableCheck, ShippedTablesPass) {
  // The client's list and the checker have separate row types, so each row is copied field by
  // field.
  std::vector<tablecheck::NamedRow> named;
  for (const config::NamedRow& r : config::namedRows()) named.push_back({r.table, r.id, r.what});
  // An empty list would make the check of named rows pass without checking a row.
  EXPECT_FALSE(named.empty()) << "no feature states the rows it names";
  tablecheck::Report report = tablecheck::checkFolder(std::filesystem::path(CLIENT_RES_DIR) / "config", named);
  // Guards against a wrong or nearly empty folder, which would otherwise report no problems and
  // pass.
  EXPECT_GT(report.tables, 10);
  EXPECT_TRUE(report.ok()) << tablecheck::describe(report);
}

// Both case lists below go through one loop. Each case must produce its expected line and no other
// problem, so its tables have to be sound in all but one point.
TEST(TableCheck, FindsBrokenTables) {
  // Pairs of table name and text that go into every folder first. A case that names one of these
  // tables would overwrite it.
  const std::string defaults[][2] = {
      {"ItemBaseData", "-- keys: record\n{ name_color = 6 }"},
      {"AttributeBaseData", "-- keys: record\n{ id = 1, max_hp = 0 }"},
  };
  // A file name may hold a folder, as "map/7" does, and gets .txt added when written.
  struct Case {
    std::map<std::string, std::string> files;
    std::string expected;  // a line of the report
  };
  const std::vector<Case> cases = {
      {{{"Bad", "-- keys: id\n{ [1] = { a = } }"}}, "Bad: config/Bad:2:15: unexpected character '}'"},
      {{{"NoScheme", "{ }"}}, "NoScheme: the head states no key scheme"},
      {{{"Ids", "-- keys: id itemtype\n{ [5] = { itemtype = 6 } }"}}, "Ids: key 5: the row's itemtype is not its key"},
      {{{"Ids", "-- keys: id\n{ a = { } }"}}, "Ids: key a: keys of this table are integers"},
      {{{"Ids", "-- keys: id itemtype\n{ [5] = \"text\" }"}}, "Ids: key 5: not a row"},
      {{{"Groups", "-- keys: group type\n{ [1] = { { type = 1 }, { type = 2 } } }"}},
       "Groups: key 1, item 2: the row's type is not the group"},
      {{{"Groups", "-- keys: group\n{ [1] = { [2] = { } } }"}}, "Groups: key 1: a group must be a dense list of rows 1..n"},
      {{{"Dense", "-- keys: list\n{ { }, [5] = { } }"}}, "Dense: a dense list has keys beyond 1..1"},
      // A list holds rows or only texts, never both.
      {{{"Mixed", "-- keys: list\n{ \"a line\", { } }"}}, "Mixed: item 1 is not a row"},
      {{{"Rep", "-- keys: repeated type\n{ [1] = { type = 1 }, [1000001] = { type = 1 }, [2000002] = { type = 3 } }"}},
       "Rep: key 2000002: neither the key nor its shared key is the row's type"},
      {{{"AttributeData101", "-- keys: id id\n{ [1021001011] = { id = 1021001011 } }"}},
       "AttributeData101: key 1021001011 belongs to another attribute table"},
      {{{"AttributeData101", "-- keys: id id\n{ [1011001011] = { id = 1011001011, max_hp = 1.5 } }"}},
       "AttributeData101: key 1011001011: field max_hp is not a whole number"},
      {{{"AttributeData101", "-- keys: id id\n{ [1011001010] = { id = 1011001010 }, [1011001012] = { id = 1011001012 } }"},
        {"Titles", "-- keys: id id\n{ [1] = { id = 1, attribute_id = 1011001010 }, [2] = { id = 2, attribute_id = 1011001000 } }"}},
       "Titles: key 2.attribute_id: no attribute set 1011001000"},
      // The feature gate routes only to registered windows; badge parents are rows.
      {{{"SysLinkData", "-- keys: id\n{ [2100] = { viewName = \"NoSuchWindow\" } }"}},
       "SysLinkData: key 2100: viewName NoSuchWindow is no registered window"},
      {{{"SysLinkData", "-- keys: id\n{ [2100] = { viewName = \"LoginView\", page = 1.5 } }"}},
       "SysLinkData: key 2100: page is not a whole number"},
      {{{"SysLinkData", "-- keys: id\n{ [2101] = { npc = { 10215, 99999 } } }"},
        {"NpcData", "-- keys: id id\n{ [10215] = { id = 10215 } }"}},
       "SysLinkData: key 2101: npc 99999 is no character"},
      {{{"SysLinkData", "-- keys: id\n{ [2101] = { npc = {} } }"}}, "SysLinkData: key 2101: npc lists no character"},
      {{{"function_open", "-- keys: id\n{ [2100] = { open_level = -3 } }"}},
       "function_open: key 2100: open_level is not a whole number of 0 or more"},
      {{{"RedDotConfig", "-- keys: id\n{ [9] = { parent_id = 23 } }"}}, "RedDotConfig: key 9: parent_id 23 is no row"},
      {{{"ItemTypeData", "-- keys: id itemtype\n{ [4100101] = { itemtype = 4100101 } }"},
        {"Art", "-- keys: group type\n{ [1] = { { type = 1, req_item_type = 4100102 } } }"}},
       "Art: key 1.1.req_item_type: no row 4100102 in ItemTypeData"},
  };
  // These cases follow ids from one table to another, mostly beside ids that resolve, so a rule
  // that refuses everything fails too. Layout rows are indexed by y, then x: on map/7 cell 2,1
  // holds 4 and passes, while cell 1,0 holds 0 and is blocked. Skill and level share one number in
  // MagicBreakData: 10008003 is level 3 of skill 10008, and with only level 1 before it the gap is
  // found. Effect 300105 is found through row 3001, while 3002 has no row. The upgrade chain goes
  // 11101010, 11101020, 11101030 and ends there for want of a further row.
  const std::vector<Case> references = {
      // A list field names a row with every element.
      {{{"ItemTypeData", "-- keys: id itemtype\n{ [4010001] = { itemtype = 4010001 } }"},
        {"Recycle", "-- keys: id\n{ [7] = { target_itemtype = { 4010001, 4010009 } } }"}},
       "Recycle: key 7.target_itemtype: no row 4010009 in ItemTypeData"},
      {{{"MonsterTypeData", "-- keys: id id\n{ [1020101] = { id = 1020101, look = 5001001, drop_id = 101 } }"},
        {"MonsterDropData", "-- keys: id id\n{ [101] = { id = 101 } }"},
        {"frame", "-- keys: id\n{ [5001000] = { } }"},
        {"Spawn", "-- keys: id id\n{ [1] = { id = 1, monster_id = 1020102 } }"}},
       "Spawn: key 1.monster_id: no row 1020102 in MonsterTypeData"},
      // A model without a row of its own is drawn with its family's row; one without either is named.
      {{{"frame", "-- keys: id\n{ [5001000] = { }, [2050151] = { } }"},
        {"NpcData", "-- keys: id\n{ [1] = { look = 5001007 }, [2] = { look = 2050111 }, [3] = { look = 6001001 } }"}},
       "NpcData: key 3.look: no row 6001001 in frame"},
      {{{"effect", "-- keys: id\n{ [3001] = { } }"},
        {"MagicTypeData", "-- keys: group\n{ [9] = { { seffect = 300105, teffect = 3002 } } }"}},
       "MagicTypeData: key 9.1.teffect: no row 3002 in effect"},
      {{{"ActiveTeleport", "-- keys: id id\n{ [1] = { id = 1, linktext = \"{a:111,0,10101,101,5,5}\" } }"},
        {"NpcData", "-- keys: id\n{ [10102] = { } }"}},
       "ActiveTeleport: key 1.linktext: no row 10101 in NpcData"},
      {{{"ActiveTeleport", "-- keys: id id\n{ [1] = { id = 1, linktext = \"{a:112,0,102}\" } }"}},
       "ActiveTeleport: key 1.linktext: not a link of six numbers"},
      {{{"ActiveTeleport", "-- keys: id id\n{ [28] = { id = 28 } }"},
        {"Bag", "-- keys: id\n{ [1] = { use_jump = \"@use,1,27\" } }"}},
       "Bag: key 1.use_jump: no row 27 in ActiveTeleport"},
      {{{"ActiveTeleport", "-- keys: id id\n{ [28] = { id = 28 } }"},
        {"QuickBuyData", "-- keys: id id\n{ [2] = { id = 2 } }"},
        {"GetAndBuyTab", "-- keys: id\n{ [8] = { getType = { { { dest = \"a\", linkType = 2, linkValue = 28 } } },"
                         " buyType = { { { id = 2 }, { id = 3 } } } } }"}},
       "GetAndBuyTab: key 8.buyType.1.2.id: no row 3 in QuickBuyData"},
      // Cells named on a map must be walkable on its layout.
      {{{"MapData", "-- keys: id id\n{ [101] = { id = 101, mapdoc = 7 } }"},
        {"map/7", "-- keys: record\n{ mapWidth = 3, mapHeight = 2, maskData = { { 1, 0, 1 }, { 1, 1, 4 } } }"},
        {"NpcData", "-- keys: id\n{ [1] = { map_id = 101, posx = 2, posy = 1 }, [2] = { map_id = 101, posx = 1, posy = 0 } }"}},
       "NpcData: key 2: cell 1,0 is blocked on map 101"},
      {{{"MapData", "-- keys: id id\n{ [101] = { id = 101, mapdoc = 7 } }"},
        {"map/7", "-- keys: record\n{ mapWidth = 1, mapHeight = 1, maskData = { { 1 } } }"},
        {"PortalData", "-- keys: id\n{ [101] = { { posx = 0, posy = 0, to_map = 101, to_x = 0, to_y = 3 } } }"}},
       "PortalData: key 101.1: cell 0,3 is outside map 101"},
      {{{"MapData", "-- keys: id id\n{ [101] = { id = 101, mapdoc = 8 } }"}}, "MapData: key 101.mapdoc: no layout config/map/8"},
      // Prize and notice items name item rows; ids below the first item are currencies.
      {{{"ItemTypeData", "-- keys: id itemtype\n{ [4010001] = { itemtype = 4010001 } }"},
        {"Prizes", "-- keys: id\n{ [1] = { prize_itemtype = { 3, 4010001, 4010002 } } }"}},
       "Prizes: key 1.prize_itemtype: no row 4010002 in ItemTypeData"},
      {{{"ItemTypeData", "-- keys: id itemtype\n{ [4010001] = { itemtype = 4010001 } }"},
        {"NoticeAwardData", "-- keys: id\n{ [1] = { award = { { itemType = 4010001, num = 1, flag = 1 },"
                            " { itemType = 5021001, num = 1, flag = 1 } } } }"}},
       "NoticeAwardData: key 1.award.2.itemType: no row 5021001 in ItemTypeData"},
      {{{"ItemTypeData", "-- keys: id itemtype\n{ [4010001] = { itemtype = 4010001 } }"},
        {"NoticeAwardData", "-- keys: id\n{ [1] = { award = { min_merge_count = 1, max_merge_count = 9,"
                            " items = { { itemtype = 4010002, num = 1 } } } } }"}},
       "NoticeAwardData: key 1.award.items.1.itemtype: no row 4010002 in ItemTypeData"},
      // Skills, bosses and guide tasks name their rows.
      {{{"MagicTypeData", "-- keys: group\n{ [10008] = { { id = 10008 } } }"},
        {"Transfer", "-- keys: id\n{ [1] = { zhuanzhi_magic_id = 10009 } }"}},
       "Transfer: key 1.zhuanzhi_magic_id: no row 10009 in MagicTypeData"},
      {{{"MonsterTypeData", "-- keys: id id\n{ [1020101] = { id = 1020101 } }"},
        {"Bosses", "-- keys: id\n{ [1] = { boss_id = 1020101 }, [2] = { bossId = 1020109 } }"}},
       "Bosses: key 2.bossId: no row 1020109 in MonsterTypeData"},
      {{{"TaskData", "-- keys: record\n{ tasks = { [100101] = { } } }"},
        {"ClientTask", "-- keys: id\n{ [1000001] = { } }"},
        {"NewGuideTaskData", "-- keys: id task_id\n{ [100101] = { task_id = 100101 }, [1000001] = { task_id = 1000001 },"
                             " [100102] = { task_id = 100102 } }"}},
       "NewGuideTaskData: key 100102.task_id: no row 100102 in TaskData"},
      // A breakthrough skill's levels run from 1 without a gap, and the skill exists.
      {{{"MagicTypeData", "-- keys: group\n{ [10008] = { { id = 10008 } } }"},
        {"MagicBreakData", "-- keys: id id\n{ [10008001] = { id = 10008001 }, [10008003] = { id = 10008003 } }"}},
       "MagicBreakData: skill 10008: the levels have a gap before 3"},
      {{{"MagicTypeData", "-- keys: group\n{ [10008] = { { id = 10008 } } }"},
        {"MagicBreakData", "-- keys: id id\n{ [10009001] = { id = 10009001 } }"}},
       "MagicBreakData: skill 10009: no row 10009 in MagicTypeData"},
      // A holy piece composed at level 1 rises to level 15; a chain that stops early is named.
      {{{"ItemFormulaData", "-- keys: id\n{ [11101010] = { itemtype = 11101010, upgrade_type = 6 } }"},
        {"ItemUpgradeData", "-- keys: id\n{ [11101010] = { itemtype = 11101010, target_itemtype = 11101020 },"
                            " [11101020] = { itemtype = 11101020, target_itemtype = 11101030 } }"}},
       "ItemUpgradeData: the holy piece 11101010 rises to 11101030, not to level 15"},
  };
  // Counts across both lists, as they are joined before the loop.
  int n = 0;
  std::vector<Case> all = cases;
  all.insert(all.end(), references.begin(), references.end());
  for (const Case& c : all) {
    // The process id parts test runs that go on at the same time, the counter parts the cases of
    // one run.
    auto dir = std::filesystem::temp_directory_path() / ("client_tablecheck_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    // Tables left by an interrupted run with the same id would be checked along with the new ones
    // and spoil the count of problems.
    std::filesystem::remove_all(dir);
    // The map folder is made for every case, since an ofstream creates files but no folders and
    // the layout "map/7" would otherwise be lost without an error.
    std::filesystem::create_directories(dir / "map");
    // Defaults first, then the case's files, so that the case has the last word on a shared name.
    // Every stream is a temporary and is closed, with its text written out, before the check
    // starts.
    for (const auto& d : defaults) std::ofstream(dir / (d[0] + ".txt")) << d[1];
    for (const auto& [name, text] : c.files) std::ofstream(dir / (name + ".txt")) << text;
    tablecheck::Report report = tablecheck::checkFolder(dir);
    std::string text = tablecheck::describe(report);
    // The line break after the expected text keeps it from matching the start of a longer line:
    // "no row 27" must not be found in "no row 270".
    EXPECT_NE(text.find(c.expected + "\n"), std::string::npos) << "expected: " << c.expected << "\ngot:\n" << text;
    // Also catches a rule that fires where it should not, which the search for one line cannot
    // show.
    EXPECT_EQ(report.problems.size(), 1u) << text;
    // Reached after a failed expectation as well, because EXPECT macros do not leave the function.
    std::filesystem::remove_all(dir);
  }
}

// A row the client's code names must be in its table, and the table must ship.
TEST(TableCheck, RowsTheCodeNamesMustExist) {
  // One folder serves all cases here, as only the row asked for changes and the check is given the
  // same files each time.
  auto dir = std::filesystem::temp_directory_path() / ("client_tablecheck_named_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "ItemBaseData.txt") << "-- keys: record\n{ name_color = 6 }";
  std::ofstream(dir / "AttributeBaseData.txt") << "-- keys: record\n{ id = 1, max_hp = 0 }";
  // The one item row that resolves. MagicTypeData is left out of the folder on purpose, to tell a
  // table that does not ship from a row that is missing in a shipped one.
  std::ofstream(dir / "ItemTypeData.txt") << "-- keys: id itemtype\n{ [5025002] = { itemtype = 5025002 } }";
  // The row holds the table, the id and a few words on its use, which the report repeats in
  // brackets.
  struct Case {
    tablecheck::NamedRow row;
    std::string expected;  // "" when the row resolves
  };
  // The three outcomes: the row is there, the table is there without the row, and the table is not
  // there at all.
  const Case cases[] = {
      {{"ItemTypeData", 5025002, "the charm"}, ""},
      {{"ItemTypeData", 4081003, "the charm"}, "ItemTypeData: no row 4081003; the client names it (the charm)"},
      {{"MagicTypeData", 1000106, "the skill"}, "MagicTypeData: does not ship; the client names its row 1000106 (the skill)"},
  };
  for (const Case& c : cases) {
    // A list with a single row, so any problem found comes from that row or from the three files
    // above.
    const tablecheck::Report report = tablecheck::checkFolder(dir, {c.row});
    const std::string text = tablecheck::describe(report);
    // With no problem the text of the report is not compared. Otherwise the whole report must
    // equal the expected line, which is stricter than the search used for the broken tables and
    // needs no separate count.
    if (c.expected.empty()) EXPECT_TRUE(report.ok()) << text;
    else EXPECT_EQ(text, c.expected + "\n");
  }
  std::filesystem::remove_all(dir);
}

// The shipped tables with one reference broken on purpose: the report names
// the table, the row's key and the field.
TEST(TableCheck, ABrokenReferenceOfTheShippedContentIsNamed) {
  // Only read from; the changes below go into copies.
  const auto shipped = std::filesystem::path(CLIENT_RES_DIR) / "config";
  // In the table's file the first occurrence of "from" is replaced by "to". The text must be
  // spelled as in the file, blanks included.
  struct Break {
    std::string table, from, to, expected;
  };
  // The replaced text must occur first in the row whose key the message names: the first
  // "monster_id = 1020301" has to belong to key 102005. A change to the shipped tables that puts
  // the same text into an earlier row breaks the expected line, though the checker still works.
  const Break breaks[] = {
      {"MonsterGeneratorData", "monster_id = 1020301", "monster_id = 1029999",
       "MonsterGeneratorData: key 102005.monster_id: no row 1029999 in MonsterTypeData"},
      {"NpcData", "posx = 19, posy = 12", "posx = 18, posy = 14", "NpcData: key 10101: cell 18,14 is blocked on map 101"},
      {"ActiveTeleport", "{传送员:111,0,10101,", "{传送员:111,0,10109,", "ActiveTeleport: key 34.linktext: no row 10109 in NpcData"},
  };
  int n = 0;
  for (const Break& b : breaks) {
    auto dir = std::filesystem::temp_directory_path() / ("client_tablecheck_shipped_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    // Recursive, so that the layouts in the map folder come along; the check of cells against a
    // map needs them. The target folder was just removed and is created by the copy.
    std::filesystem::copy(shipped, dir, std::filesystem::copy_options::recursive);
    const auto file = dir / (b.table + ".txt");
    std::stringstream buf;
    // The temporary stream lives until the end of this statement, long enough for its buffer to be
    // read out in full.
    buf << std::ifstream(file).rdbuf();
    std::string text = buf.str();
    size_t at = text.find(b.from);
    // Stops the whole test when the shipped text has changed, as the table would then stay
    // unbroken and the failure further down would point at the checker. The check also has to come
    // before replace(), which throws on a position of npos.
    ASSERT_NE(at, std::string::npos) << b.from;
    text.replace(at, b.from.size(), b.to);
    // Rewrites the copied file from the start, and the temporary closes it before the folder is
    // checked.
    std::ofstream(file, std::ios::trunc) << text;
    tablecheck::Report report = tablecheck::checkFolder(dir);
    std::string described = tablecheck::describe(report);
    // Only the presence of the line is asked for. The number of problems is left open, since one
    // changed id in the full content may be noticed by more than one rule.
    EXPECT_NE(described.find(b.expected + "\n"), std::string::npos) << "expected: " << b.expected << "\ngot:\n" << described;
    std::filesystem::remove_all(dir);
  }
}
