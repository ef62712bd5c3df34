// The HUD's hooks into the shared floor and the other hosts.
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/team/TeamScreenHooks.h"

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
  // The team button is chosen when the team's list holds the main player; its request
  // mark shows while a request or an invitation waits.
  TeamScreenHooks::listsMainPlayer().add([] {
    if (auto* h = HudController::instance()) h->selectTeamBtn();
  });
  TeamScreenHooks::requestWaiting().add([](bool on) {
    HudController* h = HudController::instance();
    const auto& tips = HudDefine::ChatViewTips();
    auto icon = tips.find("team");
    if (!h || icon == tips.end()) return;
    if (on)
      h->addMainTipIcon(icon->second);
    else
      h->removeMainTipIcon(icon->second);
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
