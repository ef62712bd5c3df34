// Zone view that draws nothing; the view list holds no row for it.
#include "qvgame/HudTips/view/HudQuietTips.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.HudTips.view.HudGetUseItemTips", HudGetUseItemTips);

}  // namespace game
