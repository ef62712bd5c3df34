/*
 * Listens for item updates to switch the main-screen luck reminder, and offers static helpers for
 * blessing. The helpers keep no state: each call reads the weapon, oil and price afresh from the
 * bag or the configuration. Whether a blessing may go out is not decided here; send just builds
 * the request.
 */
#include "qvgame/lucky/LuckyController.h"

#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Lucky, {.dic = "lucky", .ctrl = "LuckyController"});
CLIENT_REGISTER_CONTROLLER("qvgame.lucky.LuckyController", LuckyController);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
}  // namespace

LuckyController* LuckyController::instance() { return Globals::instance().as<LuckyController>("LuckyController"); }

void LuckyController::addAllGlobalEventHandler() { addGlobalEventHandler(core::Event::UpdateItem, &LuckyController::UpdateItem); }

// The record only tells that a worn weapon may have changed; the luck itself is read from the bag.
// Luck 0 adds the icon and 1 or more removes it. When a test fails, the icon stays as it was.
void LuckyController::UpdateItem(const Value& rec) {
  if (rec.get("package_type").asInt() != PT::PACKAGE_TYPE_EQUIP_NORMAL) return;
  if (BagController::isWepon(rec.get("item_type").asInt()) != true) return;
  if (MainPlayData::instance().getAllLevel() < 1000) return;
  const Value weapon = getWearWeapon();
  if (!weapon.isTable()) return;
  HudController* hud = HudController::instance();
  auto it = HudDefine::ChatViewTips().find("lucky");
  if (!hud || it == HudDefine::ChatViewTips().end()) return;
  if (luckOf(weapon) <= 0) hud->addMainTipIcon(it->second);
  else hud->removeMainTipIcon(it->second);
}

// Yields either a table or an empty Value, so callers need test only isTable().
Value LuckyController::getWearWeapon() {
  BagController* bag = BagController::instance();
  const Value w = bag ? bag->getEquipDataByPos(BagConst::POSITION_WEAPON) : Value();
  return w.isTable() ? w : Value();
}

int64_t LuckyController::luckOf(const Value& weapon) {
  return weapon.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_EXPIRE_LUCKY).asInt();
}

// Returns 0 when there is no such item, which LuckyRules reads as having no oil.
int64_t LuckyController::getFirstItemId(int64_t itemType) {
  BagController* bag = BagController::instance();
  if (!bag) return 0;
  const std::vector<Value> items = bag->getItemDataByTypeId(itemType);
  return items.empty() ? 0 : items.front().get("item_id").asInt();
}

// A given first id leads the result even if the bag lacks it, and is skipped in the loop so that
// it is not listed twice: first 7 with bag 5, 7, 9 gives 7, 5, 9.
std::vector<int64_t> LuckyController::getAllItemId(std::optional<int64_t> first) {
  std::vector<int64_t> ids;
  if (first) ids.push_back(*first);
  BagController* bag = BagController::instance();
  if (!bag) return ids;
  for (const Value& r : bag->getItemDataByTypeId(BagConst::BAG_ITEM_TYPE_ID_ZFY))
    if (!first || r.get("item_id").asInt() != *first) ids.push_back(r.get("item_id").asInt());
  return ids;
}

// A configured price of zero or less falls back to 100.
int64_t LuckyController::oilPrice() {
  const double p = ConfigManager::getItemPrice(Value(BagConst::BAG_ITEM_TYPE_ID_ZFY), 0);
  return p > 0 ? static_cast<int64_t>(p) : 100;
}

// The four values are sent by position, so their order must stay. Worn weapon, luck limit and a
// blessing still in flight are tested in LuckyRules, not here.
void LuckyController::send(int64_t oilId, bool autoBuy) {
  const Value weapon = getWearWeapon();
  core::Network::instance().sendMsg("weapon_lucky", {Value(int64_t{PT::PACKAGE_TYPE_EQUIP_NORMAL}), Value(weapon.get("item_id").asInt()),
                                                     Value(oilId), Value(autoBuy)});
}

}  // namespace game
