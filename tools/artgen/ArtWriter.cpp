/*
 * Writes files under one root, creating parent folders first, and lists each relative path after
 * its write, so has() and files() know only what passed through here. A picture that cannot be
 * written throws before its name is listed.
 */
#include "tools/artgen/ArtWriter.h"

#include <fstream>
#include <stdexcept>

#include "tools/artgen/Painter.h"

namespace artgen {

namespace {

std::filesystem::path prepared(const std::filesystem::path& root, const std::string& rel) {
  const auto p = root / rel;
  std::filesystem::create_directories(p.parent_path());
  return p;
}

}  // namespace

void ArtWriter::text(const std::string& rel, const std::string& body) {
  std::ofstream(prepared(root_, rel), std::ios::binary) << body;
  files_.push_back(rel);
}

void ArtWriter::picture(const std::string& rel, Painter& p) {
  if (!p.writePng(prepared(root_, rel).string())) throw std::runtime_error("artgen: cannot write " + rel);
  files_.push_back(rel);
}

bool ArtWriter::has(const std::string& rel) const {
  for (const auto& f : files_)
    if (f == rel) return true;
  return false;
}

}  // namespace artgen
