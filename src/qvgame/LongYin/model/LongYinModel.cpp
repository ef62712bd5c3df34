/*
 * Registers the dragon seals' model class under its qualified name.
 */
#include "qvgame/LongYin/model/LongYinModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.LongYin.model.LongYinModel", LongYinModel);

}  // namespace game
