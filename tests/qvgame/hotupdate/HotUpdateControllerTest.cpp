/*
 * Runs the whole hot-update flow against a local content server and a recording phone environment.
 * Each test publishes a packaged version, a server version and a file map, starts the controller,
 * then pumps the host until a restart, a completion or a dialog appears. The two endings differ:
 * an update that was installed asks for a restart, while a client with nothing to install calls
 * the completion callback. Failures stop at a dialog, and pressing its button resumes the flow.
 */
#include "qvgame/hotupdate/HotUpdateController.h"

#include <gtest/gtest.h>

#include "core/update/UpdateFixture.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"
#include "qvgame/tip/TipController.h"

using namespace updatetest;
using core::update::VersionData;
using game::HotUpdateController;
using game::TipController;

namespace {

// Records what the controller sends to the screen. The numbers start at -1, so a value that was
// never sent cannot be mistaken for a real 0.
struct RecordingView : game::HotUpdateViewPort {
  std::vector<std::string> tips;
  double maximum = -1, size = -1;
  bool full = false, stopped = false;
  void setTips(const std::string& t) override { tips.push_back(t); }
  void setMaximumValue(double v) override { maximum = v; }
  void setFull() override { full = true; }
  void setDownLoadSize(double b) override { size = b; }
  void stopChceck() override { stopped = true; }
};

// A phone build whose web client already knows the update address.
struct PhoneEnv : game::HotUpdateEnv {
  bool isWin32() override { return false; }
  bool isIos() override { return ios; }
  std::optional<bool> shenHe() override { return review; }
  bool isWifiEnabled() override { return wifi; }
  bool unpackFinished() override { return unpacked; }
  void startUnpack(int i) override { unpackCalls.push_back(i); }
  bool hasServerInfo() override { return serverInfo; }
  void uploadLoginStep(int step) override { steps.push_back(step); }
  // Hands out a pointer to its own member, so the view lives as long as the environment and keeps
  // its recordings across several starts.
  game::HotUpdateViewPort* openView() override {
    ++opened;
    return &view;
  }
  void closeView() override { ++closed; }
  void hideLogo() override { ++logoHidden; }
  void restartGame() override { ++restarts; }
  bool ios = false, wifi = true, unpacked = true, serverInfo = true;
  std::optional<bool> review = false;
  std::vector<int> steps, unpackCalls;
  int opened = 0, closed = 0, logoHidden = 0, restarts = 0;
  RecordingView view;
};

class HotUpdateControllerTest : public UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    env = std::make_shared<PhoneEnv>();
  }
  // One start of the client: a fresh runtime, the controller, the flow.
  void start() {
    // The rebuild comes first because the controller is fetched from the fresh runtime afterwards.
    // The environment must be set before the check begins, since the flow asks it for the
    // platform, the network and the view.
    core::Runtime::rebuild();
    completed = false;
    auto& c = HotUpdateController::instance();
    c.setEnv(env);
    core::update::FileMd5Data::instance().init();
    c.checkHotUpdate([this] { completed = true; });
  }
  bool settle(const std::function<bool()>& pred) { return host.runUntil(pred, 30); }
  int openDialog() { return TipController::instance().topConfirm(); }
  // Searches from the newest entry backwards and gives an empty string when no tip of that kind
  // was shown, which a test can use to prove silence.
  std::string lastShown(const std::string& kind) {
    const auto& shown = TipController::instance().shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (game::tipKindName(it->kind) == kind) return it->text;
    return "";
  }
  void press() { TipController::instance().press(openDialog(), 1); }

  std::shared_ptr<PhoneEnv> env;
  bool completed = false;
};

