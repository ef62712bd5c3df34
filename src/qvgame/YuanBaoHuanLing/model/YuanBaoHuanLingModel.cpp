/*
 * Registers the stateless model under the class path its header declares.
 */
#include "qvgame/YuanBaoHuanLing/model/YuanBaoHuanLingModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.YuanBaoHuanLing.model.YuanBaoHuanLingModel", YuanBaoHuanLingModel);

}  // namespace game
