#include "qvgame/hud/HudController.h"

#include "qvgame/mvc/Globals.h"

#include "core/UI.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Hud, {.dic = "hud", .ctrl = "HudController"});
CLIENT_REGISTER_CONTROLLER("qvgame.hud.HudController", HudController);

HudController* HudController::instance() { return Globals::instance().as<HudController>("HudController"); }

void HudController::openMoneyView() {
  moneyTimer_ = core::TimerManager::instance().safeDelayToTime(
      moneyTimer_, [](double) { core::UI::instance().open("baseMoneyView"); }, 0);
}

void HudController::closeMoneyView() {
  moneyTimer_ = core::TimerManager::instance().safeDelayToTime(
      moneyTimer_, [](double) { core::UI::instance().close("baseMoneyView"); }, 0);
}

void HudController::dtor() {
  core::TimerManager::instance().removeTimer(moneyTimer_);
  moneyTimer_ = core::kNoTimer;
  belongers_.clear();
  tasks_.clear();
  caiJiSeconds_ = 0;
}

void HudController::trigger_npc(int64_t npcId) {
  core::Network::instance().sendMsg("trigger_npc", {core::Value(static_cast<long long>(npcId))});
}

}  // namespace game

namespace game {

void HudController::addLeftDownTips(const std::string& kind, const core::Value& params, const std::string& text) {
  std::string shown = text;
  if (auto at = shown.find("{0}"); at != std::string::npos)
    shown.replace(at, 3, params.get("args").get(1).toText());
  leftDownTips_.push_back({kind, params, shown});
  constexpr size_t kKept = 20;
  while (leftDownTips_.size() > kKept) leftDownTips_.pop_front();
}

}  // namespace game
