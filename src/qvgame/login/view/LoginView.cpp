/*
 * Runs the login screen in two stages: signing in, either with a typed account or through the SDK,
 * and then starting on a chosen server. ctor prepares stage 1, active begins the sign-in on its
 * own, and LoginController drives the rest through the screen interfaces implemented here by an
 * adapter over the view manager. While active runs, a file-level pointer names this view so that
 * the adapter can already find it. The chosen server record lives in GameData, where
 * updateServerInfo puts it and the start button reads it.
 */
#include "qvgame/login/view/LoginView.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include "core/settings/Config.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/UpdateHost.h"
#include "core/update/model/VersionData.h"
#include "core/utils/WebUtil.h"
#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/kj/Downloader.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/login/view/LoginSelectRole.h"
#include "qvgame/login/view/loginServerListView.h"
#include "qvgame/main/MainController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.login.view.LoginView", LoginView);
CLIENT_REGISTER_UI("LoginView", {.filename = "qvgame.login.view.LoginView", .ctrl = "LoginController",
                                 .order = core::UI_LOGIN + 1});



namespace {

std::string channel() { return Config::instance().text("channel"); }

// Gives the fallback for a null or non-object source, a missing key or a value that is neither
// text nor number, so callers need no checks of their own. A whole number 3 comes back as "3".
std::string jsonText(const nlohmann::json* j, const char* key, const char* fallback) {
  if (!j || !j->is_object() || !j->contains(key)) return fallback;
  const nlohmann::json& v = (*j)[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) return v.dump();
  return fallback;
}

// A version that reads as a number: a number, or a text that is one whole
// decimal number ("10", "2.5").
std::optional<double> versionNumber(const core::Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (!v.isString() || v.asString().empty()) return std::nullopt;
  const std::string& s = v.asString();
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // Parsing has to reach the end of the text: "1.2.3" stops after "1.2" and is no number, so it is
  // left to the text comparison.
  if (end != s.c_str() + s.size()) return std::nullopt;
  return d;
}

// -1, 0 or 1 as a is older than, equal to or newer than b: two numbers (or
// numeric texts) by value, so "10" is newer than "9"; other texts by their
// ordinary ordering; values of different kinds compare equal.
int compareVersions(const core::Value& a, const core::Value& b) {
  auto na = versionNumber(a), nb = versionNumber(b);
  if (na && nb) return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
  if (a.isString() && b.isString()) return a.asString() < b.asString() ? -1 : (a.asString() > b.asString() ? 1 : 0);
  return 0;
}

// The login view while its activation runs, before the view manager lists it.
LoginView* g_activating = nullptr;

LoginView* openLoginView() {
  // The view being activated takes precedence, because the view manager cannot return it yet.
  if (g_activating) return g_activating;
  return dynamic_cast<LoginView*>(core::UI::instance().getOpenedUI("LoginView")); }

}  // namespace

// The login screens over the view manager.
class ManagedLoginScreens : public LoginScreens {
 public:
  bool isOpen(const std::string& name) override {
    // The login view counts as open during its own activation too, in step with what loginScreen()
    // returns.
    return core::UI::instance().isOpened(name) || (name == LOGIN_VIEW && g_activating);
  }
  void open(const std::string& name, const core::Value& arg) override {
    ViewArgs args;
    // A nil argument is left out instead of being passed on, so the opened view sees an empty
    // argument list.
    if (!arg.isNil()) args.push_back(arg);
    core::UI::instance().open(name, nullptr, args);
  }
  void show(const std::string& name) override { core::UI::instance().show(name); }
  void hide(const std::string& name) override { core::UI::instance().hide(name); }
  void close(const std::string& name) override { core::UI::instance().close(name); }
  LoginScreen* loginScreen() override { return openLoginView(); }
  ServerListScreen* serverListScreen() override {
    // A screen that is not open gives nullptr here, since the cast of a null pointer is null;
    // callers have to check for it.
    return dynamic_cast<loginServerListView*>(core::UI::instance().getOpenedUI(LOGIN_SERVER_LIST_VIEW));
  }
  RoleSelectScreen* roleSelectScreen() override {
    return dynamic_cast<LoginSelectRole*>(core::UI::instance().getOpenedUI(LOGIN_SELECT_VIEW));
  }
};

void bindLoginScreens() { LoginController::instance().setScreens(std::make_shared<ManagedLoginScreens>()); }

void LoginView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/login.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"loginBtn", bind(&LoginView::onLoginBtn)},
                                            {"startBtn", bind(&LoginView::onStartBtn)},
                                            {"selectServer", bind(&LoginView::onSelectServer)},
                                            {"gonggaoBtn", bind(&LoginView::onNotice)},
                                            {"swithBtn", bind(&LoginView::onSwitch)}});
}

// Channel "0" signs in with the name typed on screen; other channels go through the SDK. Panel,
// backdrop and button behaviour all hang on this one test.
bool LoginView::typedAccount() const { return channel() == "0"; }

qv::Widget* LoginView::stagePanel() const { return widget(typedAccount() ? "testlogin" : "sdklogin"); }

