/*
 * Drives the hot update against a local test server through its three steps: checkVersion gets the
 * server's record, diffAllFile fetches the server's map and lists what differs by md5, and
 * startDownload fetches that list. The order matters, as each step works on the result of the one
 * before, and the client maps must be initialised before the comparison. Answers normally come
 * through callbacks while the host runs, so the helpers run it until theirs has fired. Retry
 * counts last as long as the runtime, so tests that need fresh ones rebuild it.
 */
#include "core/update/HotUpdateLogic.h"

#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"

using namespace updatetest;
using core::update::DownloadList;
using core::update::FileMd5Data;
using core::update::HotUpdateLogic;
using core::update::VersionData;

namespace {

struct VersionResult {
  bool called = false, ok = false, newest = false;
  int code = -1;
};

class HotUpdateLogicTest : public UpdateFixture {
 protected:
  VersionResult checkVersion() {
    VersionResult r;
    logic().checkVersion([&r](bool ok, bool newest, int code) { r = {true, ok, newest, code}; });
    EXPECT_TRUE(host.runUntil([&] { return r.called; }));
    return r;
  }
  struct Diff {
    bool called = false, ok = false;
    int64_t bytes = -1, files = -1;
  };
  Diff diff() {
    Diff d;
    logic().diffAllFile([&d](bool ok, int64_t bytes, int64_t files) { d = {true, ok, bytes, files}; });
    EXPECT_TRUE(host.runUntil([&] { return d.called; }));
    return d;
  }
  struct Download {
    bool called = false, ok = false;
    DownloadList failed;
    std::vector<std::array<int64_t, 4>> progress;
  };
  Download download() {
    Download d;
    auto* out = &d;
    logic().startDownload([out](bool ok, const DownloadList& failed) { out->called = true, out->ok = ok, out->failed = failed; },
                          [out](int64_t a, int64_t b, int64_t c, int64_t e) { out->progress.push_back({a, b, c, e}); });
    EXPECT_TRUE(host.runUntil([&] { return d.called; }, 30));
    return d;
  }
  HotUpdateLogic& logic() { return HotUpdateLogic::instance(); }
  FileMd5Data& maps() { return FileMd5Data::instance(); }
  void prepareClient() {
    maps().init();
  }
};

TEST_F(HotUpdateLogicTest, VersionRequestReportsNewestAndCarriesTheVersionParameters) {
  packaged(10, {});
  serverVersion(10);
  // Read before the request, because the answer changes versionCode from the load time to the
  // server's updataVersion.
  std::string loadCode = logic().versionCode();
  auto r = checkVersion();
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.newest);
  ASSERT_EQ(host.urls.size(), 1u);
  EXPECT_EQ(host.urls[0].rfind(server.url("hot/version.json?v="), 0), 0u) << host.urls[0];
  EXPECT_NE(host.urls[0].find("&version=" + loadCode), std::string::npos) << "first request: the load time";
  EXPECT_EQ(logic().versionCode(), "10") << "later addresses carry the server's updataVersion";
  EXPECT_FALSE(logic().isRunning());
}

TEST_F(HotUpdateLogicTest, VersionFailuresGiveTheirCodes) {
  // Code 1 is a failed request, 2 a body that is not JSON, and 3 a record that lacks a field, here
  // hideVersion.
  struct Case {
    std::string body;
    Fault fault;
    int code;
  } cases[] = {
      {"not json", Fault::None, 2},
      {R"({"exitVersion":1,"updataVersion":2})", Fault::None, 3},
      {R"({"exitVersion":1,"updataVersion":2,"hideVersion":0})", Fault::ServerError, 1},
      {R"({"exitVersion":1,"updataVersion":2,"hideVersion":0})", Fault::NotFound, 1},
  };
  packaged(1, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // A failed request uses up the automatic retries, so without a fresh runtime the second code 1
    // case would make 1 request instead of 4.
    core::Runtime::rebuild();
    host.urls.clear();
    server.clearFaults();
    server.put("hot/version.json", c.body);
    if (c.fault != Fault::None) server.setDefaultFault(c.fault);
    auto r = checkVersion();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(host.urls.size(), c.code == 1 ? 4u : 1u) << "three automatic retries only for a failed request";
    EXPECT_EQ(VersionData::instance().getServerVersionInfo(), nullptr);
  }
}

