// The background download of the split packages against the stand-in
// content server: it runs to the end across a cut connection, a file that
// arrives with wrong bytes and a restart of the client, fetching nothing
// twice that was complete; and its order and counting.
#include "qvgame/down/downController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../../core/update/UpdateFixture.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/GameConsts.h"

using namespace updatetest;
using core::update::DownloadExtLogic;
using core::update::FileMd5Data;
using core::update::VersionData;

namespace {

// Runs the controller with the real downloader and file maps against the fixture's server. The
// tests put files on the server, publish the split map that lists them, and only then start the
// client.
class BackgroundDownloadTest : public UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    packagedWithEmptyMaps();
  }
  // Puts the file on the server and returns its map row with the true checksum and size, which is
  // how wrong bytes can be told apart later. The row has no effect until the caller publishes it
  // in sexitfileMap.db. The bytes are kept to compare with the disk.
  MapRow splitFile(const std::string& path, const std::string& bytes) {
    server.put("split/android/" + path, bytes);
    bytes_[path] = bytes;
    return MapRow{path, ContentServer::md5(bytes), static_cast<int64_t>(bytes.size()), 0, 0};
  }
  // A start of the client: the split maps loaded (the server map fetched when
  // newer), the feature's controller made and wired to the recorded files.
  void startClient() {
    // The version info is set before the maps are loaded, because it decides whether the server's
    // map is fetched.
    VersionData::instance().setServerVersionInfo(
        nlohmann::json{{"exitVersion", 2}, {"updataVersion", 1}, {"hideVersion", 0}, {"speed", 4000}});
    FileMd5Data::instance().loadExitDB();
    // The map arrives asynchronously, and the controller's list is built from it, so nothing goes
    // on until it is there.
    ASSERT_TRUE(host.runUntil([] { return !FileMd5Data::instance().exitServerMap().empty(); }));
    host.runFor(0.1);
    ctrl = core::create<game::downController>(game::ModuleId::down);
    ctrl->init();
    // The listener reads `ctrl` when a file arrives, not when it is set, so it always reaches the
    // current controller. This is how files fetched by any route get into the downloaded size.
    FileMd5Data::instance().setSplitArrivalListener([this](const std::string& p, int64_t) { ctrl->updateSize(p); });
    ctrl->initData();
  }
  // The client ends (its downloader with it) and the runtime starts afresh on the same folders.
  void restartClient() {
    // The controller goes first, then the downloader, then the runtime. `startClient` then builds
    // all of it again, so what the new controller knows comes from the folders and the server.
    ctrl.reset();
    KJ::Downloader::destroyInstance();
    core::Runtime::rebuild();
    startClient();
  }
  // Paths are cut after the 14 characters of "split/android/", which leaves them in the form the
  // map rows use. The list keeps the order of the requests and their repeats.
  std::vector<std::string> requested() const {
    std::vector<std::string> out;
    for (const auto& r : server.requests())
      if (r.path.rfind("split/android/", 0) == 0) out.push_back(r.path.substr(14));
    return out;
  }
  std::shared_ptr<game::downController> ctrl;
  std::map<std::string, std::string> bytes_;
};

TEST_F(BackgroundDownloadTest, CompletesAcrossACutConnectionAWrongFileAndARestart) {
  std::vector<MapRow> rows;
  // Ids 20110 and 20111 come first by the priority table; the rest after them.
  rows.push_back(splitFile("map/20110/mini.jpg", content("m1", 20000)));
  rows.push_back(splitFile("map/20111/mini.jpg", content("m2", 20000)));
  rows.push_back(splitFile("effect/555/a.csprite", content("e1", 30000)));
  rows.push_back(splitFile("effect/556/b.csprite", content("e2", 30000)));
  rows.push_back(splitFile("model/777/c.csprite", content("c3", 60000)));
  // Published last, once all rows exist, since the client learns of split files from this map.
  server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes(rows));
  // Both faults strike once, so a second attempt at the same file succeeds.
  server.setFault("split/android/map/20111/mini.jpg", Fault::CloseMidway, 1);
  server.setFault("split/android/effect/555/a.csprite", Fault::WrongMd5, 1);
  // The last two are slow, so the client stops while they are on their way.
  server.setFault("split/android/effect/556/b.csprite", Fault::Slow);
  server.setFault("split/android/model/777/c.csprite", Fault::Slow);
  server.setSlowPause(std::chrono::milliseconds(40));
  startClient();
  // The packaged maps are empty, so all five files are still needed.
  EXPECT_EQ(ctrl->model().getNeedDown().size(), rows.size());
  // Drops the fetch of the map itself, leaving only requests made by the download.
  server.clearRequests();
  ctrl->startDown();
  EXPECT_TRUE(ctrl->getIsDown());
  auto done = [&](const std::string& p) { return FileMd5Data::instance().getExitIsDown(p); };
  // Waits for the three files that can finish; the two slow ones are left on their way on purpose.
  ASSERT_TRUE(host.runUntil([&] { return done("map/20110/mini.jpg") && done("map/20111/mini.jpg") && done("effect/555/a.csprite"); }, 30));
  host.runFor(DownloadExtLogic::kMapWriteDelay + 0.2);  // the record of what arrived reaches the disk
  const std::vector<std::string> asked = requested();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string("effect/555/a.csprite")), 2)
      << "the wrong bytes were fetched again";
  bool resumed = false;
  // A Range header on a request for this file shows that it asked for the rest and not for the
  // whole.
  for (const auto& r : server.requests()) resumed |= r.path == "split/android/map/20111/mini.jpg" && !r.range.empty();
  EXPECT_TRUE(resumed) << "the cut transfer went on from where it stopped";
  const int64_t before = ctrl->getdownSize();
  // Only complete files count: 20000 + 20000 + 30000 = 70000, with nothing for the parts of the
  // two slow ones.
  EXPECT_EQ(before, 20000 + 20000 + 30000);
  EXPECT_FALSE(ctrl->model().isDwonAll());

  // The slow faults would otherwise hold up the last two files after the restart as well.
  server.clearFaults();
  restartClient();
  server.clearRequests();
  EXPECT_EQ(ctrl->getdownSize(), before) << "what arrived before the restart counts as present";
  // The file once refetched for its wrong bytes is not among them: its good copy was recorded.
  EXPECT_EQ(ctrl->model().getNeedDown().size(), 2u);
  ctrl->startDown();
  ASSERT_TRUE(host.runUntil([&] { return ctrl->model().isDwonAll(); }, 30));
  for (const auto& r : rows) {
    // Compares the disk itself, so a file recorded as present but holding other bytes would fail
    // here.
    EXPECT_EQ(readFile(host.package() / r.filename), bytes_[r.filename]) << r.filename;
    EXPECT_TRUE(done(r.filename)) << r.filename;
  }
  // The requests were cleared after the restart, so this list holds only what the new client asked
  // for.
  for (const std::string& p : requested())
    EXPECT_TRUE(p == "effect/556/b.csprite" || p == "model/777/c.csprite") << p << " was complete before the restart";
  EXPECT_TRUE(ctrl->checkRed()) << "everything is in and the gift is not taken";
}

