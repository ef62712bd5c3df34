// The login screens as the road sees them: a set of open names, with every
// call recorded as a line ("open LoginView 1", "hide LoginSelectRole",
// "LoginView.updateServerInfo").
#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/login/LoginScreens.h"

namespace logintest {

struct FakeLoginViews : game::LoginScreen, game::ServerListScreen, game::RoleSelectScreen {
  std::set<std::string> open;
  std::vector<std::string> log;
  core::Value lastServerInfo;
  // As the real login view does: a shown server record becomes the chosen server.
  bool chooseShownServer = false;

  // The screens the controller holds; they forward to this fake.
  class Screens : public game::LoginScreens {
   public:
    explicit Screens(FakeLoginViews& f) : f_(f) {}
    bool isOpen(const std::string& n) override { return f_.open.count(n) > 0; }
    void open(const std::string& n, const core::Value& arg) override {
      f_.open.insert(n);
      f_.log.push_back("open " + n + (arg.isNil() ? "" : " " + arg.toText()));
    }
    void show(const std::string& n) override { f_.log.push_back("show " + n); }
    void hide(const std::string& n) override { f_.log.push_back("hide " + n); }
    void close(const std::string& n) override {
      f_.open.erase(n);
      f_.log.push_back("close " + n);
    }
    game::LoginScreen* loginScreen() override { return &f_; }
    game::ServerListScreen* serverListScreen() override { return &f_; }
    game::RoleSelectScreen* roleSelectScreen() override { return &f_; }

   private:
    FakeLoginViews& f_;
  };

  void install(game::LoginController& c) { c.setScreens(std::make_shared<Screens>(*this)); }
  bool saw(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // --- the screens' operations, recorded ---
  void onLoginSuccess() override { log.push_back("LoginView.onLoginSuccess"); }
  void updateServerInfo(const core::Value& server) override {
    log.push_back("LoginView.updateServerInfo");
    lastServerInfo = server;
    if (chooseShownServer && !server.isNil()) {
      game::GameData::instance().curServerId = server.get("sid").asInt();
      game::GameData::instance().serverInfo = server;
    }
  }
  void changesSatge(int) override { log.push_back("LoginView.changesSatge"); }
  void onSdkLogin() override { log.push_back("LoginView.onSdkLogin"); }
  void showServerListBg(bool) override { log.push_back("LoginView.showServerListBg"); }
  void updateList(const core::Value&) override { log.push_back("loginServerListView.updateList"); }
  void updateInfo() override { log.push_back("LoginSelectRole.updateInfo"); }
  void removeCheckTimer() override { log.push_back("LoginSelectRole.removeCheckTimer"); }
};

}  // namespace logintest
