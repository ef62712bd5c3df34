#include "qvgame/xunbao/xunbaoController.h"

#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::xunbao, {.dic = "xunbao", .ctrl = "xunbaoController"});
CLIENT_REGISTER_CONTROLLER("qvgame.xunbao.xunbaoController", xunbaoController);

xunbaoController* xunbaoController::instance() { return Globals::instance().as<xunbaoController>("xunbaoController"); }

void xunbaoController::send_treasure_storage_get(int64_t itemId) {
  if (itemId <= 0) return;
  BagController* bag = BagController::instance();
  if (bag && bag->isPackageFull(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL))
    return TipController::instance().showTip("请先清理背包");
  core::Network::instance().sendMsg("treasure_storage_get", {core::Value(itemId)});
}

}  // namespace game