TEST_F(HotUpdateLogicTest, RetriesAreUsedOncePerProcessUnlessReset) {
  packaged(1, {});
  server.stop();
  auto r = checkVersion();
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(host.urls.size(), 4u);
  host.urls.clear();
  // The first check made 1 + 3 = 4 requests and spent the retries, so this one fails after its
  // single request.
  r = checkVersion();
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(host.urls.size(), 1u) << "no automatic retries left";

  ASSERT_GT(server.start(server.port()), 0);
  serverVersion(2);
  logic().resetCheckVerRetyrTimes();
  r = checkVersion();
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.newest);
}

TEST_F(HotUpdateLogicTest, ComparisonByMd5OnlyWithTileFoldersExpanded) {
  auto same = hotFile("res/same.png", content("same"));
  auto changed = hotFile("res/changed.png", content("new"));
  auto added = hotFile("res/added.png", content("added", 100));
  // Uses the size of the new file, so that the md5 alone marks it as changed.
  MapRow oldChanged{"res/changed.png", ContentServer::md5("old"), changed.size, 0, 0};
  MapRow sizeOnly = same;
  sizeOnly.size += 5;  // only the size differs: not fetched
  // A folder row stands for rows times columns tiles, named row_column.jpg from 0: 2 x 3 gives
  // 0_0.jpg to 1_2.jpg, and 2_0.jpg is already outside.
  MapRow tiles{"map/13110/front", "tag1", 6000, 2, 3};
  MapRow clientOnly{"res/client_only.png", "x", 1, 0, 0};
  packaged(1, {same, oldChanged, clientOnly});
  serverVersion(2);
  serverMap({sizeOnly, changed, added, tiles});
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  auto d = diff();
  EXPECT_TRUE(d.ok);
  // Two files and six tiles. The client-only row adds nothing: a file the server does not list is
  // not put on the list.
  EXPECT_EQ(d.files, 2 + 6);
  // Counting the folder once per tile would add 36000 instead of 6000.
  EXPECT_EQ(d.bytes, changed.size + added.size + 6000) << "the folder's size counts once";
  const auto& list = logic().downloadList();
  EXPECT_TRUE(list.count("res/changed.png"));
  EXPECT_TRUE(list.count("res/added.png"));
  EXPECT_FALSE(list.count("res/same.png"));
  for (const char* tile : {"map/13110/front/0_0.jpg", "map/13110/front/0_2.jpg", "map/13110/front/1_2.jpg"}) {
    ASSERT_TRUE(list.count(tile)) << tile;
    EXPECT_TRUE(list.at(tile).tileMap);
    EXPECT_EQ(list.at(tile).filename, "map/13110/front");
    EXPECT_EQ(list.at(tile).md5, "tag1");
  }
  EXPECT_FALSE(list.count("map/13110/front/2_0.jpg"));
  EXPECT_EQ(server.requests().back().query, "v=2&version=2");
}

TEST_F(HotUpdateLogicTest, EqualMapsGiveAnEmptyListAndAnImmediateSuccess) {
  auto a = hotFile("a.txt", "a");
  packaged(1, {a});
  serverVersion(2);
  serverMap({a});
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  auto d = diff();
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.bytes, 0);
  EXPECT_EQ(d.files, 0);
  bool done = false;
  // There is no runUntil here: with an empty list the callback fires inside startDownload, so a
  // caller must have its state ready before the call. The progress callback may be null.
  logic().startDownload([&](bool ok, const DownloadList&) { done = ok; }, nullptr);
  EXPECT_TRUE(done) << "at once";
}

TEST_F(HotUpdateLogicTest, UnreadableOrMissingServerMapFailsTheComparison) {
  packaged(1, {});
  serverVersion(2);
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  // Both failures answer with ok false and leave the logic idle, so the comparison can simply be
  // asked for again, as the next lines do.
  EXPECT_FALSE(diff().ok) << "missing";
  server.put("hot/sfileMap.db", "this is no database");
  EXPECT_FALSE(diff().ok) << "not a database";
  EXPECT_FALSE(logic().isRunning());
}

