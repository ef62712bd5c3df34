#include "tools/tablecheck/TableCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <unistd.h>

TEST(TableCheck, ShippedTablesPass) {
  tablecheck::Report report = tablecheck::checkFolder(std::filesystem::path(CLIENT_RES_DIR) / "config");
  EXPECT_GT(report.tables, 10);
  EXPECT_TRUE(report.ok()) << tablecheck::describe(report);
}

TEST(TableCheck, FindsBrokenTables) {
  const std::string defaults[][2] = {
      {"ItemBaseData", "-- keys: record\n{ name_color = 6 }"},
      {"AttributeBaseData", "-- keys: record\n{ id = 1, max_hp = 0 }"},
  };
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
      {{{"SysOpenData", "-- keys: id\n{ [2100] = { level = -3 } }"}},
       "SysOpenData: key 2100: level is not a whole number of 0 or more"},
      {{{"RedDotConfig", "-- keys: id\n{ [9] = { parent_id = 23 } }"}}, "RedDotConfig: key 9: parent_id 23 is no row"},
      {{{"ItemTypeData", "-- keys: id itemtype\n{ [4100101] = { itemtype = 4100101 } }"},
        {"Art", "-- keys: group type\n{ [1] = { { type = 1, req_item_type = 4100102 } } }"}},
       "Art: key 1.1.req_item_type: no row 4100102 in ItemTypeData"},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto dir = std::filesystem::temp_directory_path() / ("client_tablecheck_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& d : defaults) std::ofstream(dir / (d[0] + ".txt")) << d[1];
    for (const auto& [name, text] : c.files) std::ofstream(dir / (name + ".txt")) << text;
    tablecheck::Report report = tablecheck::checkFolder(dir);
    std::string text = tablecheck::describe(report);
    EXPECT_NE(text.find(c.expected + "\n"), std::string::npos) << "expected: " << c.expected << "\ngot:\n" << text;
    EXPECT_EQ(report.problems.size(), 1u) << text;
    std::filesystem::remove_all(dir);
  }
}
