// The pet's growth lines beyond its level: the skins (activation, tiers,
// swallowing), the beast soul and the beast spirits. Each request is checked
// here as the pages need it and then left to the server, whose records alone
// change the model.
#include <algorithm>

#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/pet/model/constData/PetConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
// The display setting that lets totems be swallowed.
constexpr int64_t kTotemSwallowSetting = 609;
}  // namespace

std::vector<Value> PetController::getCanSwallowItems() const {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  const Value table = ConfigManager::getConfig("PetSwallowItemData");
  setController* set = setController::instance();
  for (const auto& [grid, item] : bag->getBagData()) {
    const int64_t t = item.get("item_type").asInt();
    // A row in PetSwallowItemData is what makes an item swallowable; items without one are passed
    // over.
    if (!table.get(t).isTable()) continue;
    // Totems need the setting at exactly 1, so a missing setting controller keeps them out of the
    // list.
    if (BagController::judge_is_totem(t) && (!set || set->getValueByKey(kTotemSwallowSetting) != 1)) continue;
    out.push_back(item);
  }
  return out;
}

void PetController::requestSkinLevel(int64_t type) {
  // Reads the row of the tier being bought: a skin at tier 2 looks up row 3, one not yet activated
  // row 1. The min keeps the lookup from running past the last tier.
  const Value row = model().getPetSKinConf(type, model().petIsAct(type)
                                                     ? std::min(model().getPetSkinLevel(type) + 1, model().petSkinMaxLv())
                                                     : 1);
  // Has to come before the item count: at the top tier the clamped row is the current tier's own,
  // and its cost would be asked for again.
  if (model().petIsAct(type) && model().isPetSkinFullLv(type)) return TipController::instance().showTip("已满级");
  const int64_t item = row.get("req_item_type").asInt();
  if (BagController::countInBag(item) < row.get("req_num").asInt())
    return TipController::instance().showTip(
        core::utility::fillPlaceholders("%s不足", {ConfigManager::getItemName(Value(item))}));
  core::Network::instance().sendMsg("pet_up_skin_level", {Value(type)});
}

void PetController::requestWearSkin(int64_t type) {
  // One request both wears and removes: with skin 4 worn, asking for 4 sends 0 and asking for 2
  // sends 2. What is worn changes only with the player's petSkin attribute.
  core::Network::instance().sendMsg("set_pet_skin", {Value(petIsOnHuanHua(type) ? int64_t{0} : type)});
}

void PetController::requestSwallowItems(int64_t type, const std::vector<int64_t>& itemIds) {
  if (model().isPetSwallowFullLv(type)) return TipController::instance().showTip("吞噬等级已满");
  if (itemIds.empty()) return TipController::instance().showTip("请选择吞噬物品");
  Value ids = Value::array();
  for (int64_t id : itemIds) ids.push(Value(id));
  // The second argument says what is fed: 1 for bag stacks with their ids, 2 for coins with an
  // empty array, as in requestCoinSwallow.
  core::Network::instance().sendMsg("pet_swallow_item", {Value(type), Value(int64_t{1}), ids});
  // Played on sending, before the server has answered. pet_skin_info counts on this and plays
  // nothing; an effect added there would show twice.
  TipController::instance().showEffect(PetConst::SuccessEffect);
}

void PetController::requestCoinSwallow(int64_t type) {
  if (model().isPetSwallowFullLv(type)) return TipController::instance().showTip("吞噬等级已满");
  // Holding exactly the price is enough.
  if (MainPlayData::instance().getMoney() < static_cast<double>(PetConst::CoinSwallowPrice))
    return TipController::instance().showTip("金币不足");
  core::Network::instance().sendMsg("pet_swallow_item", {Value(type), Value(int64_t{2}), Value::array()});
  TipController::instance().showEffect(PetConst::SuccessEffect);
}

