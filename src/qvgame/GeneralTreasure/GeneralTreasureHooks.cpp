// The treasure lottery's hooks into the main screen.
#include "qvgame/GeneralTreasure/GeneralTreasureController.h"
#include "qvgame/GeneralTreasure/constData/GeneralTreasureConst.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(GeneralTreasure) {
  // The lottery button shows the open lottery's picture; with none open (or
  // another type) it keeps its own.
  HudHooks::cornerPictures()[HudDefine::MOUDLE_BAOZANG] = []() -> std::optional<std::string> {
    const auto type = GeneralTreasureController::getOpenTypeByDay();
    const auto& icons = GeneralTreasureConst::kButtonIcons;
    if (!type || *type < 1 || *type > static_cast<int64_t>(icons.size())) return std::nullopt;
    return std::string(icons[static_cast<size_t>(*type - 1)]);
  };
}

}  // namespace game
