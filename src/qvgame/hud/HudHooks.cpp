// The HUD's hooks into the shared floor and the other hosts.
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/mvc/ViewHooks.h"

namespace game {

namespace {
HudController* hud() { return Globals::instance().as<HudController>("HudController"); }
}  // namespace

CLIENT_HOOKS(hud) {
  ViewHooks::openMoneyView().set([] {
    if (HudController* h = hud()) h->openMoneyView();
  });
  ViewHooks::closeMoneyView().set([] {
    if (HudController* h = hud()) h->closeMoneyView();
  });
}

}  // namespace game
