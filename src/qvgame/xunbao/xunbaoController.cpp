/*
 * Registers the hunt's module, controller and badge checks, and sends the request that takes an
 * item out of the storage. The storage badges come down to whether the treasure package holds a
 * record, and each is asked only after its system is found open. Taking out changes nothing
 * locally: the request goes to the server and the badges keep reading the bag's grid.
 */
#include "qvgame/xunbao/xunbaoController.h"

#include "core/RedDot/RedDotConfig.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::xunbao, {.dic = "xunbao", .ctrl = "xunbaoController"});
CLIENT_REGISTER_CONTROLLER("qvgame.xunbao.xunbaoController", xunbaoController);

namespace {
bool open(int64_t sysId) { return TransportUtil::instance().is_open_sys(core::Value(sysId)); }
}  // namespace

// Each asked only while its feature is open.
CLIENT_RED_DOT_CHECK("checkXBRed", [] { return open(xunbaoConst::SYS_XUNBAO) && xunbaoController::checkXBRed(); });
CLIENT_RED_DOT_CHECK("checkRed_ck", [] { return open(xunbaoConst::SYS_XUNBAO) && xunbaoController::checkRed_ck(); });
CLIENT_RED_DOT_CHECK("checkXB_CkRed", [] { return open(xunbaoConst::SYS_XUNBAO) && xunbaoController::checkXB_CkRed(); });
CLIENT_RED_DOT_CHECK("checkMbRed", [] { return open(xunbaoConst::SYS_XUNBAO) && xunbaoController::checkMbRed(); });
// Gated by the heritage hunt's own system id, not the one the other four share.
CLIENT_RED_DOT_CHECK("checkXB_ChuanShi", [] { return open(xunbaoConst::SYS_CHUANSHI) && xunbaoController::checkXB_ChuanShi(); });

xunbaoController* xunbaoController::instance() { return Globals::instance().as<xunbaoController>("xunbaoController"); }

void xunbaoController::send_treasure_storage_get(int64_t itemId) {
  // Ids of 0 or below are dropped without a tip.
  if (itemId <= 0) return;
  BagController* bag = BagController::instance();
  // A full normal package ends in a tip, and nothing is sent.
  if (bag && bag->isPackageFull(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL))
    return TipController::instance().showTip("请先清理背包");
  core::Network::instance().sendMsg("treasure_storage_get", {core::Value(itemId)});
}

bool xunbaoController::checkRed_ck() {
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_TREASURE) : nullptr;
  // A missing bag or grid counts as empty, so the badge stays off.
  return grid && !grid->empty();
}

// The hunt's only part here is its storage.
bool xunbaoController::checkXBRed() { return checkRed_ck(); }

}  // namespace game
