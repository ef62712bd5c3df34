// The boss feature's hooks into the HUD: its button, the monster head's award
// window, and the merge boss's hours on the map corner.
#include "qvgame/boss/bossController.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_HOOKS(bossHud) {
  HudHooks::openBossWindow().set([] { bossController::openView(); });
  HudHooks::showBossAward().set([](int64_t monsterActorId) { bossController::showAwardWin(monsterActorId); });
  HudHooks::monsterHeadClosed().add([] { bossController::closeAwardWin(); });
  HudHooks::mergeBossToday().set([]() -> std::optional<HudHooks::BossHours> {
    const auto today = bossController::getTodayBossConfig();
    if (!today) return std::nullopt;
    return HudHooks::BossHours{today->timeStart, bossController::todayAt(today->timeStart),
                               bossController::todayAt(today->timeEnd)};
  });
}

}  // namespace game
