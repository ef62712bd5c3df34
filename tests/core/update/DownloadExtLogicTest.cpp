#include "core/update/DownloadExtLogic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UpdateFixture.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"

using namespace updatetest;
using core::update::DownloadExtLogic;
using core::update::FileMd5Data;
using core::update::VersionData;

namespace {

class DownloadExtLogicTest : public UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    packagedWithEmptyMaps();
  }
  // A plain split file on the server, with its row.
  MapRow splitFile(const std::string& path, const std::string& bytes) {
    server.put("split/android/" + path, bytes);
    return MapRow{path, ContentServer::md5(bytes), static_cast<int64_t>(bytes.size()), 0, 0};
  }
  MapRow tileFolder(const std::string& folder, int rows, int cols, const std::string& tag = "tagF") {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        server.put("split/android/" + folder + "/" + std::to_string(r) + "_" + std::to_string(c) + ".jpg",
                   "tile" + std::to_string(r) + std::to_string(c));
    return MapRow{folder, tag, 1000, rows, cols};
  }
  // The start-up fetch of the split-package server map (exitVersion 1 -> 2).
  void startWith(const std::vector<MapRow>& rows, int speedKb = 0) {
    server.put("split/android/sexitfileMap.db", ContentServer::fileMapBytes(rows));
    nlohmann::json record{{"exitVersion", 2}, {"updataVersion", 1}, {"hideVersion", 0}};
    if (speedKb) record["speed"] = speedKb;
    VersionData::instance().setServerVersionInfo(record);
    FileMd5Data::instance().loadExitDB();
    ASSERT_TRUE(host.runUntil([] { return FileMd5Data::instance().getExitServerInfo(rowsProbe()) != nullptr; }));
    host.runFor(0.1);
    server.clearRequests();
  }
  static std::string& rowsProbe() {
    static std::string p;
    return p;
  }
  void probe(const std::string& p) { rowsProbe() = p; }
  DownloadExtLogic& logic() { return DownloadExtLogic::instance(); }
  std::vector<std::string> requestedPaths() {
    std::vector<std::string> out;
    for (const auto& r : server.requests()) out.push_back(r.path.substr(std::string("split/android/").size()));
    return out;
  }
};

TEST_F(DownloadExtLogicTest, FetchesTheNewerServerMapAtStartAndRecordsItsVersion) {
  auto a = splitFile("effect/a.csprite", "aaa");
  probe("effect/a.csprite");
  startWith({a});
  EXPECT_EQ(VersionData::number(VersionData::instance().getVersionInfo(), "exitVersion"), 2);
  EXPECT_FALSE(logic().exitMapFetchFailed());
  auto [all, missing] = logic().isLoad({"effect/a.csprite", "not/listed.png"});
  EXPECT_FALSE(all);
  EXPECT_EQ(missing, std::vector<std::string>{"effect/a.csprite"});
  EXPECT_EQ(logic().isLoad({}), (std::pair<bool, std::vector<std::string>>{true, {}}));
}

TEST_F(DownloadExtLogicTest, AFailedFetchOfTheServerMapKeepsTheLocalVersion) {
  server.put("split/android/sexitfileMap.db", "x");
  server.setFault("split/android/sexitfileMap.db", Fault::ServerError);
  VersionData::instance().setServerVersionInfo(nlohmann::json{{"exitVersion", 2}, {"updataVersion", 1}, {"hideVersion", 0}});
  FileMd5Data::instance().loadExitDB();
  ASSERT_TRUE(host.runUntil([&] { return server.hits("split/android/sexitfileMap.db") > 0 && !logic().isInit(); }));
  EXPECT_TRUE(logic().exitMapFetchFailed());
  EXPECT_EQ(VersionData::number(VersionData::instance().getVersionInfo(), "exitVersion"), 1)
      << "the next start asks for the map again";
}

