/*
 * Binds the start button by name, so a tap reaches onStart and from there startTask, which hands
 * the main task's id to the automatic play. The background picture is set once in ctor, while its
 * size is set in each active call from the skin root's size at that time. The registration at the
 * end uses the same UI name that startTask closes.
 */
#include "qvgame/hud/view/startGame.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/hud/HudController.h"

namespace game {

void startGame::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/startGame.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"s_startBtn", bind(&startGame::onStart)}});
}

void startGame::ctor(const ViewOptions&) {
  if (qv::Widget* bg = widget("s_bg")) bg->setPicture(kBackground);
}

void startGame::active(const ViewArgs& args) {
  BaseView::active(args);
  // The background covers the whole screen on any ratio.
  qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr;
  // A root without a width is skipped, so the background keeps its skin size instead of shrinking
  // to nothing.
  if (qv::Widget* bg = widget("s_bg"); bg && root && root->getWidth() > 0) {
    bg->setSize(root->getWidth(), root->getHeight());
    bg->setPosition(root->getWidth() / 2, root->getHeight() / 2);
  }
  if (qv::Widget* light = widget("effectImg")) core::UIUtil::runFlashEffect(light, 1.06f, 1.2f, true);
}

void startGame::startTask() {
  core::UI::instance().close(kUIName);
  core::Value data = core::Value::table();
  // Without a HUD controller or a main task the table stays empty, and automatic play is still
  // started with it.
  if (HudController* hud = HudController::instance())
    if (auto id = hud->getMainTaskId()) data.set("task_id", core::Value(*id));
  AIController::setAIState(AI_STATA_TASK, data);
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.startGame", startGame);
CLIENT_REGISTER_UI(startGame::kUIName, {.filename = "qvgame.hud.view.startGame", .ctrl = "HudController",
                                        .order = core::UI_ORDER_FRAME, .style = core::UI_STYLE::NONE,
                                        .sys_id = std::nullopt});

}  // namespace game
