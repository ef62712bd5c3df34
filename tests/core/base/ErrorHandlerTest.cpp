/*
 * Follows an error from the place it is raised to where it ends up: the log, the upload and the
 * debug overlay. The tests raise through pcall, gpcall, platform::guarded or a direct call of
 * __G__TRACKBACK__, then read the errors and uploads lists that stand for the log and the upload
 * hook. ErrorReporter keeps the shared state behind this, namely the keys already reported and the
 * lines held back within a second. The tests on repeated errors therefore depend on the order of
 * calls and on the fixture's clock.
 */
#include "core/base/ErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/Config.h"
#include "core/base/KernelFixture.h"
#include "platform/base/Error.h"
#include "platform/base/Guard.h"

namespace {

using core::ErrorReporter;

class CoreErrorHandler : public kernel_test::KernelFixture {};

[[noreturn]] void failDeepInside(const std::string& msg) { platform::raise(msg); }

TEST_F(CoreErrorHandler, PcallReportsWithTheBacktraceOfTheRaisingPlace) {
  EXPECT_TRUE(core::pcall([] {}));
  EXPECT_FALSE(core::pcall([] { failDeepInside("boom"); }));
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 tests only whether the text begins with this prefix.
  EXPECT_EQ(errors[0].rfind("\n\tboom\nstack traceback:", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("platform::raise"), std::string::npos) << errors[0];  // the throw site, not the catch
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0], errors[0]);
}

TEST_F(CoreErrorHandler, GpcallReturnsTheStatusWithoutTheHandler) {
  core::CallStatus ok = core::gpcall([] {});
  EXPECT_TRUE(ok);
  core::CallStatus failed = core::gpcall([] { platform::raise("quiet"); });
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.message, "quiet");
  EXPECT_NE(failed.traceback.find("stack traceback:"), std::string::npos);
  // gpcall hands message and traceback to its caller and leaves logging and uploading alone,
  // unlike pcall.
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(uploads.empty());
}

TEST_F(CoreErrorHandler, EachDistinctErrorIsUploadedOnceByItsFirst100Bytes) {
  // The key counts from the text's leading line break and tab.
  std::string head(98, 'x');  // "\n\t" + 98 bytes = 100
  struct Case {
    std::string message;
    bool uploaded;
  } cases[] = {
      {head + "A", true},    // first of its key
      {head + "B", false},   // same first 100 bytes
      {"short", true},       // shorter than 100 bytes: its own key
      {"short", false},
      {"shorter", true},
  };
  for (const auto& c : cases) {
    size_t before = uploads.size();
    core::__G__TRACKBACK__(c.message, "stack traceback:");
    EXPECT_EQ(uploads.size() - before, c.uploaded ? 1u : 0u) << c.message;
  }
  EXPECT_EQ(errors.size(), 5u);  // every one is logged
  // Distinct errors are kept and uploaded up to a bound; later ones are logged only.
  for (size_t i = ErrorReporter::instance().reportedCount(); i < ErrorReporter::kMaxReported + 10; ++i)
    core::__G__TRACKBACK__("distinct " + std::to_string(i), "stack traceback:");
  // The table above left three keys, so the loop starts at 3 and raises kMaxReported + 7 distinct
  // errors. The first kMaxReported - 3 fill the set, and the last ten are neither kept nor
  // uploaded.
  EXPECT_EQ(ErrorReporter::instance().reportedCount(), ErrorReporter::kMaxReported);
  EXPECT_EQ(uploads.size(), ErrorReporter::kMaxReported);
}

