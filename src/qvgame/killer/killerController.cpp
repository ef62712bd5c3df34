#include "qvgame/killer/killerController.h"

#include <algorithm>

#include "config/ItemData.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/constData/killerConst.h"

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

namespace {
const BagModel::Grid& suit() {
  static const BagModel::Grid none;
  BagController* bag = BagController::instance();
  return bag ? bag->model().grid(GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_MASSACRE_EQUIP) : none;
}
// A piece's stage: ceil(value / 10) of its configuration.
int64_t stageOf(const core::Value& record) {
  const int64_t v = ConfigManager::getItemData(record.get("item_type")).get("value").asInt();
  return v > 0 ? (v + 9) / 10 : 0;
}
}  // namespace

std::vector<core::Value> killerController::getKillerSuitByLevel(int64_t level) {
  std::vector<core::Value> out;
  const BagModel::Grid& worn = suit();
  for (int64_t slot = 1; slot <= 10; ++slot) {
    auto it = worn.find(slot);
    if (it != worn.end() && it->second.get("item_type").asInt() / 10 % 100 >= level) out.push_back(it->second);
  }
  return out;
}

int64_t killerController::getKillerSuitCanWearPos(int64_t itemType) {
  using namespace killerConst;
  const int64_t own = itemType / 1000 % 100;
  int64_t partner = 0;
  if (own == KILLER_EQUIP_POSITION_HAND_L || own == KILLER_EQUIP_POSITION_RING_L) partner = own + 1;
  else if (own == KILLER_EQUIP_POSITION_HAND_R || own == KILLER_EQUIP_POSITION_RING_R) partner = own - 1;
  else return own;
  const BagModel::Grid& worn = suit();
  auto here = worn.find(own), there = worn.find(partner);
  if (here == worn.end()) return own;
  if (there == worn.end()) return partner;
  return stageOf(there->second) < stageOf(here->second) ? partner : own;
}

}  // namespace game
