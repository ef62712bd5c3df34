#include "qvgame/fuben/view/activeEnter.h"

#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "qvgame/global/GlobalController.h"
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
  if (takesHome()) {
    if (qv::Widget* b = widget("enterBtn")) b->setText("回到本服");
  }
  enableUpdate(true);
  onUpdate(0);
}

// The NPC's offers arrive with its dialogue, after the window opened.
void activeEnter::onUpdate(double) {
  HudController* hud = HudController::instance();
  const bool offers = hud && !hud->model().getCurEvents().empty();
  if (qv::Widget* b = widget("enterBtn")) setWidgetEnabled(b, offers || takesHome());
}

// The cross server's characters that take the player back to the home server.
bool activeEnter::takesHome() const { return npcId_ == 90004 || npcId_ == 120001; }

void activeEnter::onEnterPress(const qv::EventArgs&) {
  HudController* hud = HudController::instance();
  const bool offers = hud && !hud->model().getCurEvents().empty();
  if (!offers && !takesHome()) return;
  if (offers) hud->send_task_event(1);
  if (takesHome()) GlobalController::instance().queryLeaveServer();
  close();
}

}  // namespace game
