// The level pill's hooks into the shared floor and the hosting features.
#include "core/net/Network.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/zhishengdan/zhishengdanController.h"

namespace game {

CLIENT_HOOKS(zhishengdan) {
  // A level pill asks first in its own window.
  BagHooks::takeUse().add([](BagController&, const core::Value& record) {
    const int64_t t = record.get("item_type").asInt();
    if (!zhishengdanController::getConfigIdTab().count(t)) return false;
    const int64_t id = record.get("item_id").asInt();
    zhishengdanController::showZSDView(t, [id] {
      core::Network::instance().sendMsg(std::string_view("use_item"), {core::Value(id), core::Value(0), core::Value(0)});
    });
    return true;
  });
}

}  // namespace game