TEST_F(DownloadExtLogicTest, AnEqualExitVersionCallsBackAtOnce) {
  VersionData::instance().setServerVersionInfo(nlohmann::json{{"exitVersion", 1}, {"updataVersion", 1}, {"hideVersion", 0}});
  std::string got;
  logic().downExitMapFile("sexitfileMap.db", [&](const std::string& f) { got = f; }, this);
  EXPECT_EQ(got, "sexitfileMap.db");
  EXPECT_FALSE(logic().isInit());
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(DownloadExtLogicTest, OnDemandFileIsCheckedRecordedAndAnnounced) {
  auto a = splitFile("effect/a.csprite", content("a", 9000));
  probe("effect/a.csprite");
  startWith({a}, 300);
  std::vector<std::string> announced;
  logic().addDown({"effect/a.csprite"}, [&](const std::string& p) { announced.push_back(p); }, this);
  ASSERT_TRUE(host.runUntil([&] { return !announced.empty(); }));
  EXPECT_EQ(announced, std::vector<std::string>{"effect/a.csprite"});
  EXPECT_EQ(readFile(host.package() / "effect/a.csprite"), content("a", 9000));
  EXPECT_TRUE(logic().isLoad({"effect/a.csprite"}).first);
  EXPECT_EQ(server.requests().at(0).query, "v=" + a.md5);
  // End of the batch: the client map is written and the downloader ended.
  EXPECT_FALSE(logic().isInit());
  EXPECT_FALSE(KJ::Downloader::hasInstance());
  EXPECT_NE(readFile(host.package() / "src/cexitfileMap").find("['effect/a.csprite']={md5 = '" + a.md5), std::string::npos);
}

TEST_F(DownloadExtLogicTest, MapFolderTilesReportToTheMapCallback) {
  auto folder = tileFolder("map/20110/front", 2, 3);
  probe("map/20110/front");
  startWith({folder});
  std::vector<std::string> mapCalls, general;
  logic().setMapCallback(std::string("map/20110/front"), [&](const std::string& p) { mapCalls.push_back(p); });
  logic().addDown({"map/20110/front"}, [&](const std::string& p) { general.push_back(p); }, this);
  ASSERT_TRUE(host.runUntil([&] { return !general.empty(); }));
  ASSERT_EQ(mapCalls.size(), 7u);
  EXPECT_EQ(mapCalls[5], "0") << "just before the last tile's own path";
  EXPECT_EQ(mapCalls[6].rfind("map/20110/front/", 0), 0u);
  EXPECT_EQ(general, std::vector<std::string>{"map/20110/front"});
  EXPECT_TRUE(FileMd5Data::instance().getExitIsDown("map/20110/front"));
  auto paths = requestedPaths();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths.front(), "map/20110/front/0_0.jpg");
  EXPECT_EQ(paths.back(), "map/20110/front/1_2.jpg");
  EXPECT_EQ(paths.size(), 6u);
  for (const auto& r : server.requests()) EXPECT_EQ(r.query, "v=tagF");

  // Without a map callback none is called.
  logic().setMapCallback(std::nullopt, nullptr);
}

TEST_F(DownloadExtLogicTest, OnDemandBeforeTilesBeforeBackgroundTakenFromItsEnd) {
  auto d1 = splitFile("effect/d1.csprite", "d1");
  auto b1 = splitFile("bg/b1.png", "b1");
  auto b2 = splitFile("bg/b2.png", "b2");
  auto b3 = splitFile("bg/b3.png", "b3");
  auto folder = tileFolder("map/30110/front", 1, 3);
  probe("bg/b1.png");
  startWith({d1, b1, b2, b3, folder});
  logic().addAllDown({"bg/b1.png", "bg/b2.png", "bg/b3.png"});
  logic().addDown({"map/30110/front"});
  logic().addDown({"effect/d1.csprite"});
  ASSERT_TRUE(host.runUntil([&] { return !logic().isInit(); }));
  auto order = requestedPaths();
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(order[0], "effect/d1.csprite");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(order[i].rfind("map/30110/front/", 0), 0u) << order[i];
  EXPECT_EQ(order[4], "bg/b3.png");
  EXPECT_EQ(order[5], "bg/b2.png");
  EXPECT_EQ(order[6], "bg/b1.png");
}

TEST_F(DownloadExtLogicTest, TwoSlotsAndAPassThatFindsNoneFreeResetsThem) {
  auto a = splitFile("s/a", content("a", 40000));
  auto b = splitFile("s/b", content("b", 40000));
  auto c = splitFile("s/c", content("c", 40000));
  probe("s/a");
  startWith({a, b, c});
  server.setDefaultFault(Fault::Slow);
  logic().addDown({"s/a"});
  logic().addDown({"s/b"});
  logic().addDown({"s/c"});
  host.frame();
  host.frame();
  EXPECT_EQ(logic().downFileInfo().size(), 2u);
  EXPECT_EQ(logic().downNum(), 2) << "the third pass found no slot and counted both free again";
  EXPECT_EQ(logic().downloadFiles(), std::set<std::string>{"s/c"});
  // A path already in flight is not queued again, but its callback is kept.
  bool called = false;
  logic().addDown({"s/a"}, [&](const std::string& p) { called = called || p == "s/a"; }, &called);
  EXPECT_EQ(logic().downloadFiles(), std::set<std::string>{"s/c"});
  server.clearFaults();
  ASSERT_TRUE(host.runUntil([&] { return !logic().isInit(); }, 30));
  EXPECT_TRUE(called);
  EXPECT_TRUE(logic().isLoad({"s/a", "s/b", "s/c"}).first);
}

