// Resource groups: folders (or archives) mounted so that files are found by
// their relative names. Groups are searched newest first, so a mounted update
// folder overrides what ships with the client.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class ResourceGroupManager {
 public:
  static constexpr const char* FileSystemKind = "FileSystem";
  static constexpr const char* ArchiveKind = "Archive";

  // Reads one member of an archive file; nothing when it lacks the member.
  using ArchiveReader = std::function<std::optional<std::string>(const std::string& archive, const std::string& member)>;

  static ResourceGroupManager& getSingleton();

  // Mounts `path` as a group of `kind`. A "FileSystem" group is a folder; an
  // "Archive" group is a folder in the package layout or an archive file read
  // through the installed archive reader. False (and an error line) for an
  // unknown kind, a missing path, or an archive file without a reader.
  bool loadResourceGroup(const std::string& path, const std::string& kind);
  bool unloadResourceGroup(const std::string& path);
  bool isLoaded(const std::string& path) const;
  void setArchiveReader(ArchiveReader reader) { archiveReader_ = std::move(reader); }

  // A file by relative name: the full path in the newest folder group that has
  // it. Names that are absolute or climb out with ".." are never resolved.
  std::optional<std::string> findFile(const std::string& name) const;
  // The bytes of a file by relative name, from folder and archive groups.
  std::optional<std::string> readFile(const std::string& name) const;

  struct Group {
    std::string path;
    std::string kind;
    bool archiveFile = false;
  };
  const std::vector<Group>& groups() const { return groups_; }
  // Unmounts everything (tests).
  void clear() { groups_.clear(); }

  // True when `name` is relative and stays inside the folder it names.
  static bool isSafeRelativeName(const std::string& name);

 private:
  std::vector<Group> groups_;
  ArchiveReader archiveReader_;
};

}  // namespace qv
