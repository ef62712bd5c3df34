// The festival's hooks into the shared floor and the hosting features.
#include "config/ActivityHallData.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/constData/HudDefine.h"

namespace game {

CLIENT_HOOKS(Festival) {
  BagHooks::jumpUseEnded().set([](const std::string& jump, int64_t itemType) {
    return FestivalController::check_use_item_out_time(jump, itemType).value_or(false);
  });
  // The holiday boss's notice: shown while a boss of the open boss module may be fought, with
  // the module's top picture; a tap follows the module's link into its window's boss tab.
  HudHooks::cornerRules()["checkFestivalBossNotice"] = [] {
    auto* festival = FestivalController::instance();
    return festival && festival->checkFestivalBossNotice();
  };
  HudHooks::cornerOpenings()["gotoFestivalBossNotice"] = [] {
    auto* festival = FestivalController::instance();
    const std::string link = festival ? festival->get_module_jump_str(FestivalConst::MODULE_TYPE_BOSS) : "";
    if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
  };
  HudHooks::cornerPictures()[HudDefine::MOUDLE_BS_NOTICE_FESTIVAL] = []() -> std::optional<std::string> {
    auto* festival = FestivalController::instance();
    const std::string icon = festival ? festival->moduleCfg(FestivalConst::MODULE_TYPE_BOSS).get("icon_top").toText() : "";
    if (!icon.empty()) return "icon/main/" + icon;
    return std::nullopt;
  };
  HudHooks::holidayBossNotice().set([]() -> std::optional<HudHooks::HolidayBoss> {
    auto* festival = FestivalController::instance();
    const core::Value row = festival ? festival->moduleCfg(FestivalConst::MODULE_TYPE_BOSS) : core::Value();
    if (!row.isTable()) return std::nullopt;
    const core::Value time = row.get("time");
    return HudHooks::HolidayBoss{festival->get_boss_kill_state().state, time.isNil() ? std::string() : time.toText()};
  });
  // The holiday events' buttons: shown while their slot's event runs, with the event's picture.
  const int entries[] = {HudDefine::MOUDLE_FESTIVAL_1, HudDefine::MOUDLE_FESTIVAL_2, HudDefine::MOUDLE_FESTIVAL_3};
  for (int slot = 1; slot <= FestivalConst::SLOTS; ++slot) {
    HudHooks::cornerRules()["checkFestival" + std::to_string(slot)] = [slot] {
      auto* festival = FestivalController::instance();
      return festival && festival->is_open_by_index(slot);
    };
    HudHooks::cornerPictures()[entries[slot - 1]] = [slot]() -> std::optional<std::string> {
      auto* festival = FestivalController::instance();
      const int64_t act = festival ? festival->get_act_type_by_index(slot) : 0;
      const std::string icon =
          act ? ConfigManager::getFestivalData(core::Value(static_cast<long long>(act))).get("icon").toText() : "";
      if (!icon.empty()) return "icon/main/" + icon;
      return std::nullopt;
    };
  }
}

}  // namespace game
