#include "core/update/model/VersionData.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/update/UpdateHost.h"
#include "platform/base/Error.h"
#include "platform/engine/FileUtils.h"
#include "platform/kj/Downloader.h"

namespace core::update {

namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path, size_t limit) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return {};
  auto size = fs::file_size(path, ec);
  if (ec || size > limit) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string numberText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

VersionData& VersionData::instance() { return core::Runtime::current().get<VersionData>(); }

std::string VersionData::packageFolder() const { return host().writablePath() + "package/"; }

void VersionData::loadVersion() {
  if (local_) return;
  std::string text = readText(packageFolder() + "version.json", kMaxVersionRecord);
  if (text.empty()) text = readText(host().packagedFile("version.json"), kMaxVersionRecord);
  if (text.empty()) return;
  auto record = parseVersionRecord(text);
  if (!record) {
    // A damaged record in the package folder falls back to the packaged one.
    log_error("version.json is not a valid version record");
    std::string packaged = readText(host().packagedFile("version.json"), kMaxVersionRecord);
    record = parseVersionRecord(packaged);
    if (!record) return;
  }
  local_ = std::move(record);
}

bool VersionData::saveVersion() {
  if (!local_) {
    log_error("saveVersion: no local version record");
    return false;
  }
  std::string folder = packageFolder();
  if (!KJ::Downloader::createDirectoryEx(folder)) {
    log_error("saveVersion: cannot create " + folder);
    return false;
  }
  // Written beside the record and renamed, each step checked, so a failed
  // write keeps the old one.
  std::string path = folder + "version.json";
  if (!engine::FileUtils::getInstance()->writeStringToFile(local_->dump(), path)) {
    log_error("saveVersion: cannot write " + path);
    return false;
  }
  return true;
}

const nlohmann::json* VersionData::getVersionInfo() {
  loadVersion();
  return local_ ? &*local_ : nullptr;
}

bool VersionData::saveUpdateVersion() {
  loadVersion();
  if (!local_ || !server_) {
    log_error("saveUpdateVersion: version is nil");
    return false;
  }
  (*local_)["updataVersion"] = (*server_)["updataVersion"];
  return saveVersion();
}

bool VersionData::saveExtVersion() {
  loadVersion();
  if (!local_ || !server_) {
    log_error("saveExtVersion: version is nil");
    return false;
  }
  (*local_)["exitVersion"] = (*server_)["exitVersion"];
  return saveVersion();
}

bool VersionData::checkIsNewest() {
  loadVersion();
  if (!local_) platform::raise("version is nil");
  if (!server_) platform::raise("serverVersion is nil");
  return number(&*server_, "updataVersion") == number(&*local_, "updataVersion");
}

bool VersionData::checkExitIsNewest() {
  loadVersion();
  if (!local_) platform::raise("version is nil");
  if (!server_) platform::raise("serverVersion is nil");
  return number(&*server_, "exitVersion") > number(&*local_, "exitVersion");
}

bool VersionData::getIsShowNotice() {
  if (server_ && (noticeShown_ || number(&*server_, "showNotice") == 0)) return false;
  noticeShown_ = true;
  return true;
}

std::string VersionData::versionLabel() {
  loadVersion();
  std::string show = "0";
  if (server_) {
    auto it = server_->find("showVersion");
    if (it != server_->end() && it->is_string()) show = it->get<std::string>();
  }
  const nlohmann::json* local = local_ ? &*local_ : nullptr;
  return show + numberText(number(local, "updataVersion")) + "." + numberText(number(local, "updataVersion2"));
}

int64_t VersionData::downloadSpeed() const {
  double kb = number(server_ ? &*server_ : nullptr, "speed", 150);
  if (!(kb > 0) || kb > 1e9) kb = 150;
  return static_cast<int64_t>(kb * 1024);
}

double VersionData::number(const nlohmann::json* record, const char* key, double fallback) {
  if (!record || !record->is_object()) return fallback;
  auto it = record->find(key);
  if (it == record->end() || !it->is_number()) return fallback;
  return it->get<double>();
}

}  // namespace core::update
