// The hot update before the login: checks the content server's version,
// compares the file maps, downloads what changed (asking first on mobile data
// when it is large), offers a retry dialog when a step fails, saves the new
// version and restarts the client, or hands control back to the start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/update/HotUpdateLogic.h"

namespace game {

// What the hot update's screen offers the controller (the loading-screen view).
class HotUpdateViewPort {
 public:
  virtual ~HotUpdateViewPort() = default;
  virtual void setTips(const std::string& text) = 0;
  virtual void setMaximumValue(double value) = 0;
  virtual void setFull() = 0;
  virtual void setDownLoadSize(double bytes) = 0;
  virtual void stopChceck() = 0;
};

// What the flow reads and calls outside itself: the platform, the web client,
// the first-run unpacking, the view and the restart. The defaults are those of
// a desktop build without a web client (the hot update is skipped).
class HotUpdateEnv {
 public:
  virtual ~HotUpdateEnv() = default;
  virtual bool isIos() { return false; }
  virtual bool isWin32() { return true; }
  // The store-review flag: true, false or unset.
  virtual std::optional<bool> shenHe() { return std::nullopt; }
  virtual bool isWifiEnabled() { return true; }
  virtual bool unpackFinished() { return true; }
  virtual void startUnpack(int /*index*/) {}
  // The web client's single-server record exists (the update address is known).
  virtual bool hasServerInfo() { return false; }
  // The web client started the version request before the controller existed.
  virtual bool webStartedVersionCheck() { return false; }
  virtual void uploadLoginStep(int step);
  // The view: opened and closed through the view manager.
  virtual HotUpdateViewPort* openView() { return nullptr; }
  virtual void closeView() {}
  virtual void resetPath() {}
  virtual void addResourceGroup() {}
  virtual void hideLogo() {}
  virtual void restartGame();
  // Forgets the first-run unpacking records (iOS, on a fall-back to the packaged content).
  virtual void clearUnpackRecords() {}
};

class HotUpdateController {
 public:
  static constexpr int kModuleId = 39;
  static constexpr const char* kTitle = "提示";
  static constexpr const char* kFailText = "更新失败，请检查网络(%d)(%d)";
  // Step codes of the failure text; saving the new version is the fourth.
  enum Step { kStepVersion = 1, kStepDiff = 2, kStepDownload = 3, kStepSave = 4 };

  static HotUpdateController& instance();
  HotUpdateController();
  ~HotUpdateController();

  void setEnv(std::shared_ptr<HotUpdateEnv> env) { env_ = std::move(env); }
  HotUpdateEnv& env() { return *env_; }

  void checkHotUpdate(std::function<void()> completion);
  void finishWebUpdate();
  void closeHotUpdateView();
  void openEnter();
  bool viewOpen() const { return view_ != nullptr; }
  // The view went away (closed by the view manager or torn down).
  void viewClosed(HotUpdateViewPort* view) {
    if (view_ == view) view_ = nullptr;
  }

  // The player starts play on a server of another content version: a higher
  // one restarts at once (the next start updates to it); a lower one first
  // removes the package folder, so the next start begins again from the
  // packaged content. False (nothing done) for the same version.
  bool switchContentVersion(double serverVersion);

  // The view's text formats.
  static std::string failureText(int step, int detail);
  static std::string failedFilesText(const core::update::DownloadList& failed);
  static std::string mobileDataText(double bytes);

  void dtor();

 private:
  void startUpdate();
  void requestUpdateUrl();
  void checkVersion();
  void onVersion(bool ok, bool newest, int code);
  void diffFile();
  void onDiff(bool ok, int64_t bytes);
  void startDownload(int64_t bytes);
  void setUpdateProgress(int64_t bytesDone);
  void saveDownload();
  // "重试" runs the version step again, or `retry` when given.
  void openRetryUI(const std::string& text, std::function<void()> retry = nullptr);
  void finishUpdate();
  void later(double seconds, std::function<void()> fn);
  void tip(const std::string& text);
  bool inReview() { return env_->shenHe() == std::optional<bool>(true); }
  bool iosWaitingReview() { return env_->isIos() && env_->shenHe() != std::optional<bool>(false); }

  std::shared_ptr<HotUpdateEnv> env_;
  std::function<void()> completion_;
  bool downloadStarted_ = false;
  HotUpdateViewPort* view_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
