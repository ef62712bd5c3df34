/*
 * Exercises the file maps on disk and in memory: the hot update's client database, the split
 * package's text map and server database, and the set of loaded UI files. The fixture supplies the
 * shipped seeds; a test then writes its server rows, loads the maps and changes entries. Hot
 * update entries go to the database at once, while split entries and the UI set wait for saveMD5
 * or saveUI. Some tests rebuild the runtime and load again, to see what really reached the disk.
 */
#include "core/update/model/FileMd5Data.h"

#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/TextFileMap.h"
#include "core/update/model/FileMapDb.h"
#include "core/update/model/VersionData.h"

using namespace updatetest;
using core::update::DownloadExtLogic;
using core::update::FileMd5Data;
using core::update::VersionData;

namespace {

class FileMd5DataTest : public UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    fs::create_directories(host.packaged / "res_common");
    // These are the shipped seeds, so the tags, rows and sizes expected below must follow a change
    // to them. copy_file throws if one is absent, which fails the test before its body runs.
    fs::copy_file(fs::path(CLIENT_RES_DIR) / "../res_common/cexitfileMap", host.packaged / "res_common/cexitfileMap");
    fs::copy_file(fs::path(CLIENT_RES_DIR) / "../res_common/cuifileMap", host.packaged / "res_common/cuifileMap");
  }
  FileMd5Data& maps() { return FileMd5Data::instance(); }
  // Loads the split-package maps with the given server rows (no download).
  void loadSplit(const std::vector<MapRow>& serverRows) {
    // exitVersion is 3 in both the packaged and the server record, so loadExitDB has nothing newer
    // to fetch and reads the sexitfileMap.db written here. That file must be in place before the
    // load.
    packaged(1, {}, 3);
    VersionData::instance().setServerVersionInfo(
        nlohmann::json{{"exitVersion", 3}, {"updataVersion", 1}, {"hideVersion", 0}});
    writeFile(host.package() / "sexitfileMap.db", ContentServer::fileMapBytes(serverRows));
    maps().loadExitDB();
  }
  std::string workingMap() { return readFile(host.package() / "src/cexitfileMap"); }
};

TEST_F(FileMd5DataTest, TheShippedSeedsAreReadable) {
  auto seed = core::update::parseClientMap(readFile(host.packaged / "res_common/cexitfileMap"));
  ASSERT_TRUE(seed);
  ASSERT_EQ(seed->size(), 4u);
  EXPECT_EQ((*seed)[0].first, "map/13110/front");
  EXPECT_EQ((*seed)[0].second.row, 14);
  auto ui = core::update::parseUiSet(readFile(host.packaged / "res_common/cuifileMap"));
  ASSERT_TRUE(ui);
  EXPECT_TRUE(ui->empty());
}

TEST_F(FileMd5DataTest, FirstRunCopiesTheClientDatabaseAndRecordsArrivedFiles) {
  packaged(1, {{"a.png", "md5a", 10, 0, 0}});
  maps().init();
  ASSERT_TRUE(fs::exists(host.package() / "cfileMap.db"));
  maps().loadUpdateDB();
  EXPECT_EQ(maps().getFileMd5("a.png"), "md5a");
  EXPECT_EQ(maps().getFileMd5("unlisted"), "");
  // A known path takes the new md5 but keeps its size of 10, not the 999 passed in; an unknown
  // path is added; a path that climbs out of the folder is ignored.
  maps().updateFileMd5("a.png", "md5b", 999);
  maps().updateFileMd5("new/b.png", "md5n", 5);
  maps().updateFileMd5("../escape", "x", 1);
  EXPECT_EQ(maps().updateMap().at("a.png").size, 10) << "the stored size stays";

  // Each row was written at once.
  core::Runtime::rebuild();
  FileMd5Data::instance().loadUpdateDB();
  const auto& m = FileMd5Data::instance().updateMap();
  EXPECT_EQ(m.at("a.png").md5, "md5b");
  EXPECT_EQ(m.at("a.png").size, 10);
  EXPECT_EQ(m.at("new/b.png").md5, "md5n");
  EXPECT_FALSE(m.count("../escape"));
}

TEST_F(FileMd5DataTest, AFailedCopyOfThePackagedDatabaseIsAnError) {
  // No packaged data was set up, so there is no client database to copy. The load throws instead
  // of going on with an empty map, against which the server's files would all look new.
  EXPECT_THROW(maps().loadDBFileMap(), std::exception);
}

TEST_F(FileMd5DataTest, SplitMapsAnswerPresence) {
  // A path counts as present when neither map lists it or when both hold the same md5. Listed on
  // one side only, it counts as missing: effect/a.csprite has no client entry, map/13110/front no
  // server row.
  loadSplit({{"effect/a.csprite", "sa", 10, 0, 0},
             {"effect/b.csprite", "sb", 10, 0, 0},
             {"map/15310/front", "91c04e7d2b6a8f3e5d1c7b9a0e4f2d68", 10, 8, 10}});
  EXPECT_TRUE(maps().getExitIsDown("neither/map.png"));
  EXPECT_FALSE(maps().getExitIsDown("effect/a.csprite")) << "only the server lists it";
  EXPECT_TRUE(maps().getExitIsDown("map/15310/front")) << "the seed holds the same tag";
  EXPECT_FALSE(maps().getExitIsDown("map/13110/front")) << "only the client lists it";
  EXPECT_EQ(VersionData::number(VersionData::instance().getVersionInfo(), "exitVersion"), 3);
  EXPECT_EQ(maps().getFileMd5("map/16110/front", true), "3f8a1c2e9b7d4a6f0e5c8b2a1d9f7e63");
}

