/*
 * Registers the popup's model class under its module name string.
 */
#include "qvgame/changeTip/model/changeTipModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {
CLIENT_REGISTER_MODEL("qvgame.changeTip.model.changeTipModel", changeTipModel);
}  // namespace game
