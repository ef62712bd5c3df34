/*
 * Counts down to the keeper's coming, lets the player walk to the keeper once it stands, and on
 * leaving arranges for the envoy's dialogue to open. updataInfo turns the stamp in the map's
 * record into seconds_, tick lowers that number and draws both text lines from it, and onBossLine
 * reads the same field to decide whether a tap leads anywhere. active resets seconds_ and left_
 * and starts the one-second timer that deactive stops.
 */
#include "qvgame/fuben/view/mainTSTaskPanel.h"

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/utils/Time.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainTSTaskPanel", mainTSTaskPanel);
CLIENT_REGISTER_UI("mainTSTaskPanel", {.filename = "qvgame.fuben.view.mainTSTaskPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int64_t kValueRefresh = 1;
}  // namespace

void mainTSTaskPanel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainTSTaskPanel.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"s_name", [](BaseView& b, const qv::EventArgs&) {
                                               static_cast<mainTSTaskPanel&>(b).onBossLine();
                                             }}});
}

void mainTSTaskPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  seconds_ = 0;
  left_ = false;
  if (qv::Widget* b = widget("exitBtn")) b->setText("前往领奖");
  showCount();
  // The count is read anew from the bag, not taken from the event; changes to other items or in
  // other packages cause no redraw.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (e.get("item_type").asInt() == kFragment &&
        e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      showCount();
  });
  timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainTSTaskPanel&>(v).tick(); });
  tick();
}

void mainTSTaskPanel::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainTSTaskPanel::showCount() {
  BagController* bag = BagController::instance();
  if (qv::Widget* c = widget("s_count")) c->setText(std::to_string(bag ? bag->getItemCount(kFragment) : 0));
}

// Value 1 is the keeper's next coming; the first display already counts it down.
void mainTSTaskPanel::updataInfo() {
  const int64_t stamp = fubenController::getActivityData(mapId()).get("InitValues").get(kValueRefresh).asInt(0);
  seconds_ = stamp - now();
  // tick takes one off before it draws, so one is added first: a stamp 10 seconds ahead becomes 11
  // and the display starts at 10. A stamp already past stays at zero or below, which tick draws as
  // the keeper standing.
  if (seconds_ > 0) ++seconds_;
  tick();
}

void mainTSTaskPanel::tick() {
  if (seconds_ > 0) {
    --seconds_;
    if (qv::Widget* n = widget("s_name")) n->setText(core::Time::getHMSByTime(static_cast<double>(seconds_)));
    if (qv::Widget* s = widget("s_stateName")) s->setText("BOSS刷新倒计时：");
    return;
  }
  if (qv::Widget* s = widget("s_stateName")) s->setText("当前BOSS已刷新：");
  if (qv::Widget* n = widget("s_name")) n->setText(std::string("<font underline =1>") + kBossName);
}

// Only a keeper that stands is walked to; automatic play fights it on arrival.
void mainTSTaskPanel::onBossLine() {
  if (seconds_ > 0) return;
  walkAndFight(static_cast<int>(mapId()), kKeeperX, kKeeperY, kKeeperReach);
}

// Leaving leads to the sky-book envoy: a moment after the teleport out, its dialogue.
void mainTSTaskPanel::exit() {
  // left_ lets the leave request and the pending link go out once per opening; a second call would
  // queue the dialogue again. active clears it.
  if (left_) return;
  left_ = true;
  if (qv::Widget* b = widget("exitBtn")) setWidgetEnabled(b, false);
  if (fubenController* c = fubenController::instance()) c->leaveMap();
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  scene::PendingLink link;
  link.elements = {Value(static_cast<long long>(HudDefine::TaskLinkType::callfunc))};
  // The callback captures nothing of the panel, so it does not depend on the panel still being
  // open when it runs.
  link.callback = [] { core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(static_cast<long long>(kEnvoyNpc))); };
  scene->addLinkInfo(std::move(link), kLinkSeconds);
}

}  // namespace game
