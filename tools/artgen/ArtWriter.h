// Where the generated files go: pictures and text files under one root,
// remembered by their path relative to it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

class Painter;

class ArtWriter {
 public:
  explicit ArtWriter(std::filesystem::path root) : root_(std::move(root)) {}
  void text(const std::string& rel, const std::string& body);
  void picture(const std::string& rel, Painter& p);
  const std::vector<std::string>& files() const { return files_; }
  bool has(const std::string& rel) const;

 private:
  std::filesystem::path root_;
  std::vector<std::string> files_;
};

}  // namespace artgen
