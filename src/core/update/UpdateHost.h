// What the content update needs of its surroundings: the writable path and the
// packaged files, HTTP answers, delayed calls on the root scene, next-frame
// calls of the game-wide scheduler, MD5 of files, the settings of the build
// and the platform. The client installs the host wired to the engine and the
// kernel; tests install one of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace core::update {

class UpdateHost {
 public:
  virtual ~UpdateHost() = default;

  // The engine's writable path, ending in "/".
  virtual std::string writablePath() = 0;
  // Full path of a file that ships with the application, found through the
  // engine's search paths; "" when there is none.
  virtual std::string packagedFile(const std::string& name) = 0;
  // Copies a file shipped with the application to a writable path.
  virtual bool copyPackagedFile(const std::string& name, const std::string& target);
  // MD5 of a file's bytes, 32 lower-case hex digits ("" when unreadable).
  virtual std::string fileMd5(const std::string& path);

  // HTTP GET; done(status, body) runs on the main thread (status 0: no answer).
  virtual void httpGet(const std::string& url, std::function<void(int, const std::string&)> done) = 0;

  // A one-shot delayed call on the root scene; the id cancels it.
  virtual int64_t delay(double seconds, std::function<void()> fn) = 0;
  virtual void cancelDelay(int64_t id) = 0;
  // A call two scheduler updates later (the game-wide scheduler's next frame).
  virtual void nextFrame(std::function<void()> fn) = 0;

  // Build settings and platform.
  virtual std::string updateUrl() = 0;    // UpdateURL
  virtual std::string downloadUrl() = 0;  // DownLoadURL
  virtual bool isUpdate() = 0;            // IsUpdate
  virtual bool isIos() = 0;
};

// The installed host (raises when none is installed).
UpdateHost& host();
bool hasHost();
void setHost(std::shared_ptr<UpdateHost> h);

}  // namespace core::update
