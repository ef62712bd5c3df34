// The bag's hooks into the shared floor and the other hosts.
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/mvc/ViewHooks.h"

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
  // The view base's item tiles: the record at a tile's package and grid, and
  // a double tap's wearing and using.
  ViewHooks::bagItemAt().set([](int64_t packageType, int64_t grid) {
    BagController* bag = BagController::instance();
    if (!bag) return core::Value();
    const auto& rows = bag->model().grid(packageType);
    auto it = rows.find(grid);
    return it == rows.end() ? core::Value() : it->second;
  });
  ViewHooks::wearItem().set([](const core::Value& record) {
    if (BagController* bag = BagController::instance()) bag->equipPutOn(record);
  });
  ViewHooks::useItem().set([](const core::Value& record) {
    if (BagController* bag = BagController::instance()) bag->useItem(record);
  });
}

}  // namespace game