TEST_F(DownloadExtLogicTest, FailedFilesComeBackAfterAGrowingPause) {
  auto bad = splitFile("s/bad", "good bytes");
  probe("s/bad");
  startWith({bad});
  server.setFault("split/android/s/bad", Fault::WrongMd5);
  logic().addDown({"s/bad"});
  ASSERT_TRUE(host.runUntil([&] { return logic().retryPending(); }));
  EXPECT_EQ(server.hits("split/android/s/bad"), 3) << "three attempts";
  EXPECT_FALSE(fs::exists(host.package() / "s/bad"));
  EXPECT_EQ(logic().failFiles().size(), 1u);
  EXPECT_TRUE(logic().isInit());
  double first = logic().retryDelay();
  host.runFor(1.0);
  EXPECT_EQ(server.hits("split/android/s/bad"), 3) << "nothing at once";
  ASSERT_TRUE(host.runUntil([&] { return server.hits("split/android/s/bad") == 6 && logic().retryPending(); }));
  EXPECT_GT(logic().retryDelay(), first) << "the pause grows";

  // The server mends: the file arrives on the next round and the batch ends.
  server.clearFaults();
  ASSERT_TRUE(host.runUntil([&] { return !logic().isInit(); }, 30));
  EXPECT_EQ(readFile(host.package() / "s/bad"), "good bytes");
  EXPECT_TRUE(logic().failFiles().empty());
}

TEST_F(DownloadExtLogicTest, AFailedTileIsFetchedAgainSoItsFolderCompletes) {
  auto folder = tileFolder("map/40110/front", 1, 2);
  probe("map/40110/front");
  startWith({folder});
  server.setFault("split/android/map/40110/front/0_1.jpg", Fault::NotFound, 3);
  std::vector<std::string> general;
  logic().addDown({"map/40110/front"}, [&](const std::string& p) { general.push_back(p); }, this);
  ASSERT_TRUE(host.runUntil([&] { return !general.empty(); }, 30));
  EXPECT_EQ(general, std::vector<std::string>{"map/40110/front"});
  EXPECT_EQ(server.hits("split/android/map/40110/front/0_1.jpg"), 4);
}

TEST_F(DownloadExtLogicTest, UnknownPathsAreDroppedWithoutReport) {
  probe("s/a");
  startWith({splitFile("s/a", "a")});
  bool called = false;
  logic().addDown({"not/in/map"}, [&](const std::string&) { called = true; }, this);
  host.runFor(0.2);
  EXPECT_FALSE(called);
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_TRUE(logic().downloadFiles().empty());
}

TEST_F(DownloadExtLogicTest, RemovedCallbacksStopFromTheNextFrame) {
  auto a = splitFile("s/a", "a");
  auto b = splitFile("s/b", "b");
  probe("s/a");
  startWith({a, b});
  int calls = 0;
  logic().addDown({"s/a"}, [&](const std::string&) { ++calls; }, &calls);
  ASSERT_TRUE(host.runUntil([&] { return calls == 1; }));
  logic().removeCallback(&calls);
  host.runFor(0.1);
  logic().addDown({"s/b"});
  ASSERT_TRUE(host.runUntil([&] { return !logic().isInit(); }));
  EXPECT_EQ(calls, 1);
}

TEST_F(DownloadExtLogicTest, UiPicturesAndVoiceFilesGoToTheirConsumers) {
  probe("s/a");
  startWith({splitFile("s/a", "a")});
  server.put("split/android/ui/pic.png", "png");
  server.put("voice/v1.ogg", "ogg");
  std::vector<std::string> ui, voice;
  logic().setUiImageHandler([&](const std::string& p, const core::Value& node) { ui.push_back(p + "@" + node.toText()); });
  logic().setVoiceHandler([&](const std::string& p) { voice.push_back(p); });
  logic().downUIFile("ui/pic.png", core::Value("node1"));
  logic().downUIFile("ui/pic.png", core::Value("node2"));
  logic().downUIFile("../../outside.png", core::Value("n"));
  std::string voicePath = (host.root / "voice/v1.ogg").string();
  logic().downYuyinFile(voicePath, server.url("voice/v1.ogg"));
  ASSERT_TRUE(host.runUntil([&] { return !ui.empty() && !voice.empty(); }));
  host.runFor(0.2);
  EXPECT_EQ(ui, std::vector<std::string>{"ui/pic.png@node2"}) << "only the second node gets the picture";
  EXPECT_EQ(voice, std::vector<std::string>{voicePath});
  EXPECT_TRUE(FileMd5Data::instance().haveLoadUI("ui/pic.png"));
  EXPECT_FALSE(fs::exists(host.root / "outside.png"));
  EXPECT_EQ(readFile(host.package() / "ui/pic.png"), "png");
}

}  // namespace
