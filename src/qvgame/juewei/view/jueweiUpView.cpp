/*
 * Shows the result of one noble rise and counts itself down to closing. Activation starts the
 * countdown, while showInfo fills in the contents separately from the level before the rise. Each
 * tick schedules the next one, and both the button and the last tick end in close, which drops the
 * pending timer.
 */
#include "qvgame/juewei/view/jueweiUpView.h"

#include <algorithm>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "core/UIDefine.h"
#include "qvgame/juewei/jueweiController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.juewei.view.jueweiUpView", jueweiUpView);
CLIENT_REGISTER_UI("jueweiUpView", {.filename = "qvgame.juewei.view.jueweiUpView", .ctrl = "jueweiController",
                                    .order = core::UI_ORDER_FRAME_CHILD});

namespace {
using core::Value;
std::string sideText(int64_t id, bool zero) {
  // With zero set, both lookups get 0 as their noValue, for the side of a player who had no rank
  // yet.
  ConfigManager::AttributeDestOptions opts;
  if (zero) opts.noValue = Value(0);
  ConfigManager::TwoAttrParam two;
  if (zero) two.noValue = Value(0);
  two.colorName = "#0087cb";
  two.colorValue = "#0087cb";
  two.colorName2 = "#0087cb";
  two.colorValue2 = "#0087cb";
  const std::string special = ConfigManager::getTheTwoAttrFormatStr(id, two).second;
  const std::string normal = ConfigManager::getAttributeDest(id, opts);
  // The line break is added only when there is a special part, so no blank line trails.
  return special.empty() ? normal : normal + "<br/>" + special;
}
}  // namespace

void jueweiUpView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  left_ = kCountdown;
  // The first tick runs at once, so the text reads 5 immediately, then 4, 3, 2, 1, and the popup
  // closes as it reaches 0 after five one-second delays.
  tick();
}

void jueweiUpView::tick() {
  if (qv::Widget* w = widget("countdown")) w->setText(std::to_string(left_) + "秒后自动关闭");
  if (left_ <= 0) {
    // This timer has already fired, so its id is cleared first and close has nothing to remove.
    timer_ = core::kNoTimer;
    close();
    return;
  }
  --left_;
  // The pending timer holds only a weak pointer, so it neither keeps the popup alive nor calls
  // into a destroyed one.
  std::weak_ptr<BaseView> self = weak_from_this();
  timer_ = core::TimerManager::instance().safeDelayToTime(timer_, [self](double) {
    if (auto v = std::dynamic_pointer_cast<jueweiUpView>(self.lock())) v->tick();
  }, 1.0);
}

void jueweiUpView::close() {
  // Without this a waiting tick could still run on the closed popup.
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
  BaseView::close();
}

void jueweiUpView::showInfo(int64_t oldLevel) {
  const int64_t top = jueweiController::maxLevel();
  // The new level is taken as one above the old, capped at the top: from 3 the title shows 4.
  const int64_t newLevel = std::min(top, oldLevel + 1);
  const Value newRow = jueweiController::levelRecord(newLevel);
  if (qv::Widget* w = widget("title")) {
    w->setPicture("juewei_title_" + std::to_string(newLevel) + ".png");
    if (qv::Widget* name = widget("titleName")) name->setText(newRow.get("name").toText());
  }
  // Consecutive levels of a job column have consecutive attribute sets.
  const int64_t before = jueweiController::levelRecord(std::max<int64_t>(1, oldLevel)).get("attribute_id").asInt();
  // From level 0 both sides use level 1's set, the left one drawn with zeros. From a level whose
  // set is 203, the right side uses 204.
  const int64_t after = oldLevel <= 0 ? before : before + 1;
  if (qv::Widget* w = widget("beforeText")) w->setText(sideText(before, oldLevel <= 0));
  if (qv::Widget* w = widget("afterText")) w->setText(sideText(after, false));
  if (qv::Widget* w = widget("fight")) w->setText("战力：" + std::to_string(config::fightCapacity(after)));
}

}  // namespace game
