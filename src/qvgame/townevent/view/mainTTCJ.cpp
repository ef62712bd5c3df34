/*
 * Shows the running totals of an event window and closes it when the event ends. updateInfo feeds
 * the portions into two RollUp counters and keeps the end stamp; onUpdate then spends them in
 * small ticks, redraws through show, restarts the picture shower and compares the end with the
 * server time. active clears the counters and the end, so values passed to updateInfo before it
 * are lost.
 */
#include "qvgame/townevent/view/mainTTCJ.h"

#include "platform/base/Clock.h"

#include <random>

#include "platform/qv/Actions.h"
#include "platform/qv/Widgets.h"

#include "core/managers/ConfigManager.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/scene/SceneController.h"

#include "core/UIDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.townevent.view.mainTTCJ", mainTTCJ);
CLIENT_REGISTER_UI("mainTTCJ", {.filename = "qvgame.townevent.view.mainTTCJ", .ctrl = "fubenController",
                                .order = core::UI_ORDER_MAIN + 1});

namespace {
constexpr int64_t kExp = 1, kCriticalExp = 2, kInner = 3;
constexpr const char* kFaller = "ui/other/ttcj.png";
int roll(int lo, int hi) { return static_cast<int>(platform::random().integer(lo, hi)); }
}  // namespace

// Eight cells of 32 either way keep x between 3734 and 4246, and six cells keep y between 2468 and
// 2852.
std::pair<double, double> mainTTCJ::stepOffSpot() {
  return {kSpotX + kCell * roll(-kStepX, kStepX), kSpotY + kCell * roll(-kStepY, kStepY)};
}

void mainTTCJ::stepOff() {
  SceneController* scene = SceneController::instance();
  const auto at = scene ? scene->getMainPlayerPosition() : std::nullopt;
  // Only a player exactly on the spot is moved; its whole-number coordinates are held exactly by
  // doubles, so plain comparison works.
  if (!at || at->x != kSpotX || at->y != kSpotY) return;
  const auto [x, y] = stepOffSpot();
  scene->mainPlayerMoveTo(scene->getCurSceneId(), x, y, nullptr, 0);
}

// The shower: each picture starts at a random x above the window, waits its
// turn and falls below it.
void mainTTCJ::startShower() {
  showerClock_ = 0;
  ++showers_;
  qv::Widget* root = ui();
  if (!root) return;
  const int64_t n = std::clamp<int64_t>(ConfigManager::getConfig("otherConfig", core::Value("ttcj")).get("num").asInt(0), 0, 50);
  const float width = root->getWidth(), height = root->getHeight();
  for (int64_t i = 1; i <= n; ++i) {
    // Pictures are made on first need and reused by index, so a later shower adds widgets only if
    // num has grown.
    if (static_cast<int64_t>(fallers_.size()) < i) {
      qv::Widget* p = root->createChild("ttcj_" + std::to_string(i), "Picturebox");
      if (!p) return;
      p->setPicture(kFaller);
      p->setLocalZOrder(999);
      fallers_.push_back(p);
    }
    qv::Widget* p = fallers_[static_cast<size_t>(i - 1)];
    const float x = static_cast<float>(roll(100, std::max(100, static_cast<int>(width))));
    p->stopAllActions();
    p->setPosition(x, height + 200);
    // Picture i waits 0.51 * i seconds: the first 0.51 s, the 50th 25.5 s, so with the 2 s fall a
    // full shower ends before the next one at 90 s.
    const auto wait = static_cast<float>(0.01 * static_cast<double>(i) + 0.5 * static_cast<double>(i));
    p->setVisible(false);
    p->runAction(qv::Sequence::create({qv::DelayTime::create(wait), qv::Show::create(),
                                       qv::MoveTo::create(static_cast<float>(kFallTime), x, -200), qv::Hide::create()}));
  }
}

void mainTTCJ::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainTTCJ.ui"); }

void mainTTCJ::active(const ViewArgs& args) {
  BaseView::active(args);
  exp_ = {};
  inner_ = {};
  endTime_ = 0;
  rollClock_ = checkClock_ = 0;
  barClock_ = -1;
  if (qv::Widget* caption = widget("lab1")) caption->setVisible(true);
  show();
  startShower();
  stepOff();
  enableUpdate(true);
}

void mainTTCJ::updateInfo(const core::Value& v) {
  const int64_t amount = v.get(kExp).isNumber() ? v.get(kExp).asInt() : v.get(kCriticalExp).asInt(0);
  const int64_t inner = v.get(kInner).asInt(0);
  const core::Value stamp = v.get(MainPlayData::instance().getPlayerId());
  if (stamp.isNumber()) {
    endTime_ = stamp.asInt() + 2;
    // A stamp of 0 or less closes the window before the portions of the same message are added.
    if (stamp.asInt() <= 0) return close();
  }
  inner_.add(inner);
  if (amount > 0) {
    exp_.add(amount);
    // At -1 barFill returns 0, and the bar stays empty until a message with a stamp but no
    // experience sets filling_.
    barClock_ = -1;
    filling_ = false;
    critical_ = v.get(kCriticalExp).isNumber();
    if (critical_) core::EffectShows::addEffect3(widget("bjeffect"), kCriticalFlash, 0, 0, false, nullptr, true);
  } else if (stamp.isNumber()) {
    // The bar empties and, a moment later, fills toward the next portion.
    barClock_ = -kBarDelay;
    filling_ = true;
  }
}

void mainTTCJ::onUpdate(double dt) {
  showerClock_ += dt;
  if (showerClock_ > kShowerEvery) startShower();
  rollClock_ += dt;
  if (rollClock_ > kRollTick) {
    // At most one tick runs per frame. RollUp rounds its step up, so a portion of 100 goes in
    // steps of 2 over 50 ticks, a little more than a second.
    rollClock_ = 0;
    exp_.tick();
    inner_.tick();
    show();
  }
  if (filling_) barClock_ = std::min(kBarTime, barClock_ + dt);
  checkClock_ += dt;
  if (checkClock_ < kCheckTick) return;
  checkClock_ = 0;
  // endTime_ is 0 after active, so the window closes at the first check, one second in, unless a
  // stamp has come by then.
  if (endTime_ <= static_cast<int64_t>(GameData::instance().getServerTime())) close();
}

void mainTTCJ::show() {
  if (qv::Widget* e = widget("s_expValue")) e->setText(std::to_string(exp_.total()));
  if (qv::Widget* n = widget("s_neigongValue")) n->setText(std::to_string(inner_.total()));
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_upLevelPb"))) {
    bar->setMaxValue(kBarTime);
    bar->setValue(barFill());
  }
}

}  // namespace game
