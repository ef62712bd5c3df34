/*
 * Takes the tip service's zone calls and shows them on the main screen. routeTipService fills the
 * service's table with functions that find the controller and pass the call on. Attribute and
 * combat-power tips open their zone's view, then go to the deferral receiver while its window is
 * open and to the view otherwise. The marquee and the progress bar are handed back to
 * TipController to draw.
 */
#include "qvgame/HudTips/HudTipsController.h"

#include <cstdlib>

#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/managers/TimerManager.h"
#include "qvgame/HudTips/view/HudAttrChangeTips.h"
#include "qvgame/HudTips/view/HudFightChangeTips.h"
#include "qvgame/HudTips/view/HudTextTips.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::HudTips, {.dic = "HudTips", .ctrl = "HudTipsController", .model = "HudTipsModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.HudTips.HudTipsController", HudTipsController);

HudTipsController* HudTipsController::instance() {
  return Globals::instance().as<HudTipsController>("HudTipsController");
}

// The controller is looked up on every call and not captured, so the routes hold no pointer that
// could outlive it. The returned bool tells the service whether a controller took the call.
void HudTipsController::routeTipService() {
  auto& z = TipController::zones();
  z.runTip = [](const std::string& text) {
    HudTipsController* c = instance();
    if (c) c->showRunTip(text);
    return c != nullptr;
  };
  z.attrChange = [](const ChangeTab& changes) {
    HudTipsController* c = instance();
    if (c) c->playerAttrChange(&changes);
    return c != nullptr;
  };
  // The tip service names combat power "fight"; other keys are attribute ids.
  z.fightChange = [](const TipController::FightChange& change) {
    HudTipsController* c = instance();
    if (!c) return false;
    const int64_t key = change.key == "fight" ? AttributeConsts::_ROLEATTRIB_COMBAT_POWER : std::atoll(change.key.c_str());
    c->playerFightChange({key, change.value, change.oldvalue});
    return true;
  };
  z.delay = [](double seconds, const TipController::DelayCallback& callback) {
    HudTipsController* c = instance();
    if (!c) return false;
    DelayReceiver receiver;
    // An empty callback must leave the receiver empty too: wrapped in a lambda it would count as a
    // receiver, and setDelayShowChange could no longer recognise the call that ends the window.
    if (callback)
      receiver = [callback](int kind, const ChangeTab* attrs, const FightArgs* fight) {
        // The change is a local translated back to the service's key form, so the callback may use
        // the pointer only until it returns.
        TipController::FightChange change;
        if (fight) change = {fight->key == AttributeConsts::_ROLEATTRIB_COMBAT_POWER ? "fight" : std::to_string(fight->key),
                             fight->value, fight->oldvalue};
        callback(kind, attrs, fight ? &change : nullptr);
      };
    c->setDelayShowChange(seconds, std::move(receiver));
    return true;
  };
  z.progress = [](double seconds, const std::function<void()>& finish) {
    HudTipsController* c = instance();
    if (c) c->showProgress(seconds, finish);
    return c != nullptr;
  };
  z.hideProgress = [] {
    HudTipsController* c = instance();
    if (c) c->hideProgress();
    return c != nullptr;
  };
}

// Opening may still yield no view of the right type, so callers check the result for null.
BaseView* HudTipsController::zoneView(const std::string& name) {
  if (auto* v = dynamic_cast<BaseView*>(getView(name))) return v;
  core::UI::instance().open(name);
  return dynamic_cast<BaseView*>(core::UI::instance().getOpenedUI(name));
}

bool HudTipsController::deferring() const {
  // Both a receiver and time left are needed. A window of 2 s set at time 100 ends at 102; from
  // then on the stored receiver is ignored, though it is not cleared.
  return receiver_ && delayEnd_ > core::TimerManager::instance().getCurrentTime();
}

bool HudTipsController::deferred(int kind, const ChangeTab* attrs, const FightArgs* fight) {
  if (!deferring()) return false;
  // Called through a copy, because the receiver may itself call setDelayShowChange and replace
  // receiver_ while it is still running.
  DelayReceiver receiver = receiver_;
  receiver(kind, attrs, fight);
  return true;
}

void HudTipsController::playerAttrChange(const ChangeTab* changeTab) {
  if (!changeTab) return;
  // The view is opened before the deferral check, so the zone is there even when the tip goes to
  // the receiver.
  auto* view = dynamic_cast<HudAttrChangeTips*>(zoneView(HudAttrChangeTips::kUIName));
  if (deferred(1, changeTab, nullptr)) return;
  if (view) view->playerAttrChange(*changeTab);
}

void HudTipsController::addZoneThreeTip(const std::string& msg) {
  if (auto* view = dynamic_cast<HudTextTips*>(zoneView(HudTextTips::kUIName))) view->addTips(msg);
}

void HudTipsController::showRunTip(const std::string& msg, std::optional<int> times) {
  // The marquee is drawn by the common tip service, one run per queued text.
  const int n = times.value_or(1);
  // A count of zero or less queues nothing.
  for (int i = 0; i < n; ++i) TipController::instance().runMarquee(msg);
}

void HudTipsController::playerFightChange(const FightArgs& args) {
  if (args.key != AttributeConsts::_ROLEATTRIB_COMBAT_POWER) return;
  auto* view = dynamic_cast<HudFightChangeTips*>(zoneView(HudFightChangeTips::kUIName));
  // Only a rise goes further: 500 to 520 does, while an equal or lower value reaches neither the
  // receiver nor the view.
  if (!(args.value > args.oldvalue)) return;
  if (deferred(2, nullptr, &args)) return;
  if (view) view->showFightChange(args.value, args.oldvalue);
}

void HudTipsController::setDelayShowChange(double time, DelayReceiver func) {
  if (time <= 0 && !func) {
    delayEnd_ = 0;
    receiver_ = nullptr;
    return;
  }
  // A new call replaces the former window instead of extending it. With a receiver but zero
  // seconds the end is now, so nothing is deferred.
  delayEnd_ = core::TimerManager::instance().getCurrentTime() + time;
  receiver_ = std::move(func);
}

void HudTipsController::showProgress(double seconds, std::function<void()> finishCallback) {
  TipController::instance().runProgress(seconds, std::move(finishCallback));
}

void HudTipsController::hideProgress() { TipController::instance().endProgress(); }

}  // namespace game
