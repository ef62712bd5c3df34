/*
 * Connects the client's start-up to the hot update. startWithHotUpdate() decides by platform and
 * build setting whether the check runs, and passes the rest of the start-up along as a callback
 * that is either called at once or handed to the controller. ClientHotUpdateEnv answers the
 * controller's questions from the platform record it holds, the SDK bridge, the settings and the
 * view manager. The environment has to be set before checkHotUpdate() runs, because the flow reads
 * the platform through it.
 */
#include "qvgame/hotupdate/HotUpdateStartUp.h"

#include "core/settings/Config.h"
#include "core/UI.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/HotUpdateLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/update/model/VersionData.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/ResourceGroupManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hotupdate/ClientUpdateHost.h"
#include "qvgame/hotupdate/view/HotUpdateView.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

// The hot-update feature in the module registry. The flow itself lives in
// the runtime (HotUpdateController::instance()); the start-up creates this
// row's controller before the others, so the view has its owner.
class HotUpdateFeatureController : public BaseController {
  CLIENT_CLASS(HotUpdateFeatureController, BaseController, "qvgame.hotupdate.HotUpdateController")

 public:
  void init() override {
    BaseController::init();
    HotUpdateController::instance();
    // The update's dialogs show before the game's own controllers exist.
    TipController::instance().setDialogViewEnabled(true);
  }
};

}  // namespace

CLIENT_REGISTER_MODULE(ModuleId::HotUpdate, {.dic = "hotupdate", .ctrl = "HotUpdateController"});
CLIENT_REGISTER_CONTROLLER("qvgame.hotupdate.HotUpdateController", HotUpdateFeatureController);

// Off iOS the answer is a definite false, not unset, so the controller's review test comes out
// negative there.
std::optional<bool> ClientHotUpdateEnv::shenHe() {
  if (!p_.ios) return false;
  return core::sdk::SdkUtil::isShenHe();
}

bool ClientHotUpdateEnv::isWifiEnabled() { return core::sdk::SdkUtil::isWifiEnabled(); }

// With IsWebUpdate off the first test already answers true and the login record is not consulted;
// with it on, the record has to be set.
bool ClientHotUpdateEnv::hasServerInfo() {
  return !Config::instance().flag("IsWebUpdate") || !LoginController::instance().g_serverInfo.isNil();
}

void ClientHotUpdateEnv::uploadLoginStep(int step) { core::WebUtil::uploadLoginStep(step); }

// The cast gives null when nothing was opened or the view is of another class, so callers have to
// test the result.
HotUpdateViewPort* ClientHotUpdateEnv::openView() {
  auto view = core::UI::instance().open("HotUpdateView");
  return dynamic_cast<HotUpdateView*>(view.get());
}

void ClientHotUpdateEnv::closeView() { core::UI::instance().close("HotUpdateView"); }

void ClientHotUpdateEnv::addResourceGroup() {
  std::string path = engine::FileUtils::getInstance()->getWritablePath() + "package2";
  qv::ResourceGroupManager::getSingleton().loadResourceGroup(
      path, p_.desktop ? qv::ResourceGroupManager::FileSystemKind : qv::ResourceGroupManager::ArchiveKind);
}

void ClientHotUpdateEnv::restartGame() {
  if (p_.restart) {
    p_.restart();
  } else {
    HotUpdateEnv::restartGame();
  }
}

void loadUpdateModules() {
  // The host goes in first, because runsHotUpdate() asks it afterwards whether updates are on.
  installClientUpdateHost();
  core::update::FileMd5Data::instance().init();
  core::update::VersionData::instance();
  core::update::HotUpdateLogic::instance();
  core::update::DownloadExtLogic::instance();
}

bool runsHotUpdate(const StartUpPlatform& p) {
  // host() is reached after hasHost() has confirmed that there is one, so the order of the tests
  // matters.
  return !p.desktop && core::update::hasHost() && core::update::host().isUpdate();
}

void startWithHotUpdate(const StartUpPlatform& p, std::function<void()> start, std::function<void()>* loadExitDB) {
  if (p.desktop) {
    if (start) start();
    return;
  }
  loadUpdateModules();
  // Set before the runsHotUpdate() test, so a phone gets the load step even when the check is
  // skipped; the desktop branch has returned before and leaves it untouched.
  if (loadExitDB) *loadExitDB = [] { core::update::FileMd5Data::instance().loadExitDB(); };
  if (!runsHotUpdate(p)) {
    if (start) start();
    return;
  }
  if (p.createController) p.createController();
  auto& ctl = HotUpdateController::instance();
  ctl.setEnv(std::make_shared<ClientHotUpdateEnv>(p));
  ctl.checkHotUpdate(std::move(start));
}

}  // namespace game
