/*
 * Gathers combat-power rises that come close together and shows their total gain for a short time.
 * showFightChange keeps the starting value and delays show, which fills the panel and schedules
 * hidePanel, which clears the starting value again. All three stages share timer_, so a rise
 * arriving while the panel is up replaces the pending hide, and the panel stays until the larger
 * total has been shown.
 */
#include "qvgame/HudTips/view/HudFightChangeTips.h"

#include <cmath>

#include "core/UIDefine.h"
#include "core/UIUtil.h"

namespace game {

void HudFightChangeTips::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudFightChangeTips.ui"); }

void HudFightChangeTips::ctor(const ViewOptions&) {
  if (qv::Widget* panel = widget("fight_panel")) panel->setVisible(false);
}

bool HudFightChangeTips::panelShown() const {
  qv::Widget* panel = widget("fight_panel");
  return panel && panel->isVisible();
}

void HudFightChangeTips::showFightChange(double fightValue, double oldvalue) {
  // Later rises keep the first old value: 100 to 120 followed by 120 to 150 gives a gain of 50,
  // not 30.
  if (!baseline_) baseline_ = oldvalue;
  gain_ = fightValue - *baseline_;
  std::weak_ptr<BaseView> self = weak_from_this();
  timer_ = core::TimerManager::instance().safeDelayToTime(timer_, [self](double) {
    if (auto v = self.lock()) static_cast<HudFightChangeTips&>(*v).show();
  }, kMergeDelay);
}

void HudFightChangeTips::show() {
  qv::Widget* anchor = widget("effect_node");
  // The effect is created once per showing; a repeated show before the panel hides reuses it.
  if (!effect_ && anchor) effect_ = core::UIUtil::addEffect2(anchor, kEffect);
  std::weak_ptr<BaseView> self = weak_from_this();
  timer_ = core::TimerManager::instance().safeDelayToTime(timer_, [self](double) {
    // The weak pointer makes a late timer do nothing once the view is gone.
    if (auto v = self.lock()) static_cast<HudFightChangeTips&>(*v).hidePanel();
  }, kShowTime);
  if (qv::Widget* panel = widget("fight_panel")) panel->setVisible(true);
  if (qv::Widget* label = widget("fight_value")) {
    label->setScale(1);
    label->stopAllActions();
    label->setText("+" + std::to_string(static_cast<long long>(std::llround(gain_))));
  }
}

void HudFightChangeTips::hidePanel() {
  timer_ = core::kNoTimer;
  if (qv::Widget* panel = widget("fight_panel")) panel->setVisible(false);
  // Destroying the effect takes its node out of the panel and frees it.
  if (effect_) {
    if (effect_->second && !effect_->second->isDestroyed()) effect_->second->destroy();
    effect_.reset();
  }
  // The next rise counts from its own old value.
  baseline_.reset();
}

void HudFightChangeTips::dtor() {
  core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
}

CLIENT_REGISTER_VIEW("qvgame.HudTips.view.HudFightChangeTips", HudFightChangeTips);
// The floating gains lie over the world, under the main screen and every window.
CLIENT_REGISTER_UI("HudFightChangeTips", {.filename = "qvgame.HudTips.view.HudFightChangeTips",
                                          .ctrl = "HudTipsController", .order = core::UI_ORDER_MAIN - 5,
                                          .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

}  // namespace game
