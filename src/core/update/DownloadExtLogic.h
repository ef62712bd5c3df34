// The split-package downloader: fetches the resources left out of the install
// package (sprite sheets, map tiles, UI pictures, voice recordings) while the
// game runs, on demand before map tiles before the background list, through
// two download slots of the one native downloader. What arrives is recorded
// in the split-package client map.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "platform/kj/Downloader.h"

namespace core::update {

class DownloadExtLogic {
 public:
  // A general completion callback, registered under an owner key (the
  // requester) that also removes it.
  using Callback = std::function<void(const std::string& path)>;

  struct Record {
    std::string md5;
    int64_t size = 0;
    int retryTime = 0;
    bool tileMap = false;
    std::string filename;  // a tile's map folder
  };

  static DownloadExtLogic& instance();

  // (all present, missing paths in the order given).
  std::pair<bool, std::vector<std::string>> isLoad(const std::vector<std::string>& paths) const;
  void addDown(const std::vector<std::string>& paths, Callback callback = nullptr, const void* owner = nullptr);
  void removeCallback(const void* owner);
  void addAllDown(std::vector<std::string> paths);
  void clearAllDown() { allloadFiles_.clear(); }
  // Only this callback for this folder afterwards; none when folder is nullopt.
  void setMapCallback(std::optional<std::string> folder, Callback callback);
  void downExitMapFile(const std::string& file, Callback callback, const void* owner);
  void downYuyinFile(const std::string& localPath, const std::string& url);
  void downUIFile(const std::string& path, core::Value node);
  static std::string addVersionParam(const std::string& url, const std::string& v) { return url + "?v=" + v; }

  // Consumers of voice files and UI pictures (chat and the UI utilities).
  void setVoiceHandler(std::function<void(const std::string& localPath)> fn) { voiceHandler_ = std::move(fn); }
  void setUiImageHandler(std::function<void(const std::string& path, const core::Value& node)> fn) {
    uiHandler_ = std::move(fn);
  }

  // Whether the last fetch of the split-package server map failed.
  bool exitMapFetchFailed() const { return exitMapFailed_; }

  // The base address: DownLoadURL followed by "ios/" or "android/".
  std::string baseUrl();

  // Seen by tests.
  int downNum() const { return downNum_; }
  bool isInit() const { return isinit_; }
  const std::set<std::string>& downloadFiles() const { return downloadFiles_; }
  const std::map<std::string, Record>& maploadFiels() const { return maploadFiels_; }
  const std::vector<std::string>& allloadFiles() const { return allloadFiles_; }
  const std::map<std::string, Record>& downFileInfo() const { return downFileInfo_; }
  const std::map<std::string, Record>& failFiles() const { return failFiles_; }
  const std::map<std::string, int64_t>& mapTileList() const { return mapTileList_; }
  // Seconds the next retry of failed files waits (grows while they keep failing).
  double retryDelay() const { return retryDelay_; }
  // Seconds after a recorded file within which the client map is written.
  static constexpr double kMapWriteDelay = 1.0;
  bool retryPending() const { return retryTimer_ != 0; }

  ~DownloadExtLogic();

 private:
  // While the hot update has the native downloader, the call is made again
  // a little later (true); otherwise false.
  bool deferWhileHotUpdate(std::function<void()> again);
  void initDown();
  void tryStart();
  void startPass();
  void downLoadOne();
  void addDownFile(const std::string& path);
  void onDownload(const KJ::DownloadReport& report);
  void checkDownAll();
  void requeueFailed();
  void callGeneral(const std::string& path);
  // Writes the client map soon after a file is recorded, so what arrived is
  // known after a restart of the client even when the batch never ended.
  void scheduleMapWrite();
  std::string packagePath() const;

  std::set<std::string> downloadFiles_;
  std::map<std::string, Record> maploadFiels_;
  std::vector<std::string> allloadFiles_;
  std::map<std::string, Record> downFileInfo_;
  std::map<std::string, Record> failFiles_;
  int downNum_ = 2;
  std::map<std::string, int64_t> mapTileList_;
  std::vector<std::pair<const void*, Callback>> downCallbacks_;
  std::optional<std::pair<std::string, Callback>> mapCallback_;
  std::set<std::string> downYuYinInfo_;
  std::map<std::string, std::pair<std::string, core::Value>> downUIInfo_;
  bool isinit_ = false;
  std::optional<std::string> baseUrl_;
  std::function<void(const std::string&)> voiceHandler_;
  std::function<void(const std::string&, const core::Value&)> uiHandler_;
  bool exitMapFailed_ = false;
  double retryDelay_ = 2;
  int64_t retryTimer_ = 0;
  int64_t writeTimer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace core::update
