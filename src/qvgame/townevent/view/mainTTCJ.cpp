#include "qvgame/townevent/view/mainTTCJ.h"

#include "platform/qv/Widgets.h"

#include "core/UIDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.townevent.view.mainTTCJ", mainTTCJ);
CLIENT_REGISTER_UI("mainTTCJ", {.filename = "qvgame.townevent.view.mainTTCJ", .ctrl = "fubenController",
                                .order = core::UI_ORDER_MAIN + 1});

namespace {
constexpr int64_t kExp = 1, kCriticalExp = 2, kInner = 3;
}  // namespace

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
  enableUpdate(true);
}

void mainTTCJ::updateInfo(const core::Value& v) {
  const int64_t amount = v.get(kExp).isNumber() ? v.get(kExp).asInt() : v.get(kCriticalExp).asInt(0);
  const int64_t inner = v.get(kInner).asInt(0);
  const core::Value stamp = v.get(MainPlayData::instance().getPlayerId());
  if (stamp.isNumber()) {
    endTime_ = stamp.asInt() + 2;
    if (stamp.asInt() <= 0) return close();
  }
  inner_.add(inner);
  if (amount > 0) {
    exp_.add(amount);
    barClock_ = -1;
    filling_ = false;
    critical_ = v.get(kCriticalExp).isNumber();
  } else if (stamp.isNumber()) {
    // The bar empties and, a moment later, fills toward the next portion.
    barClock_ = -kBarDelay;
    filling_ = true;
  }
}

void mainTTCJ::onUpdate(double dt) {
  rollClock_ += dt;
  if (rollClock_ > kRollTick) {
    rollClock_ = 0;
    exp_.tick();
    inner_.tick();
    show();
  }
  if (filling_) barClock_ = std::min(kBarTime, barClock_ + dt);
  checkClock_ += dt;
  if (checkClock_ < kCheckTick) return;
  checkClock_ = 0;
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