TEST_F(HotUpdateLogicTest, DownloadsCheckAndRecordEveryFile) {
  auto a = hotFile("res/a.png", content("a", 5000));
  auto b = hotFile("src/b.txt", content("b", 700));
  // The tag labels the folder as a whole. It is not the md5 of a tile, and 40 is not the tiles'
  // total of 12 bytes, yet the tiles are accepted.
  MapRow tiles{"map/16110/front", "tagT", 40, 1, 2};
  server.put("hot/map/16110/front/0_0.jpg", "tile00");
  server.put("hot/map/16110/front/0_1.jpg", "tile01");
  packaged(1, {});
  serverVersion(2);
  serverMap({a, b, tiles});
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  ASSERT_TRUE(diff().ok);
  auto d = download();
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(readFile(host.package() / "res/a.png"), content("a", 5000));
  EXPECT_EQ(readFile(host.package() / "src/b.txt"), content("b", 700));
  EXPECT_EQ(readFile(host.package() / "map/16110/front/0_1.jpg"), "tile01");
  ASSERT_FALSE(d.progress.empty());
  // The third and fourth progress values both end at 4: two plain files plus 1 x 2 tiles.
  EXPECT_EQ(d.progress.back()[2], 4);
  EXPECT_EQ(d.progress.back()[3], 4);
  // Recorded in the client database, the tile folder once complete.
  core::Runtime::rebuild();
  FileMd5Data::instance().loadUpdateDB();
  EXPECT_EQ(FileMd5Data::instance().getFileMd5("res/a.png"), a.md5);
  // The folder is recorded under its own name, the same key its row has in the server's map, so
  // the next comparison can match the two.
  EXPECT_EQ(FileMd5Data::instance().getFileMd5("map/16110/front"), "tagT");
  for (const auto& r : server.requests()) {
    if (r.path == "hot/res/a.png") {
      // The v parameter carries the file's md5, so a changed file gets a new address; version
      // carries updataVersion.
      EXPECT_EQ(r.query, "v=" + a.md5 + "&version=2");
    }
  }
}

TEST_F(HotUpdateLogicTest, Md5MismatchIsRetriedThenListedAndNeverLeftInPlace) {
  auto bad = hotFile("res/bad.png", content("bad"));
  auto good = hotFile("res/good.png", content("good"));
  packaged(1, {});
  serverVersion(2);
  serverMap({bad, good});
  server.setFault("hot/res/bad.png", Fault::WrongMd5);
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  ASSERT_TRUE(diff().ok);
  auto d = download();
  EXPECT_FALSE(d.ok);
  ASSERT_EQ(d.failed.size(), 1u);
  EXPECT_TRUE(d.failed.count("res/bad.png"));
  EXPECT_EQ(server.hits("hot/res/bad.png"), 4 + 3)
      << "four attempts in the first pass, then one in each of the three extra passes";
  EXPECT_FALSE(fs::exists(host.package() / "res/bad.png"));
  EXPECT_FALSE(fs::exists(host.package() / "res/bad.png.part"));
  EXPECT_EQ(readFile(host.package() / "res/good.png"), content("good"));
  EXPECT_EQ(maps().getFileMd5("res/good.png"), good.md5);
  EXPECT_EQ(maps().getFileMd5("res/bad.png"), "");

  // The passes are spent for the process: a second download tries one pass only.
  server.clearRequests();
  ASSERT_TRUE(diff().ok);
  // good.png was recorded when it arrived, so the new comparison leaves it out.
  EXPECT_EQ(logic().downloadList().size(), 1u) << "only what did not arrive";
  d = download();
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(server.hits("hot/res/bad.png"), 4);
}