TEST_F(HotUpdateControllerTest, AFullUpdateRunsThenTheNextStartGoesStraightOn) {
  auto a = hotFile("res/a.png", content("a", 20000));
  // The tile row declares 12 bytes, but the two tiles served below hold 2 bytes each. The maximum
  // therefore counts 12 while the finished size counts 4, which shows that the total comes from
  // the map and the progress from what was saved.
  auto t = MapRow{"map/13110/front", "tileTag", 12, 1, 2};
  server.put("hot/map/13110/front/0_0.jpg", "t0");
  server.put("hot/map/13110/front/0_1.jpg", "t1");
  packaged(100, {{"res/a.png", "old", 1, 0, 0}});
  serverVersion(101);
  serverMap({a, t});

  start();
  ASSERT_TRUE(settle([&] { return env->restarts == 1; }));
  EXPECT_FALSE(completed);
  EXPECT_EQ(env->steps, (std::vector<int>{6, 7, 8, 9}));
  EXPECT_EQ(env->opened, 1);
  EXPECT_TRUE(env->view.full);
  EXPECT_EQ(env->view.maximum, a.size + 12);
  EXPECT_EQ(env->view.size, a.size + 4) << "bytes done: the plain file's size and the saved tile bytes";
  EXPECT_EQ(env->view.tips.back(), "更新完成...");
  EXPECT_EQ(env->unpackCalls, std::vector<int>{3});
  EXPECT_EQ(readFile(host.package() / "res/a.png"), content("a", 20000));
  EXPECT_EQ(nlohmann::json::parse(readFile(host.package() / "version.json"))["updataVersion"], 101);

  // The restart: the client finds itself newest and goes on.
  server.clearRequests();
  // The environment is shared by both starts, so the restart count stays at 1 only if the second
  // start installs nothing.
  start();
  ASSERT_TRUE(settle([&] { return completed; }));
  EXPECT_EQ(env->restarts, 1);
  EXPECT_EQ(server.hits("hot/sfileMap.db"), 0);
  EXPECT_TRUE(env->view.stopped);
}

TEST_F(HotUpdateControllerTest, ServerDownAtTheVersionCheckOffersTheRetryDialog) {
  packaged(1, {});
  serverVersion(1);
  server.stop();
  start();
  ASSERT_TRUE(settle([&] { return openDialog() != 0; }));
  EXPECT_EQ(host.urls.size(), 4u) << "the request and three automatic retries";
  EXPECT_EQ(lastShown("confirm"), "更新失败，请检查网络(1)(1)");
  EXPECT_FALSE(completed);

  // Comes back on the same port, so the retry reaches the server at the address that failed
  // before.
  ASSERT_GT(server.start(server.port()), 0);
  press();
  ASSERT_TRUE(settle([&] { return completed; }));
  EXPECT_EQ(env->restarts, 0);
}

TEST_F(HotUpdateControllerTest, VersionAndComparisonFailuresNameTheirCodes) {
  packaged(1, {});
  // The answer arrives and is valid JSON but carries no version, so the second code is 3 where an
  // unreachable server gave 1.
  server.put("hot/version.json", "{}");
  start();
  ASSERT_TRUE(settle([&] { return openDialog() != 0; }));
  EXPECT_EQ(lastShown("confirm"), "更新失败，请检查网络(1)(3)");

  serverVersion(2);  // no server map published
  press();
  // Waits for the new text, not just for an open dialog: the first code moves from 1 to 2 once the
  // version check passes and the comparison fails.
  ASSERT_TRUE(settle([&] { return lastShown("confirm") == "更新失败，请检查网络(2)(0)"; }));
}

TEST_F(HotUpdateControllerTest, AWrongFileIsRetriedListedThenFetchedAloneOnRetry) {
  auto good = hotFile("res/good.png", content("good"));
  auto bad = hotFile("res/bad.png", content("bad"));
  packaged(1, {});
  serverVersion(2);
  serverMap({good, bad});
  server.setFault("hot/res/bad.png", Fault::WrongMd5);
  start();
  ASSERT_TRUE(settle([&] { return openDialog() != 0; }));
  EXPECT_EQ(lastShown("confirm"), "下载失败： res/bad.png ");
  EXPECT_FALSE(fs::exists(host.package() / "res/bad.png"));
  EXPECT_EQ(env->restarts, 0);

  server.clearFaults();
  // Cleared so that the hits below count the retry alone; the good file was already fetched in the
  // first round.
  server.clearRequests();
  press();
  ASSERT_TRUE(settle([&] { return env->restarts == 1; }));
  EXPECT_EQ(server.hits("hot/res/good.png"), 0) << "only what did not arrive";
  EXPECT_EQ(server.hits("hot/res/bad.png"), 1);
  EXPECT_EQ(readFile(host.package() / "res/bad.png"), content("bad"));
}

