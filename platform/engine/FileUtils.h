// File access of the client: the writable path, the resource search paths and
// whole-file reads and writes. Relative names are looked up in the search
// paths in order; a relative search path is taken under the default resource
// root (the res/ folder that ships beside the binary). Thread-safe: worker
// threads (resource loads, downloads) use it too.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  // The folder the client may write to, ending in "/". Created when set.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // The default resource root, ending in "/".
  std::string getDefaultResourceRootPath() const;
  void setDefaultResourceRootPath(const std::string& path);

  std::vector<std::string> getSearchPaths() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  // Adds a folder to the search paths, at the front when asked.
  void addSearchPath(const std::string& path, bool front = false);
  // Back to the default: the resource root alone.
  void resetSearchPaths();

  // The full path of the first match in the search paths; an absolute name is
  // returned unchanged. "" when nothing matches.
  std::string fullPathForFilename(const std::string& filename) const;
  // Forgets the remembered look-ups (after files were added or removed).
  void purgeCachedEntries();

  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;
  static bool isAbsolutePath(const std::string& path);
  // Size in bytes, -1 when there is no such file.
  std::int64_t getFileSize(const std::string& filename) const;

  // The whole file ("" when missing); names resolve through the search paths.
  std::string getStringFromFile(const std::string& filename) const;
  // Like getStringFromFile, but tells a missing file from an empty one.
  bool readFile(const std::string& filename, std::string& out) const;

  // Writes the whole file at a full path, creating missing folders. The file
  // is replaced atomically (temporary file, then rename), so a crash leaves
  // either the old file or the new one, never a mix.
  bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

  // Test hook: the next writeStringToFile stops after `bytes` bytes of the
  // temporary file and fails as if the process had died there.
  static void interruptNextWriteForTests(long bytes);

  bool createDirectory(const std::string& path) const;
  bool removeDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
  bool renameFile(const std::string& dir, const std::string& oldName, const std::string& newName) const;
  // Copies a file (replacing the target atomically).
  bool copyFile(const std::string& from, const std::string& to) const;
  // Names of the entries of a folder (full paths; folders end in "/").
  std::vector<std::string> listFiles(const std::string& dir) const;
  static std::string getFileExtension(const std::string& path);

 private:
  FileUtils();
  static std::string withSlash(std::string path);
  std::string resolveSearchPath(const std::string& p) const;

  mutable std::mutex mutex_;
  std::string writablePath_;
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

}  // namespace engine
