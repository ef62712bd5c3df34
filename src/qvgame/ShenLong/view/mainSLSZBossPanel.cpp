/*
 * Fills the panel from the map's boss marker, the monster table and the spawn window that
 * ShenLongController reports. Entering a map and each Battle_BossFrush event both end in
 * refresh(), which rereads all three, so nothing is carried over between calls except bossId_.
 * Leaving only sends a request; the panel moves nobody itself.
 */
#include "qvgame/ShenLong/view/mainSLSZBossPanel.h"

#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/ShenLong/ShenLongController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ShenLong.view.mainSLSZBossPanel", mainSLSZBossPanel);
CLIENT_REGISTER_UI("mainSLSZBossPanel", {.filename = "qvgame.ShenLong.view.mainSLSZBossPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
}  // namespace

void mainSLSZBossPanel::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) { refresh(); });
}

void mainSLSZBossPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  refresh();
  AIController::setAIState(AI_STATA_KILLLMONSTER);
}

void mainSLSZBossPanel::refresh() {
  // The marker is either one record or a list whose first entry is the boss. When neither form has
  // a monsterId, the call ends here and the old texts and bossId_ stay.
  Value marker = ConfigManager::getMiniMapBoss(Value(static_cast<long long>(mapId())));
  if (marker.get("monsterId").isNil()) marker = marker.get(1);
  if (marker.get("monsterId").isNil()) return;
  bossId_ = marker.get("monsterId").asInt();
  const Value monster = ConfigManager::getMonster(marker.get("monsterId"));
  setText(widget("bossName"), marker.get("name").toText() + " Lv." + std::to_string(monster.get("level").asInt()));
  ShenLongController* c = ShenLongController::instance();
  const auto [end, genTime] = c ? c->getLostTime(bossId_) : std::pair<int64_t, std::string>{0, ""};
  // Without a controller the pair is 0 and "", so the countdown is hidden and the daily line
  // emptied.
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(end > 0);
  if (end > 0) setTime(end);
  setText(widget("refreshLab"), genTime.empty() ? "" : "每日" + genTime);
  setText(widget("tips"), "击杀" + marker.get("name").toText() + "即可刷新神龙泡点");
}

void mainSLSZBossPanel::exit() { core::Network::instance().sendMsg("enterDragonHill", {}); }

}  // namespace game
