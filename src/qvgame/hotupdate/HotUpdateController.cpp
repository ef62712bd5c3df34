#include "qvgame/hotupdate/HotUpdateController.h"

#include <cstdio>

#include "core/base/Lifecycle.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/update/UpdateHost.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"
#include "platform/kj/Downloader.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

using core::update::HotUpdateLogic;
using core::update::VersionData;

void HotUpdateEnv::uploadLoginStep(int step) { core::log_info("login step", step); }

void HotUpdateEnv::restartGame() { core::restartGame(); }

HotUpdateController& HotUpdateController::instance() { return core::Runtime::current().get<HotUpdateController>(); }

HotUpdateController::HotUpdateController() : env_(std::make_shared<HotUpdateEnv>()) {
  // The local record is loaded before anything else needs it.
  if (core::update::hasHost()) VersionData::instance().loadVersion();
}

HotUpdateController::~HotUpdateController() { *alive_ = false; }

void HotUpdateController::dtor() {
  completion_ = nullptr;
  downloadStarted_ = false;
}

std::string HotUpdateController::failureText(int step, int detail) {
  char buf[128];
  std::snprintf(buf, sizeof buf, kFailText, step, detail);
  return buf;
}

std::string HotUpdateController::failedFilesText(const core::update::DownloadList& failed) {
  std::string text = "下载失败：";
  for (const auto& [path, item] : failed) text += " " + path + " ";
  return text;
}

std::string HotUpdateController::mobileDataText(double bytes) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "更新大小%.2fMB,建议使用wifi下载", bytes / GameConsts::MB_SIZE);
  return buf;
}

