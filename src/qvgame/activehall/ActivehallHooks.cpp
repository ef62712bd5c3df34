// The activity hall's hooks into the shared floor and the hosting features.
#include "platform/base/Error.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/fuben/FubenSpecialScripts.h"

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
}

}  // namespace game
