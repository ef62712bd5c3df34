#include "qvgame/hud/view/hudSCTips.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/Actions.h"

namespace game {

void hudSCTips::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudSCTips.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"wt1", bind(&hudSCTips::onTap)}});
}

void hudSCTips::ctor(const ViewOptions&) {
  if (qv::Widget* bubble = widget("wt1")) bubble->setScale(0);
  timer_ = core::TimerManager::instance().addTimer(
      [this](double) {
        timer_ = core::kNoTimer;
        qv::Widget* bubble = widget("wt1");
        if (!bubble) return close();
        bubble->runAction(qv::Sequence::create(
            {qv::ScaleTo::create(kScaleTime, 0), qv::CallFunc::create([this] { close(); })}));
      },
      kShowSeconds, 1);
}

void hudSCTips::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* anchor = widget("s_effectNode")) {
    auto [node, effect] = core::UIUtil::addEffect2(anchor, kEffect, 10, 25);
    if (node) {
      node->setScale(0.7f);
      node->setRotation(-45);
    }
    (void)effect;
  }
  if (qv::Widget* power = widget("zhanli")) power->setText(std::to_string(kShownPower));
  if (qv::Widget* bubble = widget("wt1")) bubble->runAction(qv::ScaleTo::create(kScaleTime, 1));
}

void hudSCTips::onTap(const qv::EventArgs&) {
  close();
  // The first-recharge window, once the recharge feature has one.
  if (core::UIDefine::instance().row("firstCharge")) core::UI::instance().open("firstCharge");
}

void hudSCTips::dtor() {
  core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.hudSCTips", hudSCTips);
// The bubble floats over the world at the player's feet, beneath the main
// screen's buttons and menus (a menu opened over it takes its taps) and every
// window.
CLIENT_REGISTER_UI("hudSCTips", {.filename = "qvgame.hud.view.hudSCTips", .ctrl = "HudController",
                                 .order = core::UI_ORDER_MAIN - 5, .style = core::UI_STYLE::NONE,
                                 .sys_id = std::nullopt});

}  // namespace game