void HotUpdateController::later(double seconds, std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  core::update::host().delay(seconds, [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

void HotUpdateController::tip(const std::string& text) {
  if (view_) view_->setTips(text);
}

void HotUpdateController::checkHotUpdate(std::function<void()> completion) {
  completion_ = std::move(completion);
  startUpdate();
}

void HotUpdateController::startUpdate() {
  TipController::instance();
  HotUpdateLogic::instance().stopDownload();
  if (env_->hasServerInfo()) {
    finishWebUpdate();
  } else {
    requestUpdateUrl();
  }
  if (!inReview()) openEnter();
}

void HotUpdateController::requestUpdateUrl() {
  if (env_->isWin32() || inReview()) {
    finishWebUpdate();
    return;
  }
  tip("正在进入游戏");
}

void HotUpdateController::finishWebUpdate() {
  env_->uploadLoginStep(GameConsts::LOGIN_STEP_UPDATE_URL);
  later(0.01, [this] { checkVersion(); });
}

void HotUpdateController::checkVersion() {
  tip(iosWaitingReview() ? "当前网络状况可能不佳，正在尝试重连" : "检查版本更新");
  auto& logic = HotUpdateLogic::instance();
  auto& version = VersionData::instance();
  auto handler = [this, alive = std::weak_ptr<bool>(alive_)](bool ok, bool newest, int code) {
    if (!alive.expired()) onVersion(ok, newest, code);
  };
  if (version.getServerVersionInfo()) {
    onVersion(true, version.checkIsNewest(), 0);
  } else if (env_->webStartedVersionCheck() && logic.isRunning()) {
    logic.resetCheckVerRetyrTimes(handler);
  } else {
    logic.checkVersion(handler);
  }
}

void HotUpdateController::onVersion(bool ok, bool newest, int code) {
  if (!ok) {
    openRetryUI(failureText(kStepVersion, code));
    return;
  }
  env_->uploadLoginStep(GameConsts::LOGIN_STEP_UPDATE_VERSION);
  if (inReview() || env_->isWin32()) {
    finishUpdate();
    return;
  }
  env_->startUnpack(3);
  if (newest) {
    finishUpdate();
  } else {
    diffFile();
  }
}

void HotUpdateController::diffFile() {
  if (!env_->unpackFinished()) {
    tip("第一次加载解压资源");
    later(1, [this] { diffFile(); });
    return;
  }
  HotUpdateLogic::instance().diffAllFile(
      [this, alive = std::weak_ptr<bool>(alive_)](bool ok, int64_t bytes, int64_t) {
        if (!alive.expired()) onDiff(ok, bytes);
      });
  tip("检查更新文件");
}

void HotUpdateController::onDiff(bool ok, int64_t bytes) {
  if (!ok) {
    openRetryUI(failureText(kStepDiff, 0));
    return;
  }
  if (view_) view_->setFull();
  auto go = [this, bytes] {
    downloadStarted_ = true;
    later(0.01, [this, bytes] { startDownload(bytes); });
  };
  if (!downloadStarted_ && !env_->isWifiEnabled() &&
      static_cast<double>(bytes) / GameConsts::MB_SIZE >= GameConsts::UPDATE_TIPS_SIZE) {
    TipController::instance().showMessage(kTitle, mobileDataText(static_cast<double>(bytes)), go, "", true);
    return;
  }
  go();
}

void HotUpdateController::startDownload(int64_t bytes) {
  env_->uploadLoginStep(GameConsts::LOGIN_STEP_UPDATE_DOWNLOAD);
  if (view_) view_->setMaximumValue(static_cast<double>(bytes));
  tip("正在下载...");
  auto alive = std::weak_ptr<bool>(alive_);
  HotUpdateLogic::instance().startDownload(
      [this, alive](bool ok, const core::update::DownloadList& failed) {
        if (alive.expired()) return;
        if (ok) {
          saveDownload();
        } else {
          openRetryUI(failedFilesText(failed));
        }
      },
      [this, alive](int64_t done, int64_t, int64_t, int64_t) {
        if (!alive.expired()) setUpdateProgress(done);
      });
}

void HotUpdateController::setUpdateProgress(int64_t bytesDone) {
  if (view_) view_->setDownLoadSize(static_cast<double>(bytesDone));
}

void HotUpdateController::saveDownload() {
  tip("更新完成...");
  later(0.01, [this] {
    env_->uploadLoginStep(GameConsts::LOGIN_STEP_UPDATE);
    // Restarting without the new version saved would run the same update
    // again at every start: the player is asked to retry the save instead
    // (the files are all in place; only the record is missing).
    if (!VersionData::instance().saveUpdateVersion()) {
      openRetryUI(failureText(kStepSave, 0), [this] { saveDownload(); });
      return;
    }
    env_->resetPath();
    env_->addResourceGroup();
    env_->hideLogo();
    env_->restartGame();
  });
}

void HotUpdateController::openRetryUI(const std::string& text, std::function<void()> retry) {
  if (!retry) retry = [this] { checkVersion(); };
  TipController::instance().showConfirm(kTitle, text, "重试", "",
                                        [alive = std::weak_ptr<bool>(alive_), retry] {
                                          if (!alive.expired()) retry();
                                        },
                                        nullptr);
}

void HotUpdateController::finishUpdate() {
  if (view_) view_->stopChceck();
  env_->hideLogo();
  later(0.01, [this] {
    if (completion_) completion_();
  });
}

void HotUpdateController::openEnter() {
  if (view_) return;
  view_ = env_->openView();
}

void HotUpdateController::closeHotUpdateView() {
  if (!view_) return;
  env_->closeView();
  view_ = nullptr;
}

bool HotUpdateController::switchContentVersion(double serverVersion) {
  double local = VersionData::number(VersionData::instance().getVersionInfo(), "updataVersion");
  if (serverVersion == local) return false;
  if (serverVersion < local) {
    KJ::Downloader::removeDirectory(core::update::FileMd5Data::instance().packagePath());
    if (env_->isIos()) env_->clearUnpackRecords();
  }
  env_->resetPath();
  env_->restartGame();
  return true;
}

}  // namespace game