TEST_F(HotUpdateControllerTest, ALargeUpdateOnMobileDataAsksOnce) {
  auto big = hotFile("res/big.pak", "small bytes, large row");
  // Only the row's size is raised, the served body stays tiny. 25 * 1024 * 1024 bytes print as
  // 25.00MB, so the question is decided from the map before anything is downloaded.
  big.size = 25 * 1024 * 1024;
  packaged(1, {});
  serverVersion(2);
  serverMap({big});
  env->wifi = false;
  start();
  ASSERT_TRUE(settle([&] { return openDialog() != 0; }));
  EXPECT_EQ(lastShown("message"), "更新大小25.00MB,建议使用wifi下载");
  host.runFor(0.5);
  EXPECT_EQ(server.hits("hot/res/big.pak"), 0) << "nothing before the answer";
  press();
  ASSERT_TRUE(settle([&] { return env->restarts == 1; }));

  // On Wi-Fi the same update starts at once.
  core::Runtime::rebuild();
  // Drops the version the first run saved. With it in place the client would find itself at
  // version 2 and complete without an update.
  fs::remove_all(host.package());
  env->wifi = true;
  start();
  ASSERT_TRUE(settle([&] { return env->restarts == 2; }));
  EXPECT_EQ(lastShown("message"), "");
}

TEST_F(HotUpdateControllerTest, AFailedSaveAsksToRetryInsteadOfRestartingIntoTheSameUpdate) {
  auto a = hotFile("res/a.png", "a");
  packaged(1, {});
  serverVersion(2);
  serverMap({a});
  // The record cannot be written: a folder stands where it goes.
  fs::create_directories(host.package() / "version.json" / "x");
  start();
  ASSERT_TRUE(settle([&] { return openDialog() != 0; }));
  EXPECT_EQ(lastShown("confirm"), "更新失败，请检查网络(4)(0)");
  EXPECT_EQ(env->restarts, 0);

  // With the folder gone the record can be written, so the retry ends in the restart that was
  // withheld.
  fs::remove_all(host.package() / "version.json");
  press();
  ASSERT_TRUE(settle([&] { return env->restarts == 1; }));
  EXPECT_EQ(nlohmann::json::parse(readFile(host.package() / "version.json"))["updataVersion"], 2);
}

TEST_F(HotUpdateControllerTest, EqualVersionsFinishWithoutComparing) {
  packaged(7, {});
  serverVersion(7);
  start();
  ASSERT_TRUE(settle([&] { return completed; }));
  EXPECT_EQ(server.hits("hot/sfileMap.db"), 0);
  EXPECT_EQ(env->restarts, 0);
  // Steps 8 and 9, seen in a full update, are missing because the flow ends at the version check.
  EXPECT_EQ(env->steps, (std::vector<int>{6, 7}));
  EXPECT_GE(env->logoHidden, 1);
}

TEST_F(HotUpdateControllerTest, DesktopAndStoreReviewBuildsOnlyCheckTheVersion) {
  struct Case {
    bool desktop;
    bool review;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop);
    packaged(1, {});
    serverVersion(2);
    serverMap({hotFile("res/x.png", "x")});
    server.clearRequests();
    core::Runtime::rebuild();
    completed = false;
    auto& ctl = HotUpdateController::instance();
    auto phone = std::make_shared<PhoneEnv>();
    // No update address is known here, yet the flow must complete without anyone calling
    // finishWebUpdate.
    phone->serverInfo = false;
    phone->review = c.review;
    std::shared_ptr<game::HotUpdateEnv> used = phone;
    // The desktop case uses the base environment with its defaults; the phone object is then
    // unused, which is why its view count is checked only in the review case.
    if (c.desktop) used = std::make_shared<game::HotUpdateEnv>();
    ctl.setEnv(used);
    ctl.checkHotUpdate([this] { completed = true; });
    ASSERT_TRUE(settle([&] { return completed; }));
    EXPECT_EQ(server.hits("hot/version.json"), 1);
    EXPECT_EQ(server.hits("hot/sfileMap.db"), 0);
    if (!c.desktop) { EXPECT_EQ(phone->opened, 0) << "no view in store review"; }
  }
}

