/*
 * Registers the manager's model class under its path name, nothing more.
 */
#include "qvgame/ActManager/model/ActManagerModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.ActManager.model.ActManagerModel", ActManagerModel);

}  // namespace game
