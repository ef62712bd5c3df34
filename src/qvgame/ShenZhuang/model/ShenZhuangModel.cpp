/*
 * Registers the god equipment's model class with the client by name.
 */
#include "qvgame/ShenZhuang/model/ShenZhuangModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.ShenZhuang.model.ShenZhuangModel", ShenZhuangModel);

}  // namespace game
