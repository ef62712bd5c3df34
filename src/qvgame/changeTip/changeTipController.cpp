#include "qvgame/changeTip/changeTipController.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/base/Runtime.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/constData/BagConst.h"

namespace game {

namespace {
namespace IT = BagConst::ITEM_TYPE;

bool gearKind(int64_t major) {
  return major == IT::ITEM_TYPE_EQUIP || major == IT::ITEM_TYPE_FUZHUANG || major == IT::ITEM_TYPE_XINGMING ||
         major == IT::ITEM_TYPE_XINGXIU || major == IT::ITEM_TYPE_SHENHUN || major == IT::ITEM_TYPE_SHENGZHUANG;
}

// Worth offering by the item's quick-use setting (1 to 9).
bool needShow(int64_t itemType) {
  const core::Value cfg = ConfigManager::getItemData(itemType);
  if (!cfg.isTable()) return false;
  const int64_t q = cfg.get("quick_use").asInt();
  return q >= 1 && q <= 9;
}
}  // namespace

changeTipController& changeTipController::instance() { return core::Runtime::current().get<changeTipController>(); }

void changeTipController::saveShowTipData(const Entry& e) {
  if (e.showType == 2) {
    if (e.skill_id == 0) return;
    if (std::any_of(tipData_.begin(), tipData_.end(), [&](const Entry& q) { return q.showType == 2 && q.skill_id == e.skill_id; }))
      return;
    tipData_.push_back(e);
    return;
  }
  if (!e.itemData.isTable()) return;
  const int64_t t = e.itemData.get("item_type").asInt();
  if (t / 100000 == 18) return;
  if (!needShow(t)) return;
  if (gearKind(t / 1000000)) {
    BagController* bag = BagController::instance();
    if (!bag || !bag->checkEquipFitConditon(e.itemData)) return;
  }
  tipData_.push_back(e);
}

void changeTipController::clearTypeData(int64_t showType) {
  std::erase_if(tipData_, [&](const Entry& q) { return q.showType == showType; });
}

}  // namespace game
