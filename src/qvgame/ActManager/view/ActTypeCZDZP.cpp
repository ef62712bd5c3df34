/*
 * Runs a prize wheel with seven slots whose result comes from the server. A tap locks the button
 * and sends the draw; the record that follows carries the slot in now_index. If that differs from
 * the slot last shown, the arrow spins there and the tiles are refreshed after a pause, otherwise
 * everything is refreshed at once. An old_index of -1 means that the next record places the arrow
 * without a spin. Timers and callbacks hold the page weakly, so it can go away during a spin.
 */
#include "qvgame/ActManager/view/ActTypeCZDZP.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeCZDZP", ActTypeCZDZP);
CLIENT_REGISTER_UI("ActTypeCZDZP", {.filename = "qvgame.ActManager.view.ActTypeCZDZP", .ctrl = "ActManagerController"});

using core::Value;
namespace {
// Degrees per slot, about 51.43.
constexpr double kSlot = 360.0 / 7;
}

// Slot 1 lies at 0 degrees and slot 3 at about 102.86. Index 0, no draw yet, is raised to 1, so
// the arrow rests on the first slot.
double ActTypeCZDZP::slotAngle(int64_t index) { return kSlot * (std::max<int64_t>(index, 1) - 1); }

// For slots 1 to 7 the turn is forward and at least one full circle. From 6 to 2 it is 720 -
// 257.14 + 51.43 = 514.29 degrees, from 2 to 6 it is 360 - 51.43 + 257.14 = 565.71. Start plus
// turn equals the target plus whole circles.
double ActTypeCZDZP::turnDegrees(int64_t oldIndex, int64_t nowIndex) {
  const double target = kSlot * (nowIndex - 1);
  const double start = std::max(0.0, kSlot * (oldIndex - 1));
  return start > target ? 720 - start + target : 360 - start + target;
}

// Only a positive number in enoughEvent replaces the default claim id.
int64_t ActTypeCZDZP::drawEvent(const Value& record) {
  const Value own = record.isTable() ? record.get("enoughEvent") : Value();
  return own.isNumber() && own.asInt() > 0 ? own.asInt() : ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE1;
}

void ActTypeCZDZP::ctor(const ViewOptions&) {}

// Both timers are cancelled here: the clock that runs while the page lives and the pause after a
// spin, if one is pending.
void ActTypeCZDZP::dtor() {
  core::TimerManager::instance().removeTimer(clock_);
  clock_ = core::kNoTimer;
  if (refresh_ != core::kNoTimer) core::TimerManager::instance().removeTimer(refresh_);
  refresh_ = core::kNoTimer;
}

void ActTypeCZDZP::active(const ViewArgs& a) {
  BaseActView2::active(a);
  setViewType(3);
  // Removes the clock of an earlier activation, so two never tick side by side.
  core::TimerManager::instance().removeTimer(clock_);
  std::weak_ptr<BaseView> weak = weak_from_this();
  clock_ = core::TimerManager::instance().addTimer(
      [weak](double) {
        if (auto v = std::dynamic_pointer_cast<ActTypeCZDZP>(weak.lock())) v->cutDownTime();
      },
      1.0);
  now_index = 0;
  old_index = -1;
  // Until the first record arrives, cutDownTime() leaves the time text alone.
  pushed_ = false;
  onClick<ActTypeCZDZP>(*this, widget("s_startBtn"), [](ActTypeCZDZP& v) { v.onDraw(); });
}

void ActTypeCZDZP::deactive() {
  old_index = -1;  // shown again, the arrow is placed without a spin
  BaseActView2::deactive();
}

void ActTypeCZDZP::onHide() {
  BaseActView2::onHide();
  old_index = -1;
}

void ActTypeCZDZP::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (!pushed_ || !mgr) return;
  if (qv::Widget* t = widget("act_time2")) t->setText(mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeCZDZP::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  mix_ = record;
  pushed_ = true;
  cutDownTime();
  now_index = record.get("now_index").asInt(0);
  if (qv::Widget* w = widget("s_leftCnt")) w->setText(std::to_string(record.get("leftCjCnt").asInt(0)));
  if (qv::Widget* w = widget("rechargeLab"))
    w->setText("今日累计充值:" + std::to_string(record.get("todayCharge").asInt(0)) + "元");
  qv::Widget* arrow = widget("s_arrow");
  // An unchanged index also lands here, so a record that only alters the counts, or a draw that
  // hits the same slot again, refreshes without a spin.
  if (old_index < 0 || old_index == now_index || !arrow) {
    old_index = now_index;
    if (arrow) arrow->setRotation(static_cast<float>(slotAngle(now_index)));
    refreshTiles();
    return;
  }
  const double turn = turnDegrees(old_index, now_index);
  // Moved on before the spin ends, so a record arriving meanwhile is compared with the new slot.
  old_index = now_index;
  spinning_ = true;
  std::weak_ptr<BaseView> self = weak_from_this();
  core::Badges::runRotation(arrow, 0.7, turn, [self, this] {
    // The raw this is used below, so the weak pointer has to be tested first.
    if (self.expired()) return;
    refresh_ = core::TimerManager::instance().delayToTime(
        [self](double) {
          if (auto v = std::dynamic_pointer_cast<ActTypeCZDZP>(self.lock())) {
            // The timer has fired, so its id is cleared and dtor() has nothing left to remove.
            v->refresh_ = core::kNoTimer;
            v->spinning_ = false;
            v->refreshTiles();
          }
        },
        0.5);
  });
}

void ActTypeCZDZP::refreshTiles() {
  const Value rows = mix_.get("configData"), tabs = mix_.get("getTabs");
  for (int64_t i = 1; i <= 7; ++i) {
    qv::Widget* slot = widget("aItem_" + std::to_string(i));
    if (!slot) continue;
    const Value row = rows.get(i);
    if (qv::Widget* tile = slot->getChild("tile")) {
      tile->setVisible(row.isTable());
      if (row.isTable())
        set_item_view(tile, row.get("prize_item").get(int64_t{1}).asInt(), row.get("prize_num").get(int64_t{1}).asNumber(1), true);
    }
    // Any non-zero entry in getTabs marks the slot as already won.
    if (qv::Widget* tag = slot->getChild("gettag")) tag->setVisible(tabs.get(i).asInt(0) != 0);
  }
  // Lifts the lock set by onDraw(); after a spin this happens only once the pause is over.
  if (qv::Widget* b = widget("s_startBtn")) {
    b->setTouchEnabled(true);
    b->setGrey(false);
  }
  if (qv::Widget* light = widget("turnlight")) {
    light->setVisible(now_index > 0);
    // The light has its zero at slot 4, unlike the arrow: slot 1 gives about -154.29 degrees.
    light->setRotation(static_cast<float>(kSlot * (now_index - 4)));
  }
}

void ActTypeCZDZP::onDraw() {
  // Both refusals come before the lock, so a refused tap leaves the button usable.
  if (mix_.get("leftCjCnt").asInt(0) <= 0) return TipController::instance().showTip("抽奖次数不足");
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  if (qv::Widget* b = widget("s_startBtn")) {
    b->setTouchEnabled(false);
    b->setGrey(true);
  }
  ActManagerController* mgr = ActManagerController::instance();
  const int64_t module = mgr ? mgr->getCurMoudleIndex() : 0;
  core::Network::instance().sendMsg(std::string_view("executeSpecialEvent"),
                                    {Value(drawEvent(mix_)), Value(module), Value(int64_t{1}), Value("")});
}

}  // namespace game
