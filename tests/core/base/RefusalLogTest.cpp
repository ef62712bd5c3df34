// Refusals of what the server sent are rate-limited per kind: a hostile
// server that repeats one with every message gets the first few lines of each
// kind a second written, then one summary line with the count.
#include "core/base/RefusalLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/Runtime.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"

namespace {

using platform::log::Level;

class RefusalLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    platform::setClocks(clock);
    capture = platform::log::addCapture([this](Level l, const std::string& t) {
      if (l == Level::Error) lines.push_back(t);
    });
  }
  void TearDown() override {
    platform::log::removeCapture(capture);
    platform::setClocks(nullptr);
    core::Runtime::rebuild();
  }
  std::shared_ptr<platform::ManualClocks> clock = std::make_shared<platform::ManualClocks>();
  std::vector<std::string> lines;
  int capture = 0;
};

TEST_F(RefusalLogTest, TheFirstFewOfEachKindAreWrittenAndTheRestSummarisedOnceASecond) {
  const size_t first = core::kRefusalsWrittenPerSecond;
  for (int i = 0; i < 1000; ++i) core::log_refused("guild: page beyond the limit", "guild: refused page", i);
  core::log_refused("mail: beyond the limit", "mail: refused mail 7");
  ASSERT_EQ(lines.size(), first + 1);
  EXPECT_EQ(lines[0], "guild: refused page\t0");
  EXPECT_EQ(lines[first - 1], "guild: refused page\t" + std::to_string(first - 1));
  EXPECT_EQ(lines[first], "mail: refused mail 7") << "another kind is not held back by the first";
  EXPECT_EQ(core::pendingRefusals(), 1000 - first);
  core::flushRefusals();
  EXPECT_EQ(lines.size(), first + 1) << "the second is not over";
  clock->advance(1.5);
  core::flushRefusals();
  ASSERT_EQ(lines.size(), first + 2);
  EXPECT_EQ(lines.back(), "guild: page beyond the limit: " + std::to_string(1000 - first) +
                              " more like it in the last second, the last: guild: refused page\t999");
  EXPECT_EQ(core::pendingRefusals(), 0u);
  // A new runtime (a restart) counts afresh.
  for (int i = 0; i < 5; ++i) core::log_refused("guild: page beyond the limit", "again");
  EXPECT_EQ(core::pendingRefusals(), 5 - first);
  core::Runtime::rebuild();
  core::log_refused("guild: page beyond the limit", "after the restart");
  EXPECT_EQ(lines.back(), "after the restart");
}

}  // namespace
