#include "core/update/UpdateHost.h"

#include <filesystem>

#include "platform/base/Error.h"
#include "platform/kj/Downloader.h"

namespace core::update {

namespace {
std::shared_ptr<UpdateHost>& slot() {
  static std::shared_ptr<UpdateHost> h;
  return h;
}
}  // namespace

bool UpdateHost::copyPackagedFile(const std::string& name, const std::string& target) {
  std::string from = packagedFile(name);
  if (from.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path to(target);
  if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
  // Copied beside the target and renamed, so the target is never half written.
  fs::path tmp = to;
  tmp += ".part";
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, to, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

std::string UpdateHost::fileMd5(const std::string& path) { return KJ::Downloader::fileMd5(path); }

UpdateHost& host() {
  if (!slot()) platform::raise("update host is not installed");
  return *slot();
}

bool hasHost() { return slot() != nullptr; }

void setHost(std::shared_ptr<UpdateHost> h) { slot() = std::move(h); }

}  // namespace core::update
