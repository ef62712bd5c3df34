// The treasure hunt's hooks into the scene: the library's boxes want room in the bag
// and the marks the next box costs.
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(DigTreasureScene) {
  SceneHooks::touchRefused().add([](const InteractiveVo&) {
    if (MainPlayData::instance().mapId != DigTreasureConst::LibraryMapId) return false;
    if (BagController::pakageIsFull()) {
      TipController::instance().showTip("背包已满");
      return true;
    }
    const int64_t held = BagController::countInBag(DigTreasureConst::MarkItem);
    const int64_t need = DigTreasureController::getCurCaiJiNeedCnt();
    if (held < need) {
      TipController::instance().showQuickBuyTips(DigTreasureConst::MarkItem, static_cast<int>(need - held));
      return true;
    }
    return false;
  });
}

}  // namespace game
