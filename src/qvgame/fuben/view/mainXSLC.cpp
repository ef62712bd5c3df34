/*
 * Drives the player through the map on a 0.2-second timer and shows the boss's progress. active
 * takes the goal and the boss's name from the map's task and sets automatic play to fighting; tick
 * then asks _killMonster whether anything is left and, when nothing is, orders the walk to the
 * exit. walkingOut_ carries that decision from tick to tick, so the order is not repeated and a
 * new monster can break the walk off. A boss's death changes only the display and the guide text;
 * it does not start the walk.
 */
#include "qvgame/fuben/view/mainXSLC.h"

#include <cstdio>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/NoviceGuide/xinshouConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainXSLC", mainXSLC);
CLIENT_REGISTER_UI("mainXSLC", {.filename = "qvgame.fuben.view.mainXSLC", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
std::string progress(const std::string& name, int done) {
  // snprintf cuts a name that would overrun the buffer, and the counter after it is then lost.
  char text[160];
  std::snprintf(text, sizeof text, "%s (%d/1)", name.c_str(), done);
  return text;
}
}  // namespace

void mainXSLC::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainXSLC.ui"); }

void mainXSLC::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // Set before the lookup, so the default name stands when the map has no row or no task.
  boss_ = kDefaultBoss;
  walkingOut_ = false;
  // The map's task gives the goal and, by its first requirement, the boss.
  const Value row = ConfigManager::getFbMapData(L(mapId()));
  const Value task = row.isTable() ? ConfigManager::getTask(row.get("taskid")) : Value();
  if (task.isTable()) {
    if (qv::Widget* d = widget("s_dest")) d->setText(task.get("commitTxt").toText());
    boss_ = ConfigManager::getMonster(task.get("req").get(1).get("id")).get("name").toText();
  }
  if (qv::Widget* b = widget("exitBtn")) b->setVisible(false);
  if (qv::Widget* n = widget("s_name")) {
    n->setText(progress(boss_, 0));
    core::UIUtil::setTextColor(n, false);
  }
  AIController::setAIState(AI_STATA_KILLLMONSTER);
  timer_ = setTimer(kTickSeconds, [](BaseView& v, double) { static_cast<mainXSLC&>(v).tick(); });
}

void mainXSLC::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainXSLC::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::BOSSDIE, [this](const Value&) { onBossDie(); });
}

void mainXSLC::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  const Value row = ConfigManager::getFbMapData(L(mapId));
  if (row.isTable())
    if (qv::Widget* name = widget("mapName")) name->setText(row.get("map_background").toText());
}

void mainXSLC::onExit() {
  mainBaseView::onExit();
  fubenController::followMainQuest();
}

void mainXSLC::onBossDie() {
  if (qv::Widget* n = widget("s_name")) {
    n->setText(progress(boss_, 1));
    core::UIUtil::setTextColor(n, true);
  }
  if (const auto text = xinshouConst::guideText(mapId())) NoviceController::showGuideTextTip(*text);
}

// Fights while there is something to fight or pick up; then walks to the
// exit, and turns back to fight when a monster shows up on the way.
void mainXSLC::tick() {
  AIWorld& w = AIController::world();
  if (!w.hasMainPlayer()) return;
  SceneController* scene = SceneController::instance();
  if (w.mainPlayerIdle()) {
    if (walkingOut_) return;
    const bool fighting = AIController::getAIStata() == AI_STATA_KILLLMONSTER;
    const std::optional<bool> nothing = AIController::_killMonster(fighting ? 0 : kTickSeconds);
    // Only a definite true starts the walk; an empty answer is treated like false and the fighting
    // goes on.
    if (nothing && *nothing) {
      const std::optional<core::Point> exit = scene ? scene->getExitPosByMapId() : std::nullopt;
      // walkingOut_ is still false here, so a missing exit is looked for again at the next tick.
      if (!exit) return;
      walkingOut_ = true;
      scene->mainPlayerMoveTo(static_cast<int>(mapId()), exit->x, exit->y, nullptr, 0);
      return;
    }
    walkingOut_ = false;
    if (!fighting) AIController::setAIState(AI_STATA_KILLLMONSTER);
    return;
  }
  if (walkingOut_ && w.nearestMonster()) {
    if (auto& idle = AIController::idleMainPlayer()) idle();
    // With the flag down and the player stopped, the next tick passes the early return above and
    // goes back to _killMonster.
    walkingOut_ = false;
  }
}

}  // namespace game
