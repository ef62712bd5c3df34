/*
 * Checks two diagnostics, a call profiler and a per-line memory recorder, against a fake clock and
 * a fake memory reading. The fixture hands both readings to MemoryUtil, and the tests move kb and
 * ms by hand between calls, so the expected totals are exact. Reports go to a temporary directory
 * and are read back as text. Both tools are reached through static calls, so the fixture resets
 * the recorder and sets the sources again around each test. The last test drives both tools
 * through keyboard shortcuts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../platform/engine/TempDir.h"
#include "core/KeybordManager.h"
#include "core/utils/MemoryUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "support/HeadlessHost.h"

namespace {

class MemoryUtilTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    Memdetect::reset();
    MemoryUtil::setMemorySource([this] { return kb; });
    MemoryUtil::setClockSource([this] { return ms; });
    MemoryUtil::setReportPath((dir_.path() / "profile.txt").string());
  }
  void TearDown() override {
    Memdetect::reset();
    // Both lambdas capture this fixture, so they must be dropped before it is destroyed; a later
    // reading would go through a dangling pointer.
    MemoryUtil::setMemorySource(nullptr);
    MemoryUtil::setClockSource(nullptr);
    MemoryUtil::setReportPath("callProfile.txt");
  }
  std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The readings behind the two sources. Only differences between readings matter to the expected
  // reports, so the start values are arbitrary.
  double kb = 1000, ms = 0;
  engine::testing::TempDir dir_;
};

TEST_F(MemoryUtilTest, CallProfileSumsTimeAndLeavesOutIdleEntries) {
  MemoryUtil::Init();
  const std::string f = MemoryUtil::functionKey("bag.lua", 12, "refresh");
  const std::string idle = MemoryUtil::functionKey("", 0, "");
  EXPECT_EQ(idle, "C_FUNC:0:anonymous");
  // Two calls of 3 and 5 ms: the total is 8 and the average 8 / 2 = 4.
  for (double took : {3.0, 5.0}) {
    MemoryUtil::MemeryAddLog(f);
    ms += took;
    MemoryUtil::MemeryRecord(f);
  }
  // Opened and closed at the same ms, so its total time is 0: it counts among the entries but gets
  // no line in the report.
  MemoryUtil::MemeryAddLog(idle);
  MemoryUtil::MemeryRecord(idle);
  const auto& e = MemoryUtil::entries().at(f);
  EXPECT_EQ(e.count, 2);
  EXPECT_DOUBLE_EQ(e.totalTime, 8);
  EXPECT_DOUBLE_EQ(e.averageTime, 4);
  MemoryUtil::PrintAllLog();
  EXPECT_EQ(read(MemoryUtil::reportPath()), " bag.lua:12:refresh  totalTime=8  Count=2  averageTime=4\n");
  EXPECT_EQ(MemoryUtil::entries().size(), 2u);  // the log stays
}

TEST_F(MemoryUtilTest, LineRecorderCountsGrowthPerLineAndDropsItsStatsAfterWriting) {
  const auto csv = dir_.path() / "mem.csv";
  Memdetect::StartRecordAlloc();
  kb += 2;
  Memdetect::onLine("bag.lua", 11);
  Memdetect::onLine("bag.lua", 12);  // no growth: not recorded
  kb += 1;
  Memdetect::onLine("bag.lua", 11);
  Memdetect::StopRecordAllocAndDumpStat(csv.string());
  EXPECT_EQ(read(csv), "fileLine, count, mem K, avg K\nbag.lua__10, 2, 3.000000, 1.500000\n");
  EXPECT_FALSE(Memdetect::stats().has_value());
  std::filesystem::remove(csv);
  Memdetect::StopRecordAllocAndDumpStat(csv.string());  // a second stop writes nothing
  EXPECT_FALSE(std::filesystem::exists(csv));

  // Before any recording, a stop writes the header only.
  Memdetect::reset();
  Memdetect::StopRecordAllocAndDumpStat(csv.string());
  EXPECT_EQ(read(csv), "fileLine, count, mem K, avg K\n");

  // A file that cannot be opened is reported and the statistics stay.
  Memdetect::StartRecordAlloc(true);
  kb += 1;
  Memdetect::onLine("bag.lua", 3);
  Memdetect::StopRecordAllocAndDumpStat((dir_.path() / "no/such/dir.csv").string());
  EXPECT_TRUE(host.hasLog("can't open file:"));
  ASSERT_TRUE(Memdetect::stats().has_value());
  // After a start with true the key is the plain file name, without a line suffix.
  EXPECT_EQ(Memdetect::stats()->count("bag.lua"), 1u);
}

TEST_F(MemoryUtilTest, HotKeysShareTheOneHook) {
  const auto cwd = std::filesystem::current_path();
  // F11 writes memAlloc.csv into the working directory, so the test moves into the temporary one
  // and goes back at the end.
  std::filesystem::current_path(dir_.path());
  auto* node = engine::Node::create();
  engine::Director::getInstance()->getRunningScene()->addChild(node);
  KeybordManager::instance().openKeyboard(node);
  auto* d = engine::Director::getInstance()->getEventDispatcher();
  auto press = [&](engine::KeyCode k) {
    d->handleKey(k, true);
    d->handleKey(k, false);
  };
  press(engine::KeyCode::KEY_F11);
  EXPECT_TRUE(Memdetect::isRecording());
  press(engine::KeyCode::KEY_F11);  // the second press writes and stops
  EXPECT_FALSE(Memdetect::isRecording());
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "memAlloc.csv"));

  press(engine::KeyCode::KEY_F8);
  EXPECT_TRUE(MemoryUtil::isStarted());
  press(engine::KeyCode::KEY_F11);  // replaces the profiler's hook: stops and writes instead
  EXPECT_FALSE(MemoryUtil::isStarted());
  EXPECT_FALSE(Memdetect::isRecording());
  std::filesystem::current_path(cwd);
}

}  // namespace
