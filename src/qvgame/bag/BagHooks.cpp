// The bag's hooks into the shared floor and the other hosts.
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalHooks.h"

namespace game {

CLIENT_HOOKS(bag) {
  GlobalHooks::bagItemIds().set([](int64_t itemType) {
    BagController* bag = BagController::instance();
    return bag ? bag->getItemsById(itemType) : std::vector<int64_t>{};
  });
  GlobalHooks::bagItemRecords().set([](int64_t itemType) {
    BagController* bag = BagController::instance();
    return bag ? bag->getItemDataByTypeId(itemType) : std::vector<core::Value>{};
  });
}

}  // namespace game
