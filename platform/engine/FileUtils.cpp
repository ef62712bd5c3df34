/*
 * Finds files by searching an ordered list of directories, and reads, writes, lists and removes
 * them. Relative names go through fullPathForFilename, which remembers each hit in a cache;
 * changes to the paths, removals and renames empty that cache. One mutex guards the paths and the
 * cache, while reading and writing file contents happens outside it.
 */
#include "platform/engine/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// Takes the first variable that is set and not empty; an empty one counts as unset. The temporary
// directory is the last resort.
std::string defaultWritablePath() {
  if (const char* env = std::getenv("CLIENT_WRITABLE_PATH"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/velkarn";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/velkarn";
  return (fs::temp_directory_path() / "velkarn").string();
}

std::string defaultResourceRoot() {
  // The environment variable is read at run time and overrides the directory compiled in. The last
  // fallback is relative to the working directory.
  if (const char* env = std::getenv("CLIENT_RES_DIR"); env && *env) return env;
#ifdef CLIENT_RES_DIR
  return CLIENT_RES_DIR;
#else
  return "res";
#endif
}

// Number of bytes after which the next write breaks off, or -1 for a normal write.
std::atomic<long> writeInterrupt{-1};

// write() may accept fewer bytes than asked, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, p moves by 4 and 6 are left. A signal that interrupts the call leads to a
// retry; any other error returns false with part of the data possibly written.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
  // The instance is never deleted, so it remains usable while other static objects are being
  // destroyed.
  static FileUtils* instance = new FileUtils();
  return instance;
}

FileUtils::FileUtils() {
  writablePath_ = withSlash(defaultWritablePath());
  resourceRoot_ = withSlash(defaultResourceRoot());
  searchPaths_ = {resourceRoot_};
}

// An empty path stays empty, since adding a slash would turn it into the root directory.
std::string FileUtils::withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string FileUtils::getWritablePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::string p = withSlash(path);
  std::error_code ec;
  // The directory is created before the lock is taken, and an error is not reported: the path is
  // stored either way.
  fs::create_directories(p, ec);
  std::lock_guard<std::mutex> lock(mutex_);
  writablePath_ = p;
  fullPathCache_.clear();
}

std::string FileUtils::getDefaultResourceRootPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resourceRoot_;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Search paths already in the list keep the root they were resolved with; the new root applies
  // to paths set, added or reset afterwards.
  resourceRoot_ = withSlash(path);
  fullPathCache_.clear();
}

// Reads resourceRoot_ without locking, so the caller must hold mutex_; locking here again would
// deadlock. With the root "res/", "hd" becomes "res/hd/" and "/data" becomes "/data/".
std::string FileUtils::resolveSearchPath(const std::string& p) const {
  return withSlash(isAbsolutePath(p) ? p : resourceRoot_ + p);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return searchPaths_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_.clear();
  for (const auto& p : paths) {
    std::string full = resolveSearchPath(p);
    // A duplicate keeps its first, higher-ranking position.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), full) == searchPaths_.end())
      searchPaths_.push_back(full);
  }
  fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string full = resolveSearchPath(path);
  // Removing the old entry first means that adding a known path moves it to the requested end
  // instead of listing it twice.
  std::erase(searchPaths_, full);
  if (front)
    searchPaths_.insert(searchPaths_.begin(), full);
  else
    searchPaths_.push_back(full);
  fullPathCache_.clear();
}

void FileUtils::resetSearchPaths() {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_ = {resourceRoot_};
  fullPathCache_.clear();
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Returns an absolute path unchanged without checking that it exists. For a relative name the
// first directory that contains it wins: with "res/hd/" before "res/", a file found only in the
// second gives "res/a.png". Misses are not cached, so a file created later is found, but a cached
// hit is returned without looking at the disk again.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return "";
  if (isAbsolutePath(filename)) return filename;
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = fullPathCache_.find(filename); it != fullPathCache_.end()) return it->second;
  for (const auto& dir : searchPaths_) {
    std::string candidate = dir + filename;
    std::error_code ec;
    if (fs::exists(candidate, ec)) {
      fullPathCache_[filename] = candidate;
      return candidate;
    }
  }
  return "";
}

void FileUtils::purgeCachedEntries() {
  std::lock_guard<std::mutex> lock(mutex_);
  fullPathCache_.clear();
}

