// The activity hall's hooks into the shared floor and the hosting features.
#include "platform/base/Error.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/fuben/FubenSpecialScripts.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_HOOKS(activehall) {
  // Today's siege, for the siege map's waiting script.
  FubenSpecialScripts::hallSiege().set([] {
    FubenSpecialScripts::SiegeToday out;
    activehallController* hall = activehallController::instance();
    if (!hall) return out;
    try {
      if (!hall->model().built()) return out;
    } catch (const platform::Error&) {
      return out;  // the hall is not up yet
    }
    out.known = true;
    if (const auto row = hall->getSachengData()) out.start = row->startTamp;
    return out;
  });
  // The siege's corner button reads its start hour before the siege begins.
  HudHooks::siegeStartToday().set([]() -> std::optional<double> {
    activehallController* hall = activehallController::instance();
    if (!hall) return std::nullopt;
    try {
      if (!hall->model().built()) return std::nullopt;
    } catch (const platform::Error&) {
      return std::nullopt;
    }
    if (const auto row = hall->getSachengData()) return static_cast<double>(row->startTamp);
    return std::nullopt;
  });
}

}  // namespace game
