// The treasure hunt's hooks into the shared floor and the hosting features.
#include "qvgame/bag/BagHooks.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/xunbao/xunbaoController.h"

namespace game {

CLIENT_HOOKS(xunbao) {
  // The bag takes a record out of the treasure store through the hunt's own request.
  BagHooks::treasureStoreTake().set([](int64_t itemId) { xunbaoController::send_treasure_storage_get(itemId); });
  // The dragon treasure's corner button stands while its show picture does,
  // and shows the heritage hunt's main icon while that runs.
  HudHooks::cornerRules()["check_MiBaoOpen"] = [] { return !xunbaoController::getMiBaoShowImg().empty(); };
  HudHooks::cornerPictures()[HudDefine::MOUDLE_LZMB] = [] { return xunbaoController::getXBMainIcon(); };
}

}  // namespace game