bool FileUtils::isFileExist(const std::string& filename) const {
  std::string full = fullPathForFilename(filename);
  std::error_code ec;
  return !full.empty() && fs::is_regular_file(full, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::error_code ec;
  if (isAbsolutePath(path)) return fs::is_directory(path, ec);
  std::string full = fullPathForFilename(path);
  return !full.empty() && fs::is_directory(full, ec);
}

std::int64_t FileUtils::getFileSize(const std::string& filename) const {
  std::string full = fullPathForFilename(filename);
  std::error_code ec;
  // -1 marks a missing or non-regular file, which keeps it distinct from an empty file of size 0.
  if (full.empty() || !fs::is_regular_file(full, ec)) return -1;
  auto size = fs::file_size(full, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
  std::string full = fullPathForFilename(filename);
  if (full.empty()) return false;
  std::ifstream in(full, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file inserts nothing and sets the fail bit of ss, which is not consulted, so the
  // result is an empty string and true.
  ss << in.rdbuf();
  out = std::move(ss).str();
  return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  std::string out;
  // A failed read leaves out empty, so callers who must tell a missing file from an empty one need
  // readFile.
  readFile(filename, out);
  return out;
}

// Replaces the target in one step: the data goes to a temporary file, which is then renamed over
// it, so a reader sees either the old content or the new. The path is used as given, without the
// search paths.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
  if (fullPath.empty()) return false;
  fs::path target(fullPath);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // A name of our own beside the target, so a rename never crosses devices.
  static std::atomic<unsigned> counter{0};
  std::string tmp = fullPath + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The exchange disarms the interruption as it reads it, so it affects a single write.
  long cut = writeInterrupt.exchange(-1);
  if (cut >= 0) {
    // The process "dies" here: part of the new content is on disk, the
    // target is untouched and the temporary file stays behind.
    writeAll(fd, data.substr(0, std::min<std::size_t>(static_cast<std::size_t>(cut), data.size())));
    ::close(fd);
    return false;
  }
  // The data is flushed to disk before the rename, so that the target's name does not come to
  // refer to content that is not stored yet.
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  // close() stands first in the condition so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), fullPath.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

void FileUtils::interruptNextWriteForTests(long bytes) { writeInterrupt = bytes; }

bool FileUtils::createDirectory(const std::string& path) const {
  std::error_code ec;
  fs::create_directories(path, ec);
  // The result comes from checking the directory itself, because create_directories returns false
  // when it already existed.
  return fs::is_directory(path, ec);
}

bool FileUtils::removeDirectory(const std::string& path) const {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return false;
  fs::remove_all(path, ec);
  // Cached lookups may point into the deleted tree and would otherwise still be returned.
  const_cast<FileUtils*>(this)->purgeCachedEntries();
  return !ec;
}

bool FileUtils::removeFile(const std::string& path) const {
  std::error_code ec;
  bool ok = fs::remove(path, ec);
  const_cast<FileUtils*>(this)->purgeCachedEntries();
  return ok && !ec;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
  std::error_code ec;
  // On POSIX an existing file under the new name is replaced.
  fs::rename(oldFullPath, newFullPath, ec);
  const_cast<FileUtils*>(this)->purgeCachedEntries();
  return !ec;
}

bool FileUtils::renameFile(const std::string& dir, const std::string& oldName,
                           const std::string& newName) const {
  std::string d = withSlash(dir);
  return renameFile(d + oldName, d + newName);
}

// The source is looked up through the search paths, but the destination is taken as given. The
// whole file is held in memory.
bool FileUtils::copyFile(const std::string& from, const std::string& to) const {
  std::string data;
  if (!readFile(from, data)) return false;
  return writeStringToFile(data, to);
}

// Lists one level only, as paths that start with the resolved directory; subdirectories end in a
// slash. The sort is needed because directory_iterator promises no order.
std::vector<std::string> FileUtils::listFiles(const std::string& dir) const {
  std::vector<std::string> out;
  std::string full = isAbsolutePath(dir) ? dir : fullPathForFilename(dir);
  std::error_code ec;
  if (full.empty() || !fs::is_directory(full, ec)) return out;
  for (const auto& entry : fs::directory_iterator(full, ec)) {
    std::string p = entry.path().string();
    if (entry.is_directory(ec)) p += '/';
    out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string FileUtils::getFileExtension(const std::string& path) {
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory name: "a.b/c" has no extension, while
  // "x/Pic.PNG" gives ".png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace engine
