/*
 * Registers the empty model class under its full dotted name.
 */
#include "qvgame/HudTips/model/HudTipsModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {
CLIENT_REGISTER_MODEL("qvgame.HudTips.model.HudTipsModel", HudTipsModel);
}  // namespace game
