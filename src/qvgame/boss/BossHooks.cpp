// The boss feature's hooks into the shared floor and the hosting features.
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

static_assert(bossController::kNeverReported == fubenController::kBossNeverReported);

CLIENT_HOOKS(boss) {
  // The boss-map panels of the dungeon feature list the bosses by their states.
  fubenController::BossStanding& b = fubenController::bosses();
  b.state.set([](int64_t bossId) { return bossController::getCanNotKillBossById(bossId); });
  b.shenYuRow.set([](int64_t mapId) { return bossController::getShenYuBossCfg(mapId); });
  b.personalOpen.set([](int64_t bossId) { return bossConst::getNeedLevelOf(bossConst::MAP_PERSONAL_BOSS, bossId).met; });
  b.report.set([](int64_t mapId, const std::vector<int64_t>& ids, const std::vector<int64_t>& times) {
    if (bossController* c = bossController::instance()) c->flush(ids, times, std::vector<int64_t>(ids.size(), mapId));
  });
  b.templeFloors.set([](int temple) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const bossConst::Floor& f : temple == 1 ? bossConst::ZS_NPC() : bossConst::RX_NPC()) out.emplace_back(f.text, f.threshold);
    return out;
  });
  // The cross-server main city lists the god domain while its boss area is open.
  kuafuController::godDomainOpen() = [] { return bossController::check_boss_sy(); };
  // The holiday bosses' state reads when each boss may next be killed.
  FestivalController::bossBarredUntil().set([](int64_t monsterId) { return bossController::getCanNotKillBossById(monsterId); });
  // The merge boss's notice button: shown while the boss controller says so, with the day's
  // picture, and a tap follows the day's link.
  HudHooks::cornerRules()["checkBossNotice"] = [] {
    auto* boss = bossController::instance();
    return boss && boss->getIsShowBossNotice();
  };
  HudHooks::cornerOpenings()["gotoBossNotice"] = [] {
    const auto today = bossController::getTodayBossConfig();
    if (today && !today->jumpLink.empty()) TransportUtil::instance().split_event_by_str(today->jumpLink);
  };
  HudHooks::cornerPictures()[HudDefine::MOUDLE_BS_NOTICE] = []() -> std::optional<std::string> {
    const auto today = bossController::getTodayBossConfig();
    if (today && !today->icon.empty()) return "icon/main/" + today->icon;
    return std::nullopt;
  };
}

}  // namespace game
