/*
 * Answers how many jades are full, how many uses are left and whether the window may open, from
 * static methods that keep no state. A jade is full when its stored experience reaches the value
 * in its item row, and the queries apply that same test to the bag's records. Three events lead to
 * checkCanAddIcon: a VIP level change, a change to a jade in the normal package and a new use
 * record, since these can alter the uses left or the full jades.
 */
#include "qvgame/jianyanYu/jianyanYuController.h"

#include <cmath>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::jianyanYu, {.dic = "jianyanYu", .ctrl = "jianyanYuController"});
CLIENT_REGISTER_CONTROLLER("qvgame.jianyanYu.jianyanYuController", jianyanYuController);

namespace {
using core::Value;
namespace JC = jianyanYuConst;
namespace MT = GameConsts::MODULE_TYPE;
int64_t stored(const Value& r) { return r.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_STORE_EXP).asInt(); }
int64_t capacity(int64_t type) { return ConfigManager::getItemData(Value(type)).get("value").asInt(); }
std::vector<Value> jades(int64_t type) {
  // Without a bag controller the list is empty, so the queries below report no full jade.
  BagController* bag = BagController::instance();
  return bag ? bag->getItemDataByTypeId(type) : std::vector<Value>{};
}
void tipIcon(const char* name, bool on) {
  HudController* hud = HudController::instance();
  auto it = HudDefine::ChatViewTips().find(name);
  // A missing HUD or a name the tip table lacks leaves the icons as they are.
  if (!hud || it == HudDefine::ChatViewTips().end()) return;
  if (on) hud->addMainTipIcon(it->second);
  else hud->removeMainTipIcon(it->second);
}
}  // namespace

jianyanYuController* jianyanYuController::instance() { return Globals::instance().as<jianyanYuController>("jianyanYuController"); }

void jianyanYuController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &jianyanYuController::onPlayerData);
  addGlobalEventHandler(core::Event::UpdateItem, &jianyanYuController::onItem);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &jianyanYuController::onRecord);
}

void jianyanYuController::onPlayerData(const Value& e) {
  if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_VIP_LEVEL) checkCanAddIcon();
}

void jianyanYuController::onItem(const Value& e) {
  if (BagConst::SaveExpItems.count(e.get("item_type").asInt()) &&
      e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
    checkCanAddIcon();
}

void jianyanYuController::onRecord(const Value& e) {
  if (e.get("type").asInt() == MT::MODULE_TYPE_EXP_ITME) checkCanAddIcon();
}

std::pair<int64_t, int64_t> jianyanYuController::getItemUseCnt() {
  MainPlayData& me = MainPlayData::instance();
  int64_t total = JC::MaxUseCount;
  // VIP 0 gets no bonus and no table lookup.
  if (const int64_t vip = me.getVip(); vip > 0)
    total += ConfigManager::getConfig("VipPrivilegeData").get(vip).get("jingyanyu_times").asInt();
  const int64_t used = me.getModuleInfo(MT::MODULE_TYPE_EXP_ITME).get("IntValues").get(2).asInt();
  // With a bonus of 5 and 3 uses spent this is {12, 15}. The first number is not held at 0, so
  // callers compare it with <= 0 or > 0 instead of testing for 0.
  return {total - used, total};
}

int64_t jianyanYuController::getFullItemExp(int64_t itemType) {
  // This capacity is also the result once one full jade is found, not the amount that jade stores;
  // 0 tells the caller that none is full.
  const int64_t cap = capacity(itemType);
  for (const Value& r : jades(itemType))
    if (stored(r) >= cap) return cap;
  return 0;
}

std::vector<int64_t> jianyanYuController::getFullExpItemId(int64_t itemType) {
  std::vector<int64_t> ids;
  const int64_t cap = capacity(itemType);
  for (const Value& r : jades(itemType))
    if (stored(r) >= cap) ids.push_back(r.get("item_id").asInt());
  return ids;
}

std::pair<int64_t, int64_t> jianyanYuController::getFullExpItemNum(int64_t itemType) {
  const std::vector<Value> all = jades(itemType);
  const int64_t cap = capacity(itemType);
  int64_t full = 0;
  for (const Value& r : all)
    if (stored(r) >= cap) ++full;
  // Three jades held, two of them full, give {2, 3}.
  return {full, static_cast<int64_t>(all.size())};
}

std::optional<int64_t> jianyanYuController::getCanShowItemType() {
  // Runs from the highest grade down, so the first hit is the best full jade.
  for (int64_t t : {5043005, 5043004, 5043003, 5043002, 5043001})
    if (getFullItemExp(t) > 0) return t;
  return std::nullopt;
}

bool jianyanYuController::checkIsCanOpenView(int64_t itemType) {
  // Each refusal shows its own tip, so callers such as openJYYView can simply return on false.
  if (getItemUseCnt().first <= 0 && itemType != JC::kSuper) {
    TipController::instance().showTip("领取次数不足");
    return false;
  }
  if (getFullItemExp(itemType) <= 0) {
    TipController::instance().showTip("经验尚未存满");
    return false;
  }
  return true;
}

void jianyanYuController::openJYYView(int64_t itemType) {
  if (!checkIsCanOpenView(itemType)) return;
  core::UI::instance().open("JinYanYuView", nullptr, {Value(itemType)});
}

void jianyanYuController::checkCanAddIcon() {
  for (int64_t t : {JC::kSuper, JC::kTop}) {
    const char* name = t == JC::kSuper ? "jianYanYu" : "jianYanYu_2";
    // Removed first and added back only if a full jade and a use remain, so the icon goes once its
    // jade is cashed in.
    tipIcon(name, false);
    // The super jade needs no uses, so a fixed 1 lets it pass the test below.
    const int64_t limit = t == JC::kSuper ? 1 : getItemUseCnt().first;
    if (getFullItemExp(t) > 0 && limit > 0) {
      tipIcon(name, true);
      return;
    }
  }
}

std::string jianyanYuController::FormatBigNum(int64_t exp) {
  if (exp > 99999999) {
    // 150000000 is 15 tenths with no rest and gives "1d5y"; 125000000 is 12.5 tenths, which the
    // rest raises to 13, giving "1d3y".
    const double v = static_cast<double>(exp) / 100000000.0;
    // One decimal, raised by one tenth when the rest below it is 0.01 or more.
    double tenths = std::floor(v * 10.0);
    // The slack allows for rounding in the double: for 101000000 the rest comes out slightly under
    // 0.1 and still has to raise the tenths from 10 to 11. Counting in whole tenths also makes the
    // carry work, so 199000000 goes from 19 to 20 and gives "2d0y".
    if (v * 10.0 - tenths >= 0.1 - 1e-9) tenths += 1;
    const int64_t t = static_cast<int64_t>(tenths);
    return std::to_string(t / 10) + "d" + std::to_string(t % 10) + "y";
  }
  // Integer division drops the rest, so 259999 gives "25w", while 99999 is still written in full.
  if (exp > 99999) return std::to_string(exp / 10000) + "w";
  return std::to_string(exp);
}

std::string jianyanYuController::shownBigNum(int64_t exp) {
  return qv::numberFontReading(qv::numberfont::kAmount, FormatBigNum(exp));
}

}  // namespace game
