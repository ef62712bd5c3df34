// An engine test whose search path is a fresh folder, with helpers that write
// pictures, sheets and other resources into it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "TempDir.h"
#include "platform/engine/FileUtils.h"

namespace engine::testing {

class ResourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedPaths_ = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({dir_.str()});
  }
  void TearDown() override {
    EngineTest::TearDown();
    FileUtils::getInstance()->setSearchPaths(savedPaths_);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    auto p = dir_.path() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    FileUtils::getInstance()->purgeCachedEntries();
    return p.string();
  }
  // A PNG header of the given size (colour type 6: with alpha).
  static std::string png(int w, int h, bool alpha = true) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (int v : {w, h})
      for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xff);
    s += '\x08';
    s += alpha ? '\x06' : '\x02';
    s += std::string(7, '\0');
    return s;
  }
  static std::string placeholder(int w, int h, int r = 255, int g = 255, int b = 255, int a = 255) {
    return "QVIMG " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(r) + " " +
           std::to_string(g) + " " + std::to_string(b) + " " + std::to_string(a) + "\n";
  }

  TempDir dir_;
  std::vector<std::string> savedPaths_;
};

}  // namespace engine::testing
