// The hot update and the split downloader share the one native downloader:
// whichever has it keeps it until its work reports, the other waits.
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/HotUpdateLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"

using namespace updatetest;
using core::update::DownloadExtLogic;
using core::update::FileMd5Data;
using core::update::HotUpdateLogic;
using core::update::VersionData;

namespace {

class DownloaderSharingTest : public UpdateFixture {
 protected:
  // The base set-up comes first, then the packaged data, and init last, because it copies the
  // client database out of that data.
  void SetUp() override {
    UpdateFixture::SetUp();
    packagedWithEmptyMaps();
    FileMd5Data::instance().init();
  }
  // The server's record: a newer split map and a newer hot update.
  void newerEverything() {
    // Sets the record directly, without a version request, so the tests start at the point where
    // the comparison and loadExitDB can run.
    VersionData::instance().setServerVersionInfo(
        nlohmann::json{{"exitVersion", 2}, {"updataVersion", 2}, {"hideVersion", 0}});
  }
  double localExitVersion() { return VersionData::number(VersionData::instance().getVersionInfo(), "exitVersion"); }
};

TEST_F(DownloaderSharingTest, TheComparisonWaitsForTheSplitMapFetchAtStartUp) {
  auto s = MapRow{"effect/a.csprite", ContentServer::md5("a"), 1, 0, 0};
  server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes({s}));
  // The slow answer keeps the split map's fetch open long enough for diffAllFile to be called
  // while the downloader is taken; the isInit check below confirms it.
  server.setFault("split/android/sexitfileMap.db", Fault::Slow);
  server.setSlowPause(std::chrono::milliseconds(150));
  serverMap({hotFile("res/x.png", "x")});
  newerEverything();

  FileMd5Data::instance().loadExitDB();
  ASSERT_TRUE(DownloadExtLogic::instance().isInit());
  bool diffed = false;
  int64_t files = -1;
  HotUpdateLogic::instance().diffAllFile([&](bool ok, int64_t, int64_t n) {
    diffed = ok;
    files = n;
  });
  // The comparison is accepted but has neither the downloader nor a result yet, so
  // holdsDownloader, not isRunning, tells who has the downloader.
  EXPECT_TRUE(HotUpdateLogic::instance().isRunning()) << "waiting counts as running";
  EXPECT_FALSE(HotUpdateLogic::instance().holdsDownloader());
  ASSERT_TRUE(host.runUntil([&] { return diffed; }));
  EXPECT_EQ(files, 1);
  EXPECT_EQ(localExitVersion(), 2) << "the split map's fetch reported to its own handler";
  EXPECT_NE(FileMd5Data::instance().getExitServerInfo("effect/a.csprite"), nullptr);
  // Both sides have let go by now, the split side after its map and the hot update after its
  // comparison.
  EXPECT_FALSE(DownloadExtLogic::instance().isInit());
  EXPECT_FALSE(HotUpdateLogic::instance().holdsDownloader());
}

TEST_F(DownloaderSharingTest, SplitRequestsWaitUntilTheHotUpdateDownloadReports) {
  auto s = MapRow{"effect/a.csprite", ContentServer::md5("aaa"), 3, 0, 0};
  server.put("split/android/effect/a.csprite", "aaa");
  server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes({s}));
  auto big = hotFile("res/big.png", content("big", 6000));
  server.setFault("hot/res/big.png", Fault::Slow);
  server.setSlowPause(std::chrono::milliseconds(100));
  serverMap({big});
  newerEverything();
  FileMd5Data::instance().loadExitDB();
  // The split map's fetch has to be over first, otherwise the hot update would be the one waiting
  // and the roles in this test would be swapped.
  ASSERT_TRUE(host.runUntil([] { return !DownloadExtLogic::instance().isInit(); }));

  auto& hot = HotUpdateLogic::instance();
  bool diffed = false;
  hot.diffAllFile([&](bool ok, int64_t, int64_t) { diffed = ok; });
  ASSERT_TRUE(host.runUntil([&] { return diffed; }));
  bool downloaded = false;
  // Starts at -1 so that a callback that never ran cannot pass for zero hits.
  int splitHitsAtEnd = -1;
  hot.startDownload(
      [&](bool ok, const core::update::DownloadList&) {
        downloaded = ok;
        // Counted inside the completion callback, since the waiting split requests may run once
        // the hot update lets go, and a count taken after runUntil could already include them.
        splitHitsAtEnd = server.hits("split/android/effect/a.csprite");
      },
      nullptr);
  ASSERT_TRUE(hot.holdsDownloader());
  std::vector<std::string> announced;
  std::string voice = (host.package() / "voice/v.amr").string();
  server.put("voice/v.amr", "v");
  DownloadExtLogic::instance().addDown({"effect/a.csprite"}, [&](const std::string& p) { announced.push_back(p); },
                                       this);
  DownloadExtLogic::instance().downYuyinFile(voice, server.url("voice/v.amr"));
  EXPECT_FALSE(DownloadExtLogic::instance().isInit()) << "the hot update has the downloader";

  // Waiting requests are kept, not dropped: the split file and the voice file both arrive without
  // being asked for again.
  ASSERT_TRUE(host.runUntil([&] { return downloaded && !announced.empty() && fs::exists(voice); }));
  EXPECT_EQ(splitHitsAtEnd, 0) << "nothing of the split downloader ran during the hot update";
  EXPECT_EQ(readFile(host.package() / "res/big.png"), content("big", 6000));
  EXPECT_EQ(readFile(host.package() / "effect/a.csprite"), "aaa");
  EXPECT_EQ(server.hits("voice/v.amr"), 1);
}

TEST_F(DownloaderSharingTest, StoppingTheHotUpdateLeavesARunningSplitDownloadAlone) {
  auto s = MapRow{"effect/a.csprite", ContentServer::md5("a"), 1, 0, 0};
  server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes({s}));
  server.setFault("split/android/sexitfileMap.db", Fault::Slow);
  server.setSlowPause(std::chrono::milliseconds(100));
  newerEverything();
  FileMd5Data::instance().loadExitDB();
  // No hot update is running here; the split map's fetch has the downloader. If stopDownload cut
  // the shared transfer regardless of its holder, exitVersion would not reach 2 and the wait below
  // would fail.
  HotUpdateLogic::instance().stopDownload();
  ASSERT_TRUE(host.runUntil([&] { return localExitVersion() == 2; }));
  EXPECT_FALSE(DownloadExtLogic::instance().isInit());
}

}  // namespace
