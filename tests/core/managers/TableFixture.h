// A fixture that serves data tables from a fresh temporary folder, written by
// the test itself, in a fresh runtime.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"

class TableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = ConfigManager::tableRoot();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id with the suite and test names keeps test processes running side by side out
    // of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("client_tables_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ConfigManager::setTableRoot(dir_);
    // Rebuilt after the root is set, so the new runtime starts with this test's folder.
    core::Runtime::rebuild();
  }
  void TearDown() override {
    core::Runtime::rebuild();
    ConfigManager::setTableRoot(previousRoot_);
    std::filesystem::remove_all(dir_);
  }

  // Takes the name without its extension and creates no subfolders. Write a table before the code
  // under test first asks for it.
  void writeTable(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / (name + ".txt"), std::ios::binary) << text;
  }

  std::filesystem::path dir_;
  std::filesystem::path previousRoot_;
};
