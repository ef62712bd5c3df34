/*
 * Runs the database wrapper against a real file in the temp directory. The fixture makes two empty
 * tables before each test and deletes the file afterwards, so no rows pass from one test to the
 * next. Statements run through excuteNonQuery, which hands back an SQLite result code, or through
 * excute, which hands back the rows and throws when a query fails.
 */
#include "core/Sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

using core::Sqlite;
using core::Value;

class SqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep files apart when several test processes run at once. A file
    // left by an earlier run with the same id is removed first, since CREATE TABLE would fail on
    // it.
    path = std::filesystem::temp_directory_path() /
           ("sqlite_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    std::filesystem::remove(path);
    db.open(path.string());
    // Text without parameters may hold several statements; both tables come from this one call.
    ASSERT_EQ(db.excuteNonQuery("CREATE TABLE files (name TEXT, md5 TEXT, size INTEGER);"
                                "CREATE TABLE other (x INTEGER);"),
              SQLITE_OK);
  }
  void TearDown() override {
    db.close();
    std::filesystem::remove(path);
  }

  std::filesystem::path path;
  Sqlite db;
};

TEST_F(SqliteTest, RowsComeBackKeyedByColumnInOrder) {
  ASSERT_EQ(db.excuteNonQuery("INSERT INTO files VALUES (?, ?, ?)", {"a.png", "0cc1", 12}), SQLITE_OK);
  ASSERT_EQ(db.excuteNonQuery("INSERT INTO files VALUES (?, ?, ?)", {"b.png", Value(), 2.5}), SQLITE_OK);
  const Value rows = db.excute("SELECT name, md5, size FROM files ORDER BY name");
  ASSERT_TRUE(rows.isTable());
  ASSERT_EQ(rows.size(), 2u);
  // Rows are numbered from 1, so the two inserted rows are rows[1] and rows[2].
  EXPECT_EQ(rows[1]["name"], Value("a.png"));
  EXPECT_EQ(rows[1]["md5"], Value("0cc1"));
  EXPECT_TRUE(rows[1]["size"].isInt());
  EXPECT_EQ(rows[1]["size"], Value(12));
  EXPECT_TRUE(rows[2]["md5"].isNil());
  // The column is declared INTEGER, yet 2.5 stays a real because SQLite converts only when nothing
  // is lost.
  EXPECT_EQ(rows[2]["size"], Value(2.5));
  EXPECT_EQ(db.excute("SELECT size FROM files WHERE name = ?", {"b.png"})[1]["size"], Value(2.5));
}

TEST_F(SqliteTest, AQueryWithoutRowsGivesNothing) {
  // An empty result is nil, not an empty table, so a caller has to check before indexing row 1.
  EXPECT_TRUE(db.excute("SELECT * FROM files").isNil());
  EXPECT_TRUE(db.excute("SELECT * FROM files WHERE name = ?", {"x"}).isNil());
}

TEST_F(SqliteTest, AHostileStringStaysData) {
  const std::string hostile = "x'); DROP TABLE other; DELETE FROM files; --";
  ASSERT_EQ(db.excuteNonQuery("INSERT INTO files (name) VALUES (?)", {hostile}), SQLITE_OK);
  ASSERT_EQ(db.excuteNonQuery("INSERT INTO other VALUES (?)", {7}), SQLITE_OK);
  const Value found = db.excute("SELECT name FROM files WHERE name = ?", {hostile});
  ASSERT_TRUE(found.isTable());
  EXPECT_EQ(found[1]["name"], Value(hostile));
  // Both tables and all their rows are still there.
  EXPECT_EQ(db.excute("SELECT count(*) AS n FROM files")[1]["n"], Value(1));
  EXPECT_EQ(db.excute("SELECT x FROM other")[1]["x"], Value(7));
  // A hostile text in a lookup matches nothing and changes nothing.
  EXPECT_TRUE(db.excute("SELECT name FROM files WHERE name = ?", {"' OR '1'='1"}).isNil());
}

TEST_F(SqliteTest, ParametersBindOnlyOneStatement) {
  // With parameters the text must be a single statement. Nothing of it runs: the checks below find
  // other still empty and files still there.
  EXPECT_EQ(db.excuteNonQuery("INSERT INTO other VALUES (?); DROP TABLE files", {1}), SQLITE_MISUSE);
  EXPECT_EQ(db.excuteNonQuery("INSERT INTO files (name, md5) VALUES (?, ?)", {1}), SQLITE_RANGE);
  EXPECT_THROW(db.excute("SELECT 1; DROP TABLE files"), std::exception);
  EXPECT_TRUE(db.excute("SELECT x FROM other").isNil());
  EXPECT_NO_THROW(db.excute("SELECT * FROM files"));
}

TEST_F(SqliteTest, FailuresReportTheLibraryCode) {
  EXPECT_EQ(db.excuteNonQuery("INSERT INTO nowhere VALUES (1)"), SQLITE_ERROR);
  EXPECT_NE(db.lastError().find("nowhere"), std::string::npos);
  EXPECT_THROW(db.excute("SELECT * FROM nowhere"), std::exception);
}

TEST_F(SqliteTest, AClosedDatabaseFails) {
  db.close();
  EXPECT_FALSE(db.isOpen());
  // On a closed database excuteNonQuery throws too, where a failing statement on an open one gives
  // a code.
  EXPECT_THROW(db.excuteNonQuery("SELECT 1"), std::exception);
  EXPECT_THROW(db.excute("SELECT 1"), std::exception);
  db.close();  // closing twice is harmless
}

TEST_F(SqliteTest, ReadOnlyOpenRefusesWrites) {
  db.excuteNonQuery("INSERT INTO other VALUES (?)", {3});
  db.close();
  Sqlite ro;
  ro.openReadOnly(path.string());
  EXPECT_EQ(ro.excute("SELECT x FROM other")[1]["x"], Value(3));
  EXPECT_EQ(ro.excuteNonQuery("INSERT INTO other VALUES (?)", {4}), SQLITE_READONLY);
  // Opening read-only does not create the file, so a missing path throws.
  EXPECT_THROW(Sqlite().openReadOnly((path.parent_path() / "missing_sqlite_test.db").string()), std::exception);
}

}  // namespace
