/*
 * Runs a content update in three steps that follow each other: checkVersion fetches the version
 * record, diffAllFile downloads the server's file map and lists the entries whose MD5 differs from
 * the client map, and startDownload fetches that list in passes. Results arrive through callbacks,
 * and running_ makes diffAllFile and startDownload raise while another step is under way.
 * Transfers share one KJ::Downloader with the split download, so a step waits while that one is
 * initialised and destroys the instance when done. Delayed calls test alive_ and generation_
 * before they touch the object.
 */
#include "core/update/HotUpdateLogic.h"

#include "core/update/DownloadExtLogic.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/update/UpdateHost.h"
#include "core/update/model/ContentPath.h"
#include "core/update/model/FileMapDb.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"

namespace core::update {

namespace {

// Gives a JSON number as text, without a fraction when it is whole: dump() would print the float
// 1012.0 as "1012.0", while the cast gives "1012". Below 1e15 a double holds whole numbers exactly
// and fits int64_t. A value that is no number makes get<double>() throw.
std::string numberText(const nlohmann::json& v) {
  if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
  double d = v.get<double>();
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
  return v.dump();
}

}  // namespace

HotUpdateLogic::HotUpdateLogic() {
  // host() raises when no host is installed, so setHost must run before this object is built.
  updateUrl = host().updateUrl();
  packagePath = host().writablePath() + "package/";
  versionCode_ = std::to_string(static_cast<int64_t>(platform::clocks().wallSeconds()));
}

HotUpdateLogic::~HotUpdateLogic() {
  *alive_ = false;
  // host() raises without a host, which must not happen in a destructor, hence the hasHost() test.
  if (pendingHandover_ != 0 && hasHost()) host().cancelDelay(pendingHandover_);
}

HotUpdateLogic& HotUpdateLogic::instance() { return core::Runtime::current().get<HotUpdateLogic>(); }

std::string HotUpdateLogic::serverMapName() const { return host().isIos() ? "sfileMapIOS.db" : "sfileMap.db"; }

// For url "a/b.png", value "9f" and version code 1012 the result is "a/b.png?v=9f&version=1012";
// the url must not carry a query yet.
std::string HotUpdateLogic::addVersionParam(const std::string& url, const std::string& value) const {
  return url + "?v=" + value + "&version=" + versionCode_;
}

void HotUpdateLogic::checkVersion(VersionCallback callback) {
  versionCallback_ = std::move(callback);
  running_ = true;
  sendVersionRequest();
}

// checkVersion leaves the retry count alone, so retries spent by an earlier check stay spent until
// this clears them. Without a callback the stored one is kept.
void HotUpdateLogic::resetCheckVerRetyrTimes(VersionCallback callback) {
  versionRetries_ = 0;
  if (callback) versionCallback_ = std::move(callback);
}

void HotUpdateLogic::sendVersionRequest() {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%.4f", platform::clocks().wallSeconds());
  // Time plus a random number makes nearly every request URL different, so a cache keyed by URL
  // does not answer with an old record.
  std::string value = std::string(stamp) + std::to_string(platform::random().integer(1, 65536));
  std::string url = addVersionParam(updateUrl + VersionData::instance().getVersionPath(), value);
  std::weak_ptr<bool> alive = alive_;
  versionWaiting_ = true;
  host().httpGet(url, [this, alive](int status, const std::string& body) {
    if (alive.expired()) return;
    versionWaiting_ = false;
    onVersionAnswer(status, body);
  });
}

void HotUpdateLogic::onVersionAnswer(int status, const std::string& body) {
  auto& version = VersionData::instance();
  if (version.getServerVersionInfo()) return;
  running_ = false;
  // A copy, so a callback that calls checkVersion again can replace versionCallback_ without
  // destroying the function being run.
  auto callback = versionCallback_;
  if (status != 200) {
    // With a limit of 3 and a fresh count, a check sends at most four requests before it reports
    // code 1.
    if (versionRetries_ < kMaxVersionRetries) {
      ++versionRetries_;
      running_ = true;
      sendVersionRequest();
    } else if (callback) {
      callback(false, false, 1);
    }
    return;
  }
  int code = 0;
  auto record = parseVersionRecord(body, &code);
  if (!record) {
    if (callback) callback(false, false, code);
    return;
  }
  version.setServerVersionInfo(*record);
  version.loadVersion();
  bool newest = version.checkIsNewest();
  versionCode_ = numberText((*record)["updataVersion"]);
  if (callback) callback(true, newest, 0);
}

void HotUpdateLogic::diffAllFile(DiffCallback callback) {
  auto* server = VersionData::instance().getServerVersionInfo();
  if (!server) platform::raise("checkVersion before");
  if (running_) platform::raise("diffAllFile: a step is running");
  if (splitDownloaderBusy()) {
    running_ = true;
    uint64_t generation = generation_;
    std::weak_ptr<bool> alive = alive_;
    pendingWait_ = host().delay(kDownloaderWait, [this, alive, generation, callback] {
      if (alive.expired() || generation != generation_) return;
      pendingWait_ = 0;
      // diffAllFile raises while running_ is set, so the flag that held off other steps during the
      // wait has to drop first.
      running_ = false;
      diffAllFile(callback);
    });
    return;
  }
  downloadList_.clear();
  missingTiles_.clear();
  totalBytes_ = totalFiles_ = 0;
  holding_ = true;
  auto* d = KJ::Downloader::getInstance();
  d->setSpeed(kSpeed);
  FileMd5Data::instance().loadUpdateDB();
  running_ = true;
  std::string name = serverMapName();
  std::string local = packagePath + name;
  d->pushFile(local, addVersionParam(updateUrl + name, numberText((*server)["updataVersion"])));
  std::weak_ptr<bool> alive = alive_;
  d->registerScriptHandler([this, alive, callback, local](const KJ::DownloadReport& r) {
    if (alive.expired() || r.status != 1 || r.filename != local) return;
    onServerMap(r, callback);
  });
  d->start();
}

void HotUpdateLogic::onServerMap(const KJ::DownloadReport& r, const DiffCallback& callback) {
  // Ends the step before calling back: running_ is clear by then, so startDownload does not raise
  // when called from the callback. A failed read drops the list, since rows handed over before the
  // error are already in it.
  auto finish = [&](bool ok) {
    releaseDownloader();
    running_ = false;
    if (!ok) {
      downloadList_.clear();
      totalBytes_ = totalFiles_ = 0;
    }
    if (callback) callback(ok, ok ? totalBytes_ : 0, ok ? totalFiles_ : 0);
  };
  if (!r.ret) return finish(false);
  const auto& maps = FileMd5Data::instance();
  bool read = readFileMapFile(r.filename, [&](const std::string& path, const FileMapEntry& e) {
    // An unknown path gives an empty string, which no accepted row carries because isSafeTag
    // refuses it, so new files count as changed.
    if (e.md5 == maps.getFileMd5(path)) return;
    if (isTileFolder(path) && e.row > 0 && e.col > 0) {
      for (int64_t row = 0; row < e.row; ++row) {
        for (int64_t col = 0; col < e.col; ++col) {
          // A folder of 2 rows and 3 columns with size 600 becomes six items, 0_0.jpg to 1_2.jpg,
          // each holding the folder's tag and its full 600 bytes; totalFiles_ grows by 6, but
          // totalBytes_ by 600 once.
          downloadList_[tilePath(path, row, col)] = DownloadItem{e.md5, e.size, 0, true, path};
          ++totalFiles_;
        }
      }
      totalBytes_ += e.size;
      missingTiles_[path] = e.row * e.col;
    } else {
      downloadList_[path] = DownloadItem{e.md5, e.size, 0, false, ""};
      totalBytes_ += e.size;
      ++totalFiles_;
    }
  });
  finish(read);
}

void HotUpdateLogic::startDownload(DownloadCallback callback, ProgressCallback progress) {
  if (running_) platform::raise("startDownload: a step is running");
  downloadCallback_ = std::move(callback);
  progressCallback_ = std::move(progress);
  if (downloadList_.empty()) {
    auto cb = downloadCallback_;
    if (cb) cb(true, {});
    return;
  }
  runPass();
}

void HotUpdateLogic::runPass() {
  filesDone_ = 0;
  failed_.clear();
  running_ = true;
  bytesDone_ = 0;
  if (splitDownloaderBusy()) {
    uint64_t generation = generation_;
    std::weak_ptr<bool> alive = alive_;
    pendingWait_ = host().delay(kDownloaderWait, [this, alive, generation] {
      if (alive.expired() || generation != generation_) return;
      pendingWait_ = 0;
      runPass();
    });
    return;
  }
  holding_ = true;
  auto* d = KJ::Downloader::getInstance();
  d->setSpeed(kSpeed);
  std::weak_ptr<bool> alive = alive_;
  d->registerScriptHandler([this, alive](const KJ::DownloadReport& r) {
    if (!alive.expired()) onFileReport(r);
  });
  uint64_t generation = generation_;
  for (const auto& [path, item] : downloadList_) {
    std::string local = confinedPath(packagePath, path);
    if (local.empty()) {
      log_error("hot update: refused path", path.substr(0, 80));
      continue;
    }
    std::string url = addVersionParam(updateUrl + path, item.md5);
    // A tile's md5 is the version tag of its folder, not a hash of its own bytes, so it is not
    // handed over for tiles.
    std::string md5 = item.tileMap ? "" : item.md5;
    // Each file gets its own delayed call, but only the last id is kept for cancelling; after
    // stopDownload the generation test stops the others from pushing files.
    pendingHandover_ = host().delay(0.1, [this, alive, generation, local, url, md5] {
      if (alive.expired() || generation != generation_ || !KJ::Downloader::hasInstance()) return;
      KJ::Downloader::getInstance()->pushFile(local, url, md5);
    });
  }
  d->start();
}

void HotUpdateLogic::onFileReport(const KJ::DownloadReport& r) {
  auto progress = progressCallback_;
  if (r.status == 0) {
    if (progress) progress(bytesDone_, totalBytes_, filesDone_, totalFiles_);
    return;
  }
  // The list is keyed by content path: with the package folder cut off,
  // ".../package/map/7/front/0_1.jpg" becomes "map/7/front/0_1.jpg".
  std::string path = r.filename.compare(0, packagePath.size(), packagePath) == 0 ? r.filename.substr(packagePath.size())
                                                                                 : r.filename;
  auto it = downloadList_.find(path);
  if (it == downloadList_.end()) {
    if (progress) progress(bytesDone_, totalBytes_, filesDone_, totalFiles_);
    return;
  }
  DownloadItem& item = it->second;
  bool ok = r.ret;
  // The bytes on disk are hashed here once more; a wrong file is deleted and then takes the same
  // retry branch as a failed transfer.
  if (ok && !item.tileMap && host().fileMd5(r.filename) != item.md5) {
    ok = false;
    std::error_code ec;
    std::filesystem::remove(r.filename, ec);
  }
  if (!ok && (r.md5Mismatch || r.ret)) release_print("md5 file failed:", r.filename);
  if (ok) {
    ++filesDone_;
    // item refers into the map, so it is copied before erase ends its life.
    DownloadItem done = item;
    downloadList_.erase(it);
    if (done.tileMap) {
      bytesDone_ += r.size;
      auto m = missingTiles_.find(done.filename);
      // The folder's tag is recorded only when its last tile arrives. Recorded earlier, the next
      // diffAllFile would find it equal and skip the missing tiles.
      if (m != missingTiles_.end() && --m->second == 0) {
        missingTiles_.erase(m);
        FileMd5Data::instance().updateFileMd5(done.filename, done.md5, done.size);
      }
    } else {
      bytesDone_ += done.size;
      FileMd5Data::instance().updateFileMd5(path, done.md5, done.size);
    }
  } else if (item.retryTime < kMaxFileRetries) {
    KJ::Downloader::getInstance()->pushFile(r.filename, addVersionParam(updateUrl + path, item.md5),
                                            item.tileMap ? "" : item.md5);
    // The count runs from 0 to 3, so the first pass makes up to four attempts; with three extra
    // passes of one attempt each, a file is tried at most seven times.
    ++item.retryTime;
  } else {
    failed_[path] = item;
    downloadList_.erase(it);
  }
  if (progress) progress(bytesDone_, totalBytes_, filesDone_, totalFiles_);
  if (!downloadList_.empty()) return;

  releaseDownloader();
  running_ = false;
  downloadList_ = std::move(failed_);
  failed_.clear();
  recomputeTotals();
  auto callback = downloadCallback_;
  if (totalBytes_ == 0) {
    downloadList_.clear();
    totalFiles_ = 0;
    if (callback) callback(true, {});
  } else if (downloadPasses_ < kMaxExtraPasses) {
    // The items keep their retry counts: a file that used up its retries in
    // an earlier pass gets a single attempt in each extra pass.
    ++downloadPasses_;
    runPass();
  } else if (callback) {
    callback(false, downloadList_);
  }
}

bool HotUpdateLogic::splitDownloaderBusy() const {
  auto& rt = core::Runtime::current();
  return rt.has<DownloadExtLogic>() && rt.get<DownloadExtLogic>().isInit();
}

void HotUpdateLogic::releaseDownloader() {
  KJ::Downloader::destroyInstance();
  holding_ = false;
}

// Counts a folder's size once however many of its tiles remain: three tiles left of a 600-byte
// folder give 3 files and 600 bytes.
void HotUpdateLogic::recomputeTotals() {
  totalBytes_ = totalFiles_ = 0;
  std::map<std::string, bool> folders;
  for (const auto& [p, i] : downloadList_) {
    ++totalFiles_;
    if (i.tileMap) {
      if (!folders[i.filename]) totalBytes_ += i.size;
      folders[i.filename] = true;
    } else {
      totalBytes_ += i.size;
    }
  }
}

void HotUpdateLogic::stopDownload() {
  if (pendingHandover_ != 0) host().cancelDelay(pendingHandover_);
  pendingHandover_ = 0;
  if (pendingWait_ != 0) host().cancelDelay(pendingWait_);
  pendingWait_ = 0;
  // Waits and handovers already scheduled captured the old value and return without effect.
  ++generation_;
  // A split download running meanwhile keeps its instance.
  if (holding_ || !splitDownloaderBusy()) releaseDownloader();
  downloadList_.clear();
  failed_.clear();
  missingTiles_.clear();
  totalBytes_ = totalFiles_ = 0;
  // A version request still waiting for its answer stays running, so the
  // controller can take it over instead of sending a second one.
  running_ = versionWaiting_;
}

}  // namespace core::update
