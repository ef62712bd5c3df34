#include "qvgame/killer/killerController.h"

#include <algorithm>

#include "config/ItemData.h"

namespace game {

void killerController::sortBagDatas(std::vector<core::Value>& runes) {
  if (runes.size() < 2) return;
  auto key = [](const core::Value& r) {
    const int64_t t = r.get("item_type").asInt();
    const core::Value cfg = ConfigManager::getItemData(t);
    return std::make_tuple(cfg.get("name_color").asInt(), static_cast<int64_t>(r.get("attrs").size()),
                           -(t % 1000000 / 10000), cfg.get("value").asInt());
  };
  std::stable_sort(runes.begin(), runes.end(), [&](const core::Value& a, const core::Value& b) { return key(a) > key(b); });
}

}  // namespace game
