#include "core/update/DownloadExtLogic.h"

#include "core/update/HotUpdateLogic.h"

#include <algorithm>
#include <filesystem>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/update/UpdateHost.h"
#include "core/update/model/ContentPath.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"

namespace core::update {

namespace {
// Longest wait between two rounds of retrying failed files, in seconds.
constexpr double kMaxRetryDelay = 300;
constexpr double kFirstRetryDelay = 2;
}  // namespace

DownloadExtLogic& DownloadExtLogic::instance() { return core::Runtime::current().get<DownloadExtLogic>(); }

DownloadExtLogic::~DownloadExtLogic() {
  *alive_ = false;
  if (retryTimer_ != 0 && hasHost()) host().cancelDelay(retryTimer_);
  if (writeTimer_ != 0 && hasHost()) host().cancelDelay(writeTimer_);
}

void DownloadExtLogic::scheduleMapWrite() {
  if (writeTimer_ != 0) return;
  std::weak_ptr<bool> alive = alive_;
  writeTimer_ = host().delay(kMapWriteDelay, [this, alive] {
    if (alive.expired()) return;
    writeTimer_ = 0;
    FileMd5Data::instance().saveMD5(true);
  });
}

std::string DownloadExtLogic::packagePath() const { return host().writablePath() + "package/"; }

std::string DownloadExtLogic::baseUrl() {
  if (!baseUrl_) baseUrl_ = host().downloadUrl() + (host().isIos() ? "ios/" : "android/");
  return *baseUrl_;
}

std::pair<bool, std::vector<std::string>> DownloadExtLogic::isLoad(const std::vector<std::string>& paths) const {
  std::vector<std::string> missing;
  const auto& maps = FileMd5Data::instance();
  for (const auto& p : paths) {
    if (!maps.getExitIsDown(p)) missing.push_back(p);
  }
  return {missing.empty(), missing};
}

void DownloadExtLogic::addDown(const std::vector<std::string>& paths, Callback callback, const void* owner) {
  if (deferWhileHotUpdate([this, paths, callback, owner] { addDown(paths, callback, owner); })) return;
  if (callback) {
    auto it = std::find_if(downCallbacks_.begin(), downCallbacks_.end(),
                           [&](const auto& c) { return owner != nullptr && c.first == owner; });
    if (it != downCallbacks_.end()) {
      it->second = std::move(callback);
    } else {
      downCallbacks_.emplace_back(owner, std::move(callback));
    }
  }
  initDown();
  for (const auto& p : paths) {
    if (!downFileInfo_.count(p)) downloadFiles_.insert(p);
  }
  if (!downloadFiles_.empty()) tryStart();
}

void DownloadExtLogic::removeCallback(const void* owner) {
  if (!owner) return;
  // Later, so a callback that removes itself while callbacks run is not disturbed.
  std::weak_ptr<bool> alive = alive_;
  host().nextFrame([this, alive, owner] {
    if (alive.expired()) return;
    downCallbacks_.erase(std::remove_if(downCallbacks_.begin(), downCallbacks_.end(),
                                        [owner](const auto& c) { return c.first == owner; }),
                         downCallbacks_.end());
  });
}

void DownloadExtLogic::addAllDown(std::vector<std::string> paths) {
  allloadFiles_ = std::move(paths);
  if (allloadFiles_.empty()) return;
  if (deferWhileHotUpdate([this] { addAllDown(allloadFiles_); })) return;
  initDown();
  tryStart();
}

void DownloadExtLogic::setMapCallback(std::optional<std::string> folder, Callback callback) {
  if (!folder) {
    mapCallback_.reset();
    return;
  }
  mapCallback_ = std::make_pair(std::move(*folder), std::move(callback));
}

void DownloadExtLogic::downExitMapFile(const std::string& file, Callback callback, const void* owner) {
  auto& version = VersionData::instance();
  if (!version.getServerVersionInfo() || !version.checkExitIsNewest()) {
    exitMapFailed_ = false;
    if (callback) callback(file);
    return;
  }
  if (deferWhileHotUpdate([this, file, callback, owner] { downExitMapFile(file, callback, owner); })) return;
  if (callback) downCallbacks_.emplace_back(owner, std::move(callback));
  initDown();
  std::string exitVersion = version.getServerVersionInfo()->at("exitVersion").dump();
  KJ::Downloader::getInstance()->pushFile(packagePath() + file, addVersionParam(baseUrl() + file, exitVersion));
  KJ::Downloader::getInstance()->start();
}

void DownloadExtLogic::downYuyinFile(const std::string& localPath, const std::string& url) {
  if (deferWhileHotUpdate([this, localPath, url] { downYuyinFile(localPath, url); })) return;
  initDown();
  KJ::Downloader::getInstance()->pushFile(localPath, url);
  KJ::Downloader::getInstance()->start();
  downYuYinInfo_.insert(localPath);
}

void DownloadExtLogic::downUIFile(const std::string& path, core::Value node) {
  std::string local = confinedPath(packagePath(), path);
  if (local.empty()) {
    log_error("downUIFile: refused path", path.substr(0, 80));
    return;
  }
  if (deferWhileHotUpdate([this, path, node] { downUIFile(path, node); })) return;
  initDown();
  downUIInfo_[local] = {path, std::move(node)};
  KJ::Downloader::getInstance()->pushFile(local, baseUrl() + path);
  KJ::Downloader::getInstance()->start();
}

bool DownloadExtLogic::deferWhileHotUpdate(std::function<void()> again) {
  auto& rt = core::Runtime::current();
  if (!rt.has<HotUpdateLogic>() || !rt.get<HotUpdateLogic>().holdsDownloader()) return false;
  std::weak_ptr<bool> alive = alive_;
  host().delay(HotUpdateLogic::kDownloaderWait, [alive, again = std::move(again)] {
    if (!alive.expired()) again();
  });
  return true;
}

void DownloadExtLogic::initDown() {
  if (isinit_) return;
  isinit_ = true;
  auto* d = KJ::Downloader::getInstance();
  d->setSpeed(VersionData::instance().downloadSpeed());
  std::weak_ptr<bool> alive = alive_;
  d->registerScriptHandler([this, alive](const KJ::DownloadReport& r) {
    if (!alive.expired()) onDownload(r);
  });
}

void DownloadExtLogic::tryStart() {
  std::weak_ptr<bool> alive = alive_;
  host().nextFrame([this, alive] {
    if (!alive.expired()) startPass();
  });
}

void DownloadExtLogic::startPass() {
  if (downNum_ == 1 || downNum_ == 2) {
    downLoadOne();
    if (downNum_ == 2) downLoadOne();
  } else {
    downNum_ = 2;
  }
  if (isinit_) KJ::Downloader::getInstance()->start();
}

void DownloadExtLogic::downLoadOne() {
  if (!downloadFiles_.empty()) {
    std::string path = *downloadFiles_.begin();
    downloadFiles_.erase(downloadFiles_.begin());
    addDownFile(path);
  } else if (!maploadFiels_.empty()) {
    std::string path = maploadFiels_.begin()->first;
    addDownFile(path);
    maploadFiels_.erase(path);
  } else if (!allloadFiles_.empty()) {
    std::string path = allloadFiles_.back();
    allloadFiles_.pop_back();
    addDownFile(path);
  }
}

void DownloadExtLogic::addDownFile(const std::string& path) {
  const FileMapEntry* entry = FileMd5Data::instance().getExitServerInfo(path);
  auto tile = maploadFiels_.find(path);
  if (!entry && tile == maploadFiels_.end()) return;
  if (entry && entry->row != 0) {
    for (int64_t r = 0; r < entry->row; ++r) {
      for (int64_t c = 0; c < entry->col; ++c) {
        maploadFiels_[tilePath(path, r, c)] = Record{entry->md5, entry->size, 0, true, path};
      }
    }
    mapTileList_[path] = entry->row * entry->col;
    tryStart();
    return;
  }
  if (downFileInfo_.count(path)) {
    tryStart();
    return;
  }
  std::string local = confinedPath(packagePath(), path);
  if (local.empty()) {
    log_error("split download: refused path", path.substr(0, 80));
    return;
  }
  Record rec = entry ? Record{entry->md5, entry->size, 0, false, ""} : tile->second;
  rec.retryTime = 0;
  auto& stored = downFileInfo_[path] = rec;
  KJ::Downloader::getInstance()->pushFile(local, addVersionParam(baseUrl() + path, rec.md5),
                                          rec.tileMap ? "" : rec.md5);
  stored.retryTime = 1;
  --downNum_;
}

void DownloadExtLogic::callGeneral(const std::string& path) {
  auto callbacks = downCallbacks_;
  for (auto& c : callbacks) {
    if (c.second) c.second(path);
  }
}

void DownloadExtLogic::onDownload(const KJ::DownloadReport& report) {
  if (report.status != 1) return;
  const std::string& local = report.filename;
  if (downYuYinInfo_.erase(local)) {
    if (voiceHandler_) voiceHandler_(local);
    return;
  }
  auto ui = downUIInfo_.find(local);
  if (ui != downUIInfo_.end()) {
    auto pair = ui->second;
    downUIInfo_.erase(ui);
    if (uiHandler_) uiHandler_(pair.first, pair.second);
    FileMd5Data::instance().setLoadUI(pair.first);
    return;
  }
  std::string package = packagePath();
  std::string path = local.compare(0, package.size(), package) == 0 ? local.substr(package.size()) : local;
  auto it = downFileInfo_.find(path);
  if (it == downFileInfo_.end()) {
    if (path == FileMd5Data::kExitDb) exitMapFailed_ = !report.ret;
    callGeneral(path);
    checkDownAll();
    return;
  }
  Record rec = it->second;
  bool ok = report.ret;
  bool md5Failed = report.md5Mismatch;
  if (ok && !rec.tileMap && host().fileMd5(local) != rec.md5) {
    ok = false;
    md5Failed = true;
    std::error_code ec;
    std::filesystem::remove(local, ec);
  }
  if (md5Failed) {
    release_print("md5 file failed:", path);
    release_print("error md5 filepath:" + local);
    release_print("error md5 tempPath:" + std::filesystem::absolute(local).string());
  }
  if (ok) {
    retryDelay_ = kFirstRetryDelay;
    ++downNum_;
    downLoadOne();
    downFileInfo_.erase(path);
    std::string record;
    if (rec.tileMap) {
      auto count = mapTileList_.find(rec.filename);
      if (count != mapTileList_.end()) {
        if (--count->second <= 0) {
          mapTileList_.erase(count);
          record = rec.filename;
          if (mapCallback_ && mapCallback_->first == rec.filename && mapCallback_->second) mapCallback_->second("0");
        }
      }
      if (mapCallback_ && mapCallback_->first == rec.filename && mapCallback_->second) mapCallback_->second(path);
    } else {
      record = path;
    }
    if (!record.empty()) {
      FileMd5Data::instance().updateFileMd5(record, rec.md5, rec.size, true);
      scheduleMapWrite();
      callGeneral(record);
    }
  } else if (it->second.retryTime < 3) {
    KJ::Downloader::getInstance()->pushFile(local, addVersionParam(baseUrl() + path, rec.md5),
                                            rec.tileMap ? "" : rec.md5);
    ++it->second.retryTime;
  } else {
    failFiles_[path] = rec;
    downFileInfo_.erase(it);
    ++downNum_;
    downLoadOne();
  }
  checkDownAll();
}

void DownloadExtLogic::checkDownAll() {
  if (!downloadFiles_.empty() || !maploadFiels_.empty() || !allloadFiles_.empty() || !downFileInfo_.empty()) return;
  if (retryTimer_ != 0) return;  // failed files wait for their next round
  release_print("==============================>>download end");
  FileMd5Data::instance().saveMD5(true);
  if (failFiles_.empty()) {
    // Voice files and UI pictures still on their way keep the instance.
    if (KJ::Downloader::hasInstance() && KJ::Downloader::getInstance()->pending() > 0) return;
    KJ::Downloader::destroyInstance();
    isinit_ = false;
    return;
  }
  // Failed files are tried again after a pause that grows while they keep
  // failing (a server that is down is not asked again at once without end).
  std::weak_ptr<bool> alive = alive_;
  double wait = retryDelay_;
  retryDelay_ = std::min(kMaxRetryDelay, retryDelay_ * 2);
  retryTimer_ = host().delay(wait, [this, alive] {
    if (alive.expired()) return;
    retryTimer_ = 0;
    requeueFailed();
  });
}

void DownloadExtLogic::requeueFailed() {
  auto failed = std::move(failFiles_);
  failFiles_.clear();
  for (auto& [path, rec] : failed) {
    if (rec.tileMap) {
      // A tile has no entry of its own: it goes back with its record, so its
      // map folder can still complete.
      rec.retryTime = 0;
      maploadFiels_[path] = rec;
    } else {
      allloadFiles_.push_back(path);
    }
  }
  initDown();
  downLoadOne();
  KJ::Downloader::getInstance()->start();
}

}  // namespace core::update