void LoginView::ctor() {
  // The road reopens its screens through the view manager from here on.
  bindLoginScreens();
  core::WebUtil::uploadLoginStep(GameConsts::LOGIN_STEP_ENTER_LOGIN);
  GameData& gd = GameData::instance();
  if (typedAccount()) {
    std::string acc = engine::UserDefault::getInstance()->getStringForKey("account");
    // Without a stored account the current time in seconds serves as a starting name. It is not
    // stored until the login button accepts it.
    if (acc.empty()) acc = std::to_string(static_cast<long long>(std::time(nullptr)));
    gd.account = acc;
  }
  gd.clearSwithInfo();
  const std::string ch = channel();
  if (ch == "10")
    if (qv::Widget* w = widget("swithBtn")) w->setVisible(false);
  const bool review = core::sdk::SdkUtil::isShenHe();
  if (review)
    if (qv::Widget* w = widget("lab3")) w->setVisible(false);

  if (qv::UIWidget* root = ui()) {
    backdrop_ = qv::Picturebox::create("loginBackdrop");
    backdrop_->setPicture("ui/jpg/beij.jpg");
    backdrop_->setSize(root->getContentSize().width, root->getContentSize().height);
    backdrop_->setPosition(root->getContentSize().width / 2, root->getContentSize().height / 2);
    backdrop_->setIntParam("scale_disabled", 1);
    backdrop_->setOrder(-1);
    root->addChildWidget(backdrop_);
    // On SDK channels a tap on the backdrop starts the SDK login again, which gives the player a
    // way to retry after closing it.
    if (!typedAccount()) {
      bindEvent(backdrop_, "Clicked", [](BaseView& v, const qv::EventArgs&) {
        static_cast<LoginView&>(v).onSdkLogin();
      });
    }
  }
  if (!review)
    if (qv::Widget* p = stagePanel()) p->setVisible(true);
  if (qv::Widget* w = widget("userName")) w->setText(gd.account);
  // Has to come after the backdrop is created, because the stage also sets whether the backdrop
  // takes touches.
  changesSatge(1);

  // Without the update service (headless runs) there is no version information.
  const bool versions = core::update::hasHost();
  auto& vd = core::update::VersionData::instance();
  const nlohmann::json* local = versions ? vd.getVersionInfo() : nullptr;
  std::string text = jsonText(versions ? vd.getServerVersionInfo() : nullptr, "showVersion", "0") +
                     jsonText(local, "updataVersion", "0") +
                     "." + jsonText(local, "updataVersion2", "0");
  if (qv::Widget* w = widget("versionLab")) w->setText(text);
}

void LoginView::active(const ViewArgs& args) {
  BaseView::active(args);
  // An opening argument of 1 shows the screen without starting a sign-in.
  if (!args.empty() && args[0].isNumber() && args[0].asNumber() == 1) return;
  LoginView* outer = g_activating;
  g_activating = this;
  // The destructor puts the former pointer back on leaving the function, so a nested activation
  // does not wipe out the outer one.
  struct Restore {
    LoginView* prev;
    ~Restore() { g_activating = prev; }
  } restore{outer};
  if (typedAccount()) {
    // Both branches start the sign-in inside the guarded span, so what it triggers can reach this
    // view through openLoginView(). An empty account field ends in the tip instead.
    onLoginBtn(qv::EventArgs{});
  } else {
    onSdkLogin();
    LoginController::instance().startUnpackLater();
  }
}

void LoginView::deactive() { BaseView::deactive(); }

void LoginView::changesSatge(int state) {
  qv::Widget* panel = stagePanel();
  auto vis = [this](const char* name, bool on) {
    if (qv::Widget* w = widget(name)) w->setVisible(on);
  };
  // Stage 1 is signing in: server information is hidden, automatic login is switched off, and the
  // backdrop takes touches only where a tap means SDK login.
  if (state == 1) {
    MainPlayData::instance().autoLogin = false;
    vis("serverInfo", false);
    vis("top", false);
    if (panel && !core::sdk::SdkUtil::isShenHe()) panel->setVisible(true);
    if (backdrop_) backdrop_->setTouchEnabled(!typedAccount());
  } else if (state == 2) {
    vis("serverInfo", true);
    vis("top", true);
    if (panel) panel->setVisible(false);
    if (backdrop_) backdrop_->setTouchEnabled(false);
  } else {
    // An unknown state returns before stage_ is written, so the recorded stage stays at the last
    // one applied.
    return;
  }
  stage_ = state;
  // The host is tested first, so the version data is not asked for its notice flag when there is
  // no update service.
  if (state == 2 && core::update::hasHost() && core::update::VersionData::instance().getIsShowNotice()) LoginController::instance().showNotice();
}

void LoginView::onSdkLogin() { core::sdk::SdkUser::login(); }

void LoginView::showServerListBg(bool state) {
  if (qv::Widget* w = widget("serverListBg")) w->setVisible(state);
}

