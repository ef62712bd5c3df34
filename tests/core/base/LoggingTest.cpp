/*
 * Checks which lines log_error and log_info send to the platform log, captured as pairs of level
 * and text. An error's first argument is written at Error level, and a call with further arguments
 * adds an Info line with all of them joined by tabs.
 */
#include "core/base/Logging.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/utils/Utility.h"
#include "platform/base/Log.h"

namespace {

using Line = std::pair<platform::log::Level, std::string>;

class CoreLogging : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setLevel(platform::log::Level::Debug);
    id = platform::log::addCapture([this](platform::log::Level l, const std::string& t) { lines.emplace_back(l, t); });
  }
  void TearDown() override {
    platform::log::removeCapture(id);
    // The flag is global, so leaving it set would drop console lines in later tests.
    core::setReleasePrintSilenced(false);
  }
  std::vector<Line> lines;
  int id = 0;
};

TEST_F(CoreLogging, ErrorsGoToTheNativeLoggerAndFurtherArgumentsToTheConsoleOnly) {
  core::log_error("plain");
  core::log_error("with", 3, "more");
  // The first call gives one line and the second gives two, one native and one for the console.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Line(platform::log::Level::Error, "plain"));
  EXPECT_EQ(lines[1], Line(platform::log::Level::Error, "with"));
  EXPECT_EQ(lines[2], Line(platform::log::Level::Info, "with\t3\tmore"));
  // Silenced console: the native logger still gets the message.
  lines.clear();
  core::setReleasePrintSilenced(true);
  core::log_error("quiet", "extra");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, "quiet");
}

TEST_F(CoreLogging, TableMessagesAreRenderedByTheTablePrinter) {
  core::Value t = core::Value::table({{"a", 1}});
  core::log_error(t);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, core::table::print(t));
}

TEST_F(CoreLogging, InfoTakesAnyValues) {
  // A null pointer and an empty Value both print as nil.
  core::log_info("n", 1.5, nullptr, true, core::Value());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Line(platform::log::Level::Info, "n\t1.5\tnil\ttrue\tnil"));
}

}  // namespace