TEST_F(FileMd5DataTest, SplitArrivalsAreWrittenOnFlushOnly) {
  loadSplit({});
  std::vector<std::pair<std::string, int64_t>> arrived;
  maps().setSplitArrivalListener([&](const std::string& p, int64_t s) { arrived.emplace_back(p, s); });
  EXPECT_TRUE(fs::exists(host.package() / "src/cexitfileMap")) << "the working copy is made from the seed";
  std::string before = workingMap();
  maps().updateFileMd5("effect/new.csprite", "abc", 77, true);
  // The seed already has this entry, so the size of 1 passed in is dropped and 2548224 stays. Its
  // row count, 14 in the seed, is written back as 0.
  maps().updateFileMd5("map/13110/front", "newtag", 1, true);
  EXPECT_EQ(workingMap(), before) << "nothing written yet";
  EXPECT_TRUE(maps().isSplitMapDirty());
  ASSERT_TRUE(maps().saveMD5(true));
  std::string written = workingMap();
  EXPECT_NE(written.find("['effect/new.csprite']={md5 = 'abc',size = 77,row = 0,col = 0},\n"), std::string::npos);
  EXPECT_NE(written.find("['map/13110/front']={md5 = 'newtag',size = 2548224,row = 0,col = 0},\n"), std::string::npos)
      << "the first write replaces the seed's rows and columns with 0 and keeps the size";
  EXPECT_EQ(arrived.size(), 2u);
  // Deleting the file makes an unwanted write visible: the first save cleared the dirty flag, so
  // the second returns true and the file does not come back.
  fs::remove(host.package() / "src/cexitfileMap");
  EXPECT_TRUE(maps().saveMD5(true));
  EXPECT_FALSE(fs::exists(host.package() / "src/cexitfileMap")) << "not dirty: nothing written";
}

TEST_F(FileMd5DataTest, AMapDeliveredByTheHotUpdateGivesWayToTheWorkingCopy) {
  // The delivered map is empty, so the four entries found after loading can only come from the
  // seed.
  writeFile(host.package() / "res_common/cexitfileMap", "local cexitfileMap = {}\nreturn cexitfileMap");
  loadSplit({});
  EXPECT_FALSE(fs::exists(host.package() / "res_common/cexitfileMap"));
  EXPECT_EQ(maps().exitClientMap().size(), 4u);
}

TEST_F(FileMd5DataTest, LoadedUiSetIsKeptAcrossRuns) {
  loadSplit({});
  EXPECT_FALSE(maps().haveLoadUI("ui/a.png"));
  maps().setLoadUI("ui/a.png");
  maps().setLoadUI("../ui.png");
  ASSERT_TRUE(maps().saveUI());
  EXPECT_EQ(readFile(host.package() / "src/cuifileMap"), "local cuifileMap = {['ui/a.png']=true,\n}\nreturn cuifileMap");
  core::Runtime::rebuild();
  auto& fresh = FileMd5Data::instance();
  VersionData::instance().setServerVersionInfo(
      nlohmann::json{{"exitVersion", 3}, {"updataVersion", 1}, {"hideVersion", 0}});
  fresh.loadExitDB();
  EXPECT_TRUE(fresh.haveLoadUI("ui/a.png"));
}

TEST_F(FileMd5DataTest, DamagedOrMissingMapsLeaveTheMapsEmpty) {
  // One entry with a path outside the folder empties the whole client map, and the seed's four
  // entries are not taken in its place.
  writeFile(host.package() / "src/cexitfileMap", "local cexitfileMap = {['../x']={md5 = 'a',size = 1,row = 0,col = 0},\n}\nreturn cexitfileMap");
  packaged(1, {}, 3);
  VersionData::instance().setServerVersionInfo(nlohmann::json{{"exitVersion", 3}, {"updataVersion", 1}, {"hideVersion", 0}});
  writeFile(host.package() / "sexitfileMap.db", "garbage");
  maps().loadExitDB();
  EXPECT_TRUE(maps().exitServerMap().empty());
  EXPECT_TRUE(maps().exitClientMap().empty());
}

TEST_F(FileMd5DataTest, ADownloadedMapIsReadOnlyAndItsRowsChecked) {
  // Only ok/a.png passes. The others have a path that climbs out, a quote in the md5, which would
  // end the quoted string in the text map, a negative size, 600 rows, and 2 rows with 0 columns.
  // Bad rows are dropped one by one and the load goes on.
  std::vector<MapRow> rows = {{"ok/a.png", "m1", 1, 0, 0},    {"../up.png", "m2", 1, 0, 0},
                              {"ok/b.png", "has'quote", 1, 0, 0}, {"ok/c.png", "m3", -4, 0, 0},
                              {"map/1/front", "t", 1, 600, 2},    {"map/2/front", "t", 1, 2, 0}};
  loadSplit(rows);
  EXPECT_EQ(maps().exitServerMap().size(), 1u);
  EXPECT_TRUE(maps().getExitServerInfo("ok/a.png"));
  // Columns of another type are refused too.
  std::string db = (host.root / "typed.db").string();
  {
    core::Sqlite s;
    s.open(db);
    // The columns have no declared type, so SQLite keeps the text "12" as text; an INTEGER column
    // would turn it into a number and the type check would have nothing to refuse.
    s.excuteNonQuery("CREATE TABLE fileMap(filename, md5, size, row, col)");
    s.excuteNonQuery("INSERT INTO fileMap VALUES(?,?,?,?,?)", {"t/a.png", "m", "12", 0, 0});
    s.excuteNonQuery("INSERT INTO fileMap VALUES(?,?,?,?,?)", {"t/b.png", "m", 12, 0, 0});
  }
  int seen = 0, refused = 0;
  core::update::readFileMapFile(db, [&](const std::string&, const core::update::FileMapEntry&) { ++seen; }, &refused);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(refused, 1);
}

}  // namespace
