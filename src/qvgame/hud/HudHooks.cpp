// The HUD's hooks into the shared floor and the other hosts.
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/skill/SkillHooks.h"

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
  // The skill bar follows the skills' switches.
  SkillHooks::switchesLoaded().add([] {
    if (auto* h = HudController::instance()) h->updateSkillOpenState();
  });
  SkillHooks::switched().add([](int64_t skillId, int64_t value) {
    if (auto* h = HudController::instance()) h->updateSkillOpen(skillId, value);
  });
}

}  // namespace game
