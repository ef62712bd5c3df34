#include "qvgame/hud/HudController.h"

#include "core/UI.h"
#include "core/net/Network.h"
#include "platform/qv/Widget.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hud/view/SceneUIRootView.h"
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

HudController::SceneUI HudController::createSceneUI(const std::string& templateName) {
  auto& ui = core::UI::instance();
  if (!ui.isOpened(SceneUIRootView::kUIName)) ui.open(SceneUIRootView::kUIName);
  auto* root = dynamic_cast<SceneUIRootView*>(ui.getOpenedUI(SceneUIRootView::kUIName));
  if (!root) return {};
  qv::Widget* templates = root->templates();
  qv::Widget* layer = root->layer();
  qv::Widget* templ = templates ? templates->getChild(templateName) : nullptr;
  if (!templ || !layer) return {};
  qv::Widget* clone = templ->clone(templateName);
  clone->setVisible(true);
  clone->setPosition(0, 0);
  layer->addChildWidget(clone);
  sceneUIs_.emplace_back(clone);
  return {clone, templates};
}

void HudController::removeSceneUI(qv::Widget* clone) {
  if (!clone) return;
  engine::RefPtr<qv::Widget> keep(clone);
  engine::Ref* held = clone;
  std::erase_if(sceneUIs_, [held](const engine::RefPtr<engine::Ref>& w) { return w.get() == held; });
  clone->destroy();
}

void HudController::dtor() {
  for (auto& w : sceneUIs_) static_cast<qv::Widget*>(w.get())->destroy();
  sceneUIs_.clear();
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
