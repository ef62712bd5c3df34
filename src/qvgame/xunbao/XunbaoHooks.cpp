// The treasure hunt's hooks into the shared floor and the hosting features.
#include "qvgame/bag/BagHooks.h"
#include "qvgame/xunbao/xunbaoController.h"

namespace game {

CLIENT_HOOKS(xunbao) {
  // The bag takes a record out of the treasure store through the hunt's own request.
  BagHooks::treasureStoreTake().set([](int64_t itemId) { xunbaoController::send_treasure_storage_get(itemId); });
}

}  // namespace game
