// The casting feature's hooks into the shared floor and the hosting features.
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/ViewHooks.h"

namespace game {

CLIENT_HOOKS(ZhuZhao) {
  BagHooks::beforeKeep().add([](const core::Value& record) { ZhuZhaoController::UpdateItem(record); });
  // The strengthening and refining levels the bag's power and merge pages show.
  BagHooks::gearStanding().strengthSuitLevel.set([] { return ZhuZhaoController::getQHSuitLevel(); });
  BagHooks::gearStanding().strengthLevels.set([] { return ZhuZhaoController::getQiangHuaLevels(); });
  BagHooks::gearStanding().refineSuitLevel.set([] { return ZhuZhaoController::getJLSuitLevel(); });
  // A soul stone tapped in the bag shows the stone tip.
  BagHooks::packageTips()[GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_AMULET_STONE] = [](const core::Value& record) {
    ZhuZhaoController::showFuShiTipBag(record);
  };
  ViewHooks::showFuShiTipBag().set([](const core::Value& record) { ZhuZhaoController::showFuShiTipBag(record); });
}

}  // namespace game
