/*
 * Checks how version records are parsed and how VersionData combines the local record with the
 * server's. Each fixture test starts with a new host and runtime, writes version.json into the
 * packaged or the package folder, and may hand over a server record through serverRecord. The
 * comparisons, label, speed and saves are then read from the singleton. A second rebuild inside a
 * test stands for a new run of the program, after which the instance has to be fetched again.
 */
#include "core/update/model/VersionData.h"

#include <gtest/gtest.h>

#include "UpdateTestHost.h"

using core::update::parseVersionRecord;
using core::update::VersionData;
using namespace updatetest;

// Code 2 means the text is not a JSON object, and 3 that it is one but lacks a number under one of
// the three keys. A number in quotes or a null also gives 3, while fractions and extra keys are
// accepted.
TEST(VersionRecord, AcceptsOnlyObjectsWithTheThreeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int code;
  } cases[] = {
      {R"({"exitVersion":1,"updataVersion":2,"hideVersion":3})", true, 0},
      {R"({"exitVersion":1.5,"updataVersion":2,"hideVersion":0,"extra":"x"})", true, 0},
      {R"({"exitVersion":1,"updataVersion":2})", false, 3},
      {R"({"exitVersion":"1","updataVersion":2,"hideVersion":3})", false, 3},
      {R"({"exitVersion":1,"updataVersion":null,"hideVersion":3})", false, 3},
      {R"([1,2,3])", false, 2},
      {R"("text")", false, 2},
      {R"({"exitVersion":1,)", false, 2},
      {"", false, 2},
      {"<html>502</html>", false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from -1 shows that success really writes 0.
    int code = -1;
    auto r = parseVersionRecord(c.text, &code);
    EXPECT_EQ(r.has_value(), c.ok);
    EXPECT_EQ(code, c.code);
  }
  std::string huge(core::update::kMaxVersionRecord + 1, ' ');
  EXPECT_FALSE(parseVersionRecord(huge));
}

// The order of the members matters: scope installs the host and rebuilds the runtime before v is
// bound to the instance. serverRecord dereferences the parse result unchecked, so its text must be
// a valid record.
class VersionDataTest : public ::testing::Test {
 protected:
  HostScope scope;
  TestHost& host = *scope.host;
  VersionData& v = VersionData::instance();
  void serverRecord(const std::string& json) { v.setServerVersionInfo(*parseVersionRecord(json)); }
};

TEST_F(VersionDataTest, LoadsThePackagedRecordUntilTheFirstSave) {
  writeFile(host.packaged / "version.json", R"({"exitVersion":5,"updataVersion":12,"hideVersion":0,"keep":"me"})");
  ASSERT_NE(v.getVersionInfo(), nullptr);
  EXPECT_EQ(VersionData::number(v.getVersionInfo(), "updataVersion"), 12);
  // Reading alone must not create the package folder.
  EXPECT_FALSE(fs::exists(host.package()));

  serverRecord(R"({"exitVersion":3,"updataVersion":11,"hideVersion":0})");
  EXPECT_FALSE(v.checkIsNewest()) << "a local version above the server's is not newest";
  // The local record is 5 and 12, the server's 3 and 11. This save takes over only exitVersion, so
  // the file holds 3 and still 12.
  EXPECT_TRUE(v.saveExtVersion());
  auto saved = nlohmann::json::parse(readFile(host.package() / "version.json"));
  EXPECT_EQ(saved["exitVersion"], 3) << "the lower server value is written";
  EXPECT_EQ(saved["updataVersion"], 12);
  EXPECT_EQ(saved["keep"], "me") << "other keys are carried through";
}

TEST_F(VersionDataTest, AnEmptyOrDamagedLocalFileFallsBackToThePackagedOne) {
  writeFile(host.packaged / "version.json", R"({"exitVersion":1,"updataVersion":7,"hideVersion":0})");
  for (const char* text : {"", "{broken"}) {
    // Without the rebuild, the second pass would get the instance that had already loaded its
    // record in the first.
    core::Runtime::rebuild();
    writeFile(host.package() / "version.json", text);
    auto& fresh = VersionData::instance();
    ASSERT_NE(fresh.getVersionInfo(), nullptr) << text;
    EXPECT_EQ(VersionData::number(fresh.getVersionInfo(), "updataVersion"), 7);
  }
}

