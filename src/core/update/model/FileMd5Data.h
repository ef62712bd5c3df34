// The client-side file maps: the hot-update client map ("cfileMap.db", kept
// open and updated one row per arrived file), the split-package client map
// (the text map cexitfileMap), the split-package server map
// ("sexitfileMap.db") and the loaded-UI set (the text map cuifileMap).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/Sqlite.h"
#include "core/update/model/FileMapEntry.h"

namespace core::update {

class FileMd5Data {
 public:
  static FileMd5Data& instance();

  // Names of the files in the package folder.
  static constexpr const char* kClientDb = "cfileMap.db";
  static constexpr const char* kExitDb = "sexitfileMap.db";
  static constexpr const char* kExitMap = "cexitfileMap";
  static constexpr const char* kUiMap = "cuifileMap";
  static constexpr const char* kSeedFolder = "res_common/";
  static constexpr const char* kTextMapFolder = "src/";

  void init();
  void loadDBFileMap();
  void loadUpdateDB();
  void loadExitDB();
  void downExitDb(const std::string& name);

  std::string getFileMd5(const std::string& path, bool split = false) const;
  bool getExitIsDown(const std::string& path) const;
  const FileMapEntry* getExitServerInfo(const std::string& path) const;
  const FileMap& exitClientMap() const { return exitClient_; }
  const FileMap& exitServerMap() const { return exitServer_; }
  const FileMap& updateMap() const { return update_; }
  // The split-package client map and server map, whole.
  std::pair<const FileMap&, const FileMap&> getExitInfo() const { return {exitClient_, exitServer_}; }

  void updateFileMd5(const std::string& path, const std::string& md5, int64_t size, bool split = false);
  // Without the flag marks the split-package client map dirty; with it writes
  // the map when dirty. False when a write failed.
  bool saveMD5(bool flush = false);
  bool isSplitMapDirty() const { return dirty_; }

  bool haveLoadUI(const std::string& path) const { return loadedUi_.count(path) != 0; }
  void setLoadUI(const std::string& path);
  bool saveUI();

  // The package folder (writable path + "package/").
  std::string packagePath() const;

  // Told of every split-package file that arrives (the download gift counts them).
  void setSplitArrivalListener(std::function<void(const std::string&, int64_t)> fn) {
    onSplitArrived_ = std::move(fn);
  }
  bool hasSplitArrivalListener() const { return static_cast<bool>(onSplitArrived_); }

 private:
  bool ensureWorkingCopy(const std::string& name);

  FileMap update_;
  std::unique_ptr<core::Sqlite> clientDb_;
  FileMap exitClient_;
  FileMap exitServer_;
  std::set<std::string> loadedUi_;
  bool dirty_ = false;
  std::function<void(const std::string&, int64_t)> onSplitArrived_;
};

}  // namespace core::update
