#include "qvgame/fuben/view/activeEnter.h"

#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "qvgame/hud/HudController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.activeEnter", activeEnter);
CLIENT_REGISTER_UI("activeEnter", {.filename = "qvgame.fuben.view.activeEnter", .ctrl = "fubenController",
                                   .order = core::UI_ORDER_FRAME});

void activeEnter::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/activeEnter.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", bind(&activeEnter::onClose)}, {"enterBtn", bind(&activeEnter::onEnterPress)}});
}

void activeEnter::active(const ViewArgs& args) {
  BaseView::active(args);
  npcId_ = args.empty() ? 0 : args[0].asInt();
  const core::Value npc = ConfigManager::getNpc(core::Value(static_cast<long long>(npcId_)));
  if (qv::Widget* t = widget("title")) t->setText(npc.get("name").toText());
  if (qv::Widget* d = widget("dest")) d->setText(npc.get("talk").toText());
  enableUpdate(true);
  onUpdate(0);
}

// The NPC's offers arrive with its dialogue, after the window opened.
void activeEnter::onUpdate(double) {
  HudController* hud = HudController::instance();
  if (qv::Widget* b = widget("enterBtn")) setWidgetEnabled(b, hud && !hud->model().getCurEvents().empty());
}

void activeEnter::onEnterPress(const qv::EventArgs&) {
  HudController* hud = HudController::instance();
  if (!hud || hud->model().getCurEvents().empty()) return;
  hud->send_task_event(1);
  close();
}

}  // namespace game
