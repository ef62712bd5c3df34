/*
 * Turns item, setting and login events into the dragon seals' badges, page redraws and footprint.
 * The handlers recompute from the bag, store the two badge flags in the model, and the red-dot
 * checks and getters then read those flags without recomputing. A seal update also moves the
 * footprint, while a change in the exchange material touches only the exchange badge and the
 * pages. Setting changes go through one delayed timer, which dtor must remove because its callback
 * uses this controller.
 */
#include "qvgame/LongYin/LongYinController.h"

#include "config/EquipGrowthData.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/LongYin/constData/LongYinConst.h"
#include "qvgame/LongYin/model/LongYinModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"

namespace game {

// The tier is the last three digits without the final one: 1702030 gives 30 / 10 = 3, while the 02
// above it is the position.
int64_t LongYinController::getLongYinLevel(int64_t itemType) { return LongYinConst::tierOf(itemType); }

CLIENT_REGISTER_MODULE(ModuleId::LongYin, {.dic = "LongYin", .ctrl = "LongYinController", .model = "LongYinModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.LongYin.LongYinController", LongYinController);
// The feature must be open as well as the flag set, because the stored flag is computed without
// looking at whether the seals are open.
CLIENT_RED_DOT_CHECK("check_longyin_exchange_red", [] {
  LongYinController* c = LongYinController::instance();
  return c && LongYinController::checkLongYinOpen() && c->getExchangeRed();
});
CLIENT_RED_DOT_CHECK("check_longyin_fenjie_red", [] {
  LongYinController* c = LongYinController::instance();
  return c && LongYinController::checkLongYinOpen() && c->getFenJieRed();
});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace LC = LongYinConst;
}  // namespace

LongYinController* LongYinController::instance() { return Globals::instance().as<LongYinController>("LongYinController"); }

// The const_cast lets the const getters reach getModel. The result is null when the model is
// absent or of another type, so callers test it before use.
LongYinModel* LongYinController::model() const {
  return dynamic_cast<LongYinModel*>(const_cast<LongYinController*>(this)->getModel());
}

void LongYinController::dtor() {
  // The timer's callback captures this as a raw pointer, so a pending one is removed before the
  // state it would recompute is cleared.
  if (fenjieTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(fenjieTimer_);
  fenjieTimer_ = core::kNoTimer;
  if (LongYinModel* m = model()) m->dtor();
}

void LongYinController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, &LongYinController::onUpdateItem);
  addGlobalEventHandler(core::Event::EnterGameEnd, &LongYinController::onEnterGameEnd);
  addGlobalEventHandler(core::Event::ItemCountChange, &LongYinController::onCountChange);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &LongYinController::onModuleChange);
}

// True once the seal's tier reaches the position's actJie. With an actJie of 5, 1702050 activates
// and 1702040 does not.
bool LongYinController::checkEquipActiveZJ(int64_t itemType) {
  const Value row = ConfigManager::getLongYinData(Value(LC::positionOf(itemType)));
  if (!row.isTable() || row.get("actJie").isNil()) return false;  // a position without a footprint tier never activates
  return LC::tierOf(itemType) >= row.get("actJie").asInt();
}

bool LongYinController::checkLongYinOpen() { return TransportUtil::instance().is_open_sys(Value(LC::kFeatureId)); }

// The setting stores an index, not a tier. Unset, negative or unavailable values become index 1,
// and tierAt also answers its first tier for an index above 10, so the limit stays within 1 to 10.
int64_t LongYinController::tierLimit() {
  setController* set = setController::instance();
  const int64_t index = set ? set->getValueByKey(setConst::LONGYIN_FJ_LV) : 0;
  return LC::tierAt(index <= 0 ? 1 : index);
}

std::vector<Value> LongYinController::getCanRecycleItems() {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  // Worn seals are keyed by their grid number, and recyclable looks them up by the position in a
  // spare seal's type. The two numberings must therefore agree, or a spare seal is compared with
  // the wrong piece or with none.
  std::map<int64_t, int64_t> worn;
  for (const auto& [grid, r] : bag->getLongYinEquips())
    if (r.isTable()) worn[grid] = r.get("item_type").asInt();
  std::vector<LongYinRules::Seal> spare;
  // The rule works on plain ids and types. This map leads from the ids it returns back to the full
  // bag records, so the result keeps the bag's iteration order.
  std::map<int64_t, Value> records;
  for (const auto& [grid, r] : bag->getBagData()) {
    const int64_t t = r.get("item_type").asInt();
    if (!BagController::judge_is_longyin_equip(t)) continue;
    spare.push_back({r.get("item_id").asInt(), t, BagController::checkIsInRecycleCfg(t)});
    records[r.get("item_id").asInt()] = r;
  }
  for (const LongYinRules::Seal& s : LongYinRules::recyclable(spare, worn, tierLimit())) out.push_back(records[s.id]);
  return out;
}