TEST_F(HotUpdateLogicTest, ACutOrFailedTransferIsRecoveredWithinThePass) {
  struct Case {
    Fault fault;
    // How many requests fail before the server answers properly. A pass makes four attempts, so 3
    // is the largest count that still recovers within it: 3 + 1 = 4 hits.
    int times;
  } cases[] = {{Fault::CloseMidway, 2}, {Fault::CutShort, 1}, {Fault::ServerError, 3}, {Fault::NotFound, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    core::Runtime::rebuild();
    // The package folder goes as well, or the file recorded in the previous case would leave
    // nothing to download.
    fs::remove_all(host.package());
    auto f = hotFile("res/f.bin", content("f", 80000));
    packaged(1, {});
    serverVersion(2);
    serverMap({f});
    server.clearRequests();
    server.setFault("hot/res/f.bin", c.fault, c.times);
    prepareClient();
    ASSERT_TRUE(checkVersion().ok);
    ASSERT_TRUE(diff().ok);
    auto d = download();
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(readFile(host.package() / "res/f.bin"), content("f", 80000));
    EXPECT_EQ(server.hits("hot/res/f.bin"), c.times + 1);
  }
}

TEST_F(HotUpdateLogicTest, AnInterruptedWriteKeepsTheOldFileWhole) {
  auto big = hotFile("res/big.bin", content("big-new", 300000));
  packaged(1, {});
  writeFile(host.package() / "res/big.bin", "the old version, whole");
  serverVersion(2);
  serverMap({big});
  server.setFault("hot/res/big.bin", Fault::Slow);
  // Slow enough (about 6 s for the whole file) that the stop below always comes mid-transfer.
  server.setSlowPause(std::chrono::milliseconds(20));
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  ASSERT_TRUE(diff().ok);
  logic().startDownload(nullptr, nullptr);
  // The process "dies" while the file is being written.
  ASSERT_TRUE(host.runUntil([&] {
    // The partial file may not exist yet; with an error_code, file_size reports that instead of
    // throwing, and the wait goes on. At least one byte must be there for the later resume to
    // continue from.
    std::error_code ec;
    auto n = fs::file_size(host.package() / "res/big.bin.part", ec);
    return !ec && n > 0;
  }));
  logic().stopDownload();
  // New bytes go to the .part file and replace the target only once complete, so a stop halfway
  // leaves the old file as it was.
  EXPECT_EQ(readFile(host.package() / "res/big.bin"), "the old version, whole");

  // The next start resumes the partial file and checks it whole.
  server.clearFaults();
  server.clearRequests();
  // Unlike the test above, the package folder is kept, because the .part file in it is what the
  // next download continues.
  core::Runtime::rebuild();
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  ASSERT_TRUE(diff().ok);
  auto d = download();
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(readFile(host.package() / "res/big.bin"), content("big-new", 300000));
  auto reqs = server.requests();
  EXPECT_FALSE(reqs.back().range.empty()) << "resumed";
}

TEST_F(HotUpdateLogicTest, RowsThatLeaveThePackageFolderAreRefused) {
  auto ok = hotFile("res/ok.png", "fine");
  server.put("evil.txt", "owned");
  // A full path, here one inside the test's own folder but outside the package.
  const std::string absolute = (host.root / "outside" / "evil.txt").string();
  // Five rows are to be refused: two relative paths that climb out, a full path, one with
  // backslashes, and a tile folder of 100000 x 100000, which would expand to ten billion list
  // entries.
  std::vector<MapRow> rows = {ok,
                              {"../evil.txt", ContentServer::md5("owned"), 5, 0, 0},
                              {"res/../../evil.txt", ContentServer::md5("owned"), 5, 0, 0},
                              {absolute, ContentServer::md5("owned"), 5, 0, 0},
                              {"res\\..\\..\\evil.txt", ContentServer::md5("owned"), 5, 0, 0},
                              {"map/1/front", "tag", 5, 100000, 100000}};
  packaged(1, {});
  serverVersion(2);
  serverMap(rows);
  prepareClient();
  ASSERT_TRUE(checkVersion().ok);
  auto d = diff();
  // A refused row is left out without failing the comparison, so the one good file still arrives.
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.files, 1);
  EXPECT_TRUE(download().ok);
  EXPECT_FALSE(fs::exists(host.writable / "evil.txt"));
  EXPECT_FALSE(fs::exists(host.root / "evil.txt"));
  EXPECT_FALSE(fs::exists(absolute));
  EXPECT_EQ(server.hits("evil.txt"), 0);
}

TEST_F(HotUpdateLogicTest, ASecondAnswerAfterTheRecordIsSetIsIgnored) {
  packaged(1, {});
  serverVersion(5);
  int calls = 0;
  logic().checkVersion([&](bool, bool, int) { ++calls; });
  // The host has not run in between, so both checks start without a record. The first answer sets
  // it; the second finds it set and ends without its callback, so a caller must not count on one
  // callback per call.
  logic().checkVersion([&](bool, bool, int) { ++calls; });
  host.runUntil([&] { return calls > 0; });
  // Gives the second answer time to arrive, since the wait above ends at the first callback.
  host.runFor(0.3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
