/*
 * Keeps the mounted groups in one list, oldest first, and answers lookups by walking it from the
 * back, so the first hit comes from the newest group. Mounting checks the path and kind before it
 * touches the list. Both lookups refuse a name that fails the relative-name check before they join
 * it to a folder.
 */
#include "platform/qv/ResourceGroupManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/qv/Logger.h"

namespace fs = std::filesystem;

namespace qv {

ResourceGroupManager& ResourceGroupManager::getSingleton() {
  static auto* manager = new ResourceGroupManager();  // lives past static destructors
  return *manager;
}

bool ResourceGroupManager::isSafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.find('\0') != std::string::npos) return false;
  int depth = 0;
  std::string part;
  std::istringstream in(name);
  while (std::getline(in, part, '/')) {
    if (part.find('\\') != std::string::npos || part.find(':') != std::string::npos) return false;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // The depth is tested at each step, not at the end: "a/../b" goes 1, 0, 1 and passes, while
      // "../a" would end at 0 but drops to -1 first.
      if (--depth < 0) return false;
    } else {
      ++depth;
    }
  }
  return true;
}

bool ResourceGroupManager::loadResourceGroup(const std::string& path, const std::string& kind) {
  if (kind != FileSystemKind && kind != ArchiveKind) {
    Logger::getSingleton().logEvent("unknown resource group kind \"" + kind + "\" for " + path, LL_ERROR);
    return false;
  }
  // With an error code the file queries report failure as false instead of throwing.
  std::error_code ec;
  bool isDir = fs::is_directory(path, ec);
  bool isFile = !isDir && fs::is_regular_file(path, ec);
  if (kind == FileSystemKind && !isDir) {
    Logger::getSingleton().logEvent("resource group folder not found: " + path, LL_ERROR);
    return false;
  }
  if (kind == ArchiveKind && !isDir) {
    if (!isFile) {
      Logger::getSingleton().logEvent("resource group archive not found: " + path, LL_ERROR);
      return false;
    }
    // The reader has to be installed before an archive file is mounted; an archive-kind folder
    // needs none.
    if (!archiveReader_) {
      Logger::getSingleton().logEvent("no archive reader for resource group " + path, LL_ERROR);
      return false;
    }
  }
  // Mounting a path again moves it to the newest place instead of listing it twice. This comes
  // after the checks, so a failed mount leaves the earlier one standing.
  unloadResourceGroup(path);
  groups_.push_back(Group{path, kind, kind == ArchiveKind && !isDir});
  return true;
}

bool ResourceGroupManager::unloadResourceGroup(const std::string& path) {
  for (auto it = groups_.begin(); it != groups_.end(); ++it) {
    if (it->path == path) {
      groups_.erase(it);
      return true;
    }
  }
  return false;
}

bool ResourceGroupManager::isLoaded(const std::string& path) const {
  for (const auto& g : groups_)
    if (g.path == path) return true;
  return false;
}

std::optional<std::string> ResourceGroupManager::findFile(const std::string& name) const {
  if (!isSafeRelativeName(name)) return std::nullopt;
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
    // A member of an archive file has no path of its own on disk, so a name can be readable below
    // and still not be found here.
    if (it->archiveFile) continue;
    fs::path full = fs::path(it->path) / name;
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) return full.string();
  }
  return std::nullopt;
}

std::optional<std::string> ResourceGroupManager::readFile(const std::string& name) const {
  if (!isSafeRelativeName(name)) return std::nullopt;
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
    if (it->archiveFile) {
      // An archive that lacks the member, or a reader that has since been unset, lets the search
      // go on to older groups.
      if (archiveReader_)
        if (auto bytes = archiveReader_(it->path, name)) return bytes;
      continue;
    }
    fs::path full = fs::path(it->path) / name;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) continue;
    std::ifstream in(full, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  return std::nullopt;
}

}  // namespace qv
