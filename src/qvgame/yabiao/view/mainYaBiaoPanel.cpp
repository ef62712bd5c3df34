/*
 * Drives the escort panel from the carriage record, the server clock and the scene's cart health
 * events. onEnter() draws everything and starts the cart's automatic play, onRecord() redraws or
 * leaves on a carriage change, and onUpdate() runs the time text and the help button's wait.
 * grade_ and insured_ hold the last live state, which a robbery's result needs. The ways out in
 * this code go through exitEscort(), while onExit() stops the automatic play and restores the HUD
 * state.
 */
#include "qvgame/yabiao/view/mainYaBiaoPanel.h"

#include <cmath>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "platform/qv/Widgets.h"
#include "qvgame/CarAI/CarAIController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.yabiao.view.mainYaBiaoPanel", mainYaBiaoPanel);
CLIENT_REGISTER_UI("mainYaBiaoPanel", {.filename = "qvgame.yabiao.view.mainYaBiaoPanel", .ctrl = "yabiaoController"});

namespace {
using core::Value;
namespace C = yabiaoConst;
// Reads one entry of the carriage record with 0 as the fallback; the callers below treat 0 as no
// stamp, no cart or no grade.
int64_t rec(int key) { return yabiaoController::getModuleData(key).asInt(0); }
int64_t serverNow() { return static_cast<int64_t>(GameData::instance().getServerTime()); }
void exitEscort() {
  if (fubenController* fb = fubenController::instance()) fb->exitActivity(FubenConst::ACTIVITY_ESCORT);
}
struct Grade {
  const char* name;
  const char* colour;
};
constexpr Grade kGrades[] = {{"一级镖车", "#ffffff"}, {"二级镖车", "#00ff00"}, {"三级镖车", "#0055ff"},
                             {"四级镖车", "#aa00ff"}, {"五级镖车", "#ffaa00"}};
}  // namespace

void mainYaBiaoPanel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainYaBiaoPanel.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"flyBtn", bind(&mainYaBiaoPanel::onFly)},
                                            {"helpBtn", bind(&mainYaBiaoPanel::onHelp)},
                                            {"hideBtn", bind(&mainYaBiaoPanel::onHide)},
                                            {"giveupBtn", bind(&mainYaBiaoPanel::onGiveUp)},
                                            {"autoBtn", bind(&mainYaBiaoPanel::onAuto)}});
}

std::string mainYaBiaoPanel::cartLine(int64_t grade, bool insured) {
  // Clamped before indexing: grade 0 becomes 1 and takes entry 0, grade 9 becomes 5 and takes
  // entry 4.
  const Grade& g = kGrades[std::clamp<int64_t>(grade, 1, 5) - 1];
  return std::string("<font color = ") + g.colour + ">" + g.name + "</font>" +
         (insured ? "<font color = '#00ff00'>(已购买保险)</font>" : "<font color = '#ff0000'>(未购买保险)</font>");
}

void mainYaBiaoPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // A starting value for the percentage, until onCartHp() brings the cart's real maximum.
  fullHp_ = C::CarHp;
  helpClock_ = 0;
  helpAllowed_ = true;
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // The event is shared by the modules, so other types are filtered out here.
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_CARRIAGE) onRecord();
  });
  addGlobalEventHandler(core::Event::YaBiao_Route_End, [](const Value&) { exitEscort(); });
  addGlobalEventHandler(core::Event::YaBiao_CarHp_Change, [this](const Value& e) { onCartHp(e); });
}

void mainYaBiaoPanel::deactive() {
  // The countdown's callback uses this panel, so it must not outlive the panel's active time.
  if (flyTimer_ != core::kNoTimer) killTimer(flyTimer_);
  flyTimer_ = core::kNoTimer;
  enableUpdate(false);
  mainBaseView::deactive();
}

void mainYaBiaoPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  if (qv::Widget* n = widget("mapName")) n->setText("");
  grade_ = std::max<int64_t>(1, rec(C::Module_Key_CurCarLevel));
  insured_ = yabiaoController::hasBuyInsurance();
  if (qv::Widget* l = widget("carTxt")) l->setText(cartLine(grade_, insured_));
  showRewards(grade_);
  setTime(rec(C::Module_Key_EndTime));
  if (qv::Widget* t = widget("yabiaoTime")) t->setText(timeText());
  refreshFly();
  refreshHp();
  enableUpdate(true);
  if (CarAIController* car = CarAIController::instance()) {
    car->createFollowTimer();
    car->autoRotuYaBiao();
  }
  // Paired with the call in onExit() that sets the state back to true.
  if (HudController* hud = HudController::instance()) hud->setYaBiaoState(false);
}