TEST_F(CoreErrorHandler, AnErrorRepeatedWithoutEndWritesAFewLinesAndOneSummaryASecond) {
  // A handler that fails on every message: the same first 100 bytes, a
  // different tail each time.
  const std::string head(98, 'h');
  const size_t first = ErrorReporter::kLinesPerSecond;
  // The line break, the tab and head fill the 100 bytes of the key, so the number behind them does
  // not make a new key.
  auto fail = [&](int i) { core::pcall([&] { platform::raise(head + "#" + std::to_string(i)); }); };
  for (int i = 0; i < 1000; ++i) fail(i);
  core::__G__TRACKBACK__("another failure", "tb");
  ASSERT_EQ(errors.size(), first + 1);
  EXPECT_EQ(errors[0].rfind("\n\t" + head + "#0\n", 0), 0u) << "written whole, with its backtrace";
  EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos);
  EXPECT_EQ(errors[first].rfind("\n\tanother failure", 0), 0u) << "another error is not held back by the first";
  EXPECT_EQ(uploads.size(), 2u) << "each key is uploaded once";
  // Of the 1000 failures, the first kLinesPerSecond were written; the rest are only counted until
  // a flush after the second is over.
  EXPECT_EQ(ErrorReporter::instance().pendingLines(), 1000 - first);

  core::flushErrors();
  EXPECT_EQ(errors.size(), first + 1) << "the second is not over";
  // Moves the fixture's clock past the one-second window, so the next flush writes the summary.
  clocks->advance(1.5);
  core::flushErrors();
  ASSERT_EQ(errors.size(), first + 2);
  const std::string& summary = errors.back();
  EXPECT_NE(summary.find(std::to_string(1000 - first) + " more like it in the last second"), std::string::npos) << summary;
  EXPECT_NE(summary.find(head + "#999\n"), std::string::npos) << "the summary carries the last of them: " << summary;
  EXPECT_EQ(ErrorReporter::instance().pendingLines(), 0u);

  // The next second writes its first few again; the upload stays once per key.
  for (int i = 0; i < 10; ++i) fail(2000 + i);
  // Ten failures are enough to fill the new window only while kLinesPerSecond is at most 10; the
  // count expected here relies on that.
  EXPECT_EQ(errors.size(), first + 2 + first);
  EXPECT_EQ(uploads.size(), 2u);
}

TEST_F(CoreErrorHandler, WithoutTheUploadAnErrorStaysUnreported) {
  ErrorReporter::instance().setUploadHook(nullptr);
  core::__G__TRACKBACK__("early", "tb");
  // With no upload hook the key is not marked as reported, so the same error can still be uploaded
  // once a hook is set.
  EXPECT_EQ(ErrorReporter::instance().reportedCount(), 0u);
  ErrorReporter::instance().setUploadHook([this](const std::string& t) { uploads.push_back(t); });
  core::__G__TRACKBACK__("early", "tb");
  EXPECT_EQ(uploads.size(), 1u);
}

TEST_F(CoreErrorHandler, OverlayOnlyInDebugBuilds) {
  std::vector<std::string> shown;
  ErrorReporter::instance().setOverlayHook([&](const std::string& t) { shown.push_back(t); });
  Config::instance().set("Debug", false);
  core::__G__TRACKBACK__("one", "tb");
  EXPECT_TRUE(shown.empty());
  Config::instance().set("Debug", true);
  core::__G__TRACKBACK__("two", "tb");
  ASSERT_EQ(shown.size(), 1u);
  // The hook receives the full errorText, and only for the error raised while Debug was on.
  EXPECT_EQ(shown[0], core::errorText("two", "tb"));
}

TEST_F(CoreErrorHandler, GuardedPlatformCallbacksReachTheHandler) {
  // guarded returns false instead of letting the exception out, and the error takes the same path
  // to the upload as one caught by pcall.
  EXPECT_FALSE(platform::guarded([] { failDeepInside("from the platform"); }));
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_NE(uploads[0].find("from the platform"), std::string::npos);
}

TEST_F(CoreErrorHandler, RestartForgetsReportedErrors) {
  core::__G__TRACKBACK__("again", "tb");
  EXPECT_EQ(ErrorReporter::instance().reportedCount(), 1u);
  // Rebuilding the runtime empties the set of reported keys, so the bound of kMaxReported starts
  // afresh.
  core::Runtime::rebuild();
  EXPECT_EQ(ErrorReporter::instance().reportedCount(), 0u);
}

}  // namespace
