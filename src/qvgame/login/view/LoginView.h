// The login screen. Stage 1 takes the account (a typed name in builds of
// channel "0", the platform login elsewhere); stage 2 shows the chosen
// server with the server, notice, switch and start buttons.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/login/LoginScreens.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class LoginView : public BaseView, public LoginScreen {
  CLIENT_CLASS(LoginView, BaseView, "qvgame.login.view.LoginView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor();
  void active(const ViewArgs& args) override;
  void deactive() override;

  void onLoginSuccess() override { changesSatge(2); }
  void updateServerInfo(const core::Value& data) override;
  void changesSatge(int state) override;
  void onSdkLogin() override;
  void showServerListBg(bool state) override;
  int stage() const { return stage_; }

  // Widget events.
  void onLoginBtn(const qv::EventArgs&);
  void onStartBtn(const qv::EventArgs&);
  void onSelectServer(const qv::EventArgs&);
  void onNotice(const qv::EventArgs&);
  void onSwitch(const qv::EventArgs&);
  // The account field: the first tap on the account it shows clears it.
  void onAccountField(const qv::EventArgs&);

  // The maintenance text of a server record.
  static std::string maintainText(const core::Value& record);

 private:
  bool typedAccount() const;
  qv::Widget* stagePanel() const;
  qv::Widget* backdrop_ = nullptr;
  double lastStart_ = 0;
  bool startPressed_ = false;
  int stage_ = 0;
  bool accountShown_ = false;  // the field still shows the account it was filled with
};

// Gives the login road its screens over the view manager.
void bindLoginScreens();

}  // namespace game
