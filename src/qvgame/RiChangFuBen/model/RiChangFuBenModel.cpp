/*
 * Registers the otherwise empty daily dungeon model under its class name.
 */
#include "qvgame/RiChangFuBen/model/RiChangFuBenModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.RiChangFuBen.model.RiChangFuBenModel", RiChangFuBenModel);

}  // namespace game