void PetController::requestSwallowLevel(int64_t type) {
  const PetModel::SwallowProgress p = model().swallowProgress(type);
  // The order of refusals picks the tip. The last row of the swallow table is final, while the cap
  // tested next can be lifted by advancing the skin, so a skin at both limits is told it is
  // finished and not sent to advance. Missing experience is named last.
  if (p.level >= model().swallowRowCount()) return TipController::instance().showTip("吞噬等级已满级");
  if (model().isPetSwallowFullLv(type)) return TipController::instance().showTip("进阶后可提高吞噬等级上限");
  if (!p.canLevel) return TipController::instance().showTip("吞噬经验不足");
  core::Network::instance().sendMsg("pet_up_swallow_level", {Value(type)});
  TipController::instance().showEffect(PetConst::SuccessEffect);
}

// Sent without a local check; the new level comes back through yinghun_info.
void PetController::requestSoulLevel() { core::Network::instance().sendMsg("uplevel_yinghun"); }

void PetController::requestSpiritChapter(int64_t chapter) {
  // A structured binding has to name all three parts of the tuple, so reason is unpacked although
  // just the first two are used.
  const auto [open, message, reason] = model().checkChapterOpen(chapter);
  (void)reason;
  if (!open) return TipController::instance().showTip(message);
  const int64_t cost = model().getChapterUpCost(chapter);
  // A chapter whose spirits are all at the top has nothing left to raise.
  if (cost <= 0) return TipController::instance().showTip("兽灵已满阶");
  if (MainPlayData::instance().getMoney() < static_cast<double>(cost)) return TipController::instance().showTipsGetItem(1);
  core::Network::instance().sendMsg("up_beast_spirit", {Value(chapter)});
}

SLAttrText PetController::getSLAttrText(const std::vector<std::pair<int64_t, int64_t>>& keys) const {
  ConfigManager::AttributeEntries sum;
  for (const auto& [attrId, level] : keys) {
    // The factor counts in ten-thousandths: 15000 turns a value of 33 into 49.5, cut to 49. Level
    // 0 is not looked up and gives factor 0, so its attributes still get an entry, adding nothing.
    const int64_t factor =
        level > 0 ? model().tables().spiritParam.get(level).get("attribute_param").asInt() : 0;
    for (const auto& [key, e] : ConfigManager::getTheAttrFormatTable_2(attrId)) {
      // The fraction is cut per set, before adding: two sets of 49.5 sum to 98, not 99.
      auto scaled = [factor](const Value& v) { return static_cast<double>(static_cast<int64_t>(v.asNumber() * factor / 10000)); };
      // The first set to bring an attribute creates its entry at zero and gives it its name; later
      // sets find that entry, so the first and the rest go through the same addition.
      auto [it, fresh] = sum.try_emplace(key, ConfigManager::AttributeDisplayEntry{e.name, Value(0.0), Value(0.0)});
      (void)fresh;
      it->second.low = Value(it->second.low.asNumber() + scaled(e.low));
      it->second.high = Value(it->second.high.asNumber() + scaled(e.high));
    }
  }
  // The one sum is formatted three times: names with empty values, values with empty names, and
  // both together. Sharing the map gives the name and value columns the same entries.
  ConfigManager::AttrLineOptions names;
  names.colorName = "#a57e59";
  names.noValue = Value("");
  ConfigManager::AttrLineOptions values;
  values.colorValue = "#ebd6c4";
  values.noName = "";
  ConfigManager::AttrLineOptions both;
  both.colorName = "#a57e59";
  both.colorValue = "#ebd6c4";
  return {ConfigManager::formatTheStrTabToStr(ConfigManager::formatTheAttrTabToStrTab(sum, names)),
          ConfigManager::formatTheStrTabToStr(ConfigManager::formatTheAttrTabToStrTab(sum, values)),
          ConfigManager::formatTheStrTabToStr(ConfigManager::formatTheAttrTabToStrTab(sum, both))};
}

}  // namespace game