// The escort's end ends the cart's automatic play too.
void mainYaBiaoPanel::onExit() {
  if (CarAIController* car = CarAIController::instance()) car->stopAll();
  if (HudController* hud = HudController::instance()) hud->setYaBiaoState(true);
}

void mainYaBiaoPanel::onUpdate(double dt) {
  if (qv::Widget* t = widget("yabiaoTime")) t->setText(timeText());
  // The clock runs in fixed cycles, whether or not help was called: with dt in seconds, a press 20
  // seconds into a cycle is possible again after just over 10.
  helpClock_ += dt;
  if (helpClock_ <= kHelpCycle) return;
  helpClock_ = 0;
  helpAllowed_ = true;
  if (qv::Widget* b = widget("helpBtn")) setWidgetEnabled(b, true);
}

void mainYaBiaoPanel::onRecord() {
  // Checked first, while grade_ and insured_ still hold the values from before this record.
  if (yabiaoController::isRobedByOther()) {
    yabiaoController::showResultView(grade_, insured_);
    return exitEscort();
  }
  if (yabiaoController::isGiveUpMiss()) return exitEscort();
  const int64_t end = rec(C::Module_Key_EndTime);
  setTime(end);
  showRewards(std::max<int64_t>(1, rec(C::Module_Key_CurCarLevel)));
  // An end time that is reached, or is 0, leaves the escort before the buttons are refreshed.
  if (serverNow() >= end) return exitEscort();
  if (qv::Widget* b = widget("hideBtn")) setWidgetEnabled(b, rec(C::Module_Key_Hide) != 1);
  refreshFly();
  refreshHp();
  // Updated last, so that the early returns above leave the former values in place.
  grade_ = std::max<int64_t>(1, rec(C::Module_Key_CurCarLevel));
  insured_ = yabiaoController::hasBuyInsurance();
}

// The stamp is the server time at which flying is possible again, and 0 means it is possible now.
// With stamp 1000 at time 970 the button is disabled and reads 30 seconds.
void mainYaBiaoPanel::refreshFly() {
  qv::Widget* b = widget("flyBtn");
  if (!b) return;
  const int64_t stamp = rec(C::Module_Key_Fly);
  if (stamp == 0) {
    setWidgetEnabled(b, true);
    b->setText("飞到镖车");
    return;
  }
  const int64_t left = stamp - serverNow();
  if (left <= 0) return;
  setWidgetEnabled(b, false);
  b->setText("剩余" + std::to_string(left) + "秒");
  // A record change can arrive during a countdown; without this the old timer would go on writing
  // to the button with its id lost.
  if (flyTimer_ != core::kNoTimer) killTimer(flyTimer_);
  flyTimer_ = setTimer(1.0, [this, stamp](BaseView&, double) {
    qv::Widget* btn = widget("flyBtn");
    // Worked out from the server clock at each tick rather than counted down, so a late tick does
    // not shift the end.
    const int64_t now = stamp - serverNow();
    if (!btn) return;
    if (now > 0) return btn->setText("剩余" + std::to_string(now) + "秒");
    killTimer(flyTimer_);
    flyTimer_ = core::kNoTimer;
    setWidgetEnabled(btn, true);
    btn->setText("飞到镖车");
  });
}

void mainYaBiaoPanel::refreshHp() {
  // Without a cart the last health shown stays.
  if (rec(C::Module_Key_CurCarId) == 0) return;
  const int64_t hp = rec(C::Module_Key_CurHp);
  // A recorded health of 0 is drawn as the full CarHp, not as an empty bar.
  showHp(hp == 0 ? C::CarHp : hp);
}

