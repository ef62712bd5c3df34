// The login screens as the road sees them: a set of open names, with every
// call recorded as a line ("open LoginView 1", "hide LoginSelectRole",
// "LoginView.updateServerInfo").
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/login/LoginController.h"

namespace logintest {

struct FakeLoginViews {
  std::set<std::string> open;
  std::vector<std::string> log;
  core::Value lastServerInfo;
  // As the real login view does: a shown server record becomes the chosen server.
  bool chooseShownServer = false;

  void install(game::LoginController& c) {
    c.views.isOpen = [this](const std::string& n) { return open.count(n) > 0; };
    c.views.open = [this](const std::string& n, const core::Value& arg) {
      open.insert(n);
      log.push_back("open " + n + (arg.isNil() ? "" : " " + arg.toText()));
    };
    c.views.show = [this](const std::string& n) { log.push_back("show " + n); };
    c.views.hide = [this](const std::string& n) { log.push_back("hide " + n); };
    c.views.close = [this](const std::string& n) {
      open.erase(n);
      log.push_back("close " + n);
    };
    c.views.call = [this](const std::string& n, const std::string& op, const core::Value& arg) {
      log.push_back(n + "." + op);
      if (op != "updateServerInfo") return;
      lastServerInfo = arg;
      if (chooseShownServer && !arg.isNil()) {
        game::GameData::instance().curServerId = arg.get("sid").asInt();
        game::GameData::instance().serverInfo = arg;
      }
    };
  }
  bool saw(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

}  // namespace logintest
