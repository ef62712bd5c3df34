// The start-up's side of the hot update: the update modules are loaded, then
// on a phone with hot updates on the hot-update feature is created and runs
// its check before the rest of the start-up (the game object's start) goes on;
// the desktop build ships its whole content and goes straight on.
#pragma once

#include <functional>
#include <optional>

#include "qvgame/hotupdate/HotUpdateController.h"

namespace game {

// What the entry tells the hot update about the platform and itself.
struct StartUpPlatform {
  bool desktop = true;
  bool ios = false;
  std::function<bool()> unpackFinished;     // the first-run unpacking has ended
  std::function<void(int step)> startUnpack;
  std::function<void()> restart;            // runs the entry again
  std::function<void()> resetPath;          // the engine's search paths back to the start
  std::function<void()> createController;   // the registry's hot-update feature (module 39)
  std::function<void()> hideLogo;           // takes the start picture away
  std::function<bool()> webStartedVersionCheck;  // the web client began the version check itself
};

// The hot update's surroundings in the client: the platform as the entry
// describes it, the SDK bridge, the web client and the view manager.
class ClientHotUpdateEnv : public HotUpdateEnv {
 public:
  explicit ClientHotUpdateEnv(StartUpPlatform p) : p_(std::move(p)) {}
  bool isIos() override { return p_.ios; }
  bool isWin32() override { return p_.desktop; }
  std::optional<bool> shenHe() override;
  bool isWifiEnabled() override;
  bool unpackFinished() override { return !p_.unpackFinished || p_.unpackFinished(); }
  void startUnpack(int step) override {
    if (p_.startUnpack) p_.startUnpack(step);
  }
  // Without the web back end's update root the build setting is the address.
  bool hasServerInfo() override;
  void uploadLoginStep(int step) override;
  HotUpdateViewPort* openView() override;
  void closeView() override;
  void resetPath() override {
    if (p_.resetPath) p_.resetPath();
  }
  void addResourceGroup() override;
  void hideLogo() override {
    if (p_.hideLogo) p_.hideLogo();
  }
  bool webStartedVersionCheck() override { return p_.webStartedVersionCheck && p_.webStartedVersionCheck(); }
  void restartGame() override;

 private:
  StartUpPlatform p_;
};

// Loads the update modules in their order (file maps, version records, the
// hot-update logic, the split downloader) on the client's update host.
void loadUpdateModules();

// Whether this start runs the hot update: phones with hot updates on.
bool runsHotUpdate(const StartUpPlatform& p);

// The start-up: runs the hot update where it applies and then `start`, or
// `start` at once. `loadExitDB` receives the split-package map's load step
// for the game object's start-up list (left empty when the update is off).
void startWithHotUpdate(const StartUpPlatform& p, std::function<void()> start,
                        std::function<void()>* loadExitDB = nullptr);

}  // namespace game
