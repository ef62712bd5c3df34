// A host with the game object and the tip service created as at start-up, so
// the service's windows show through the view manager.
#pragma once

#include <memory>
#include <string>

#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace tiptest {

class TipServiceTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    GameMode::publish(game);
    game->init();
    game->initController(game::ModuleId::Tip);
  }
  game::TipController& tips() { return game::TipController::instance(); }
  bool isOpen(const std::string& name) { return core::UI::instance().isOpened(name); }
  std::shared_ptr<GameMode> game;
};

}  // namespace tiptest
