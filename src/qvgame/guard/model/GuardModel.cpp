/*
 * Registers the guardians' level store under its class name string.
 */
#include "qvgame/guard/model/GuardModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.guard.model.GuardModel", GuardModel);

}  // namespace game
