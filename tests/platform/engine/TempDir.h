// A fresh folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace engine::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("client_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, which in a destructor would
    // end the program. A failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Ends in a slash so that a file name can be appended directly.
  std::string str() const { return path_.string() + "/"; }
  std::filesystem::path path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