// A failed load is not remembered, so the same instance finds the file once it is there.
TEST_F(VersionDataTest, NoRecordAtAllIsRetriedOnTheNextCall) {
  EXPECT_EQ(v.getVersionInfo(), nullptr);
  writeFile(host.packaged / "version.json", R"({"exitVersion":1,"updataVersion":7,"hideVersion":0})");
  EXPECT_NE(v.getVersionInfo(), nullptr);
}

TEST_F(VersionDataTest, ComparesVersions) {
  writeFile(host.packaged / "version.json", R"({"exitVersion":5,"updataVersion":12,"hideVersion":0})");
  // Comparing before a server record has been set throws instead of guessing an answer.
  EXPECT_THROW(v.checkIsNewest(), std::exception);
  // Against the local 5 and 12, only equal numbers count as newest. Lower server numbers give
  // false for both questions, higher ones make only the second true.
  struct Case {
    int serverExit, serverUpdate;
    bool newest, exitNewer;
  } cases[] = {{5, 12, true, false}, {6, 13, false, true}, {4, 11, false, false}};
  for (const auto& c : cases) {
    serverRecord(nlohmann::json{{"exitVersion", c.serverExit}, {"updataVersion", c.serverUpdate}, {"hideVersion", 0}}
                     .dump());
    EXPECT_EQ(v.checkIsNewest(), c.newest);
    EXPECT_EQ(v.checkExitIsNewest(), c.exitNewer);
  }
}

TEST_F(VersionDataTest, NoticeIsOfferedAtMostOncePerRunWhenTheServerAsks) {
  EXPECT_TRUE(v.getIsShowNotice());
  EXPECT_TRUE(v.getIsShowNotice()) << "without a server record: every call";
  serverRecord(R"({"exitVersion":1,"updataVersion":1,"hideVersion":0,"showNotice":1})");
  // The calls made without a server record already count as the one offer of this run.
  EXPECT_FALSE(v.getIsShowNotice()) << "already offered in this run";
  core::Runtime::rebuild();
  auto& fresh = VersionData::instance();
  fresh.setServerVersionInfo(*parseVersionRecord(R"({"exitVersion":1,"updataVersion":1,"hideVersion":0,"showNotice":1})"));
  EXPECT_TRUE(fresh.getIsShowNotice());
  EXPECT_FALSE(fresh.getIsShowNotice());
  fresh.setServerVersionInfo(*parseVersionRecord(R"({"exitVersion":1,"updataVersion":1,"hideVersion":0,"showNotice":0})"));
  EXPECT_FALSE(fresh.getIsShowNotice());
}

TEST_F(VersionDataTest, LabelAndSpeed) {
  writeFile(host.packaged / "version.json", R"({"exitVersion":5,"updataVersion":123,"hideVersion":0})");
  // The prefix is "0" until the server sends showVersion. The 123 comes from the local record,
  // even after the server sends 1.
  EXPECT_EQ(v.versionLabel(), "0123.0");
  EXPECT_EQ(v.downloadSpeed(), 150 * 1024);
  serverRecord(R"({"exitVersion":1,"updataVersion":1,"hideVersion":0,"showVersion":"1.7.","speed":300})");
  EXPECT_EQ(v.versionLabel(), "1.7.123.0");
  // The server's speed is multiplied by 1024, so 300 becomes 307200; 150 is the default.
  EXPECT_EQ(v.downloadSpeed(), 300 * 1024);
}

TEST_F(VersionDataTest, AFailedSaveIsReportedAndKeepsTheNewValuesInMemory) {
  writeFile(host.packaged / "version.json", R"({"exitVersion":5,"updataVersion":1,"hideVersion":0})");
  serverRecord(R"({"exitVersion":5,"updataVersion":2,"hideVersion":0})");
  // A plain file now has the folder's name, so version.json can't be created below it.
  writeFile(host.package(), "a file where the folder should be");
  EXPECT_FALSE(v.saveUpdateVersion());
  EXPECT_EQ(VersionData::number(v.getVersionInfo(), "updataVersion"), 2);
}
