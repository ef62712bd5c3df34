// The content update's host in the client: the engine's files, search paths
// and HTTP client, the native utility object, delayed calls in the frame loop,
// the game-wide scheduler and the build settings.
#pragma once

#include <cstdint>
#include <string>

#include "core/update/UpdateHost.h"

namespace game {

class ClientUpdateHost : public core::update::UpdateHost {
 public:
  ~ClientUpdateHost() override;
  std::string writablePath() override;
  std::string packagedFile(const std::string& name) override;
  bool copyPackagedFile(const std::string& name, const std::string& target) override;
  std::string fileMd5(const std::string& path) override;
  void httpGet(const std::string& url, std::function<void(int, const std::string&)> done) override;
  int64_t delay(double seconds, std::function<void()> fn) override;
  void cancelDelay(int64_t id) override;
  void nextFrame(std::function<void()> fn) override;
  std::string updateUrl() override;
  std::string downloadUrl() override;
  bool isUpdate() override;
  bool isIos() override;

 private:
  int64_t nextId_ = 0;
};

// Installs the client's host (once per process; the platform outlives restarts).
void installClientUpdateHost();

}  // namespace game
