#include "qvgame/hotupdate/ClientUpdateHost.h"

#include <filesystem>
#include <memory>

#include "core/settings/Config.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpClient.h"
#include "platform/native/LuaUtil.h"

namespace game {

namespace {
std::string delayKey(int64_t id) { return "update.delay." + std::to_string(id); }
}  // namespace

ClientUpdateHost::~ClientUpdateHost() {
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

std::string ClientUpdateHost::writablePath() { return engine::FileUtils::getInstance()->getWritablePath(); }

std::string ClientUpdateHost::packagedFile(const std::string& name) {
  std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
#ifdef CLIENT_PACKAGED_DIR
  // Seeds the build makes (the client file map) lie beside the build.
  if (path.empty()) {
    std::error_code ec;
    std::filesystem::path built = std::filesystem::path(CLIENT_PACKAGED_DIR) / name;
    if (name.find("..") == std::string::npos && std::filesystem::is_regular_file(built, ec)) path = built.string();
  }
#endif
  return path;
}

bool ClientUpdateHost::copyPackagedFile(const std::string& name, const std::string& target) {
  // Found where packagedFile finds it (the build's own seeds included).
  const std::string source = packagedFile(name);
  return !source.empty() && LuaUtil::getInstance()->copyFilePkgToPackageDir(source, target);
}

std::string ClientUpdateHost::fileMd5(const std::string& path) { return LuaUtil::getInstance()->getRawFileMD5(path); }

void ClientUpdateHost::httpGet(const std::string& url, std::function<void(int, const std::string&)> done) {
  engine::network::HttpRequest req;
  req.type = engine::network::HttpRequest::Type::GET;
  req.url = url;
  req.callback = [done](const engine::network::HttpResponse& res) {
    if (done) done(res.succeed ? static_cast<int>(res.responseCode) : 0, res.data);
  };
  engine::network::HttpClient::getInstance()->send(std::move(req));
}

int64_t ClientUpdateHost::delay(double seconds, std::function<void()> fn) {
  int64_t id = ++nextId_;
  engine::Director::getInstance()->getScheduler()->scheduleOnce(
      [fn = std::move(fn)](float) {
        if (fn) fn();
      },
      this, static_cast<float>(seconds), delayKey(id));
  return id;
}

void ClientUpdateHost::cancelDelay(int64_t id) {
  engine::Director::getInstance()->getScheduler()->unschedule(delayKey(id), this);
}

void ClientUpdateHost::nextFrame(std::function<void()> fn) {
  core::TimerManager::instance().delayToNextFrame([fn = std::move(fn)](double) {
    if (fn) fn();
  });
}

std::string ClientUpdateHost::updateUrl() { return Config::instance().text("UpdateURL"); }

std::string ClientUpdateHost::downloadUrl() { return Config::instance().text("DownLoadURL"); }

bool ClientUpdateHost::isUpdate() { return Config::instance().flag("IsUpdate"); }

bool ClientUpdateHost::isIos() {
#if defined(__APPLE__)
  return true;
#else
  return false;
#endif
}

void installClientUpdateHost() {
  if (!core::update::hasHost()) core::update::setHost(std::make_shared<ClientUpdateHost>());
}

}  // namespace game
