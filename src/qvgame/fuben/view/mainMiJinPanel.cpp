/*
 * Builds a one-goal panel on top of the personal-boss panel's setup and entry. Entering writes the
 * goal line; a death other than the player's sets finished_, which onTimer waits for before it
 * shows the count. Once the count has gone below zero, each tick calls exit().
 */
#include "qvgame/fuben/view/mainMiJinPanel.h"

#include <cstdio>
#include <string>

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainMiJinPanel", mainMiJinPanel);
CLIENT_REGISTER_UI("mainMiJinPanel", {.filename = "qvgame.fuben.view.mainMiJinPanel", .ctrl = "fubenController"});

void mainMiJinPanel::active(const ViewArgs& args) {
  mainMyBossPanel::active(args);
  // The count shows only once the guardian has fallen.
  if (qv::Widget* w = widget("wt1")) w->setVisible(false);
}

void mainMiJinPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainMyBossPanel::onEnter(activityId, mapId);
  showGoal();
}

void mainMiJinPanel::showGoal() {
  const core::Value row = ConfigManager::getFbMapData(core::Value(static_cast<long long>(mapId())));
  char text[256];
  std::snprintf(text, sizeof text, kGoalFormat, row.get("map_name").toText().c_str());
  // The colouring call may yield nothing, in which case the plain text is shown.
  const auto shown = finished_ ? core::AwardFormats::setTextColorExp(std::string(text), true) : std::string(text);
  if (qv::Widget* goal = widget("s_fbdest")) goal->setText(shown.value_or(text));
}

void mainMiJinPanel::be_kill(int64_t actorId, int64_t) {
  // The player's own death changes nothing.
  if (actorId == MainPlayData::instance().getPlayerId()) return;
  // The flag must be set before showGoal(), which reads it to choose the colour. Each later death
  // of another actor puts the count back to 60.
  finished_ = true;
  exitCount_ = kExitCount;
  showGoal();
}

void mainMiJinPanel::onTimer() {
  if (!finished_) return;
  if (qv::Widget* w = widget("wt1")) w->setVisible(true);
  // From 60 the first tick shows 59 and the sixtieth shows 0. The next reaches -1, is set back to
  // 0 and leaves, so every further tick leaves again.
  if (--exitCount_ < 0) {
    exitCount_ = 0;
    exit();
  }
  showCount();
}

void mainMiJinPanel::showCount() {
  if (qv::Widget* t = widget("limitTime")) t->setText(std::to_string(exitCount_));
}

// Picks up what lies in view, then leaves; the button stays enabled.
void mainMiJinPanel::exit() {
  if (!DropController::getAllDropVo().empty()) DropController::getCanQuickPick();
  if (fubenController* c = fubenController::instance()) c->leaveMap();
}

}  // namespace game
