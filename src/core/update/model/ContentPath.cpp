/*
 * Decides by text rules, then by resolving links, whether a path may name a file in the package
 * folder; confinedPath needs both tests to pass, while isSafeTag covers the tags stored beside
 * paths.
 */
#include "core/update/model/ContentPath.h"

#include <filesystem>

namespace core::update {

namespace fs = std::filesystem;

bool isSafeContentPath(std::string_view path) {
  if (path.empty() || path.size() > kMaxContentPath) return false;
  if (path.front() == '/') return false;
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f || c == '\\' || c == '\'' || c == '"') return false;
  }
  size_t start = 0;
  // The "<=" gives "a/b/" one last, empty component after its trailing slash, which is refused
  // like the one in "a//b".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  // A drive letter ("C:") would make it absolute elsewhere.
  if (path.size() >= 2 && path[1] == ':') return false;
  return true;
}

std::string confinedPath(const std::string& packageFolder, std::string_view path) {
  if (!isSafeContentPath(path)) return {};
  std::error_code ec;
  fs::path root = fs::weakly_canonical(fs::path(packageFolder), ec);
  if (ec) return {};
  fs::path joined = fs::weakly_canonical(fs::path(packageFolder) / fs::path(std::string(path)), ec);
  if (ec) return {};
  if (root.has_filename() == false) root = root.parent_path();  // the trailing "/" of the folder
  auto r = root.begin(), j = joined.begin();
  // Comparing whole components keeps "/x/package2" from passing as inside "/x/package", which a
  // plain text prefix would allow.
  for (; r != root.end(); ++r, ++j) {
    if (j == joined.end() || *r != *j) return {};
  }
  if (j == joined.end()) return {};
  // The folder text is kept unresolved, so onFileReport can cut the same packagePath off again.
  std::string out = packageFolder;
  if (!out.empty() && out.back() != '/') out += '/';
  out += path;
  return out;
}

bool isSafeTag(std::string_view tag) {
  if (tag.empty() || tag.size() > 64) return false;
  for (unsigned char c : tag) {
    if (c <= 0x20 || c >= 0x7f || c == '\'' || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace core::update
