/*
 * Keeps the one installed UpdateHost that host() hands to the update code, and supplies the
 * default file copy and MD5 that a host may override.
 */
#include "core/update/UpdateHost.h"

#include <fstream>
#include <sstream>

#include "platform/base/Error.h"
#include "platform/engine/FileUtils.h"
#include "platform/kj/Downloader.h"

namespace core::update {

namespace {
// As a function-local static, the pointer is built on the first call, even when setHost runs
// during static initialisation.
std::shared_ptr<UpdateHost>& slot() {
  static std::shared_ptr<UpdateHost> h;
  return h;
}
}  // namespace

bool UpdateHost::copyPackagedFile(const std::string& name, const std::string& target) {
  std::string from = packagedFile(name);
  if (from.empty()) return false;
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty source sets failbit on bytes, not on in, so it is still written as an empty file.
  if (in.bad()) return false;
  // Written beside the target and renamed, each step checked, so the target
  // is never half written.
  return engine::FileUtils::getInstance()->writeStringToFile(std::move(bytes).str(), target);
}

std::string UpdateHost::fileMd5(const std::string& path) { return KJ::Downloader::fileMd5(path); }

UpdateHost& host() {
  if (!slot()) platform::raise("update host is not installed");
  return *slot();
}

bool hasHost() { return slot() != nullptr; }

void setHost(std::shared_ptr<UpdateHost> h) { slot() = std::move(h); }

}  // namespace core::update
