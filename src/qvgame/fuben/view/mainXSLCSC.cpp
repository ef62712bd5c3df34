/*
 * Shows which defenders have been killed and walks the player to the exit once the map is quiet.
 * updataInfo takes the killed defender's id from the model, marks it in killed_ and redraws its
 * line through show; the timer's tick looks only at drops and monsters, so the walk does not
 * depend on the marks. kDefenders, killed_ and the numbered labels share one order. Leaving queues
 * a link that hands over to the main quest.
 */
#include "qvgame/fuben/view/mainXSLCSC.h"

#include <cstdio>

#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainXSLCSC", mainXSLCSC);
CLIENT_REGISTER_UI("mainXSLCSC", {.filename = "qvgame.fuben.view.mainXSLCSC", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
}  // namespace

void mainXSLCSC::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainXSLCSC.ui"); }

void mainXSLCSC::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // Cleared together with the lines below, so marks from an earlier opening do not carry over.
  killed_ = {};
  for (size_t i = 0; i < kDefenders.size(); ++i) show(i, false);
  fubenController::daily().enterCurtain(core::Value());
  if (qv::Widget* b = widget("exitBtn")) b->setVisible(false);
  AIController::setAIState(AI_STATA_KILLLMONSTER);
  timer_ = setTimer(kTickSeconds, [](BaseView& v, double) { static_cast<mainXSLCSC&>(v).tick(); });
}

void mainXSLCSC::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainXSLCSC::show(size_t i, bool killed) {
  // Labels count from 1: defender 0 is drawn in "lab1/s_name".
  qv::Widget* name = widgetAt("lab" + std::to_string(i + 1) + "/s_name");
  if (!name) return;
  char text[160];
  std::snprintf(text, sizeof text, "%s (%d/1)",
                ConfigManager::getHumanoidMonsterData(L(kDefenders[i])).get("name").toText().c_str(), killed ? 1 : 0);
  name->setText(text);
  core::UIUtil::setTextColor(name, killed);
}

bool mainXSLCSC::marked(int64_t defender) const {
  for (size_t i = 0; i < kDefenders.size(); ++i)
    if (kDefenders[i] == defender) return killed_[i];
  return false;
}

// Value 1 names the defender just killed; it is forgotten once marked.
void mainXSLCSC::updataInfo() {
  fubenController* c = fubenController::instance();
  if (!c) return;
  const int64_t killed = c->model().value(mapId(), kValueKilled);
  for (size_t i = 0; i < kDefenders.size(); ++i) {
    // An id that is not among the defenders marks nothing and stays in the model.
    if (kDefenders[i] != killed) continue;
    killed_[i] = true;
    show(i, true);
    c->model().removeValue(mapId(), kValueKilled);
  }
}

// Standing with nothing to pick up or fight: off to the map's exit.
void mainXSLCSC::tick() {
  AIWorld& w = AIController::world();
  // A walking player is left alone, so the order to move is not given again on the way; one who
  // stops short of the exit gets it anew at the next tick.
  if (!w.hasMainPlayer() || !w.mainPlayerIdle()) return;
  if (w.nearestDrop() || w.nearestMonster()) return;
  SceneController* scene = SceneController::instance();
  const std::optional<core::Point> exit = scene ? scene->getExitPosByMapId() : std::nullopt;
  if (exit) scene->mainPlayerMoveTo(static_cast<int>(mapId()), exit->x, exit->y, nullptr, 0);
}

// Whenever the player leaves, the main quest takes over after the teleport.
void mainXSLCSC::onExit() {
  mainBaseView::onExit();
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  scene::PendingLink link;
  link.elements = {L(static_cast<int64_t>(HudDefine::TaskLinkType::callfunc))};
  // Captures nothing of the panel, so the link can still run once the panel has closed.
  link.callback = [] { fubenController::followMainQuest(); };
  scene->addLinkInfo(std::move(link), kLinkSeconds);
}

}  // namespace game
