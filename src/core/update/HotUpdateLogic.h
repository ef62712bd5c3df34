// The work of the hot update, one step at a time: the version request, the
// comparison of the hot-update server map with the client map, and the
// download of what changed (each file checked against its MD5, recorded as it
// arrives, failures retried).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/kj/Downloader.h"

namespace core::update {

struct DownloadItem {
  std::string md5;
  int64_t size = 0;
  int retryTime = 0;
  bool tileMap = false;
  std::string filename;  // a tile's folder
};

using DownloadList = std::map<std::string, DownloadItem>;

class HotUpdateLogic {
 public:
  // (true, newest, 0) or (false, false, code 1/2/3).
  using VersionCallback = std::function<void(bool ok, bool newest, int code)>;
  // (ok, total bytes, total files).
  using DiffCallback = std::function<void(bool ok, int64_t totalBytes, int64_t totalFiles)>;
  // (ok, failed files).
  using DownloadCallback = std::function<void(bool ok, const DownloadList& failed)>;
  // (bytes done, total bytes, files done, total files).
  using ProgressCallback = std::function<void(int64_t, int64_t, int64_t, int64_t)>;

  static constexpr int kMaxVersionRetries = 3;
  static constexpr int kMaxFileRetries = 3;
  static constexpr int kMaxExtraPasses = 3;
  static constexpr int64_t kSpeed = 2000 * 1024;

  HotUpdateLogic();
  ~HotUpdateLogic();
  static HotUpdateLogic& instance();

  void checkVersion(VersionCallback callback);
  void resetCheckVerRetyrTimes(VersionCallback callback = nullptr);
  void diffAllFile(DiffCallback callback);
  void startDownload(DownloadCallback callback, ProgressCallback progress);
  bool isRunning() const { return running_; }
  // Whether a step has the native downloader (the split downloader waits
  // meanwhile); a step waits while the split downloader has it.
  bool holdsDownloader() const { return holding_; }
  static constexpr double kDownloaderWait = 0.2;
  void stopDownload();
  std::string addVersionParam(const std::string& url, const std::string& value) const;

  std::string updateUrl;
  std::string packagePath;

  // Seen by tests and the view.
  const DownloadList& downloadList() const { return downloadList_; }
  int64_t totalBytes() const { return totalBytes_; }
  int64_t totalFiles() const { return totalFiles_; }
  int versionRetries() const { return versionRetries_; }
  int downloadPasses() const { return downloadPasses_; }
  const std::string& versionCode() const { return versionCode_; }
  std::string serverMapName() const;

 private:
  void sendVersionRequest();
  void onVersionAnswer(int status, const std::string& body);
  void onServerMap(const KJ::DownloadReport& r, const DiffCallback& callback);
  void runPass();
  void onFileReport(const KJ::DownloadReport& r);
  void recomputeTotals();
  bool splitDownloaderBusy() const;
  void releaseDownloader();

  bool running_ = false;
  bool versionWaiting_ = false;
  VersionCallback versionCallback_;
  int versionRetries_ = 0;
  std::string versionCode_;
  DownloadList downloadList_;
  int64_t totalBytes_ = 0;
  int64_t totalFiles_ = 0;
  int64_t filesDone_ = 0;
  int64_t bytesDone_ = 0;
  DownloadList failed_;
  std::map<std::string, int64_t> missingTiles_;
  int downloadPasses_ = 0;
  int64_t pendingHandover_ = 0;
  int64_t pendingWait_ = 0;
  bool holding_ = false;
  uint64_t generation_ = 0;
  DownloadCallback downloadCallback_;
  ProgressCallback progressCallback_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace core::update