// Fills the model's list on first use and returns a reference into it, which a model reset
// empties. An empty result is not remembered: the next call looks the rows up again.
const std::vector<Value>& LongYinController::getDHConfig() {
  static const std::vector<Value> none;
  LongYinModel* m = model();
  if (!m) return none;
  if (m->dhConfig().empty())
    for (int64_t p = 1; p <= LC::kExchangePositions; ++p) {
      // Formula rows are found by the tier-1 type of the position, so the loop asks for 1701010,
      // 1702010 and so on up to 1705010. Positions without a row, or with one that may not be
      // shown, are skipped, so an index in the list need not equal a position.
      const Value row = ConfigManager::getConfig("ItemFormulaData", Value(getLongYinEquipIdByRules(p, 1)));
      if (row.isTable() && LegendEquipController::checkCanShow(row)) m->dhConfig().push_back(row);
    }
  return m->dhConfig();
}

bool LongYinController::getExchangeRed() const { return model() && model()->exchangeRed(); }
bool LongYinController::getFenJieRed() const { return model() && model()->fenjieRed(); }

void LongYinController::checkExchangeRed() {
  LongYinModel* m = model();
  if (!m) return;
  // The flag is cleared first, so it ends up false when no offer is affordable. One affordable
  // offer is enough to set it.
  m->setExchangeRed(false);
  for (const Value& row : getDHConfig())
    if (BagController::countInBag(row.get("req_id").get(1).asInt()) >= row.get("req_num").get(1).asInt()) {
      m->setExchangeRed(true);
      break;
    }
}

void LongYinController::checkFenJieRed() {
  if (LongYinModel* m = model()) m->setFenJieRed(!getCanRecycleItems().empty());
}

// Translates a seal's bag record into the footprint rule's terms and stores the answer. Only
// records of the worn-seal package count. Putting on an activating seal of position 3 with
// footprint 0 sets 3; taking it off with footprint 3 sets 0, unless another activating seal is
// worn there.
void LongYinController::checkZuJi(const Value& record) {
  SceneController* scene = SceneController::instance();
  std::shared_ptr<MainPlayerVo> me = scene ? scene->getMainPlayerVo() : nullptr;
  if (!me || record.get("package_type").asInt() != PT::PACKAGE_TYPE_DRAGON_STAMP) return;
  const int64_t t = record.get("item_type").asInt(), position = LC::positionOf(t);
  const int kind = static_cast<int>(record.get("type").asInt());
  LongYinRules::Change c;
  c.kind = kind == IT::ITEM_INFO_ADD ? 1 : kind == IT::ITEM_INFO_DEL ? 2 : 0;
  c.position = position;
  c.activates = checkEquipActiveZJ(t);
  const auto& set = me->getSceneSet();
  const auto cur = set.find(LC::kFootprintSetting);
  c.current = cur == set.end() ? 0 : cur->second;
  if (BagController* bag = BagController::instance()) {
    const auto& worn = bag->getLongYinEquips();
    const auto w = worn.find(position);
    // The record's own id is excluded, because the worn list may still hold the seal being
    // removed. A different seal there means a swap, and if it activates too, the footprint must
    // stay.
    c.stillWornActivates = w != worn.end() && w->second.isTable() && w->second.get("item_id").asInt() != record.get("item_id").asInt() &&
                           checkEquipActiveZJ(w->second.get("item_type").asInt());
  }
  if (const auto next = LongYinRules::footprint(c)) me->setSceneSet(LC::kFootprintSetting, *next);
}

void LongYinController::refreshPages() {
  // The cast goes from the view to its LongYinPage side and yields null for a page that does not
  // exist, which is then skipped.
  for (const char* name : {"LongYinExchange", "LongYinFJ"})
    if (auto* p = dynamic_cast<LongYinPage*>(getView(name))) p->refresh();
}

void LongYinController::onUpdateItem(const Value& e) {
  if (!BagController::judge_is_longyin_equip(e.get("item_type").asInt())) return;
  checkExchangeRed();
  checkFenJieRed();
  checkZuJi(e);
  refreshPages();
}

void LongYinController::onEnterGameEnd(const Value&) {
  checkExchangeRed();
  checkFenJieRed();
}

void LongYinController::onCountChange(const Value& e) {
  if (e.get("item_type").asInt() != LC::EXCHANGE_ITEMID) return;
  checkExchangeRed();
  refreshPages();
}

// The event does not say here which setting changed, so a change of this module type recomputes
// the decompose badge, whose tier limit comes from a setting.
void LongYinController::onModuleChange(const Value& e) {
  if (e.get("type").asInt() != MT::MODULE_TYPE_C_DEFINE_SET) return;
  // A burst of setting changes leads to one recomputation.
  fenjieTimer_ = core::TimerManager::instance().safeDelayToTime(
      fenjieTimer_,
      [this](double) {
        // The timer has fired, so its id is forgotten before the work starts; otherwise dtor or
        // the next delay would refer to a spent timer.
        fenjieTimer_ = core::kNoTimer;
        checkFenJieRed();
        refreshPages();
      },
      0.2);
}

}  // namespace game