void LoginView::onLoginBtn(const qv::EventArgs&) {
  if (!typedAccount()) return;
  qv::Widget* field = widget("userName");
  const std::string name = field ? field->getText() : std::string();
  if (name.empty()) {
    TipController::instance().showTip("账号不能为空");
    return;
  }
  auto* ud = engine::UserDefault::getInstance();
  // The name is stored and flushed for the next start, and GameData gets it before
  // onLoginSuccess() goes on. LoginModel also builds its last-role key from that account.
  ud->setStringForKey("account", name);
  ud->flush();
  GameData::instance().account = name;
  LoginController::instance().onLoginSuccess();
}

void LoginView::updateServerInfo(const core::Value& data) {
  // A nil record keeps the server chosen before. Otherwise the id and the record are set together,
  // as the start button uses both.
  if (data.isNil()) return;
  if (qv::Widget* w = widget("serverInfo")) w->setVisible(true);
  if (qv::Widget* w = widget("serverName")) w->setText(data.get("name").toText());
  GameData& gd = GameData::instance();
  // LoginModel uses this id for its last-role key and for the weight of roles created on this
  // server.
  gd.curServerId = data.get("sid").asInt();
  gd.serverInfo = data;
}

std::string LoginView::maintainText(const core::Value& record) {
  core::Value notice = record.get("maintain_notice");
  std::string text = notice.isNil() ? std::string("服务器维护中") : notice.toText();
  const double when = record.get("maintain_time").asNumber();
  // A positive time, in seconds since the epoch, adds a second line with the expected end in local
  // time. Seconds are written as a fixed 00, so an end at 08:30:27 reads 08:30:00. Zero or less
  // gives the plain notice without markup.
  if (when > 0) {
    std::time_t t = static_cast<std::time_t>(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y.%m.%d %H:%M:00", &tm);
    text = "<font align='center'>" + text + "</font><br/><font align='center'>预计" + buf + "结束</font>";
  }
  return text;
}

void LoginView::onStartBtn(const qv::EventArgs&) {
  GameData& gd = GameData::instance();
  const core::Value& launcher = LoginController::instance().g_serverInfo;
  // Versions are compared only for SDK accounts and only when both the chosen server's record and
  // the launcher's record are there.
  if (!typedAccount() && !gd.serverInfo.isNil() && !launcher.isNil()) {
    const int cmp = compareVersions(gd.serverInfo.get("server_version"), launcher.get("server_version"));
    if (cmp != 0) {
      auto* ud = engine::UserDefault::getInstance();
      // The chosen server is written out and flushed before the restart, so the choice is on disk
      // when the game comes up again.
      ud->setIntegerForKey("lastServerId", gd.curServerId);
      ud->flush();
      // Below zero means that the chosen server's version is older than the launcher's, say "9"
      // against "10". For a newer one the unpack marks and the package folder are left alone.
      if (cmp < 0) {
        // Back to the shipped content: the first-run unpacking runs again.
        if (core::sdk::Sdk::isIos()) {
          for (int i = 1; i <= 10; ++i) {
            ud->setIntegerForKey("unpack" + std::to_string(i), 0);
            ud->flush();
          }
        }
        // Only under a known writable folder, never a folder of the working directory.
        const std::string root = engine::FileUtils::getInstance()->getWritablePath();
        if (!root.empty()) KJ::Downloader::removeDirectory((std::filesystem::path(root) / "package").string());
      }
      GlobalController::instance().restartGame();
    }
  }
  const double now = core::TimerManager::instance().getCurrentTime();
  // A second press within 2 seconds is dropped. This stands before the checks below, so the
  // maintenance dialog cannot be stacked by quick taps either; startPressed_ lets the first press
  // pass while lastStart_ is still 0.
  if (startPressed_ && now - lastStart_ < 2) return;
  startPressed_ = true;
  lastStart_ = now;
  const core::Value rec = gd.serverInfo;
  if (rec.isNil()) return;
  // A server under maintenance shows its notice instead of connecting, except to accounts whose
  // is_white flag is set.
  if (rec.get("state").asInt() == GameConsts::STATUS_MAINTAIN && !gd.is_white.truthy()) {
    TipController::instance().showConfirm("提示", maintainText(rec), "", "", nullptr, nullptr);
    return;
  }
  MainController::instance().reqConnect();
}

void LoginView::onSelectServer(const qv::EventArgs&) { LoginController::instance().showServerList(); }

void LoginView::onNotice(const qv::EventArgs&) { LoginController::instance().showNotice(); }

void LoginView::onSwitch(const qv::EventArgs&) {
  // The connection is dropped before the screen returns to stage 1, so the old session is not
  // carried into the next sign-in.
  core::Network::instance().disconnect();
  changesSatge(1);
  // With a typed account, stage 1 is enough: the player edits the name and presses the login
  // button.
  if (typedAccount()) return;
  const std::string ch = channel();
  // On these channels switching accounts means calling the SDK login again; the others use the
  // SDK's own account switch.
  if (ch == "6" || ch == "8" || ch == "18" || ch == "34") {
    onSdkLogin();
  } else {
    core::sdk::SdkUser::switchAccount();
  }
}

}  // namespace game