TEST_F(HotUpdateControllerTest, WaitsForTheUpdateAddressAndForTheFirstRunUnpacking) {
  packaged(1, {});
  serverVersion(2);
  serverMap({hotFile("res/x.png", "x")});
  // Two separate gates are closed. The missing address holds back the version request, and the
  // unfinished unpacking later holds back the file comparison.
  env->serverInfo = false;
  env->unpacked = false;
  start();
  host.runFor(0.5);
  EXPECT_EQ(server.hits("hot/version.json"), 0);
  EXPECT_EQ(env->opened, 1);
  EXPECT_TRUE(env->view.tips.empty()) << "the view opens after the wait began";
  HotUpdateController::instance().finishWebUpdate();
  ASSERT_TRUE(settle([&] { return !env->view.tips.empty() && env->view.tips.back() == "第一次加载解压资源"; }));
  host.runFor(2.5);
  EXPECT_EQ(server.hits("hot/sfileMap.db"), 0);
  // Nothing is called after the flag changes, so the controller has to notice it by asking the
  // environment again.
  env->unpacked = true;
  ASSERT_TRUE(settle([&] { return env->restarts == 1; }));
}

TEST_F(HotUpdateControllerTest, AServerOfAnotherContentVersion) {
  packaged(12, {});
  writeFile(host.package() / "res/updated.png", "from an update");
  core::Runtime::rebuild();
  auto& c = HotUpdateController::instance();
  c.setEnv(env);
  // An equal version answers false and leaves the client running; a different one answers true and
  // restarts, whichever way it differs.
  EXPECT_FALSE(c.switchContentVersion(12));
  EXPECT_EQ(env->restarts, 0);
  EXPECT_TRUE(c.switchContentVersion(13));
  EXPECT_EQ(env->restarts, 1);
  EXPECT_TRUE(fs::exists(host.package() / "res/updated.png")) << "a higher version keeps what is there";
  EXPECT_TRUE(c.switchContentVersion(11));
  EXPECT_EQ(env->restarts, 2);
  EXPECT_FALSE(fs::exists(host.package())) << "a lower version falls back to the packaged content";
}

TEST_F(HotUpdateControllerTest, TakesOverAVersionRequestTheWebClientStarted) {
  packaged(3, {});
  serverVersion(3);
  // The slow answer keeps the first request under way while the controller starts its own check.
  server.setFault("hot/version.json", Fault::Slow);
  server.setSlowPause(std::chrono::milliseconds(300));
  core::Runtime::rebuild();
  struct WebEnv : PhoneEnv {
    bool webStartedVersionCheck() override { return true; }
  };
  auto web = std::make_shared<WebEnv>();
  bool webCalled = false;
  // Sent after the rebuild and before the controller's check. The start() helper cannot be used
  // here, as it leaves no room for a request between those two steps.
  core::update::HotUpdateLogic::instance().checkVersion([&](bool, bool, int) { webCalled = true; });
  auto& c = HotUpdateController::instance();
  c.setEnv(web);
  completed = false;
  c.checkHotUpdate([this] { completed = true; });
  ASSERT_TRUE(settle([&] { return completed; }));
  EXPECT_EQ(server.hits("hot/version.json"), 1) << "not sent twice";
  EXPECT_FALSE(webCalled) << "the controller's handler receives the answer";
}

TEST(HotUpdateTexts, Formats) {
  EXPECT_EQ(HotUpdateController::failureText(3, 0), "更新失败，请检查网络(3)(0)");
  EXPECT_EQ(HotUpdateController::mobileDataText(1.5 * 1024 * 1024), "更新大小1.50MB,建议使用wifi下载");
  // Each name is printed with a space on both sides, so two neighbouring names are separated by
  // two spaces.
  core::update::DownloadList failed;
  failed["a/b.png"] = {};
  failed["c.png"] = {};
  EXPECT_EQ(HotUpdateController::failedFilesText(failed), "下载失败： a/b.png  c.png ");
}

}  // namespace
