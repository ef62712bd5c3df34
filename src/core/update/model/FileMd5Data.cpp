/*
 * Holds what the client already has: update_ mirrors the SQLite client map of the hot update,
 * while exitClient_, exitServer_ and loadedUi_ serve the split download. updateFileMd5 records
 * each arrival; hot-update entries go to the database at once, split entries stay in memory until
 * saveMD5 flushes them to a text map. loadExitDB starts the fetch of the split server map, and
 * downExitDb completes it by loading the maps. Working files live in the package folder and are
 * copied from packaged ones when absent.
 */
#include "core/update/model/FileMd5Data.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/UpdateHost.h"
#include "core/update/model/ContentPath.h"
#include "core/update/model/FileMapDb.h"
#include "core/update/model/TextFileMap.h"
#include "core/update/model/VersionData.h"
#include "platform/base/Error.h"
#include "platform/engine/FileUtils.h"
#include "platform/kj/Downloader.h"

namespace core::update {

namespace fs = std::filesystem;

namespace {

bool readWhole(const std::string& path, std::string& out, size_t limit) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  auto size = fs::file_size(path, ec);
  // The size is tested before reading, so an oversized file is not pulled into memory.
  if (ec || size > limit) return false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

// Written beside the file and renamed, each step checked: the old file stays
// until the new one is whole and on disk.
bool writeWhole(const std::string& path, const std::string& text) {
  return engine::FileUtils::getInstance()->writeStringToFile(text, path);
}

}  // namespace

FileMd5Data& FileMd5Data::instance() { return core::Runtime::current().get<FileMd5Data>(); }

std::string FileMd5Data::packagePath() const { return host().writablePath() + "package/"; }

void FileMd5Data::init() {
  if (host().isUpdate()) loadDBFileMap();
}

void FileMd5Data::loadDBFileMap() {
  std::string folder = packagePath();
  KJ::Downloader::createDirectoryEx(folder);
  std::error_code ec;
  // An existing client map is left alone, because it records files that earlier updates brought
  // in.
  if (fs::exists(folder + kClientDb, ec)) return;
  if (!host().copyPackagedFile(kClientDb, folder + kClientDb)) platform::raise("cannot copy cfileMap.db to the package folder");
}

void FileMd5Data::loadUpdateDB() {
  std::string path = packagePath() + kClientDb;
  std::error_code ec;
  if (!fs::exists(path, ec)) loadDBFileMap();
  auto db = std::make_unique<core::Sqlite>();
  db->open(path);
  int refused = 0;
  // Rows are laid over what update_ already holds. A database without a readable fileMap is logged
  // but not fatal: paths missing from update_ then count as changed.
  if (!readFileMapRows(db->db, [this](const std::string& p, const FileMapEntry& e) { update_[p] = e; }, &refused)) {
    log_error("cfileMap.db holds no file map");
  }
  // Handed over last, so an exception from open leaves the previous connection in place.
  clientDb_ = std::move(db);
}

void FileMd5Data::loadExitDB() {
  if (!host().isUpdate()) return;
  DownloadExtLogic::instance().downExitMapFile(kExitDb, [](const std::string& name) {
    FileMd5Data::instance().downExitDb(name);
  }, &FileMd5Data::instance());
}

bool FileMd5Data::ensureWorkingCopy(const std::string& name) {
  std::string target = packagePath() + kTextMapFolder + name;
  std::error_code ec;
  // A working copy is kept as it is, since replacing it with the seed would lose the entries saved
  // to it.
  if (fs::exists(target, ec)) return true;
  return host().copyPackagedFile(std::string(kSeedFolder) + name, target);
}

void FileMd5Data::downExitDb(const std::string& name) {
  if (name != kExitDb) return;
  // A failed fetch keeps the local exitVersion, so the next start asks again.
  if (!DownloadExtLogic::instance().exitMapFetchFailed()) VersionData::instance().saveExtVersion();
  DownloadExtLogic::instance().removeCallback(this);

  exitServer_.clear();
  readFileMapFile(packagePath() + kExitDb, [this](const std::string& p, const FileMapEntry& e) { exitServer_[p] = e; });

  std::string folder = packagePath() + kTextMapFolder;
  KJ::Downloader::createDirectoryEx(folder);
  if (!ensureWorkingCopy(kExitMap)) platform::raise("cannot copy the seed of cexitfileMap");
  std::string text;
  readWhole(folder + kExitMap, text, kMaxTextMap);
  TextMapError err;
  auto entries = parseClientMap(text, &err);
  if (!entries) {
    log_error("cexitfileMap is damaged at", static_cast<int64_t>(err.offset), err.what);
  } else {
    for (auto& [p, e] : *entries) exitClient_[p] = e;
  }
  std::error_code ec;
  std::string delivered = packagePath() + kSeedFolder + kExitMap;
  // The delivered copy goes only when the working copy exists, so one copy of the map remains.
  if (fs::exists(delivered, ec) && fs::exists(folder + kExitMap, ec)) fs::remove(delivered, ec);

  if (!ensureWorkingCopy(kUiMap)) platform::raise("cannot copy the seed of cuifileMap");
  text.clear();
  readWhole(folder + kUiMap, text, kMaxTextMap);
  auto ui = parseUiSet(text, &err);
  if (!ui) {
    log_error("cuifileMap is damaged at", static_cast<int64_t>(err.offset), err.what);
  } else {
    loadedUi_.insert(ui->begin(), ui->end());
  }
}

// split picks the map: exitClient_ for split files, update_ for the hot update. An empty result
// means the path is unknown.
std::string FileMd5Data::getFileMd5(const std::string& path, bool split) const {
  const FileMap& m = split ? exitClient_ : update_;
  auto it = m.find(path);
  return it == m.end() ? std::string() : it->second.md5;
}

bool FileMd5Data::getExitIsDown(const std::string& path) const {
  auto s = exitServer_.find(path);
  std::string server = s == exitServer_.end() ? std::string() : s->second.md5;
  // A path in neither map compares empty with empty and counts as down; one that the server lists
  // and the client lacks does not.
  return getFileMd5(path, true) == server;
}

const FileMapEntry* FileMd5Data::getExitServerInfo(const std::string& path) const {
  auto it = exitServer_.find(path);
  return it == exitServer_.end() ? nullptr : &it->second;
}

void FileMd5Data::updateFileMd5(const std::string& path, const std::string& md5, int64_t size, bool split) {
  if (!isSafeContentPath(path) || !isSafeTag(md5)) {
    log_error("updateFileMd5: refused path", path.substr(0, 80));
    return;
  }
  if (split) {
    if (onSplitArrived_) onSplitArrived_(path, size);
    auto it = exitClient_.find(path);
    if (it != exitClient_.end()) {
      // Only the tag changes; size, row and col keep the values they were loaded with.
      it->second.md5 = md5;
    } else {
      exitClient_[path] = FileMapEntry{md5, size, 0, 0};
    }
    saveMD5();
    return;
  }
  if (!clientDb_) loadUpdateDB();
  auto it = update_.find(path);
  if (it != update_.end()) {
    it->second.md5 = md5;
    // Writing each arrival at once lets an interrupted update resume: the next diffAllFile finds
    // this MD5 equal and leaves the file out.
    clientDb_->excuteNonQuery("UPDATE fileMap SET md5 = ? WHERE filename = ?", {md5, path});
  } else {
    // row and col are 0 even for a tile folder, which is enough because onServerMap compares the
    // md5 alone.
    update_[path] = FileMapEntry{md5, size, 0, 0};
    clientDb_->excuteNonQuery("INSERT INTO fileMap VALUES(?, ?, ?, ?, ?)", {path, md5, size, 0, 0});
  }
}

bool FileMd5Data::saveMD5(bool flush) {
  if (!flush) {
    // Without flush the call only marks the map as changed, so many arrivals can share one write.
    dirty_ = true;
    return true;
  }
  if (!dirty_) return true;
  std::string folder = packagePath() + kTextMapFolder;
  KJ::Downloader::createDirectoryEx(folder);
  if (!writeWhole(folder + kExitMap, writeClientMap(exitClient_))) {
    log_error("cannot write cexitfileMap");
    // dirty_ stays set here, so the next flush tries the write again.
    return false;
  }
  dirty_ = false;
  return true;
}

// Changes memory only; saveUI writes the set.
void FileMd5Data::setLoadUI(const std::string& path) {
  if (isSafeContentPath(path)) loadedUi_.insert(path);
}

bool FileMd5Data::saveUI() {
  std::string folder = packagePath() + kTextMapFolder;
  KJ::Downloader::createDirectoryEx(folder);
  if (!writeWhole(folder + kUiMap, writeUiSet(loadedUi_))) {
    log_error("cannot write cuifileMap");
    return false;
  }
  return true;
}

}  // namespace core::update