TEST_F(BackgroundDownloadTest, SmallestPriorityIsFetchedFirstAndUnlistedLast) {
  // The rows are given out of priority order, so the order checked below comes from the
  // controller's sorting and not from the map.
  std::vector<MapRow> rows = {splitFile("effect/555/a.csprite", "a"), splitFile("map/20111/mini.jpg", "b"),
                              splitFile("map/20110/mini.jpg", "c"), splitFile("ui/plain.png", "d")};
  server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes(rows));
  startClient();
  const std::vector<std::string> list = ctrl->downList();
  ASSERT_EQ(list.size(), 4u);
  // The downloader takes the list from its end.
  EXPECT_EQ(list.back(), "map/20110/mini.jpg");
  // One before the end means fetched second: 20110, then 20111, then the files without a listed
  // priority.
  EXPECT_EQ(list[list.size() - 2], "map/20111/mini.jpg");
  EXPECT_EQ(game::downController::resourceId("map/20110/mini.jpg"), 20110);
  // A path without a numeric folder has no id to look up, so it cannot have a priority.
  EXPECT_EQ(game::downController::resourceId("ui/plain.png"), std::nullopt);
}

TEST_F(BackgroundDownloadTest, AFileFetchedOnDemandCountsOnceAndIsNotListedAgain) {
  std::vector<MapRow> rows = {splitFile("effect/555/a.csprite", content("a", 5000)),
                              splitFile("effect/556/b.csprite", content("b", 7000))};
  server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes(rows));
  startClient();
  EXPECT_EQ(ctrl->getdownSize(), 0);
  // Asks the downloader directly, as the game does when it needs a file, without `startDown`.
  DownloadExtLogic::instance().addDown({"effect/555/a.csprite"});
  ASSERT_TRUE(host.runUntil([] { return FileMd5Data::instance().getExitIsDown("effect/555/a.csprite"); }));
  // The size grew through the arrival listener alone.
  EXPECT_EQ(ctrl->getdownSize(), 5000);
  EXPECT_EQ(ctrl->downList(), std::vector<std::string>{"effect/556/b.csprite"});
  // A repeated arrival must not add its 5000 bytes again, or the total would pass the real size.
  ctrl->updateSize("effect/555/a.csprite");  // recorded a second time
  EXPECT_EQ(ctrl->getdownSize(), 5000);
  ctrl->stopDown();
  EXPECT_FALSE(ctrl->getIsDown());
}

TEST_F(BackgroundDownloadTest, EverythingPresentHandsAnEmptyListAndShowsTheGiftDue) {
  auto a = splitFile("effect/555/a.csprite", "a");
  server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes({a}));
  startClient();
  // The only file is brought in on demand, so the restarted client finds nothing left to fetch.
  DownloadExtLogic::instance().addDown({"effect/555/a.csprite"});
  ASSERT_TRUE(host.runUntil([] { return FileMd5Data::instance().getExitIsDown("effect/555/a.csprite"); }));
  restartClient();
  EXPECT_TRUE(ctrl->model().getNeedDown().empty());
  ctrl->startDown();
  // An empty list still counts as a started download.
  EXPECT_TRUE(ctrl->getIsDown());
  EXPECT_TRUE(ctrl->checkRed());
  // A value of 1 at key 1 of the gift's record means the gift is taken. That alone turns the red
  // mark off, as the files are all still present.
  ctrl->updateGetState(core::Value::table({{"type", core::Value(GameConsts::MODULE_TYPE::MODULE_TYPE_DOWNLOAD_GIFT)},
                                            {"IntValues", core::Value::table({{1, core::Value(1)}})}}));
  EXPECT_TRUE(ctrl->getHavaGet());
  EXPECT_FALSE(ctrl->checkRed());
}

}  // namespace
