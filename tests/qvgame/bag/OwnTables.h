// A test's own configuration tables in a temporary folder, read in place of
// the shipped ones while it lives: the folder is made first, then filled with
// write(), then made the table root with use(); the shipped root comes back
// and the folder goes when the object does.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/managers/ConfigManager.h"

class OwnTables {
 public:
  explicit OwnTables(const std::string& prefix)
      : dir_(std::filesystem::temp_directory_path() /
             (prefix + "_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "config");
  }
  ~OwnTables() {
    if (used_) ConfigManager::setTableRoot(previousRoot_);
    std::filesystem::remove_all(dir_);
  }
  OwnTables(const OwnTables&) = delete;
  OwnTables& operator=(const OwnTables&) = delete;

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / "config" / (name + ".txt"), std::ios::binary) << text;
  }
  void use() {
    previousRoot_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(dir_ / "config");
    used_ = true;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_, previousRoot_;
  bool used_ = false;
};
