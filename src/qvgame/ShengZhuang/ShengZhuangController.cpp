#include "qvgame/ShengZhuang/ShengZhuangController.h"

#include "core/base/Value.h"
#include "qvgame/hud/TransportUtil.h"

namespace game {

bool ShengZhuangController::checkIsOpenSG() {
  return TransportUtil::instance().is_open_sys(core::Value(ShengZhuangConst::SYS_ID));
}

}  // namespace game
