/*
 * Registers the model class under its path, with no further logic.
 */
#include "qvgame/loading/model/LoadingModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.loading.model.LoadingModel", LoadingModel);

}  // namespace game
