// The casting feature's hooks into the shared floor and the hosting features.
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagHooks.h"

namespace game {

CLIENT_HOOKS(ZhuZhao) {
  BagHooks::beforeKeep().add([](const core::Value& record) { ZhuZhaoController::UpdateItem(record); });
}

}  // namespace game
