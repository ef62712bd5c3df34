/*
 * Sends the start, stop and claim requests of offline hooking, reads the server's integers into a
 * record, and turns that record into a list of rewards. A claim takes two steps: get_offline_award
 * sends the request and keeps the rewards shown, and onModuleChange announces them when an update
 * without reward values arrives. claiming_ links the two, so updates outside a claim are ignored.
 */
#include "qvgame/hook/HookController.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Hook, {.dic = "hook", .ctrl = "HookController", .model = "HookModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.hook.HookController", HookController);
CLIENT_REGISTER_MODEL("qvgame.hook.model.HookModel", HookModel);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
}  // namespace

void HookRecord::parserData(const Value& ints) {
  reset();
  if (!ints.isTable()) return;
  offlineStamp = ints.get(0).asInt();
  iHookId = ints.get(1).asInt();
  // Sorted keys keep the extra rewards in a fixed order. Keys 0 and 1 were read above and fall
  // through both tests.
  for (const core::Key& k : ints.asTable()->sortedKeys()) {
    if (!k.isInt()) continue;
    const int64_t key = k.asInt(), v = ints.get(k).asInt();
    if (key == 2 || key == 3) iExpAward[key] = v;
    else if (key > 3) tSpecExp.push_back({key, v});
  }
}

int64_t HookRecord::getHookTime(double now) const {
  // No stamp means no hooking time, and not the whole time since zero.
  if (offlineStamp <= 0) return 0;
  return static_cast<int64_t>(now) - offlineStamp;
}

std::vector<HookAward> hookAwards(const HookRecord& m) {
  std::vector<HookAward> out;
  auto add = [&out](int64_t type, int64_t amount) {
    // Empty amounts are left out; a type without an entry in the table is listed with item 0.
    if (amount <= 0) return;
    auto it = HookConsts::HOOK_AWARD_ITEM().find(type);
    out.push_back({type, it == HookConsts::HOOK_AWARD_ITEM().end() ? 0 : it->second, amount});
  };
  // Keys 2 and 3 become award types 7 and 14, while the extras below use their own key as type,
  // except 5, which is skipped.
  if (auto it = m.iExpAward.find(2); it != m.iExpAward.end()) add(7, it->second);
  if (auto it = m.iExpAward.find(3); it != m.iExpAward.end()) add(14, it->second);
  for (const HookRecord::Extra& e : m.tSpecExp)
    if (e.utype != 5) add(e.utype, e.value);
  return out;
}

HookController* HookController::instance() { return Globals::instance().as<HookController>("HookController"); }

HookRecord& HookController::model() {
  if (auto* m = dynamic_cast<HookModel*>(getModel())) return *m;
  // Gives callers a valid record to read or reset even without a HookModel.
  return spare_;
}

void HookController::dtor() {
  model().reset();
  claiming_ = false;
  claimed_.clear();
}

void HookController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &HookController::onModuleChange);
}

void HookController::start_offline_onhook() {
  core::Network::instance().sendMsg("start_offline_onhook", {});
  fireGlobalEvent(core::Event::OfflineStart);
}

void HookController::stop_offline_onhook() {
  core::Network::instance().sendMsg("stop_offline_onhook", {});
  fireGlobalEvent(core::Event::OfflineStop);
}

void HookController::get_offline_award(std::vector<HookAward> shown) {
  core::Network::instance().sendMsg("takeOfflinehookPrize", {});
  claiming_ = true;
  claimed_ = std::move(shown);
}

void HookController::closeTheHookView() {
  if (getView("HookBaseView")) core::UI::instance().close("HookBaseView");
}

// The payout is confirmed by a record without rewards.
void HookController::onModuleChange(const Value& args) {
  if (args.get("type").asInt() != MT::MODULE_TYPE_OFFLINE_ONHOOK || !claiming_) return;
  const Value ints = args.get("IntValues");
  // The values must be absent: a 0 still counts as present and keeps the claim waiting.
  if (!ints.get(2).isNil() || !ints.get(3).isNil()) return;
  // Cleared so that a later empty record does not announce the same rewards again.
  claiming_ = false;
  for (const HookAward& a : claimed_)
    TipController::instance().showTip("获得 " + ConfigManager::getItemName(a.item) + " " +
                                      core::UIUtil::getFormatNum(static_cast<double>(a.amount), true).toText());
  claimed_.clear();
}

}  // namespace game
