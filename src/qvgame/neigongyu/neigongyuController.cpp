/*
 * Finds full jades in the bag and keeps the main-screen bubble and the jade window in line with
 * them. Counts and ids are worked out from the bag on every call, so there is no cached state to
 * refresh. Bag events lead to showNGYBubble, and a change to a jade also reaches an open window
 * through the JadeWindow interface, which spares this code from knowing the view class.
 */
#include "qvgame/neigongyu/neigongyuController.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/neigongyu/constData/neigongyuConst.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::neigongyu, {.dic = "neigongyu", .ctrl = "neigongyuController"});
CLIENT_REGISTER_CONTROLLER("qvgame.neigongyu.neigongyuController", neigongyuController);

namespace {
using core::Value;
// A missing bag controller counts as an empty bag, so the counts become 0 and no bubble is chosen.
std::vector<Value> jadesOf(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemDataByTypeId(type) : std::vector<Value>{};
}
}  // namespace

neigongyuController* neigongyuController::instance() {
  return Globals::instance().as<neigongyuController>("neigongyuController");
}

void neigongyuController::ctor(int) {
  addGlobalEventHandler(core::Event::UpdateItem, &neigongyuController::onUpdateItem);
  // The bag that comes with the entry is a change too: full jades held at
  // login raise their bubble at once.
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, &neigongyuController::onBagSynchroEnd);
}

// The event names the package that has finished loading; only the normal one holds the jades
// looked at here.
void neigongyuController::onBagSynchroEnd(const Value& package) {
  if (package.asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) showNGYBubble();
}

// The stored amount belongs to the single item, the capacity to its type in the item data.
// Reaching the capacity exactly is already full.
bool neigongyuController::isFull(const Value& record) {
  const int64_t stored = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_STORE_SPIRIT_EXP).asInt();
  return stored >= ConfigManager::getItemData(record.get("item_type")).get("value").asInt();
}

// The first match wins, so the highest-grade-first order of NGY_Show_Order decides the result.
std::optional<int64_t> neigongyuController::getCanShowItemtype() {
  for (int64_t type : neigongyuConst::NGY_Show_Order)
    if (getFullSpirtExpItemNum(type).first > 0) return type;
  return std::nullopt;
}

// Both numbers come from one reading of the bag, so they fit together: three jades with one full
// give {1, 3}.
std::pair<int64_t, int64_t> neigongyuController::getFullSpirtExpItemNum(int64_t type) {
  int64_t full = 0, all = 0;
  for (const Value& rec : jadesOf(type)) {
    ++all;
    if (isFull(rec)) ++full;
  }
  return {full, all};
}

// Keeps the bag's order; the jade window takes the first id for its request.
std::vector<int64_t> neigongyuController::getFullExpItemId(int64_t type) {
  std::vector<int64_t> out;
  for (const Value& rec : jadesOf(type))
    if (isFull(rec)) out.push_back(rec.get("item_id").asInt());
  return out;
}

int64_t neigongyuController::getFullItemExp(int64_t type) {
  return getFullSpirtExpItemNum(type).first > 0 ? ConfigManager::getItemData(Value(type)).get("value").asInt() : 0;
}

// The window must be open before it can be told its type. An already open window is not opened
// again but switched to the record's type.
void neigongyuController::openNeiGongYuView(const Value& record) {
  if (record.isNil()) return;
  auto& ui = core::UI::instance();
  if (!ui.isOpened("neigongyuView")) ui.open("neigongyuView");
  if (auto* w = dynamic_cast<JadeWindow*>(ui.getOpenedUI("neigongyuView"))) w->showType(record.get("item_type").asInt());
}

void neigongyuController::showNGYBubble() {
  HudController* hud = HudController::instance();
  if (!hud) return;
  // Every type's bubble goes first, so no bubble of a type without a full jade stays.
  for (int64_t type : neigongyuConst::NGY_Show_Order) hud->removeMainTipIcon(neigongyuConst::bubbleOf(type));
  // At most one bubble is added, and none when no type has a full jade.
  if (const auto type = getCanShowItemtype()) hud->addMainTipIcon(neigongyuConst::bubbleOf(*type));
}

void neigongyuController::onUpdateItem(const Value& e) {
  if (e.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
  // The bubble is redone for any change in the normal package, before the jade test; only the
  // window is limited to jade types.
  showNGYBubble();
  const int64_t type = e.get("item_type").asInt();
  if (!neigongyuConst::NGY_Items.count(type)) return;
  // Passing no type lets the window keep the one it shows and refresh its counts, or close when
  // none is full.
  if (auto* w = dynamic_cast<JadeWindow*>(core::UI::instance().getOpenedUI("neigongyuView"))) w->showType(std::nullopt);
}

}  // namespace game
