/*
 * Drives the update's host against the running engine fixture: delays advance with engine ticks,
 * next-frame calls with the timer manager, and file questions go to the engine's file utilities.
 * The two clocks are separate, so each test has to advance the one its call waits on.
 */
#include "qvgame/hotupdate/ClientUpdateHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/kj/Downloader.h"
#include "../../platform/engine/EngineFixture.h"

namespace {

class ClientUpdateHostTest : public engine::testing::EngineTest {};

TEST_F(ClientUpdateHostTest, DelaysRunInTheFrameLoopAndCanBeCancelled) {
  game::ClientUpdateHost host;
  int a = 0, b = 0;
  host.delay(0.1, [&] { ++a; });
  int64_t cancelled = host.delay(0.1, [&] { ++b; });
  host.cancelDelay(cancelled);
  // 0.05 s is short of the 0.1 s delay; the next two ticks bring the sum to 0.12.
  tick(0.05f);
  EXPECT_EQ(a, 0);
  tick(0.06f);
  tick(0.01f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  tick(1.0f);
  EXPECT_EQ(a, 1) << "once";
}

TEST_F(ClientUpdateHostTest, NextFrameCallsGoThroughTheGameScheduler) {
  game::ClientUpdateHost host;
  int n = 0;
  host.nextFrame([&] { ++n; });
  auto& timers = core::TimerManager::instance();
  timers.update(0.016);
  timers.update(0.016);
  timers.update(0.016);
  EXPECT_EQ(n, 1);
}

TEST_F(ClientUpdateHostTest, FilesComeFromTheEngine) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "clienthostXXXXXX").string();
  std::filesystem::path dir = mkdtemp(tmpl.data());
  auto* fu = engine::FileUtils::getInstance();
  // The file utilities are a shared instance, so the old path is put back before the temporary
  // folder is deleted.
  std::string oldWritable = fu->getWritablePath();
  fu->setWritablePath(dir.string());
  game::ClientUpdateHost host;
  EXPECT_EQ(host.writablePath(), dir.string() + "/");
  fu->writeStringToFile("abc", (dir / "f.txt").string());
  EXPECT_EQ(host.fileMd5((dir / "f.txt").string()), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(host.packagedFile("no/such/file.bin"), "");
  fu->setWritablePath(oldWritable);
  std::filesystem::remove_all(dir);
}

}  // namespace
