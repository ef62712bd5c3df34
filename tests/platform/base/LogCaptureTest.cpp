// Captures of the native logger are written to from any thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"

namespace {

class LogCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsole(false);
    platform::log::setLevel(platform::log::Level::Debug);
  }
  void TearDown() override { platform::log::setConsole(true); }
};

// Lines reach a capture one at a time, so a capture may keep them in a plain
// container while several threads log.
TEST_F(LogCapture, LinesOfSeveralThreadsReachACaptureOneAtATime) {
  std::vector<std::string> lines;  // no lock of its own
  const int id = platform::log::addCapture([&](platform::log::Level, const std::string& t) { lines.push_back(t); });
  constexpr int kThreads = 4, kLines = 2000;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) platform::log::write(platform::log::Level::Debug, "w" + std::to_string(t));
    });
  for (auto& w : writers) w.join();
  platform::log::removeCapture(id);
  size_t ours = 0;
  for (const auto& l : lines) ours += l.size() == 2 && l[0] == 'w';
  EXPECT_EQ(ours, static_cast<size_t>(kThreads * kLines));
}

// Once removed, a capture is called no more, even by a thread that was
// handing it a line meanwhile: its owner may go right after the removal.
TEST_F(LogCapture, ARemovedCaptureIsCalledNoMore) {
  std::atomic<bool> stop = false;
  std::thread writer([&] {
    while (!stop) platform::log::write(platform::log::Level::Debug, "busy");
  });
  for (int round = 0; round < 200; ++round) {
    auto calls = std::make_unique<std::atomic<int>>(0);
    std::atomic<bool> removed = false;
    std::atomic<bool> lateCall = false;
    const int id = platform::log::addCapture([&, c = calls.get()](platform::log::Level, const std::string&) {
      if (removed) lateCall = true;
      ++*c;
    });
    while (*calls == 0) std::this_thread::yield();
    platform::log::removeCapture(id);
    removed = true;
    const int seen = *calls;
    std::this_thread::yield();
    EXPECT_EQ(*calls, seen);
    ASSERT_FALSE(lateCall) << "round " << round;
  }
  stop = true;
  writer.join();
}

}  // namespace