// The percentage is cut to a whole number: 250 of 300 shows 83%. A maximum of 0 gives 0% instead
// of a division by zero, and the bar's maximum is kept at 1 or more.
void mainYaBiaoPanel::showHp(int64_t hp) {
  if (qv::Widget* t = widget("hpTxt"))
    t->setText("镖车血量：" + std::to_string(fullHp_ > 0 ? hp * 100 / fullHp_ : 0) + "%");
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widgetAt("hpBg/hpBar"))) {
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(1, fullHp_)));
    bar->setValue(static_cast<double>(std::max<int64_t>(0, hp)));
  }
}

// The own cart's health as the scene shows it; other carts are not ours to show.
void mainYaBiaoPanel::onCartHp(const Value& e) {
  const auto car = std::dynamic_pointer_cast<CarVo>(e.as<ObjectVo>());
  if (!car || !car->isMainCar()) return;
  // Taken before showHp(), so this event's percentage already uses the new maximum; a maximum of 0
  // keeps the former one.
  if (car->getMaxHp() > 0) fullHp_ = car->getMaxHp();
  showHp(car->getHp());
}

// The hand-in's rewards, one tile each: its icon and amount; a tap shows its tip.
void mainYaBiaoPanel::showRewards(int64_t grade) {
  rewards_ = yabiaoController::getYaBiaoCanAward(grade);
  for (size_t i = 0; i < kRewardRows; ++i) {
    qv::Widget* tile = widget("award" + std::to_string(i + 1));
    if (!tile) continue;
    const bool shown = i < rewards_.size();
    // With one reward the second tile is hidden.
    tile->setVisible(shown);
    if (!shown) continue;
    const yabiaoController::Award& a = rewards_[i];
    if (qv::Widget* icon = tile->getChild("icon"))
      icon->setPicture(core::AwardFormats::getAwardIcon({a.type, 0, static_cast<double>(a.amount)}).value_or(""));
    if (qv::Widget* count = tile->getChild("count")) count->setText(a.name + "×" + std::to_string(a.amount));
    // The same tiles are filled again at each record change, so the former handler is removed
    // first; otherwise one tap would run several.
    unbindEvent(tile, "Clicked");
    bindEvent(tile, "Clicked", [i](BaseView& v, const qv::EventArgs&) {
      // Reads the list at the time of the tap, which may be shorter than when the handler was
      // bound, hence the range check.
      const auto& shownRewards = static_cast<mainYaBiaoPanel&>(v).rewards_;
      if (i >= shownRewards.size()) return;
      TipController::ItemTip tip;
      tip.item_type = shownRewards[i].type;
      tip.itype = shownRewards[i].type;
      TipController::instance().showItemCommTips(tip);
    });
  }
}

std::vector<std::string> mainYaBiaoPanel::rewardTexts() const {
  std::vector<std::string> out;
  for (const auto& a : rewards_) out.push_back(a.name + "×" + std::to_string(a.amount));
  return out;
}

void mainYaBiaoPanel::onFly(const qv::EventArgs&) { yabiaoController::send_convoy_carriage(C::Send_Key_FlyToCar); }

void mainYaBiaoPanel::onHelp(const qv::EventArgs&) {
  if (!helpAllowed_) return;
  // Closed before sending, so further clicks send nothing until onUpdate() opens it again.
  helpAllowed_ = false;
  if (qv::Widget* b = widget("helpBtn")) setWidgetEnabled(b, false);
  yabiaoController::send_convoy_carriage(C::Send_Key_CallForHelp, MainPlayData::instance().getPlayerId());
}

void mainYaBiaoPanel::onHide(const qv::EventArgs&) { yabiaoController::send_convoy_carriage(C::Send_Key_Hide); }

void mainYaBiaoPanel::onGiveUp(const qv::EventArgs&) {
  TipController::instance().showConfirm("放弃镖车", "放弃后镖车消失，押金不退，确定放弃吗？", "确定", "取消", [] {
    // The request goes out first, then the activity is left without waiting for the record to
    // confirm it.
    yabiaoController::send_convoy_carriage(C::Send_Key_Giveup);
    exitEscort();
  }, nullptr);
}

void mainYaBiaoPanel::onAuto(const qv::EventArgs&) {
  CarAIController* car = CarAIController::instance();
  if (!car) return;
  // The button is a toggle: a press during the automatic route stops it, otherwise it starts it.
  if (car->isAutoRuteNow()) return car->stopAutoRoute();
  car->autoRotuYaBiao();
}

}  // namespace game
