// A fresh runtime per test, the global error handler installed, manual
// clocks, and the error lines of the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/ErrorHandler.h"
#include "core/base/Runtime.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"

namespace kernel_test {

class KernelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    clocks = std::make_shared<platform::ManualClocks>();
    platform::setClocks(clocks);
    core::installGlobalErrorHandler();
    capture = platform::log::addCapture([this](platform::log::Level level, const std::string& line) {
      if (level == platform::log::Level::Error) errors.push_back(line);
    });
    core::ErrorReporter::instance().setUploadHook([this](const std::string& text) { uploads.push_back(text); });
  }
  void TearDown() override {
    platform::log::removeCapture(capture);
    platform::setClocks(nullptr);
    core::Runtime::rebuild();
  }

  std::shared_ptr<platform::ManualClocks> clocks;
  std::vector<std::string> errors;
  std::vector<std::string> uploads;
  int capture = 0;
};

}  // namespace kernel_test
