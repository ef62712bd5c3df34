#include "qvgame/hud/HudController.h"

#include "core/UI.h"
#include "platform/qv/Widget.h"
#include "qvgame/hud/view/SceneUIRootView.h"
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
  std::erase_if(sceneUIs_, [clone](const engine::RefPtr<qv::Widget>& w) { return w.get() == clone; });
  clone->destroy();
}

void HudController::dtor() {
  for (auto& w : sceneUIs_) w->destroy();
  sceneUIs_.clear();
  core::TimerManager::instance().removeTimer(moneyTimer_);
  moneyTimer_ = core::kNoTimer;
  belongers_.clear();
}

}  // namespace game
